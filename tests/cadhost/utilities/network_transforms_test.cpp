// Moving, lifting and copying parts of a duct network with "Utilities": the network logic keeps the networks sound,
// and a copy is linked within itself, never to what it was copied from.

#include <cadhost/api/objects.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/placement/level_relative_placement.h>
#include <coreentities/records/view_records.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>
#include <gmock/gmock.h>

#include <set>

#include "tests/cadhost/utilities/utilities_fixture.h"
#include "tests/ductnet/network/hvacr_invariants.h"
#include "tests/support/network_invariants.h"

namespace support {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

using Duct = KyHVACRSysAirDuctChainEntity;
using Junction = KyHVACRSysAirDuctChainJunctionEntity;
using StartNode = KyHVACRSysNetworkStartNodeEntity;

// Builds small duct networks through the network manager and checks them after each command.
// Nothing here links the parts by hand except a tool and its host duct; the joining of ducts and
// nodes is left to the network logic.
class NetworkTransforms : public UtilitiesTest {
 protected:
  KyHVACRSysNetworkManager& network() const {
    return ductnetModule::Instance()->kyLogicDocumentForDb(&document())->networkManager();
  }

  // Needs at least two different points. The direction of the first segment serves for each point,
  // which suits the straight ducts drawn here.
  OdDbObjectId addDuct(const std::vector<OdGePoint3d>& points) {
    const KyBasePipeChainEntityPtr duct = network().CreatePipeChain(nullptr);
    const OdGeVector3d direction = points[1] - points[0];
    for (const OdGePoint3d& point : points) {
      // Points are kept relative to the level that owns them, though the tests give them in world
      // coordinates.
      duct->appendPoint(
          KyLevelRelativeAxis2Placement3D::onOwningLevel(&database(), {point, direction, direction.perpVector()}));
    }
    KyNetworkElementUtilities::CheckPipeChainPointConsistence(duct.get(), KyThresholds::zero_MicronTol);
    return appendIndexed(duct.get());
  }
  OdDbObjectId addStartNode(const OdGePoint3d& location) {
    const auto node = network().CreateNetworkStartNode(nullptr);
    node->setOwnedLevelId(network().ComputeOwnedLevelIdOf(location));
    node->setLocation(location);
    return appendIndexed(node.get());
  }
  // A tool is a guest on a duct, so a duct has to be within reach of the point first. The hook
  // call finds that host and fills in the segment and the placement on its axis, which the lines
  // after it use.
  OdDbObjectId addTool(const OdGePoint3d& point) {
    const KyBasePipeChainGuestEntityPtr guest = network().CreateAirDuctChainTool(nullptr);
    NetworkElementParamStruct params;
    params.elementClass = guest->isA();
    std::size_t segment = kNoIndex;
    Axis2Placement3D placement;
    const OdDbObjectId hostId = network().HookPipeChainGuestPointToConsistentPipeChain(
        &database(), point, KyThresholds::Dm, guest.get(), params, segment, placement, KyThresholds::zero_CmTol);
    // Records a failure without stopping, so a test that places a tool away from any duct goes on
    // with a null host.
    EXPECT_FALSE(hostId.isNull());
    guest->setHostPipeChain(hostId, segment);
    guest->setPositionOnPipeChainAxis(placement.location());
    guest->setOwnedLevelId(network().ComputeOwnedLevelIdOf(placement.location()));
    guest->setPlacement(network().computeGuestPipeChainDepedentPlacement(hostId, guest.get(), placement));
    return appendIndexed(guest.get());
  }
  // Appending and indexing share one edit, so the entity is already in the spatial index when the
  // edit closes. No further call is needed for ducts to be joined.
  OdDbObjectId appendIndexed(KyBaseEntity* entity) {
    OdDbObjectId id;
    drawing.edit([&] {
      id = database().getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(entity);
      database().spatialIndex().insertToSpatialIndex(entity, true);
    });
    return id;
  }

  // Opening an id as another class gives null, which makes openAs the filter. The order of
  // entities() is kept, and tests rely on it when they take front() for an original and back() for
  // a copy.
  template <class Entity>
  OdDbObjectIdArray idsOf() const {
    OdDbObjectIdArray ids;
    for (const OdDbObjectId& id : entities()) {
      if (id.openAs<Entity>()) ids.append(id);
    }
    return ids;
  }
  // What the invariant checkers find, with a picture of the networks.
  std::string faults() const {
    // Empty when both checkers are content, so it can be compared with "" and also be streamed as
    // the message of other checks.
    std::string text;
    for (const std::string& fault : networkFaults(document(), network())) text += fault + "\n";
    for (const std::string& fault : hvacrFaults(database())) text += fault + "\n";
    return text.empty() ? text : text + describeNetworks(database());
  }
  // The ends of a duct's axis.
  std::pair<OdGePoint3d, OdGePoint3d> endsOf(const OdDbObjectId& id) const {
    const auto duct = id.openAs<KyBasePipeChainEntity>();
    return {duct->firstAxisPoint(), duct->lastAxisPoint()};
  }
  // A free end has a null node and is skipped; a duct without nodes gives an empty set.
  std::set<OdDbObjectId> linksOf(const OdDbObjectId& ductId) const {
    const auto duct = ductId.openAs<KyBasePipeChainEntity>();
    std::set<OdDbObjectId> links;
    for (const OdDbObjectId& node : {duct->nodeIdOnStartPoint(), duct->nodeIdOnEndPoint()}) {
      if (!node.isNull()) links.insert(node);
    }
    return links;
  }

  // A tee on the ground level: a start node feeds a main from x = 0 to 10, and a branch leaves it at x = 5.
  void buildTee() {
    // Two ducts are drawn and three are expected: the branch ends on the main at (5, 0), which
    // splits it into 0 to 5 and 5 to 10, and a junction joins the three ends. The start node has
    // to come last, because the mirror test undoes it as the latest step. A failed ASSERT leaves
    // this helper but not the test.
    addDuct({{0, 0, kZ}, {10, 0, kZ}});
    addDuct({{5, 4, kZ}, {5, 0, kZ}});
    addStartNode({0, 0, kZ});
    ASSERT_EQ(idsOf<Duct>().size(), 3u) << faults();
    ASSERT_EQ(idsOf<Junction>().size(), 1u) << faults();
    ASSERT_EQ(faults(), "");
    drawing.takeNotices();
  }

  static constexpr double kZ = 1.0;
};

TEST_F(NetworkTransforms, AMovedNetworkTakesItsJunctionAlongInOneUndoStep) {
  buildTee();
  const DrawingDump before = dumpDrawing(database());
  select(entities());
  // The two points give the shift (3, -2), which takes the junction from (5, 0) to (8, -2) and the
  // start node from (0, 0) to (3, -2).
  answers->execute(u"Utilities MoveEntities 0,0 3,-2");
  EXPECT_EQ(faults(), "");
  EXPECT_TRUE(
      idsOf<Junction>().front().openAs<Junction>()->location().isEqualTo({8, -2, kZ}, KyThresholds::zero_CmTol));
  EXPECT_TRUE(
      idsOf<StartNode>().front().openAs<StartNode>()->location().isEqualTo({3, -2, kZ}, KyThresholds::zero_CmTol));

  // A single undo must bring back the entities and also what the network logic changed after them,
  // hence the comparison of whole dumps.
  KyUndo(drawing);
  EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty());
  EXPECT_EQ(faults(), "");
}

// A mirror line along the main, or through the start node, maps them onto themselves: nothing changes, and the next
// undo takes back what was done before.
TEST_F(NetworkTransforms, AMirrorThatChangesNothingLeavesNoUndoStep) {
  buildTee();
  const DrawingDump drawn = dumpDrawing(database());
  OdDbObjectIdArray mains;
  for (const OdDbObjectId& id : idsOf<Duct>()) {
    // Both ends at y = 0 mark the two halves of the split main; the branch starts at y = 4 and is
    // left out.
    if (std::abs(endsOf(id).first.y) + std::abs(endsOf(id).second.y) < 1e-9) mains.append(id);
  }
  ASSERT_EQ(mains.size(), 2u);
  const OdDbObjectIdArray nodes = idsOf<StartNode>();
  const struct {
    OdDbObjectIdArray selection;
    const char16_t* line;
  } cases[] = {
      {mains, u"Utilities MirrorEntities 0,0 1,0"},
      {nodes, u"Utilities MirrorEntities -1,0 3,0"},
  };
  for (const auto& c : cases) {
    select(c.selection);
    answers->execute(c.line);
    EXPECT_THAT(differences(drawn, dumpDrawing(database())), IsEmpty()) << base::ToUtf8String(c.line);
  }
  KyUndo(drawing);
  EXPECT_TRUE(idsOf<StartNode>().isEmpty()) << "the undo took back the start node, the last thing drawn";
}

TEST_F(NetworkTransforms, ACopiedBranchIsLinkedWithinItselfAndNotToItsOriginal) {
  buildTee();
  const OdDbObjectIdArray originals = entities();
  const DrawingDump before = dumpDrawing(database());
  select(originals);
  answers->execute(u"Utilities CloneAndMoveEntities 0,0 0,10");
  ASSERT_EQ(faults(), "");

  // Whatever is not among the ids taken before the command is a copy. All later checks sort
  // originals from copies this way.
  const std::set<OdDbObjectId> old(originals.begin(), originals.end());
  OdDbObjectIdArray copies;
  for (const OdDbObjectId& id : entities()) {
    if (!old.contains(id)) copies.append(id);
  }
  const auto isCopy = [&](const OdDbObjectId& id) { return !old.contains(id); };
  OdDbObjectIdArray copiedDucts;
  for (const OdDbObjectId& id : idsOf<Duct>()) {
    if (isCopy(id)) copiedDucts.append(id);
  }
  ASSERT_EQ(copiedDucts.size(), 3u) << faults();
  OdDbObjectIdArray copiedJunctions;
  for (const OdDbObjectId& id : idsOf<Junction>()) {
    if (isCopy(id)) copiedJunctions.append(id);
  }
  ASSERT_EQ(copiedJunctions.size(), 1u) << "the network logic joins the copies under a junction of their own";
  // Exactly the three copied ducts, in any order: a link to an original or a missing one would
  // fail.
  EXPECT_THAT(copiedJunctions.front().openAs<Junction>()->linkedPipeChainIds(), UnorderedElementsAreArray(copiedDucts));
  for (const OdDbObjectId& duct : copiedDucts) {
    for (const OdDbObjectId& node : linksOf(duct)) EXPECT_TRUE(isCopy(node)) << "a copy is linked to an original";
    const auto [first, last] = endsOf(duct);
    // The main lies at y = 10 after the shift and the branch runs from 14 to 10, so the lower end
    // of each copy is at 10, give or take rounding.
    EXPECT_GT(std::min(first.y, last.y), 10.0 - 1e-6) << "every copy lies 10 m north";
  }
  const OdDbObjectId copiedStart = idsOf<StartNode>().back();
  ASSERT_TRUE(isCopy(copiedStart));
  EXPECT_TRUE(copiedStart.openAs<StartNode>()->location().isEqualTo({0, 10, kZ}, KyThresholds::zero_CmTol));
  // Checked for null first, because a null id is not among the originals either and would pass for
  // a copy.
  EXPECT_FALSE(copiedStart.openAs<StartNode>()->linkedPipeChainId().isNull());
  EXPECT_TRUE(isCopy(copiedStart.openAs<StartNode>()->linkedPipeChainId()));
  // The same check the other way round: copying must not hang a new node on an old duct.
  for (const OdDbObjectId& duct : idsOf<Duct>()) {
    if (isCopy(duct)) continue;
    for (const OdDbObjectId& node : linksOf(duct)) EXPECT_FALSE(isCopy(node)) << "an original is linked to a copy";
  }

  KyUndo(drawing);
  EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty());
  EXPECT_EQ(faults(), "");
}

TEST_F(NetworkTransforms, AGuestThatIsRefusedOnItsOwnGoesWithItsCopiedDuct) {
  const OdDbObjectId duct = addDuct({{0, 0, kZ}, {6, 0, kZ}});
  const OdDbObjectId tool = addTool({3, 0, kZ});
  ASSERT_EQ(faults(), "");
  select({duct, tool});
  // The mirror line is y = 2, so y becomes 4 - y and the tool on the axis goes from (3, 0) to (3,
  // 4).
  answers->execute(u"Utilities CloneAndMirrorEntities 0,2 1,2");
  ASSERT_EQ(idsOf<Duct>().size(), 2u) << faults();
  const OdDbObjectIdArray tools = idsOf<KyHVACRSysAirDuctChainToolEntity>();
  ASSERT_EQ(tools.size(), 2u);
  {
    // The block ends the reading of the copy before the next command runs.
    const auto copy = tools.back().openAs<KyBasePipeChainGuestEntity>();
    EXPECT_EQ(copy->hostPipeChainId(), idsOf<Duct>().back());
    EXPECT_TRUE(copy->positionOnPipeChainAxis().isEqualTo({3, 4, kZ}, KyThresholds::zero_CmTol));
  }
  EXPECT_EQ(faults(), "");

  // Alone, the guest is refused, and the user is told.
  app.takeMessageBoxes();
  select({tool});
  answers->execute(u"Utilities MoveEntities");
  const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, app.text(u"strCmdTransformEntities_NotApplicableSelectEntities"));
  EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Warning);
  EXPECT_EQ(idsOf<Duct>().size(), 2u);
}

TEST_F(NetworkTransforms, AVerticalMoveIsAbsoluteForOneCommonElevationAndElseRelative) {
  const OdDbObjectId duct = addDuct({{0, 0, kZ}, {6, 0, kZ}});
  const OdDbObjectId start = addStartNode({0, 0, kZ});
  // Three metres aside, so it stays out of the first duct's network, and 0.1 higher, so the two
  // have no common elevation.
  const OdDbObjectId apart = addDuct({{0, 3, kZ + 0.1}, {6, 3, kZ + 0.1}});
  ASSERT_EQ(faults(), "");

  struct Answer {
    bool absolute;
    double value;
  };
  std::vector<KyVerticalMoveEntitiesParamData> asked;
  Answer answer{};
  // Plays the part of the dialog. The request is stored before the answer overwrites it, so asked
  // holds what the command offered. The name has to be checked first, because the cast is right
  // for this callback's record alone. The answer is read by reference and must be set before each
  // execute.
  answers->onRecord = [&](const char* callback, KyItemDataList* record) {
    if (std::string_view(callback) != "getDialogCommandParameters") return;
    auto& request = static_cast<KyVerticalMoveEntitiesParamDataList*>(record)->data;
    asked.push_back(request);
    request.isAbsoluteValue = answer.absolute;
    request.value = answer.value;
  };
  const auto heightOf = [&](const OdDbObjectId& id) { return endsOf(id).first.z; };

  select({duct, start});
  // From the common elevation 1.0 to 1.5, and the start node has to come along with its duct.
  answer = {true, 1.5};
  answers->execute(u"Utilities VerticalMoveEntities");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].offersAbsoluteValue);
  EXPECT_TRUE(asked[0].isAbsoluteValue);
  EXPECT_NEAR(asked[0].currentElevation, kZ, 1e-9);
  EXPECT_NEAR(heightOf(duct), 1.5, 1e-9) << faults();
  EXPECT_NEAR(start.openAs<StartNode>()->location().z, 1.5, 1e-9);
  EXPECT_EQ(faults(), "");

  // The selection is still the one from before, now at 1.5, so a relative 0.25 leads to 1.75.
  answer = {false, 0.25};
  answers->execute(u"Utilities VerticalMoveEntities");
  EXPECT_NEAR(heightOf(duct), 1.75, 1e-9);
  EXPECT_EQ(faults(), "");

  // Apart by more than a micron: relative only, from the first one's elevation.
  select({duct, apart});
  // The ducts are at 1.75 and 1.1, and each goes down by 0.5, to 1.25 and 0.6.
  answer = {false, -0.5};
  answers->execute(u"Utilities VerticalMoveEntities");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_FALSE(asked[2].offersAbsoluteValue);
  EXPECT_FALSE(asked[2].isAbsoluteValue);
  EXPECT_NEAR(asked[2].currentElevation, 1.75, 1e-9);
  EXPECT_NEAR(heightOf(duct), 1.25, 1e-9);
  EXPECT_NEAR(heightOf(apart), kZ - 0.4, 1e-9);
  EXPECT_EQ(faults(), "");

  KyUndo(drawing);
  EXPECT_NEAR(heightOf(apart), kZ + 0.1, 1e-9);
  EXPECT_NEAR(heightOf(duct), 1.75, 1e-9) << "one undo takes back one move";

  // Taken as absolute though not offered, the first one goes to the elevation and the other keeps its distance.
  select({duct, apart});
  // The shift comes from the first duct, 3.0 - 1.75 = 1.25, and is given to both, so the other
  // goes from 1.1 to 2.35.
  answer = {true, 3.0};
  answers->execute(u"Utilities VerticalMoveEntities");
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_NEAR(asked[3].currentElevation, 1.75, 1e-9);
  EXPECT_NEAR(heightOf(duct), 3.0, 1e-9);
  EXPECT_NEAR(heightOf(apart), kZ + 0.1 + 1.25, 1e-9);
  EXPECT_EQ(faults(), "");
}

}  // namespace
}  // namespace support
