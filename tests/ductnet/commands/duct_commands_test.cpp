// Drawing ducts with the HVACR records: a riser to the level above, and what it does to the levels it joins.

#include <cadhost/api/commands.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/records/drawing_records.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/records/chain_records.h>
#include <ductnet/command_types.h>
#include <gmock/gmock.h>

#include "tests/ductnet/commands/hvacr_command_fixture.h"
#include "tests/support/dialog_answers.h"

namespace {

using namespace KyHVACRCommandType;

// Adds nothing to HvacrCommandTest: the type of its own only gives these tests a suite name.
class DuctCommands : public support::HvacrCommandTest {};

TEST_F(DuctCommands, ARiserToTheLevelAboveKeepsBothLevels) {
  const host::Handle ground = drawing.currentLevel();
  const host::Handle upper = drawing.addLevel(u"First floor", 3.0);
  // The height is read back from the level object, so the expected values follow the drawing and
  // not the 3.0 passed above.
  const double upperZ = document().objectIdOf(upper).openAs<KyBaseLevelObject>()->ucsOriginZcoord();
  ASSERT_GT(upperZ, elevation);
  // The host's dialog for the vertical step rises to the working plane of the level above.
  support::riseBy(*answers, upperZ - elevation);
  // Two typed points and the one the dialog answers make the three points expected below. The
  // dialog's answer has to be set first, because drawDuct runs the whole command before it
  // returns.
  const OdDbObjectId riser = drawDuct({u"0,0", u"4,0", u"KYVERTICALTRACKING"});
  ASSERT_FALSE(riser.isNull());
  {
    const auto chain = riser.openAs<KyHVACRSysAirDuctChainEntity>();
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->nr_points(), 3u);
    EXPECT_NEAR(chain->getPointAt(2).absoluteLocation().z, upperZ, 1e-9);
    // The ends belong to different levels, and this is what ties the one chain to both of them.
    EXPECT_EQ(chain->getPointAt(0).ownedLevelId(), document().objectIdOf(ground));
    EXPECT_EQ(chain->getPointAt(2).ownedLevelId(), document().objectIdOf(upper));
  }
  EXPECT_EQ(faults(), "");

  // The riser has point 0 on one level and point 2 on the other, so neither may be erased while it
  // stands.
  for (const host::Handle level : {ground, upper}) {
    EXPECT_FALSE(drawing.erase({level}));
    EXPECT_THAT(messages(), testing::Contains(app.text(u"strCmdDeleteLevel_MultiLevelPipeChainDetect")));
    EXPECT_TRUE(drawing.exists(level));
  }
  EXPECT_TRUE(riser.openAs<KyBasePipeChainEntity>());
}

TEST_F(DuctCommands, ADuctTakesTheFirstDuctProductOfTheDrawing) {
  const OdDbObjectId duct = drawDuct({u"0,0", u"5,0"});
  const auto chain = duct.openAs<KyHVACRSysAirDuctChainEntity>();
  ASSERT_TRUE(chain);
  const auto* defaults = KyHVACRSysAirDuctChainEntityDataList::cast(logic().GetDefaultEntityCmdParams(AirDuctChain));
  ASSERT_NE(defaults, nullptr);
  // The expected key comes from the command's own default record, so the test names no product.
  EXPECT_EQ(chain->appComponentKey(), defaults->block<KyBasePipeChainEntityData>().componentKey);
  EXPECT_EQ(chain->locationLine(), KyHVACRSysAirDuctChainEntity::DEFAULT_PIPELOCATIONLINE);
}

}  // namespace
