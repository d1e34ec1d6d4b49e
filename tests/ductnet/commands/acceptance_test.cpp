// A small network drawn whole by command, once with typed points and once with clicks: under the ceiling, with a
// room that shares its air between its diffusers, a riser to the level above, and elements refused where they do
// not fit.

#include <base/format.h>
#include <cadhost/api/commands.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/view_records.h>
#include <drawkit/database/viewport_table.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/records/blockage_records.h>
#include <ductentities/records/chain_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/plenum_records.h>
#include <ductentities/records/room_records.h>
#include <ductentities/records/start_node_records.h>
#include <ductnet/command_types.h>
#include <ductnet/records.h>
#include <gmock/gmock.h>

#include "tests/ductnet/commands/hvacr_command_fixture.h"
#include "tests/support/dialog_answers.h"

namespace {

using namespace KyHVACRCommandType;

// Only point() branches on this, so both runs must meet the same expectations. Keywords such as
// KYCONFIRM are typed in either case.
enum class Input { Typed, Clicked };

std::string nameOf(const testing::TestParamInfo<Input>& info) {
  return info.param == Input::Typed ? "Typed" : "Clicked";
}

// The expectations fill this by position, so the order of the fields matters: {4, 1, 1, 1, 2, 1}
// is four chains, one junction, one fan, one start node, two diffusers and one room.
struct Counts {
  std::size_t chains, junctions, fans, startNodes, diffusers, rooms;
  bool operator==(const Counts&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Counts. Without it a failed comparison would print raw bytes.
void PrintTo(const Counts& c, std::ostream* out) {
  *out << c.chains << " chains, " << c.junctions << " junctions, " << c.fans << " fans, " << c.startNodes << " starts, "
       << c.diffusers << " diffusers, " << c.rooms << " rooms";
}

// Ties the room type in the project data to the room that is drawn: the test expects the new room
// to carry this key.
constexpr std::int64_t kOffice = 3;

class Acceptance : public support::HvacrCommandTest, public testing::WithParamInterface<Input> {
 protected:
  Acceptance() {
    // Clicks land on whole half metres, as typed points do.
    {
      // The inner braces close the record, opened for writing, before the messages are pumped.
      const auto viewport = levelView()->viewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
      viewport->setSnapEnabled(true);
      viewport->setSnapIncrements({0.5, 0.5});
    }
    windows->pumpMessages();
  }

  /// Under the ceiling: the level's working plane 2.5 above its floor, with room for a room of 2.7 below it.
  void workUnderTheCeiling() {
    // The ceiling's own thickness is added to the height so that 2.7 stays clear whatever it is:
    // with a ceiling of 0.3 the level would be 3.0 high.
    drawing.modify<KyBaseLevelObjectDataList>(drawing.currentLevel(), [](KyBaseLevelObjectDataList& level) {
      level.data.ucsOriginZOffset = 2.5;
      level.data.height = 2.7 + level.data.ceilingWidth;
    });
    windows->pumpMessages();
    // Read from the view after the pump, once the level's change has been handled. The heights of
    // the duct points are compared with this value.
    elevation = levelView()->UcsPlane().origin().z;
  }
  /// A view of the plan in which a pixel is 2 cm; set last, since a change of the level or viewport reloads it.
  void lookAtThePlan() { showPlan(6, 2, 16); }

  /// A point answered as the test's input has it: typed in the working plane, or the mouse moved there and clicked.
  void point(double x, double y) {
    if (GetParam() == Input::Typed) {
      answers->type(base::format(u"%g,%g", x, y));
    } else {
      // Runs later, when the command asks, so the coordinates are captured by value. The mouse
      // first goes one snap step aside, which makes the second move a real one even if the last
      // click was on the same point, as when an element is put on the end of a duct just drawn.
      answers->then([this, x, y] {
        moveTo(x + 0.5, y + 0.5);
        moveTo(x, y);
        clickAt(x, y);
      });
    }
  }
  // Only queues the answers, in the order of the list; nothing is drawn until a command runs and
  // asks for them.
  void points(std::initializer_list<std::pair<double, double>> list) {
    for (const auto& [x, y] : list) point(x, y);
  }
  // Draws one duct through the points with a command of its own, so each call is also an undo step
  // of its own. A failed ASSERT leaves this helper but not the test that called it.
  void duct(std::initializer_list<std::pair<double, double>> list) {
    points(list);
    answers->type(u"KYENDCHAINPIPE");
    ASSERT_TRUE(run(AirDuctChain));
  }

  Counts counts() const {
    // The order follows the fields of Counts. All but the rooms have the same type, and so do
    // they, so a swap would still compile.
    return {idsOf<KyBasePipeChainEntity>().size(),       idsOf<KyHVACRSysAirDuctChainJunctionEntity>().size(),
            idsOf<KyHVACRSysNetworkFanEntity>().size(),  idsOf<KyHVACRSysNetworkStartNodeEntity>().size(),
            idsOf<KyHVACRSysAirDiffuserEntity>().size(), idsOf<KyHVACRSysRoomEntity>().size()};
  }
  std::vector<double> diffuserFlows() const {
    std::vector<double> flows;
    for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDiffuserEntity>()) {
      flows.push_back(id.openAs<KyHVACRSysAirDiffuserEntity>()->kyFlowRate());
    }
    return flows;
  }
  /// The project's one room type, rated for `flow`.
  void rateTheOffice(double flow) {
    // The project record holds a pointer to `office`, so both are kept in one scope and live until
    // setProjectData returns.
    KyHVACRSysRoomAppObjDataList office;
    office.block<KyBaseAppObjData>().key = kOffice;
    base::copyText(office.block<KyBaseAppObjData>().name, u"Office");
    office.data.supplyAirFlowRated = flow;
    KyBaseAppObjDocumentDataList project;
    project.data.rooms = &office;
    drawing.setProjectData(project);
  }
};

INSTANTIATE_TEST_SUITE_P(ByInput, Acceptance, testing::Values(Input::Typed, Input::Clicked), nameOf);

TEST_P(Acceptance, ANetworkWithARoomIsDrawnUnderTheCeilingAndTakenBackOneCommandAtATime) {
  rateTheOffice(1000);
  workUnderTheCeiling();
  lookAtThePlan();

  duct({{0, 0}, {10, 0}});
  point(0, 0);
  ASSERT_TRUE(run(NetworkStartNode));
  support::giveFanOutlet(*answers, 0.6, 0.4);
  point(2, 0);
  ASSERT_TRUE(run(NetworkFan));
  // The record hook served the fan alone; the commands after it run without one.
  answers->onRecord = nullptr;
  // Starts inside the piece from the fan at x = 2 to x = 10, which becomes 2 to 6 and 6 to 10.
  // With the piece from 0 to 2 and this duct itself that makes the 4 chains counted below.
  duct({{6, 0}, {6, 4}});
  // Both are free duct ends, and both are placed in one run of the command.
  points({{10, 0}, {6, 4}});
  answers->type(u"KYCONFIRM");
  ASSERT_TRUE(run(AirDiffuser));
  // An outline of 8 by 8 around both diffusers, hence the area of 64 below.
  points({{4, -2}, {12, -2}, {12, 6}, {4, 6}});
  answers->type(u"KYPROFILE2DFINALIZEOUTERCONTOUR");
  ASSERT_TRUE(run(Room));

  EXPECT_THAT(messages(), testing::IsEmpty());
  // An answer left in the queue would mean that a command ended before it had asked for
  // everything.
  EXPECT_EQ(answers->pending(), 0u);
  EXPECT_EQ(faults(), "");
  // The fan cuts the first duct, the second duct cuts it again at a junction.
  EXPECT_EQ(counts(), (Counts{4, 1, 1, 1, 2, 1}));
  {
    const auto fan = idsOf<KyHVACRSysNetworkFanEntity>().front().openAs<KyHVACRSysNetworkFanEntity>();
    EXPECT_TRUE(fan->location().isEqualTo(onLevel(2, 0), OdGeTol(1e-6)));
    EXPECT_EQ(fan->nr_linkedPipeChains(), 2u);
    EXPECT_DOUBLE_EQ(fan->outletFirstDimension(), 0.6);
    EXPECT_DOUBLE_EQ(fan->outletSecondDimension(), 0.4);
  }
  for (const OdDbObjectId& id : idsOf<KyBasePipeChainEntity>()) {
    const auto chain = id.openAs<KyBasePipeChainEntity>();
    for (std::size_t i = 0; i < chain->nr_points(); ++i) {
      // The points were given as x and y only, so their height has to come from the working plane.
      EXPECT_NEAR(chain->getPointAt(i).absoluteLocation().z, elevation, 1e-9);
    }
  }
  const OdDbObjectId room = idsOf<KyHVACRSysRoomEntity>().front();
  EXPECT_NEAR(room.openAs<KyHVACRSysRoomEntity>()->footprint().area(), 64.0, 1e-9);
  EXPECT_EQ(room.openAs<KyHVACRSysRoomEntity>()->appRoomKey(), kOffice);
  for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDiffuserEntity>()) {
    const auto diffuser = id.openAs<KyHVACRSysAirDiffuserEntity>();
    EXPECT_FALSE(diffuser->linkedPipeChainId().isNull());
    EXPECT_EQ(diffuser->linkedRoomId(), room);
  }
  // The rated 1000 is split evenly between the two diffusers in the room.
  EXPECT_EQ(diffuserFlows(), (std::vector<double>{500.0, 500.0}));

  // The host's flow dialog is shown the same shares.
  std::vector<double> shown;
  answers->onRecord = [&](const char* callback, KyItemDataList* record) {
    // The hook hears other callbacks too. The name is wrapped in a string_view because comparing
    // the bare pointer would not compare the text.
    if (std::string_view(callback) != "getDialogCommandParameters") return;
    for (const KyItemDataList* item = KyHVACRSysRoomEntityDataList::cast(record)->data.airDiffusers; item;
         item = item->next) {
      shown.push_back(KyHVACRSysRoomAirDiffuserDataList::cast(item)->data.flowRate);
    }
  };
  ASSERT_TRUE(run(RoomAirDiffuserFlowRates, room));
  answers->onRecord = nullptr;
  EXPECT_EQ(shown, (std::vector<double>{500.0, 500.0}));

  // Each diffuser is a step of its own; without its room a diffuser has no share of its air.
  const Counts steps[] = {{4, 1, 1, 1, 2, 0}, {4, 1, 1, 1, 1, 0}, {4, 1, 1, 1, 0, 0}, {2, 0, 1, 1, 0, 0},
                          {1, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
  // Six commands give seven steps, as the diffusers count singly. Undoing the second duct takes
  // the chains from 4 to 2: the duct goes and the piece it cut is whole again. Undoing the fan
  // joins the last two into one.
  for (const Counts& expected : steps) {
    KyUndo(drawing);
    EXPECT_EQ(counts(), expected);
    EXPECT_EQ(faults(), "");
    // The first undo removes the room, so from then on no diffuser may still refer to it.
    for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDiffuserEntity>()) {
      EXPECT_TRUE(id.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId().isNull());
    }
  }
}

TEST_P(Acceptance, ARiserReachesTheLevelAboveAndThenNeitherLevelCanBeDeleted) {
  const host::Handle ground = drawing.currentLevel();
  const host::Handle upper = drawing.addLevel(u"First floor", 3.0);
  const double upperZ = document().objectIdOf(upper).openAs<KyBaseLevelObject>()->ucsOriginZcoord();
  lookAtThePlan();
  // The rise is relative to the plane the duct is drawn on, so it is the difference between the
  // two elevations.
  support::riseBy(*answers, upperZ - elevation);
  points({{0, 0}, {4, 0}});
  // The vertical step adds the third point straight above (4, 0), with no point typed or clicked
  // for it.
  answers->type(u"KYVERTICALTRACKING").type(u"KYENDCHAINPIPE");
  ASSERT_TRUE(run(AirDuctChain));
  answers->onRecord = nullptr;
  ASSERT_EQ(idsOf<KyBasePipeChainEntity>().size(), 1u);
  {
    const auto riser = idsOf<KyBasePipeChainEntity>().front().openAs<KyBasePipeChainEntity>();
    ASSERT_EQ(riser->nr_points(), 3u);
    EXPECT_TRUE(riser->getPointAt(2).absoluteLocation().isEqualTo({4, 0, upperZ}, OdGeTol(1e-9)));
    // The two ends belong to different levels, which is why the deletion of either one is refused
    // below.
    EXPECT_EQ(riser->getPointAt(0).ownedLevelId(), document().objectIdOf(ground));
    EXPECT_EQ(riser->getPointAt(2).ownedLevelId(), document().objectIdOf(upper));
  }
  EXPECT_THAT(messages(), testing::IsEmpty());
  EXPECT_EQ(faults(), "");
  for (const host::Handle level : {ground, upper}) {
    EXPECT_FALSE(drawing.erase({level}));
    EXPECT_THAT(messages(), testing::Contains(app.text(u"strCmdDeleteLevel_MultiLevelPipeChainDetect")));
    EXPECT_TRUE(drawing.exists(level));
  }
}

TEST_P(Acceptance, PlenumsAndBlockagesArePlacedOnDuctEndsAndRefusedWithTheirTexts) {
  lookAtThePlan();
  duct({{0, 0}, {10, 0}});
  point(10, 0);
  ASSERT_TRUE(run(NetworkPlenum));
  ASSERT_EQ(idsOf<KyHVACRSysNetworkPlenumEntity>().size(), 1u);
  {
    const auto plenum = idsOf<KyHVACRSysNetworkPlenumEntity>().front().openAs<KyHVACRSysNetworkPlenumEntity>();
    std::uint64_t outlet = 0;
    std::uint64_t face = 0;
    // The indices are filled in by the call and mean something only if it succeeds, so a failure
    // stops the test here.
    ASSERT_TRUE(plenum->getCommonOutletIndices(outlet, face));
    EXPECT_TRUE(plenum->locationOfOutlet(outlet).isEqualTo(onLevel(10, 0), OdGeTol(1e-6)));
    EXPECT_EQ(plenum->nr_linkedPipeChains(), 1u);
  }
  // A blockage closes a free end only: not away from the ducts, nor on the end that the plenum holds.
  points({{5, 5}, {10, 0}, {0, 0}});
  ASSERT_TRUE(run(AirDuctChainBlockage));
  // One refusal each for (5, 5) and (10, 0). The command goes on asking after a refusal, so the
  // third point still gets its blockage.
  EXPECT_EQ(messages(),
            std::vector<std::u16string>(2, app.text(u"strCmdCreateAirDuctChainBlockage_PipeChainNotFound")));
  ASSERT_EQ(idsOf<KyHVACRSysAirDuctChainBlockageEntity>().size(), 1u);
  {
    const auto blockage =
        idsOf<KyHVACRSysAirDuctChainBlockageEntity>().front().openAs<KyHVACRSysAirDuctChainBlockageEntity>();
    EXPECT_TRUE(blockage->location().isEqualTo(onLevel(0, 0), OdGeTol(1e-6)));
    EXPECT_FALSE(blockage->linkedPipeChainId().isNull());
  }
  EXPECT_EQ(answers->pending(), 0u);
  EXPECT_EQ(faults(), "");

  // On a supply duct, elements of an extraction network do not fit.
  support::giveNetworkType(*answers, NetworkType::Supply);
  duct({{0, 4}, {10, 4}});
  point(0, 4);
  ASSERT_TRUE(run(NetworkStartNode));
  // Changed only after the duct and its start node were made as supply, so the mismatch arises
  // with the next two elements.
  support::giveNetworkType(*answers, NetworkType::Return);
  point(5, 4);
  ASSERT_TRUE(run(NetworkPlenum));
  point(10, 4);
  ASSERT_TRUE(run(AirDuctChainBlockage));
  // Both points lie on the duct, and (10, 4) is a free end, so the text is about an invalid
  // location and not about a duct that was not found. The two refusals read earlier do not appear
  // again.
  EXPECT_EQ(messages(), (std::vector<std::u16string>{app.text(u"strCmdCreateNetworkPlenum_LocationInvalid"),
                                                     app.text(u"strCmdCreateAirDuctChainBlockage_LocationInvalid")}));
  // The one plenum and the one blockage are those of the first half; the refused ones left nothing
  // behind.
  EXPECT_EQ(idsOf<KyHVACRSysNetworkPlenumEntity>().size(), 1u);
  EXPECT_EQ(idsOf<KyHVACRSysAirDuctChainBlockageEntity>().size(), 1u);
  EXPECT_EQ(answers->pending(), 0u);
  EXPECT_EQ(faults(), "");
}

}  // namespace
