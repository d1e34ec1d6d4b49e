// The kinds of optional element that a host asks about.

#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductnet/exports.h>
#include <ductnet/records.h>

#include <tuple>

#include "tests/ductnet/mistakes/mistakes_fixture.h"

namespace support {
namespace {

using Flags = std::tuple<bool, bool, bool, bool, bool>;

class TrackingTest : public MistakesTest {
 protected:
  // Asks for the tracking data afresh on each call, so a test can compare the answer before and
  // after an edit. The values keep a fixed order of plenum, duct diffuser, second outlet, tool and
  // blockage, and the Flags literals in the tests must follow it.
  Flags tracked() {
    KyHVACRSysTrackingData data;
    EXPECT_TRUE(KyGetTrackingData(&document(), data));
    return {data.HasPlenum, data.HasAirDuctChainDiffuser, data.HasAirDuctChainDiffuserSecondOutlet,
            data.HasAirDuctChainTool, data.HasAirDuctChainBlockage};
  }
};

TEST_F(TrackingTest, AnEmptyDrawingHoldsNoOptionalKind) {
  EXPECT_EQ(tracked(), Flags(false, false, false, false, false));
  KyHVACRSysTrackingData data;
  EXPECT_FALSE(KyGetTrackingData(nullptr, data));
}

TEST_F(TrackingTest, EachKindSetsItsOwnFlags) {
  drawSupplyNetwork();
  EXPECT_EQ(tracked(), Flags(false, false, false, false, false)) << "the main road needs no optional kind";

  const OdDbObjectId duct = idsOf<KyHVACRSysAirDuctChainEntity>().back();
  const OdGeLineSeg3d axis = duct.openAs<KyHVACRSysAirDuctChainEntity>()->axisSegmentAt(0);
  // With -1.0 as its last argument this diffuser raises only the diffuser flag; the twin below
  // passes 50.0 there and raises the second outlet flag too.
  const OdDbObjectId single = addOnDuctDiffuser(duct, axis.midPoint(0.3), 50.0, -1.0);
  EXPECT_EQ(tracked(), Flags(false, true, false, false, false));

  const OdDbObjectId twin = addOnDuctDiffuser(duct, axis.midPoint(0.7), 50.0, 50.0);
  EXPECT_EQ(tracked(), Flags(false, true, true, false, false));

  // Both diffusers have to go before the last step, which expects their two flags to stay down
  // while the other three kinds raise theirs.
  erase({single, twin});
  EXPECT_EQ(tracked(), Flags(false, false, false, false, false)) << "erased diffusers count for nothing";

  addTool(duct, axis.midPoint(0.5), 0.3);
  addAt(network().CreateNetworkPlenumNode(nullptr).get(), {0, 20, 2});
  addAt(network().CreateAirDuctChainBlockage(nullptr).get(), {0, -20, 2});
  EXPECT_EQ(tracked(), Flags(true, false, false, true, true));
}

}  // namespace
}  // namespace support
