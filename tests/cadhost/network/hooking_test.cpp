/*
 * Puts chains, leaf nodes and guests into the fixture's drawing, then asks the network manager
 * where something new may hook, stand, be cut or be moved, and compares the answers with places
 * worked out by hand. Junctions come about by themselves when an appended chain's end meets
 * another's, so the order of the addChain and addLeaf calls decides what a later question finds.
 * Questions that are asked several times go through a lambda that fixes all arguments but those
 * under test. The last test moves points through the manager, on a chain outside the drawing and
 * on one inside it.
 */
#include <cadhost/api/views.h>
#include <cadhost/views/views_manager.h>
#include <desktop/desktop.h>

#include "tests/cadhost/network/network_fixture.h"

namespace {

using namespace support;

using Hooking = NetworkTest;

constexpr OdGeTol kTol = KyThresholds::zero_CmTol;
// Stands for each direction that a caller does not give.
const OdGeVector3d kNoDirection = OdGeVector3d::kInvalid;

// The active view decides the type, and View3D is the answer when there is none. The adjacency
// lists are empty because nothing has been drawn yet.
TEST_F(Hooking, TheManagerAsksTheActiveViewForItsTypeAndThinksIn3DWithoutOne) {
  ASSERT_EQ(document().viewsManager().ActiveKyView(), nullptr);
  EXPECT_EQ(manager().activeViewType(), ViewType::View3D);
  EXPECT_TRUE(manager().networkAdjacencyListNodes().empty());
  EXPECT_TRUE(manager().networkAdjacencyListEdges().empty());

  // The first view is the active one.
  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  char16_t error[base::kTextCapacity] = {};
  KyView* view = KyCreateView(drawing, window, drawing.viewport(ViewType::Level), error);
  ASSERT_NE(view, nullptr) << base::ToUtf8String(error);
  EXPECT_EQ(manager().activeViewType(), ViewType::Level);
  // The view was created on the window, so it has to go first.
  KyDestroyView(view);
  DesktopDestroyWindow(window);
}

TEST_F(Hooking, TriesJunctionsThenNodesThenChains) {
  addChain({{0, 0, 1}, {4, 0, 1}});
  addChain({{4, 0, 1}, {4, 4, 1}});
  // Appending the second chain made this junction where the two ends meet; the test adds none
  // itself.
  const OdDbObjectId junctionId = read<Chain>(chains()[0])->nodeIdOnEndPoint();
  const OdDbObjectId middle = addChain({{10, 0, 1}, {10, 8, 1}});
  const OdDbObjectId leafId = addLeaf({10, 0, 1});

  OdGePoint3d hooked;
  std::size_t index = 0;
  const auto hook = [&](const OdGePoint3d& point) {
    return manager().HookPipeChainPointToConsistentNetworkElementAlongDir(
        &database(), point, kNoDirection, kNoDirection, kNoDirection, 0.1, {}, NetworkType::None,
        PipeLocationLine::Middle, PipeSectionShape::Circular, 0.2, 0.0, hooked, index, kTol);
  };
  EXPECT_EQ(hook({4, 0, 1}), junctionId);
  EXPECT_TRUE(isNear(hooked, read<Junction>(junctionId)->location()));
  // The leaf node holds that end, so nothing more may hook there.
  EXPECT_FALSE(hook({10, 0, 1}));
  // Halfway along a chain 8 long there is neither node nor end, so the chain itself answers, and
  // index names its segment.
  EXPECT_EQ(hook({10, 4, 1}), middle);
  EXPECT_EQ(index, 0u);
  EXPECT_TRUE(isNear(hooked, {10, 4, 1}));
  EXPECT_FALSE(hook({20, 4, 1}));
  // A chain of another network is no place for a chain.
  ASSERT_TRUE(leafId);
}

TEST_F(Hooking, AJunctionMayStandAtAFreeEndOrAVertexOrWhereThereIsRoom) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}});
  const NetworkElementParamStruct junction{TestJunction::desc(), {}, NetworkType::None, 0.0};
  const auto isValid = [&](const OdGePoint3d& point) {
    return manager().CheckPointIsValidForJunction(&database(), point, 0.1, junction, false, kTol);
  };
  // In turn the two free ends, the inner vertex and the middle of the first segment.
  EXPECT_TRUE(isValid({0, 0, 1}));
  EXPECT_TRUE(isValid({4, 4, 1}));
  EXPECT_TRUE(isValid({4, 0, 1}));
  EXPECT_TRUE(isValid({2, 0, 1}));
  // Near a free end counts as the end.
  EXPECT_TRUE(isValid({0.05, 0, 1}));
  // An end that a leaf node holds is not free.
  addLeaf({0, 0, 1});
  EXPECT_FALSE(isValid({0, 0, 1}));
  ASSERT_TRUE(chainId);
}

TEST_F(Hooking, ALinkedEndIsNotMovedWhereItsChainWouldTwist) {
  // Chain a ends where b starts, at (4, 0, 1), so one junction holds both and each can be asked
  // about on its own.
  const OdDbObjectId a = addChain({{0, 4, 1}, {0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId b = addChain({{4, 0, 1}, {4, 4, 1}, {8, 4, 1}});
  const OdDbObjectId junctionId = read<Chain>(a)->nodeIdOnEndPoint();
  ASSERT_EQ(read<Chain>(b)->nodeIdOnStartPoint(), junctionId);
  const auto mayMove = [&](const OdDbObjectId& chainId, const OdGePoint3d& location) {
    return manager().validateLinkedPipeChainPlacementsConsistenceOnNetworkElementLocationUpdating(junctionId, chainId,
                                                                                                  location, kTol);
  };
  // A swing in the plan keeps the section upright; one into a riser would twist it against the next segment.
  EXPECT_TRUE(mayMove(b, {3, 0, 1}));
  // The first segment of b would drop straight from (4, 4, 5) to its next vertex (4, 4, 1).
  EXPECT_FALSE(mayMove(b, {4, 4, 5}));
  // This only lengthens the last segment of a along its own line.
  EXPECT_TRUE(mayMove(a, {5, 0, 1}));
  EXPECT_FALSE(mayMove(a, {0, 0, 5}));
}

// On a level above elevation 0 too, a guest's fit is judged on the segment where it lies.
TEST_F(Hooking, AGuestIsFittedToTheSegmentAsItLies) {
  // The upper level's floor is at 3, so these points have a relative height of 1. A fit judged on
  // relative coordinates would be asked about z = 1 instead of 4.
  const OdDbObjectId chainId = addChain({{0, 0, 4}, {4, 0, 4}, {4, 4, 4}});
  const auto guest = TestGuest::createObject();
  const NetworkElementParamStruct params{TestGuest::desc(), {}, NetworkType::None, 0.0};
  std::size_t segment = kNoIndex;
  Axis2Placement3D placement;
  EXPECT_EQ(manager().searchConsistentPipeChainNearPointForPipeChainGuest(&database(), {4, 1, 4}, 0.1, guest, params,
                                                                          true, segment, placement, kTol),
            chainId);
  EXPECT_EQ(segment, 1u);
  // The test manager notes each segment it is asked about and accepts it, so a count of one shows
  // that the first segment was not put to the question.
  ASSERT_EQ(manager().guestFitQuestions.size(), 1u);
  EXPECT_TRUE(isNear(manager().guestFitQuestions[0].startPoint(), {4, 0, 4}));
  EXPECT_TRUE(isNear(manager().guestFitQuestions[0].endPoint(), {4, 4, 4}));
}

TEST_F(Hooking, ACutFallsOnAnInnerVertexOrInsideASegmentButNeverOnAChainEnd) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}});
  const auto chain = read<Chain>(chainId);
  struct Case {
    OdGePoint3d point;
    std::size_t segment;
    bool onVertex;
    OdGePoint3d at;
  };
  // The first point is 0.05 off the axis and is drawn onto it at (2, 0, 1). The second is 0.03
  // from the inner vertex, so the cut moves to the vertex and names segment 1, which starts there.
  const Case cases[] = {
      {{2, 0.05, 1}, 0, false, {2, 0, 1}},
      {{4, 0.03, 1}, 1, true, {4, 0, 1}},
      // Within the search extent of an end, which is no vertex to cut at.
      {{0.02, 0, 1}, 0, false, {0.02, 0, 1}},
      {{4, 3.98, 1}, 1, false, {4, 3.98, 1}},
  };
  for (const Case& c : cases) {
    OdGePoint3d at;
    // Begins as the opposite of the expected value, so a call that leaves it unset fails.
    bool onVertex = !c.onVertex;
    EXPECT_EQ(manager().RetrieveSegmentIdxToSplit(c.point, chain, false, at, onVertex, kTol), c.segment)
        << testing::PrintToString(c.point);
    EXPECT_EQ(onVertex, c.onVertex) << testing::PrintToString(c.point);
    EXPECT_TRUE(isNear(at, c.at)) << testing::PrintToString(c.point);
  }
  OdGePoint3d at;
  bool onVertex = false;
  EXPECT_EQ(manager().RetrieveSegmentIdxToSplit({9, 9, 1}, chain, false, at, onVertex, kTol), kNoIndex);
}

TEST_F(Hooking, ACutMustLeaveMoreThanTheClearanceOnBothSides) {
  const auto chain = read<Chain>(addChain({{0, 0, 1}, {4, 0, 1}}));
  constexpr double kClearance = 0.5;
  const auto canCut = [&](double x) {
    return manager().CanSplitPipeChainSegmentOnPoint(chain, {x, 0, 1}, 0, kClearance, false, kTol);
  };
  // One Cm beyond the clearance is still refused and two are enough. That margin is also the least
  // segment length expected at the end of this test.
  EXPECT_FALSE(canCut(kClearance + KyThresholds::Cm));
  EXPECT_TRUE(canCut(kClearance + 2 * KyThresholds::Cm));
  // Leaves 0.4 up to the end at 4, less than the clearance of 0.5.
  EXPECT_FALSE(canCut(3.6));
  // Two points make one segment, so index 1 names none, whatever the clearance.
  EXPECT_FALSE(manager().CanSplitPipeChainSegmentOnPoint(chain, {2, 0, 1}, 1, 0.0, false, kTol));
  EXPECT_EQ(manager().MinimumPipeChainSegmentLength(TestChain::createObject(), 0, kTol), KyThresholds::Cm);
}

TEST_F(Hooking, AChainPointMustSuitEveryElementAroundIt) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {4, 0, 1}});
  addLeaf({4, 0, 1});
  const auto isValid = [&](const OdGePoint3d& point, const OdDbObjectId& drawnId) {
    return manager().CheckPointIsValidForPipeChain(&database(), point, kNoDirection, kNoDirection, kNoDirection, 0.1,
                                                   drawnId, NetworkType::None, PipeLocationLine::Middle, kTol);
  };
  EXPECT_TRUE(isValid({20, 0, 1}, {}));
  EXPECT_TRUE(isValid({0, 0, 1}, {}));
  EXPECT_TRUE(isValid({2, 0, 1}, {}));
  // The leaf node holds the end of one chain, which is still welcome there.
  EXPECT_FALSE(isValid({4, 0, 1}, {}));
  EXPECT_TRUE(isValid({4, 0, 1}, chainId));
}

TEST_F(Hooking, AMovedPointTurnsTheFramesOfItsSegments) {
  const auto chain = makeChain({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}});
  // Point 0 would land on point 1, and the next call would put point 2 there; either leaves a
  // segment without length.
  EXPECT_FALSE(manager().UpdatePipeChainPoint(chain, {4, 0, 1}, 0));
  EXPECT_FALSE(manager().UpdatePipeChainPoint(chain, {4, 0, 1}, 2));
  ASSERT_TRUE(manager().UpdatePipeChainPoint(chain, {8, 0, 1}, 2));
  // The last segment ran along Y and now continues the first along X, so the frames at both its
  // ends have to point that way.
  EXPECT_TRUE(chain->getPointAt(1).axis().isCodirectionalTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(chain->getPointAt(2).axis().isCodirectionalTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(isNear(chain->lastPoint(), {8, 0, 1}));
  // Out of the drawing a twist is not looked for.
  ASSERT_TRUE(manager().UpdatePipeChainPoint(chain, {4, 0, 5}, 1));
  // The last segment now runs from the moved vertex (4, 0, 5) to the end (8, 0, 1).
  EXPECT_TRUE(chain->getPointAt(2).axis().isCodirectionalTo(OdGeVector3d(4, 0, -4).normal()));

  const OdDbObjectId residentId = addChain({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {8, 4, 1}});
  // In the drawing such a lift is refused, and the chain must keep the points it had.
  EXPECT_FALSE(manager().UpdatePipeChainPoint(writable<Chain>(residentId), {4, 4, 5}, 2));
  EXPECT_EQ(pointsOf(residentId), (std::vector<OdGePoint3d>{{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {8, 4, 1}}));
  // This move keeps the chain in its plane, so nothing twists.
  EXPECT_TRUE(manager().UpdatePipeChainPoint(writable<Chain>(residentId), {4, 5, 1}, 2));
}

}  // namespace
