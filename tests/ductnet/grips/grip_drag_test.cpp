// Dragging the grips of the HVACR elements with the mouse, as a person would.

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

#include <cmath>
#include <numbers>

#include "tests/ductnet/grips/grip_drag_fixture.h"
#include "tests/support/geometry.h"
#include "tests/support/paths.h"

namespace support {
namespace {

using Chain = KyBasePipeChainEntity;
using Junction = KyBasePipeChainJunctionEntity;
using LeafNode = KyBaseNetworkLeafNodeEntity;
using testing::ElementsAre;
using testing::IsEmpty;

// Adds the check that most drags here share: sound networks, and a single undo step. A drag is
// click, move, click. The fixture's drag() hands over the later moves first, because its own click
// is what starts the drag.
class GripDragTest : public HvacrGripDragTest {
 protected:
  // Drags, and checks that the networks are sound and that one undo takes the whole drag back.
  void dragInOneStep(const OdDbObjectId& id, const OdGePoint3d& from, const OdGePoint3d& to) {
    // The drawing is dumped before the drag, after it, after an undo and after a redo. If the drag
    // had recorded two steps, one undo would still leave a difference from `before`. The redo also
    // puts the result back, so that the caller can check where things landed.
    const DrawingDump before = dumpDrawing(database());
    drag(id, from, to);
    EXPECT_EQ(faults(), "");
    EXPECT_FALSE(differences(before, dumpDrawing(database())).empty()) << "the drag changed nothing";
    moved = dumpDrawing(database());
    database().undo();
    EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty()) << "one undo takes the drag back";
    database().redo();
    EXPECT_THAT(differences(moved, dumpDrawing(database())), IsEmpty());
  }

  // The drawing after the last dragInOneStep(). Tests compare it with the drawing after a further
  // drag that should change nothing.
  DrawingDump moved;
};

// The grips of a node depend on what it is hooked to, so start nodes and fans come both on a duct
// and free. Index 300 is the turn grip, which a hooked start node and a fan with one duct lack.
// Index 100 is the grip that moves an element; a plenum has 200 instead, at its common outlet.
TEST_F(GripDragTest, EachElementShowsItsGrips) {
  const OdDbObjectId duct = addDuct({at(0, 0), at(3, 0), at(3, 3)});
  const OdDbObjectId startNode = addAt(network().CreateNetworkStartNode(nullptr).get(), at(0, 0));
  const OdDbObjectId freeStartNode = addAt(network().CreateNetworkStartNode(nullptr).get(), at(6, 3));
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), at(3, 3));
  const OdDbObjectId freeFan = addAt(network().CreateNetworkFanNode(nullptr).get(), at(7, 0));
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), at(5, 1));
  const OdDbObjectId blockage = addAt(network().CreateAirDuctChainBlockage(nullptr).get(), at(6, 1));
  const OdDbObjectId plenum = addAt(network().CreateNetworkPlenumNode(nullptr).get(), at(1, 4));
  const OdDbObjectId tool = addGuestAt(network().CreateAirDuctChainTool(nullptr).get(), at(1.5, 0));
  ASSERT_EQ(faults(), "");
  ASSERT_FALSE(tool.isNull());
  // The nodes set down on the duct's ends must have been hooked, or the grips below would be those
  // of free nodes.
  ASSERT_EQ(startNode.openAs<LeafNode>()->linkedPipeChainId(), duct);
  ASSERT_EQ(fan.openAs<KyHVACRSysNetworkFanEntity>()->nr_linkedPipeChains(), 1u);

  // Three vertices and two segments make five grips, and each kind counts from 0.
  EXPECT_THAT(gripIndicesOf(duct), ElementsAre(0, 0, 1, 1, 2));
  EXPECT_THAT(gripIndicesOf(startNode), ElementsAre(100)) << "on a duct it does not turn";
  EXPECT_THAT(gripIndicesOf(freeStartNode), ElementsAre(100, 300));
  EXPECT_THAT(gripIndicesOf(fan), ElementsAre(100)) << "with one duct it faces the duct";
  EXPECT_THAT(gripIndicesOf(freeFan), ElementsAre(100, 300));
  EXPECT_THAT(gripIndicesOf(diffuser), ElementsAre(100));
  EXPECT_THAT(gripIndicesOf(blockage), ElementsAre(100));
  EXPECT_THAT(gripIndicesOf(plenum), ElementsAre(200, 300)) << "its common outlet is on a side";
  EXPECT_THAT(gripIndicesOf(tool), ElementsAre(100));

  // The grips stand where the elements are: the plenum's at its common outlet.
  select(plenum);
  const auto box = plenum.openAs<KyHVACRSysNetworkPlenumEntity>();
  std::uint64_t outlet = 0;
  std::uint64_t face = 0;
  // The call fills in both indices; the zeros above are only starting values.
  ASSERT_TRUE(box->getCommonOutletIndices(outlet, face));
  EXPECT_TRUE(isNear(grips().entryOf(plenum).grips[0]->point(), box->locationOfOutlet(outlet), 1e-9));
}

TEST_F(GripDragTest, ADuctVertexAndSegmentMoveInOneStep) {
  const OdDbObjectId duct = addDuct({at(0, 0), at(3, 0), at(3, 3)});
  dragInOneStep(duct, at(3, 0), at(4, 0.5));
  EXPECT_TRUE(isNear(duct.openAs<Chain>()->getPointAt(1).absoluteLocation(), at(4, 0.5), 1e-9));

  // The second segment now runs from (4, 0.5) to (3, 3), so its grip in the middle lies at (3.5,
  // 1.75). The drag shifts it by (-1, 0), which takes vertex 1 to (3, 0.5) and vertex 2 to (2, 3)
  // and leaves vertex 0 alone.
  dragInOneStep(duct, at(3.5, 1.75), at(2.5, 1.75));
  const auto chain = duct.openAs<Chain>();
  EXPECT_TRUE(isNear(chain->getPointAt(1).absoluteLocation(), at(3, 0.5), 1e-9));
  EXPECT_TRUE(isNear(chain->getPointAt(2).absoluteLocation(), at(2, 3), 1e-9));
  EXPECT_TRUE(isNear(chain->getPointAt(0).absoluteLocation(), at(0, 0), 1e-9));
  EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(GripDragTest, ATeeTakesItsDuctsAlong) {
  addDuct({at(0, 0), at(3, 0)});
  addDuct({at(3, 0), at(7, 0)});
  addDuct({at(3, 0), at(3, 3)});
  // No call here makes the tee: it comes from three ducts that meet at (3, 0). The count before
  // the drag shows that it joins all three, so the same count afterwards means that none came
  // loose.
  const OdDbObjectId tee = idsOf<Junction>().front();
  ASSERT_EQ(tee.openAs<Junction>()->nr_linkedPipeChains(), 3u) << faults();

  dragInOneStep(tee, at(3, 0), at(3.5, 0.5));
  EXPECT_TRUE(isNear(tee.openAs<Junction>()->location(), at(3.5, 0.5), 1e-9));
  EXPECT_EQ(tee.openAs<Junction>()->nr_linkedPipeChains(), 3u);
}

// One row of the table below. `make` is a plain function pointer, so a lambda must have exactly
// this return type. That is why each row writes it out, whatever pointer type its Create method
// returns.
struct NodeDrag {
  const char* name;
  KyBaseEntityPtr (*make)(const KyHVACRSysNetworkManager& network);
};

// Each node starts away from the duct (0,0)-(4,0) and is dragged onto its free end at (4,0).
const NodeDrag kNodeDrags[] = {
    {"start node",
     [](const KyHVACRSysNetworkManager& n) -> KyBaseEntityPtr { return n.CreateNetworkStartNode(nullptr); }},
    {"terminal diffuser",
     [](const KyHVACRSysNetworkManager& n) -> KyBaseEntityPtr { return n.CreateNetworkEndNode(nullptr); }},
    {"blockage",
     [](const KyHVACRSysNetworkManager& n) -> KyBaseEntityPtr { return n.CreateAirDuctChainBlockage(nullptr); }},
    {"fan", [](const KyHVACRSysNetworkManager& n) -> KyBaseEntityPtr { return n.CreateNetworkFanNode(nullptr); }},
};

TEST_F(GripDragTest, ANodeDroppedOnAFreeDuctEndTakesIt) {
  for (const NodeDrag& kind : kNodeDrags) {
    SCOPED_TRACE(kind.name);
    const OdDbObjectId duct = addDuct({at(0, 0), at(4, 0)});
    const OdDbObjectId node = addAt(kind.make(network()).get(), at(6, 2));
    // The end has to be free at first, or the link found after the drag would prove nothing.
    ASSERT_TRUE(duct.openAs<Chain>()->nodeIdOnEndPoint().isNull());

    // The drop is about 0.036 m off the end, some 4 pixels in this view. The node still takes the
    // end, and moves exactly onto it.
    dragInOneStep(node, at(6, 2), at(4.02, 0.03));
    EXPECT_EQ(duct.openAs<Chain>()->nodeIdOnEndPoint(), node) << faults();
    EXPECT_TRUE(isNear(node.openAs<KyBaseEntity>()->location(), duct.openAs<Chain>()->lastAxisPoint(), 1e-6));
    // Each round uses the same places, so duct and node must go, or the next node would find the
    // end taken.
    erase({duct, node});
  }
  EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(GripDragTest, AFanDroppedInsideADuctCutsIt) {
  addDuct({at(0, 0), at(6, 0)});
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), at(3, 3));
  // The drop point is 0.05 m beside the axis. The fan lands on the axis at (3, 0), and the one
  // duct becomes two that meet at it.
  dragInOneStep(fan, at(3, 3), at(3, 0.05));
  const auto node = fan.openAs<KyHVACRSysNetworkFanEntity>();
  EXPECT_EQ(node->nr_linkedPipeChains(), 2u) << faults();
  EXPECT_TRUE(isNear(node->location(), at(3, 0), 1e-6));
  EXPECT_EQ(idsOf<Chain>().size(), 2u);
  EXPECT_THAT(gripIndicesOf(fan), ElementsAre(100, 300)) << "with two ducts it may turn again";
}

TEST_F(GripDragTest, APlenumHooksItsCommonOutletToAFreeDuctEnd) {
  const OdDbObjectId duct = addDuct({at(0, 0), at(4, 0)});
  const OdDbObjectId plenum = addAt(network().CreateNetworkPlenumNode(nullptr).get(), at(6, 3));
  auto before = plenum.openAs<KyHVACRSysNetworkPlenumEntity>();
  std::uint64_t outlet = 0;
  std::uint64_t face = 0;
  ASSERT_TRUE(before->getCommonOutletIndices(outlet, face));
  // This grip moves the common outlet, not the middle of the box, so the outlet is what must reach
  // the duct's end. Its index is kept, to look at the same outlet after the drag.
  const OdGePoint3d grip = before->locationOfOutlet(outlet);
  before.reset();

  dragInOneStep(plenum, grip, at(4.05, 0.05));
  const auto box = plenum.openAs<KyHVACRSysNetworkPlenumEntity>();
  EXPECT_TRUE(box->isLinked(outlet)) << faults();
  // The link is held on both sides, at the plenum's outlet and at the duct's end, and the two have
  // to agree.
  EXPECT_EQ(duct.openAs<Chain>()->nodeIdOnEndPoint(), plenum);
  EXPECT_TRUE(isNear(box->locationOfOutlet(outlet), duct.openAs<Chain>()->lastAxisPoint(), 1e-6));
}

TEST_F(GripDragTest, AStartNodeTurnsByItsTurnGrip) {
  // As its command leaves it when nothing is hooked: along X, turning about Z.
  auto made = network().CreateNetworkStartNode(nullptr);
  made->setPlacement({at(3, 1), KyHVACRSysNetworkStartNodeEntity::DEFAULT_AXIS,
                      KyHVACRSysNetworkStartNodeEntity::DEFAULT_REF_DIRECTION});
  const OdDbObjectId node = addAt(made.get(), at(3, 1));
  made.reset();
  auto before = node.openAs<LeafNode>();
  const double arm = 0.5 * node.openAs<KyHVACRSysNetworkStartNodeEntity>()->side();
  const OdGeVector3d axis = before->placement().axis();
  // The turn grip stands half a side from the node, along its axis.
  const OdGePoint3d turnGrip = before->location() + axis * arm;
  before.reset();
  // The drag below is a quarter turn from X to Y only if the node begins along X.
  ASSERT_TRUE(axis.isParallelTo(OdGeVector3d::kXAxis));

  dragInOneStep(node, turnGrip, at(3, 1) + OdGeVector3d::kYAxis * arm);
  // Equal, not just parallel, so that a turn to -Y fails too.
  EXPECT_TRUE(node.openAs<LeafNode>()->placement().axis().isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-6)));
  EXPECT_TRUE(isNear(node.openAs<LeafNode>()->location(), at(3, 1), 1e-9)) << "it turns where it stands";
}

TEST_F(GripDragTest, APlenumTurnsAboutItsCommonOutletOnlyWhenTheGripGoesRound) {
  const OdDbObjectId plenum = addAt(network().CreateNetworkPlenumNode(nullptr).get(), at(4, 2));
  auto box = plenum.openAs<KyHVACRSysNetworkPlenumEntity>();
  std::uint64_t outlet = 0;
  std::uint64_t face = 0;
  ASSERT_TRUE(box->getCommonOutletIndices(outlet, face));
  const OdGePoint3d centre = box->locationOfOutlet(outlet);
  const OdGePoint3d handle = KyHVACRSysNetworkManager::computePlenumRotationGripPoint(box.get(), outlet, face);
  const OdGeVector3d arm = handle - centre;
  const OdGeVector3d reference = box->placement().refDirection();
  box.reset();
  ASSERT_FALSE(arm.isZeroLength());

  // Straight away from the outlet: no turn, and so no change at all.
  const DrawingDump before = dumpDrawing(database());
  // handle + arm lies on the same ray from the outlet at twice the distance, so the angle is 0.
  drag(plenum, handle, handle + arm);
  EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty());

  // A quarter round the outlet.
  dragInOneStep(plenum, handle, centre + OdGeVector3d(arm).rotateBy(std::numbers::pi / 2, OdGeVector3d::kZAxis));
  box = plenum.openAs<KyHVACRSysNetworkPlenumEntity>();
  // rotateBy() turns the vector it is called on, so it gets a copy, and `reference` keeps the
  // direction from before the drag.
  EXPECT_TRUE(box->placement().refDirection().isEqualTo(
      OdGeVector3d(reference).rotateBy(std::numbers::pi / 2, OdGeVector3d::kZAxis), OdGeTol(1e-6)));
  EXPECT_TRUE(isNear(box->locationOfOutlet(outlet), centre, 1e-6)) << "it turns about its common outlet";
}

TEST_F(GripDragTest, AToolDraggedOffItsDuctStaysOnItBetweenTheFittings) {
  const OdDbObjectId duct = addDuct({at(0, 0), at(4, 0), at(4, 3)});
  const OdDbObjectId tool = addGuestAt(network().CreateAirDuctChainTool(nullptr).get(), at(2, 0));
  ASSERT_FALSE(tool.isNull());
  // A tool's location is its middle, so it can come no nearer to the duct's start than half its
  // depth.
  const double half = 0.5 * tool.openAs<KyHVACRSysAirDuctChainToolEntity>()->depth();

  // Dropped beyond the start of the duct: at the start, half its depth in.
  dragInOneStep(tool, at(2, 0), at(-1, 2));
  OdGePoint3d from;
  {
    // The block lets go of the tool before the next drag; only `from` is needed after it.
    const auto guest = tool.openAs<KyBasePipeChainGuestEntity>();
    EXPECT_EQ(guest->hostPipeChainId(), duct);
    EXPECT_EQ(guest->hostPipeChainSegmentIdx(), 0u);
    EXPECT_TRUE(isNear(guest->location(), at(half, 0), 1e-6)) << guest->location().x;
    from = guest->location();
  }

  // Dragged beyond the start again, it stays where it is, and leaves no step: one undo takes back the first drag.
  drag(tool, from, from + (at(-1, 2) - at(2, 0)));
  EXPECT_THAT(differences(moved, dumpDrawing(database())), IsEmpty());
  EXPECT_THAT(warnings(), IsEmpty());
  database().undo();
  EXPECT_TRUE(isNear(tool.openAs<KyBasePipeChainGuestEntity>()->location(), at(2, 0), 1e-6));
}

TEST_F(GripDragTest, ARefusedMoveSaysWhyAndChangesNothing) {
  addDuct({at(0, 0), at(4, 0)});
  addAt(network().CreateNetworkStartNode(nullptr).get(), at(0, 0));
  // Taken before the fan is added, as this is the state that one undo has to bring back at the
  // end.
  const DrawingDump withoutFan = dumpDrawing(database());
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), at(3, 3));
  const DrawingDump before = dumpDrawing(database());
  // The duct's start has a start node already.
  drag(fan, at(3, 3), at(0, 0.02));
  // warnings() takes the messages away, so the check after the next drag sees only what that drag
  // says.
  EXPECT_THAT(warnings(), ElementsAre(app.text(u"strMoveNetworkFanNodeLocation_LocationInvalid")));
  EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty());
  EXPECT_EQ(faults(), "");
  // Let go where it was: refused too, silently.
  drag(fan, at(3, 3), at(3, 3));
  EXPECT_THAT(warnings(), IsEmpty());
  // A refused drag has to be over as well, not left open in the grip manager.
  EXPECT_TRUE(grips().drags().empty());

  // Neither left an undo step: one undo takes the fan away.
  database().undo();
  EXPECT_THAT(differences(withoutFan, dumpDrawing(database())), IsEmpty());
}

TEST_F(GripDragTest, WhenOneOfTwoDraggedElementsIsRefusedNeitherMoves) {
  addDuct({at(0, 0), at(4, 0)});
  addAt(network().CreateNetworkStartNode(nullptr).get(), at(0, 0));
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), at(3, 3));
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), at(3, 3));
  const DrawingDump before = dumpDrawing(database());
  // Their grips lie at one point, so both go. The diffuser may stand there; the fan may not take the duct's start,
  // which has a start node.
  document().ClearSelection(true);
  document().SelectEntities({fan, diffuser});
  // drag() selects a single element, so its steps are written out here. The answer is set before
  // the click, because the click starts the drag.
  answers->then([this] {
    moveTo(at(0, 0.02));
    clickAt(at(0, 0.02));
  });
  clickAt(at(3, 3));
  // There is one message, for the fan. The diffuser could have moved alone but stays too, since
  // the drag goes through for both or for neither.
  EXPECT_THAT(warnings(), ElementsAre(app.text(u"strMoveNetworkFanNodeLocation_LocationInvalid")));
  EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty());
  EXPECT_EQ(faults(), "");
}

TEST_F(GripDragTest, TwoDiffusersDroppedTogetherOnOneDuctEndLeaveItToOne) {
  const OdDbObjectId duct = addDuct({at(0, 0), at(4, 0)});
  const OdDbObjectId first = addAt(network().CreateNetworkEndNode(nullptr).get(), at(6, 2));
  const OdDbObjectId second = addAt(network().CreateNetworkEndNode(nullptr).get(), at(6, 2));
  const DrawingDump before = dumpDrawing(database());
  // Their grips lie at one point, so both go, and each finds the end free.
  document().ClearSelection(true);
  document().SelectEntities({first, second});
  answers->then([this] {
    moveTo(at(4.02, 0.03));
    clickAt(at(4.02, 0.03));
  });
  clickAt(at(6, 2));
  EXPECT_EQ(faults(), "");
  const OdDbObjectId holder = duct.openAs<Chain>()->nodeIdOnEndPoint();
  // Which of the two gets the end is left open. What counts is that one has it and the other is
  // linked to no duct.
  EXPECT_TRUE(holder == first || holder == second);
  const OdDbObjectId other = holder == first ? second : first;
  EXPECT_TRUE(other.openAs<LeafNode>()->linkedPipeChainId().isNull()) << "the other lets go of the end";

  // One undo takes both diffusers back and frees the end.
  database().undo();
  EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty());
}

TEST_F(GripDragTest, ARoomCornerStretchesTheRoomOverADiffuserInOneStep) {
  using FacetModeler::Contour2D;
  using FacetModeler::Profile2D;
  const OdDbObjectId diffuser =
      addAt(network().CreateNetworkEndNode(nullptr).get(), at(4.4, 2) + OdGeVector3d(0, 0, 1.5));
  // The room's wall at x = 4 leaves the diffuser at x = 4.4 outside, so it has no room yet.
  const OdDbObjectId room = addRoom(Profile2D(Contour2D::rectangle({0, 0}, {4, 3})), groundLevel());
  ASSERT_TRUE(diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId().isNull());
  select(room);
  OdGePoint3d corner;
  for (const OdExGripDataPtr& grip : grips().entryOf(room).grips)
    if (isNear(grip->point().convert2d(), {4, 3}, 1e-9)) corner = grip->point();
  // Without a matching grip, `corner` would still be the origin, and the test stops here.
  ASSERT_TRUE(isNear(corner.convert2d(), {4, 3}, 1e-9)) << "a grip at each corner";

  dragInOneStep(room, corner, corner + OdGeVector3d(1, 0.5, 0));
  const Profile2D footprint = room.openAs<KyHVACRSysRoomEntity>()->footprint();
  // (0, 0), (4, 0), (5, 3.5), (0, 3): the other corners stay.
  EXPECT_NEAR(std::abs(footprint.area()), 14.5, 1e-9);
  // This point lies in the stretched part; the old room ended at (4, 3).
  EXPECT_TRUE(footprint.contains({4.9, 3.4}));
  // The right wall now runs from (4, 0) to (5, 3.5). At y = 2 it stands at x = 4.57, beyond the
  // diffuser at 4.4.
  EXPECT_EQ(diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId(), room) << "its diffuser now";
  EXPECT_THAT(warnings(), IsEmpty());

  // Let go where it was: no step of its own, so one undo takes back the stretch.
  const OdGePoint3d moved = corner + OdGeVector3d(1, 0.5, 0);
  drag(room, moved, moved);
  // The local `moved` is a point and hides the member, so the dump needs this->.
  EXPECT_THAT(differences(this->moved, dumpDrawing(database())), IsEmpty());
  database().undo();
  // 4 × 3 m again. With abs() the check does not depend on which way round the contour runs.
  EXPECT_NEAR(std::abs(room.openAs<KyHVACRSysRoomEntity>()->footprint().area()), 12.0, 1e-9);
}

// `make` points to a member function, so it is called on the network manager with .* below.
// `overlapText` is a key, which app.text() turns into the message to expect.
struct GuestKind {
  const char* name;
  KyBasePipeChainGuestEntityPtr (KyHVACRSysNetworkManager::*make)(const KyItemDataList*) const;
  const char16_t* overlapText;
};

const GuestKind kGuestKinds[] = {
    {"tool", &KyHVACRSysNetworkManager::CreateAirDuctChainTool, u"strMoveAirDuctToolLocation_LocationOnOtherGuests"},
    {"on-duct diffuser", &KyHVACRSysNetworkManager::CreateAirDuctChainDiffuser,
     u"strMoveAirDuctDiffuserLocation_LocationOnOtherGuests"},
};

TEST_F(GripDragTest, AGuestMovesAlongItsDuctButNotOntoAnother) {
  for (const GuestKind& kind : kGuestKinds) {
    SCOPED_TRACE(kind.name);
    const OdDbObjectId duct = addDuct({at(0, 0), at(8, 0)});
    const OdDbObjectId first = addGuestAt((network().*kind.make)(nullptr).get(), at(2, 0));
    const OdDbObjectId second = addGuestAt((network().*kind.make)(nullptr).get(), at(6, 0));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // An on-duct diffuser's grip stands at its diffuser, beside the duct.
    select(second);
    const OdGePoint3d from = grips().entryOf(second).grips.front()->point();

    const DrawingDump before = dumpDrawing(database());
    // The offset of -3.9 would bring the second guest to x = 2.1, on top of the first at x = 2.
    drag(second, from, from + (at(2.1, 0) - at(6, 0)));
    EXPECT_THAT(warnings(), ElementsAre(app.text(kind.overlapText)));
    EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty());

    // 6 - 1.5 gives x = 4.5. The 0.4 across the duct is dropped, as a guest slides only along the
    // axis.
    dragInOneStep(second, from, from + OdGeVector3d(-1.5, 0.4, 0));
    const auto guest = second.openAs<KyBasePipeChainGuestEntity>();
    EXPECT_EQ(guest->hostPipeChainId(), duct);
    EXPECT_TRUE(isNear(guest->positionOnPipeChainAxis(), at(4.5, 0), 1e-6)) << "along the duct only";
    erase({duct, first, second});
  }
}

TEST_F(GripDragTest, EscLeavesNoTrace) {
  const OdDbObjectId duct = addDuct({at(0, 0), at(3, 0), at(3, 3)});
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), at(6, 1));
  const DrawingDump before = dumpDrawing(database());
  const bool hadUndo = database().hasUndo();
  dragAndCancel(duct, at(3, 0), at(4, 1));
  // (1.5, 0) is in the middle of the duct's first segment, where a real drop would cut the duct in
  // two. Esc has to leave the duct whole as well as the fan in place.
  dragAndCancel(fan, at(6, 1), at(1.5, 0));
  EXPECT_THAT(differences(before, dumpDrawing(database())), IsEmpty());
  EXPECT_EQ(database().hasUndo(), hadUndo);
  EXPECT_TRUE(grips().drags().empty());
  EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(GripDragTest, AZeroOffsetIsRefusedSilently) {
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), at(6, 1));
  OdDbGripDataPtrArray gripData;
  const auto entity = fan.openAs<KyHVACRSysNetworkFanEntity>();
  // The grip methods are called directly here, without mouse or drag, because the test is after
  // the result code of the refused move.
  ASSERT_EQ(network().getGripPoints(entity.get(), gripData, 0.01, 5, OdGeVector3d::kZAxis, 0), OdResult::kOk);
  const OdDbVoidPtrArray appData{KyGripAppData::of(gripData[0].get())};
  drawing.edit([&] {
    EXPECT_EQ(network().moveGripPointsAt(fan.openAs<KyHVACRSysNetworkFanEntity>(OdDb::kForWrite).get(), appData,
                                         OdGeVector3d::kZero, 0, KyThresholds::zero_CmTol),
              OdResult::kGripMoveRefused);
  });
  EXPECT_TRUE(isNear(entity->location(), at(6, 1), 1e-12));
  EXPECT_THAT(warnings(), IsEmpty());
}

// Saves pictures for a person to look at; nothing here compares them. The one check is that the
// networks are still sound at the end.
TEST_F(GripDragTest, PicturesOfGrips) {
  const OdDbObjectId duct = addDuct({at(0.5, 0), at(4, 0), at(4, 3)});
  addAt(network().CreateNetworkStartNode(nullptr).get(), at(0.5, 0));
  auto made = network().CreateNetworkFanNode(nullptr);
  made->setPlacement(
      {at(6.5, 2), KyHVACRSysNetworkFanEntity::DEFAULT_AXIS, KyHVACRSysNetworkFanEntity::DEFAULT_REF_DIRECTION});
  const OdDbObjectId fan = addAt(made.get(), at(6.5, 2));
  made.reset();
  const OdDbObjectId tool = addGuestAt(network().CreateAirDuctChainTool(nullptr).get(), at(2, 0));
  document().SelectEntities({duct, fan, tool});
  windows->savePicture(levelView(), picturePath("hvacr_grips_selected"));

  // The middle vertex of the duct under the cursor, and then being dragged.
  moveTo(at(4, 0));
  windows->savePicture(levelView(), picturePath("hvacr_grips_hover"));
  // Down to the duct alone, so that the click at (4, 0) drags its vertex and no other element.
  select(duct);
  // Runs while the clickAt() below is still at work, so the picture shows the drag under way, and
  // the locals that it refers to still exist.
  answers->then([&] {
    moveTo(at(5, 1));
    windows->savePicture(levelView(), picturePath("hvacr_grips_dragging"));
    // Ends the drag without a drop, so the duct stays as it was.
    windows->keyDown(levelView(), VK_ESCAPE);
  });
  clickAt(at(4, 0));
  EXPECT_EQ(faults(), "");
}

}  // namespace
}  // namespace support
