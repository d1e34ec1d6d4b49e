// Placing start nodes, fans, plenums, terminal diffusers and blockages by command, with typed points, as a host does.

#include <base/format.h>
#include <base/text.h>
#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <coreentities/entities/network_node_entity.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/records/drawing_records.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/records/blockage_records.h>
#include <ductentities/records/chain_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/plenum_records.h>
#include <ductentities/records/start_node_records.h>
#include <ductnet/command_types.h>
#include <gmock/gmock.h>

#include <numbers>

#include "tests/ductnet/commands/hvacr_command_fixture.h"

namespace {

using namespace KyHVACRCommandType;

// How many elements of each kind the drawing holds. Expected values are written as bare lists, so
// the order of the fields matters: {4, 1, 1, 1, 2} means four chains and two diffusers.
struct Counts {
  std::size_t chains, junctions, fans, startNodes, diffusers;
  bool operator==(const Counts&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Counts.
// Without it a failure would print raw bytes.
void PrintTo(const Counts& c, std::ostream* out) {
  *out << c.chains << " chains, " << c.junctions << " junctions, " << c.fans << " fans, " << c.startNodes << " starts, "
       << c.diffusers << " diffusers";
}

class NodeCommands : public support::HvacrCommandTest {
 protected:
  Counts counts() const {
    // The order must match the fields of Counts: all are of one type, so the compiler would not
    // notice a swap.
    return {idsOf<KyBasePipeChainEntity>().size(), idsOf<KyHVACRSysAirDuctChainJunctionEntity>().size(),
            idsOf<KyHVACRSysNetworkFanEntity>().size(), idsOf<KyHVACRSysNetworkStartNodeEntity>().size(),
            idsOf<KyHVACRSysAirDiffuserEntity>().size()};
  }
  // Gives the entity if there is exactly one of its class, and null for none or several. A test
  // that asserts the result therefore checks the number as well.
  template <class Entity>
  OdSmartPtr<Entity> only() const {
    const auto ids = idsOf<Entity>();
    return ids.size() == 1 ? ids.front().template openAs<Entity>() : OdSmartPtr<Entity>();
  }
};

TEST_F(NodeCommands, ASmallNetworkIsBuiltAndTakenBackOneCommandAtATime) {
  // Under the ceiling: the level's working plane 2.5 above its floor.
  const double floor = elevation;
  drawing.modify<KyBaseLevelObjectDataList>(
      drawing.currentLevel(), [](KyBaseLevelObjectDataList& level) { level.data.ucsOriginZOffset = 2.5; });
  // The view takes up the level's new plane only while messages are handled, so this comes before
  // the plane is read.
  windows->pumpMessages();
  // The constructor stored the height from before the change. onLevel and the checks below use
  // this member, so it has to be read again.
  elevation = levelView()->UcsPlane().origin().z;
  ASSERT_NEAR(elevation, floor + 2.5, 1e-9);

  // The duct comes first, as the start node and the fan are placed on it, at its end and at x = 2.
  drawDuct({u"0,0", u"10,0"});
  answers->type(u"0,0");
  ASSERT_TRUE(run(NetworkStartNode));
  support::giveFanOutlet(*answers, 0.6, 0.4);
  answers->type(u"2,0");
  ASSERT_TRUE(run(NetworkFan));
  // Removes the handler, so the records of the commands that follow stay as they come.
  answers->onRecord = nullptr;
  // The fan has left pieces from 0 to 2 and from 2 to 10. This duct starts at x = 6 and cuts the
  // second one, which gives 0 to 2, 2 to 6, 6 to 10 and the branch: four chains.
  drawDuct({u"6,0", u"6,4"});
  // One command places both diffusers, on the two duct ends still free.
  answers->type(u"10,0").type(u"6,4").type(u"KYCONFIRM");
  ASSERT_TRUE(run(AirDiffuser));

  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(answers->pending(), 0u);
  EXPECT_EQ(faults(), "");
  // The fan cuts the first duct, the second duct cuts it again at a junction.
  EXPECT_EQ(counts(), (Counts{4, 1, 1, 1, 2}));
  {
    const auto fan = only<KyHVACRSysNetworkFanEntity>();
    ASSERT_TRUE(fan);
    EXPECT_TRUE(fan->location().isEqualTo(onLevel(2, 0), OdGeTol(1e-6)));
    // The fan stands between the two pieces it cut and is linked to both.
    EXPECT_EQ(fan->nr_linkedPipeChains(), 2u);
    EXPECT_DOUBLE_EQ(fan->outletFirstDimension(), 0.6);
    EXPECT_DOUBLE_EQ(fan->outletSecondDimension(), 0.4);
  }
  {
    const auto start = only<KyHVACRSysNetworkStartNodeEntity>();
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->linkedPipeChainId().isNull());
  }
  for (const OdDbObjectId& id : idsOf<KyHVACRSysAirDiffuserEntity>()) {
    EXPECT_FALSE(id.openAs<KyHVACRSysAirDiffuserEntity>()->linkedPipeChainId().isNull());
  }
  // The typed points had no height, so every point, those made by the cuts included, must lie on
  // the raised plane.
  for (const OdDbObjectId& id : idsOf<KyBasePipeChainEntity>()) {
    const auto chain = id.openAs<KyBasePipeChainEntity>();
    for (std::size_t i = 0; i < chain->nr_points(); ++i) {
      EXPECT_NEAR(chain->getPointAt(i).absoluteLocation().z, elevation, 1e-9);
    }
  }
  for (const OdDbObjectId& id : idsOf<KyBaseNetworkNodeEntity>()) {
    EXPECT_NEAR(id.openAs<KyBaseEntity>()->location().z, elevation, 1e-9);
  }

  // The counts after each undo, newest command first. The diffusers go one by one although one
  // command made them. Undoing the branch also removes the junction and heals the cut, so four
  // chains become two; undoing the fan leaves one. The start node and the first duct go last.
  const Counts steps[] = {{4, 1, 1, 1, 1}, {4, 1, 1, 1, 0}, {2, 0, 1, 1, 0},
                          {1, 0, 0, 1, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
  for (const Counts& expected : steps) {
    KyUndo(drawing);
    EXPECT_EQ(counts(), expected);
    // Checked at every step, because an undo that restored the counts could still leave a wrong
    // link.
    EXPECT_EQ(faults(), "");
  }
}

TEST_F(NodeCommands, AStartNodeAwayFromEveryDuctFacesTheTypedAngle) {
  // The angle turns towards the side of the cursor, which must have moved off the location.
  answers->type(u"3,3").then([&] { windows->mouseMove(levelView(), 700, 60); }).type(u"90");
  // The answers are the location, a move of the cursor and then the angle.
  ASSERT_TRUE(run(NetworkStartNode));
  const auto start = only<KyHVACRSysNetworkStartNodeEntity>();
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->linkedPipeChainId().isNull());
  EXPECT_TRUE(start->location().isEqualTo(onLevel(3, 3), OdGeTol(1e-6)));
  const OdGeVector3d axis = start->placement().axis();
  // The angle between two vectors has no sign here, so 90 degrees gives pi / 2 whichever side the
  // node turned to.
  EXPECT_NEAR(std::abs(axis.angleTo(KyHVACRSysNetworkStartNodeEntity::DEFAULT_AXIS)), std::numbers::pi / 2.0, 1e-9);
  EXPECT_TRUE(messages().empty());
}

TEST_F(NodeCommands, AnAngleOutOfRangeOrWithoutADirectionIsAskedAgain) {
  // The first answer is the location. The next three are refused as angles, and the last gives the
  // direction as a point.
  answers->type(u"3,3").type(u"200").type(u"-5").type(u"0").type(u"3,5");
  ASSERT_TRUE(run(NetworkStartNode));
  // Nothing is left over, so each refused angle was taken and asked for again within the same
  // command.
  EXPECT_EQ(answers->pending(), 0u);
  const auto start = only<KyHVACRSysNetworkStartNodeEntity>();
  ASSERT_TRUE(start);
  // From (3, 3) to (3, 5) is (0, 2), which is the Y axis at unit length.
  EXPECT_TRUE(start->placement().axis().isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-9)));
}

TEST_F(NodeCommands, BlockagesCloseDuctEndsAndAreRefusedElsewhere) {
  drawDuct({u"0,0", u"10,0"});
  // Away from every duct: refused, while a terminal diffuser there stands alone.
  answers->type(u"5,5").type(u"10,0");
  // Both points go to one command: it refuses the first, asks again and closes the duct's end with
  // the second.
  ASSERT_TRUE(run(AirDuctChainBlockage));
  // Exactly one text, so the second point was taken without complaint.
  EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(u"strCmdCreateAirDuctChainBlockage_PipeChainNotFound")});
  {
    const auto blockage = only<KyHVACRSysAirDuctChainBlockageEntity>();
    ASSERT_TRUE(blockage);
    EXPECT_FALSE(blockage->linkedPipeChainId().isNull());
    EXPECT_TRUE(blockage->location().isEqualTo(onLevel(10, 0), OdGeTol(1e-6)));
    // Square on the duct's first dimension, made a little larger.
    const double side = KyBasePipeChainEntity::DEFAULT_PIPESECTIONFIRSTDIMENSION *
                        KyHVACRSysAirDuctChainBlockageEntity::DEFAULT_PIPE_DIMENSION_INCREMENT_FACTOR;
    // The expected side is built from the entities' own constants, so it follows a change of the
    // default section or of the factor.
    EXPECT_NEAR(blockage->sectionFirstExternalDimension(), side, 1e-3);
  }

  // The same point that the blockage refused. The command asks for more diffusers after the first,
  // so KYCANCEL ends it.
  answers->type(u"5,5").type(u"KYCANCEL");
  ASSERT_TRUE(run(AirDiffuser));
  EXPECT_TRUE(messages().empty());
  ASSERT_EQ(idsOf<KyHVACRSysAirDiffuserEntity>().size(), 1u);
  // A diffuser in the open is a valid element with no duct, and faults must accept it too.
  EXPECT_TRUE(
      idsOf<KyHVACRSysAirDiffuserEntity>()[0].openAs<KyHVACRSysAirDiffuserEntity>()->linkedPipeChainId().isNull());
  EXPECT_EQ(faults(), "");
}

TEST_F(NodeCommands, AnEndThatCarriesANodeTakesNoOther) {
  drawDuct({u"0,0", u"10,0"});
  // The blockage takes the end at (10, 0), so that the fan below finds it occupied.
  answers->type(u"10,0");
  ASSERT_TRUE(run(AirDuctChainBlockage));
  // The fan is refused at the closed end and then placed at the free one, in the same run.
  answers->type(u"10,0").type(u"0,0");
  ASSERT_TRUE(run(NetworkFan));
  EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(u"strCmdCreateNetworkFan_LocationInvalid")});
  EXPECT_EQ(faults(), "");
}

TEST_F(NodeCommands, APlenumKeepsItsCommonOutletOnTheDuctEnd) {
  drawDuct({u"0,0", u"10,0"});
  answers->type(u"10,0");
  ASSERT_TRUE(run(NetworkPlenum));
  {
    const auto plenum = only<KyHVACRSysNetworkPlenumEntity>();
    ASSERT_TRUE(plenum);
    std::uint64_t outlet = 0;
    std::uint64_t face = 0;
    ASSERT_TRUE(plenum->getCommonOutletIndices(outlet, face));
    // The plenum is placed by its outlet: this is the point that must meet the duct's end, not the
    // plenum's own location.
    EXPECT_TRUE(plenum->locationOfOutlet(outlet).isEqualTo(onLevel(10, 0), OdGeTol(1e-6)));
    EXPECT_EQ(plenum->nr_linkedPipeChains(), 1u);
  }
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(faults(), "");
}

TEST_F(NodeCommands, APlenumWhoseDialogIsNotConfirmedIsNotMade) {
  // Has to be set before the run, as the dialog is answered during it.
  answers->dialogAnswer = DialogResult::Cancel;
  answers->type(u"3,3");
  ASSERT_TRUE(run(NetworkPlenum));
  // The typed point is still waiting, so the command ended at the dialog, before it asked for a
  // location.
  EXPECT_EQ(answers->pending(), 1u);
  EXPECT_TRUE(idsOf<KyHVACRSysNetworkPlenumEntity>().empty());
}

// Esc at each prompt of each command: nothing half made, and the network sound.
TEST_F(NodeCommands, CancelAtAnyPromptLeavesASoundNetwork) {
  const OdDbObjectId duct = drawDuct({u"0,0", u"10,0"});
  // A command, the answers given before Esc and the number of entities that remain afterwards.
  struct Case {
    std::uint16_t type;
    std::vector<std::u16string> answers;
    std::size_t appended;
  };
  // A start node or a fan whose location is given stays when the next prompt is cancelled, and so
  // does a diffuser already placed. One point makes no duct, so that case appends nothing.
  const Case cases[] = {
      {NetworkStartNode, {}, 0},   {NetworkStartNode, {u"3,3"}, 1}, {NetworkFan, {}, 0},
      {NetworkFan, {u"4,4"}, 1},   {NetworkPlenum, {}, 0},          {AirDiffuser, {}, 0},
      {AirDiffuser, {u"10,0"}, 1}, {AirDuctChainBlockage, {}, 0},   {AirDuctChain, {}, 0},
      {AirDuctChain, {u"0,5"}, 0}, {SplitAirDuctChain, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Nothing is undone between the cases, so the elements of earlier ones stay and only the
    // difference counts.
    const std::size_t before = idsOf<KyBaseEntity>().size();
    for (const std::u16string& answer : c.answers) answers->type(answer);
    // The split works on an existing duct and gets its id; the other commands start without an
    // object.
    ASSERT_TRUE(run(c.type, c.type == SplitAirDuctChain ? duct : OdDbObjectId()));
    EXPECT_EQ(idsOf<KyBaseEntity>().size(), before + c.appended);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(faults(), "");
  }
}

}  // namespace

namespace {

using support::giveNetworkType;

TEST_F(NodeCommands, AnElementOfAnotherNetworkIsRefusedInADuctWithItsText) {
  // A duct takes the network type of the start node that feeds it.
  giveNetworkType(*answers, NetworkType::Supply);
  drawDuct({u"0,0", u"10,0"});
  // The start node goes on the end of the duct and makes it a supply duct. The point (5, 0) used
  // below lies in its middle.
  answers->type(u"0,0");
  ASSERT_TRUE(run(NetworkStartNode));
  // From here on the elements come as return elements, while the duct stays supply.
  giveNetworkType(*answers, NetworkType::Return);
  const std::pair<std::uint16_t, const char16_t*> cases[] = {
      {NetworkStartNode, u"strCmdCreateNetworkStartNode_LocationInvalid"},
      {NetworkFan, u"strCmdCreateNetworkFan_LocationInvalid"},
      {NetworkPlenum, u"strCmdCreateNetworkPlenum_LocationInvalid"},
      {AirDiffuser, u"strCmdCreateNetworkDiffuser_LocationInvalid"},
      {AirDuctChainBlockage, u"strCmdCreateAirDuctChainBlockage_LocationInvalid"},
  };
  // Taken once for all the cases, since none of them may append anything.
  const std::size_t before = idsOf<KyBaseEntity>().size();
  for (const auto& [type, key] : cases) {
    SCOPED_TRACE(base::ToUtf8String(key));
    // The only answer is the refused point. The command asks again, gets nothing and ends, and run
    // still tells that it was carried out.
    answers->type(u"5,0");
    ASSERT_TRUE(run(type));
    // Taking the boxes empties the list, so each round must find exactly one.
    const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, app.text(key));
    EXPECT_EQ(boxes[0].caption, app.text(u"strCommandExecute_Caption"));
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Warning);
    EXPECT_EQ(idsOf<KyBaseEntity>().size(), before);
  }
  // Away from the duct each fits, and the refused point was asked again.
  answers->type(u"5,0").type(u"5,5");
  // The handler still gives the return type, so the plenum at (5, 5) differs from the refused one
  // only by its place.
  ASSERT_TRUE(run(NetworkPlenum));
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(idsOf<KyHVACRSysNetworkPlenumEntity>().size(), 1u);
  EXPECT_EQ(faults(), "");
}

}  // namespace

namespace {

TEST_F(NodeCommands, ParametersReadDuringAPromptReachThePreviewAndTheElement) {
  // Writes only into a start node's record, and only when the command reads its parameters.
  // KYREADPARAMS below makes it do so.
  answers->onRecord = [](const char* callback, KyItemDataList* record) {
    if (auto* start = KyHVACRSysNetworkStartNodeEntityDataList::cast(record);
        start && std::string_view(callback) == "getCommandParameters") {
      start->data.side = 0.9;
    }
  };
  // The parameters are read before the location is given, so the side of 0.9 must reach an element
  // whose command had already begun.
  answers->type(u"KYREADPARAMS").type(u"3,3");
  ASSERT_TRUE(run(NetworkStartNode));
  const auto starts = idsOf<KyHVACRSysNetworkStartNodeEntity>();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_DOUBLE_EQ(starts[0].openAs<KyHVACRSysNetworkStartNodeEntity>()->side(), 0.9);
  // What the command ran with is where the next one starts.
  EXPECT_DOUBLE_EQ(
      KyHVACRSysNetworkStartNodeEntityDataList::cast(logic().GetDefaultEntityCmdParams(NetworkStartNode))->data.side,
      0.9);
}

}  // namespace
