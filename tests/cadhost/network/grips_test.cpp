/*
 * Checks which grips chains, junctions and leaf nodes offer and what dragging them does to the
 * network. The manager hands out grips whose app data holds an index and an action type; Drag
 * builds the same kind of data by hand, and moveGripPointsAt uses it to choose what the offset
 * moves. An accepted move can also join ends, take linked chains along or release a link. A
 * refused one returns a result code and may show a message box. Stored elements are moved inside
 * step, and the points, links and messages are read afterwards.
 */
#include <cadhost/views/grip_app_data.h>

#include <vector>

#include "tests/cadhost/network/network_fixture.h"

namespace {

using namespace support;

using NetworkGrips = NetworkTest;

constexpr OdGeTol kTol = KyThresholds::zero_CmTol;
constexpr OdResult kRefused = OdResult::kGripMoveRefused;

// Holds copies of the values to compare, so a result does not depend on the grip data, which goes
// away when gripsOf returns.
struct Grip {
  int index;
  KyGripActionType type;
  OdGePoint3d point;
};

template <class Entity>
std::vector<Grip> gripsOf(const KyBaseNetworkManager& manager, const Entity* entity) {
  OdDbGripDataPtrArray grips;
  // A failed call is reported but does not stop the helper, which then goes on with whatever grips
  // it was given.
  EXPECT_EQ(manager.getGripPoints(entity, grips, 0.01, 5, OdGeVector3d::kZAxis, 0), OdResult::kOk);
  std::vector<Grip> result;
  for (const OdDbGripDataPtr& grip : grips) {
    const KyGripAppData* data = KyGripAppData::of(grip.get());
    result.push_back({data->index(), data->actionType(), grip->gripPoint});
  }
  return result;
}

// The move request of the grips with these indices and action types, as the grip manager would make it.
class Drag {
 public:
  Drag(std::initializer_list<std::pair<int, KyGripActionType>> grips) {
    // The order of the list is kept, and it matters: grips are moved one after another, and a
    // refusal does not take back the earlier ones.
    for (const auto& [index, type] : grips) {
      // The points stay at their defaults because the moves are determined by index, action type
      // and offset. A type other than the stretchable one gives a movable grip.
      OdDbGripDataPtr grip = type == KyGripActionType::DrivenStretchable
                                 ? KyGripAppData::createDrivenStretchableGripPoint({}, {}, {}, index, {})
                                 : KyGripAppData::createDrivenMovableGripPoint({}, {}, {}, index, {});
      // The array holds bare pointers, so grips_ must keep the grips alive while it is in use.
      // Moving the smart pointer on the next line leaves the grip itself, and so this address, as
      // it is.
      appData_.push_back(KyGripAppData::of(grip.get()));
      grips_.push_back(std::move(grip));
    }
  }
  const OdDbVoidPtrArray& appData() const { return appData_; }

 private:
  OdDbGripDataPtrArray grips_;
  OdDbVoidPtrArray appData_;
};

// Vertices and segments share their numbers and differ by the action type: stretchable 1 is the
// second point, movable 1 the segment from that point to the next.
Drag vertex(int index) { return Drag({{index, KyGripActionType::DrivenStretchable}}); }
Drag segment(int index) { return Drag({{index, KyGripActionType::DrivenMovable}}); }
// A junction or a leaf node has a single grip, and its index is 1, not 0.
Drag nodeGrip() { return Drag({{1, KyGripActionType::DrivenMovable}}); }

TEST_F(NetworkGrips, AChainHasAGripAtEachVertexAndSegmentLongerThanACentimetre) {
  const auto chain = makeChain({{0, 0, 1}, {2, 0, 1}, {2, 2, 1}});
  const std::vector<Grip> grips = gripsOf(manager(), chain.get());
  using enum KyGripActionType;
  // Grips follow the chain, a vertex and then the segment that starts there, which has its grip in
  // the middle: (1, 0, 1) for the segment from (0, 0, 1) to (2, 0, 1).
  const std::vector<std::pair<int, KyGripActionType>> expected = {
      {0, DrivenStretchable}, {0, DrivenMovable}, {1, DrivenStretchable}, {1, DrivenMovable}, {2, DrivenStretchable}};
  ASSERT_EQ(grips.size(), expected.size());
  const std::vector<OdGePoint3d> points = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1}};
  for (std::size_t i = 0; i < grips.size(); ++i) {
    EXPECT_EQ(grips[i].index, expected[i].first) << i;
    EXPECT_EQ(grips[i].type, expected[i].second) << i;
    EXPECT_TRUE(isNear(grips[i].point, points[i], 1e-9)) << i;
  }

  // A short segment loses its own grip and that of its start; a chain of one point has none.
  const auto kinked = makeChain({{0, 0, 1}, {2, 0, 1}, {2, 0.005, 1}, {4, 0.005, 1}});
  std::vector<int> indices;
  for (const Grip& grip : gripsOf(manager(), kinked.get())) indices.push_back(grip.index);
  // Segment 1 is only 0.005 long, so it and vertex 1 have no grip. Vertex 0, segment 0, vertex 2,
  // segment 2 and vertex 3 remain.
  EXPECT_EQ(indices, (std::vector<int>{0, 0, 2, 2, 3}));
  const auto single = TestChain::createObject();
  // The point is taken from a stored chain, because appendPoint needs a chain point and not just
  // coordinates.
  single->appendPoint(read<Chain>(addChain({{0, 5, 1}, {2, 5, 1}}))->getPointAt(0));
  EXPECT_TRUE(gripsOf(manager(), single.get()).empty());
}

TEST_F(NetworkGrips, AJunctionAndALeafNodeHaveOneMoveGrip) {
  // Placed away from both chains so that it stays unlinked and its grip is simply at its own
  // location.
  const OdDbObjectId leafId = addLeaf({5, 5, 1});
  addChain({{0, 0, 1}, {2, 0, 1}});
  addChain({{2, 0, 1}, {2, 2, 1}});
  // The two chains meet at (2, 0, 1), and adding them has created the junction there; the next
  // line makes sure of it before it is read.
  const OdDbObjectId junctionId = read<Chain>(chains()[0])->nodeIdOnEndPoint();
  ASSERT_FALSE(junctionId.isNull());
  for (const auto& grips :
       {gripsOf(manager(), read<Junction>(junctionId).get()), gripsOf(manager(), read<LeafNode>(leafId).get())}) {
    ASSERT_EQ(grips.size(), 1u);
    EXPECT_EQ(grips[0].index, 1);
    EXPECT_EQ(grips[0].type, KyGripActionType::DrivenMovable);
  }
  EXPECT_TRUE(isNear(gripsOf(manager(), read<LeafNode>(leafId).get())[0].point, OdGePoint3d(5, 5, 1), 1e-9));
}

TEST_F(NetworkGrips, ADraggedVertexOrSegmentMovesWithItsNeighbours) {
  const OdDbObjectId id = addChain({{0, 0, 1}, {2, 0, 1}, {4, 0, 1}, {6, 0, 1}});
  step([&] {
    EXPECT_EQ(manager().moveGripPointsAt(writable<Chain>(id).get(), vertex(1).appData(), {0, 1, 0}, 0, kTol),
              OdResult::kOk);
  });
  EXPECT_TRUE(isNear(pointsOf(id)[1], OdGePoint3d(2, 1, 1), 1e-9));
  step([&] {
    // Segment 2 runs between points 2 and 3, so both go down by 1. Vertex 1 must keep the place
    // that the first move gave it.
    EXPECT_EQ(manager().moveGripPointsAt(writable<Chain>(id).get(), segment(2).appData(), {0, -1, 0}, 0, kTol),
              OdResult::kOk);
  });
  const std::vector<OdGePoint3d> points = pointsOf(id);
  EXPECT_TRUE(isNear(points[2], OdGePoint3d(4, -1, 1), 1e-9));
  EXPECT_TRUE(isNear(points[3], OdGePoint3d(6, -1, 1), 1e-9));
  EXPECT_TRUE(isNear(points[1], OdGePoint3d(2, 1, 1), 1e-9));
  EXPECT_TRUE(app.takeMessageBoxes().empty());
  expectSound();
}

TEST_F(NetworkGrips, ARefusedMoveSaysWhyInTheDrawingOnlyAndKeepsWhatWasMovedBefore) {
  const OdDbObjectId id = addChain({{0, 0, 1}, {2, 0, 1}, {4, 0, 1}, {6, 0, 1}});
  // The last point goes first and stays moved; vertex 1 would come too close to vertex 2.
  const Drag both({{3, KyGripActionType::DrivenStretchable}, {1, KyGripActionType::DrivenStretchable}});
  // Point 3 goes from 6 to 7.995. Vertex 1 would go from 2 to 3.995 and leave only 0.005 to vertex
  // 2 at 4, so the call is refused at that grip.
  step([&] {
    EXPECT_EQ(manager().moveGripPointsAt(writable<Chain>(id).get(), both.appData(), {1.995, 0, 0}, 0, kTol), kRefused);
  });
  std::vector<OdGePoint3d> points = pointsOf(id);
  // A refusal does not roll back, so a caller that wants all or nothing has to undo the step
  // itself.
  EXPECT_TRUE(isNear(points[3], OdGePoint3d(7.995, 0, 1), 1e-9)) << "moved before the refusal";
  EXPECT_TRUE(isNear(points[1], OdGePoint3d(2, 0, 1), 1e-9));
  const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, app.text(u"strMovePipeChain_InvalidSegmentLength"));
  EXPECT_EQ(boxes[0].caption, app.text(u"strMovePipeChain_Caption"));
  EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Warning);

  // A preview is refused silently.
  const auto clone = makeChain({{0, 0, 1}, {2, 0, 1}, {4, 0, 1}});
  // The clone is not stored in the drawing. Vertex 1 would land exactly on vertex 2 at (4, 0, 1),
  // which is refused like the move above, but without a box.
  EXPECT_EQ(manager().moveGripPointsAt(clone.get(), vertex(1).appData(), {2, 0, 0}, 0, kTol), kRefused);
  EXPECT_TRUE(app.takeMessageBoxes().empty());
}

TEST_F(NetworkGrips, AZeroOffsetOrAMissingGripMovesNothing) {
  const OdDbObjectId id = addChain({{0, 0, 1}, {2, 0, 1}, {4, 0, 1}});
  const OdDbObjectId leafId = addLeaf({8, 8, 1});
  // Comparing dumps of the whole drawing also catches changes to links or other elements, not just
  // to the two that were asked to move.
  const DrawingDump before = dumpDrawing(database());
  step([&] {
    // An empty offset counts as a refusal and not as a success that moved nothing.
    EXPECT_EQ(manager().moveGripPointsAt(writable<Chain>(id).get(), vertex(1).appData(), {}, 0, kTol), kRefused);
    EXPECT_EQ(manager().moveGripPointsAt(writable<LeafNode>(leafId).get(), nodeGrip().appData(), {}, 0, kTol),
              kRefused);
  });
  EXPECT_TRUE(differences(before, dumpDrawing(database())).empty());

  // An index beyond the last point is skipped; the rest are moved.
  const Drag some({{7, KyGripActionType::DrivenStretchable}, {2, KyGripActionType::DrivenStretchable}});
  step([&] {
    EXPECT_EQ(manager().moveGripPointsAt(writable<Chain>(id).get(), some.appData(), {0, 1, 0}, 0, kTol), OdResult::kOk);
  });
  EXPECT_TRUE(isNear(pointsOf(id)[2], OdGePoint3d(4, 1, 1), 1e-9));
  const auto empty = TestChain::createObject();
  // A chain without points is invalid input, a result different from a refusal.
  EXPECT_EQ(manager().moveGripPointsAt(empty.get(), vertex(0).appData(), {1, 0, 0}, 0, kTol), OdResult::kInvalidInput);
}

TEST_F(NetworkGrips, AnEndDraggedNearAFreeEndSlidesOntoItAndJoins) {
  const OdDbObjectId a = addChain({{0, 0, 1}, {2, 0, 1}});
  const OdDbObjectId b = addChain({{3, 0, 1}, {3, 2, 1}});
  step([&] {
    // The end arrives at 2 + 0.97 = 2.97, which is 0.03 short of the free start of the other
    // chain. It is pulled the rest of the way to 3.
    EXPECT_EQ(manager().moveGripPointsAt(writable<Chain>(a).get(), vertex(1).appData(), {0.97, 0, 0}, 0, kTol),
              OdResult::kOk);
  });
  EXPECT_TRUE(isNear(pointsOf(a).back(), OdGePoint3d(3, 0, 1), 1e-9)) << describeNetworks(database());
  EXPECT_FALSE(read<Chain>(a)->nodeIdOnEndPoint().isNull());
  // Being at the same place is not enough: both ends must name the same node.
  EXPECT_EQ(read<Chain>(a)->nodeIdOnEndPoint(), read<Chain>(b)->nodeIdOnStartPoint());
  expectSound();
}

TEST_F(NetworkGrips, AnEndIsNotDraggedOntoANodeThatHasItsChain) {
  const OdDbObjectId a = addChain({{0, 0, 1}, {2, 0, 1}});
  addChain({{5, 0, 1}, {7, 0, 1}});
  const OdDbObjectId leafId = addLeaf({5, 0, 1});
  // The leaf must have picked up the chain that starts at its location, or the drag below would
  // meet a free node and prove nothing.
  ASSERT_FALSE(read<LeafNode>(leafId)->linkedPipeChainId().isNull());
  step([&] {
    // The end would arrive at 2 + 3 = 5, right on the leaf, which already has its chain. The move
    // is refused and the end stays at 2.
    EXPECT_EQ(manager().moveGripPointsAt(writable<Chain>(a).get(), vertex(1).appData(), {3, 0, 0}, 0, kTol), kRefused);
  });
  EXPECT_TRUE(isNear(pointsOf(a).back(), OdGePoint3d(2, 0, 1), 1e-9));
  const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, app.text(u"strMovePipeChain_InconsistentNetworkElementDetect"));
}

TEST_F(NetworkGrips, ATeeTakesItsChainsAlong) {
  addChain({{0, 0, 1}, {3, 0, 1}});
  addChain({{3, 0, 1}, {6, 0, 1}});
  addChain({{3, 0, 1}, {3, 3, 1}});
  const OdDbObjectId junctionId = read<Chain>(chains()[0])->nodeIdOnEndPoint();
  // Makes sure that the three chains share one junction before it is moved.
  ASSERT_EQ(read<Junction>(junctionId)->nr_linkedPipeChains(), 3u);
  step([&] {
    EXPECT_EQ(
        manager().moveGripPointsAt(writable<Junction>(junctionId).get(), nodeGrip().appData(), {0, 0.5, 0}, 0, kTol),
        OdResult::kOk);
  });
  ASSERT_EQ(read<Junction>(junctionId)->nr_linkedPipeChains(), 3u);
  for (const OdDbObjectId& chainId : read<Junction>(junctionId)->linkedPipeChainIds()) {
    // The chains are linked by different ends, so the link has to tell whether the first or the
    // last point should have followed the tee to y 0.5.
    const bool onFirst = read<Junction>(junctionId)->getLinkOf(chainId).linkedOnFirstPipeChainPoint();
    EXPECT_NEAR((onFirst ? pointsOf(chainId).front() : pointsOf(chainId).back()).y, 0.5, 1e-9);
  }
  expectSound();

  // So close to a far end that its chain would be too short: refused, and the tee stays.
  step([&] {
    // The tee would go from (3, 0.5) to (5.95, 0), only 0.05 from the far end of the second chain
    // at (6, 0).
    EXPECT_EQ(manager().moveGripPointsAt(writable<Junction>(junctionId).get(), nodeGrip().appData(), {2.95, -0.5, 0}, 0,
                                         kTol),
              kRefused);
  });
  // The target has y 0, so 0.5 shows that the tee did not move.
  EXPECT_NEAR(read<Junction>(junctionId)->location().y, 0.5, 1e-9);
  const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, app.text(u"strMovePipeChainJunctionLocation_LocationInvalid"));
}

TEST_F(NetworkGrips, ALeafNodeTakesTheChainEndItIsDroppedOnAndLetsGoElsewhere) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {2, 0, 1}});
  const OdDbObjectId leafId = addLeaf({5, 5, 1});
  step([&] {
    // From (5, 5) the offset leads to (2, 0), exactly the last point of the chain. The link must
    // then be recorded on both sides, in the leaf and in the chain.
    EXPECT_EQ(manager().moveGripPointsAt(writable<LeafNode>(leafId).get(), nodeGrip().appData(), {-3, -5, 0}, 0, kTol),
              OdResult::kOk);
  });
  EXPECT_EQ(read<LeafNode>(leafId)->linkedPipeChainId(), chainId);
  EXPECT_FALSE(read<LeafNode>(leafId)->linkedOnFirstPipeChainPoint());
  EXPECT_EQ(read<Chain>(chainId)->nodeIdOnEndPoint(), leafId);
  expectSound();

  step([&] {
    // Goes on to (2, 4), where no chain ends, so the link is released.
    EXPECT_EQ(manager().moveGripPointsAt(writable<LeafNode>(leafId).get(), nodeGrip().appData(), {0, 4, 0}, 0, kTol),
              OdResult::kOk);
  });
  EXPECT_TRUE(read<LeafNode>(leafId)->linkedPipeChainId().isNull());
  // The chain must forget the leaf as well, or it would still name a node that is no longer linked
  // to it.
  EXPECT_TRUE(read<Chain>(chainId)->nodeIdOnEndPoint().isNull());
  expectSound();
}

}  // namespace
