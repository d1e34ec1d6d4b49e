/*
 * Tests the solid bodies of duct chains, of the fittings that join them and of the simple parts
 * that elements are drawn with. Volumes are worked out by hand from the geometry and compared
 * within a tolerance, since flat facets stand in for curves. For fittings, junctionOf() lays one
 * chain per leg between the origin and the leg's end and joins them at the origin. A random test
 * then looks for closed bodies that reach every chain, whatever the mix of legs.
 */
#include <drawkit/geometry/angle.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/coreentities/support/duct_drawing.h"

namespace {

using namespace support;
using FacetModeler::Body;

/// Flat facets cut a little off every curve.
constexpr double kFacetLoss = 0.02;

// A round section fills pi / 4 of its bounding square: 0.4 across gives 0.16 * 0.785 = 0.126.
double areaOf(const KyPipeSection& section) {
  return section.width() * section.height() * (section.isRectangular() ? 1.0 : kPi / 4);
}

class Bodies : public DuctDrawing {
 protected:
  struct Leg {
    KyPipeSection section;
    OdGePoint3d end;
  };

  OdSmartPtr<TestJunction> junctionOf(const std::vector<Leg>& legs) {
    OdDbObjectIdArray chainIds;
    for (const Leg& leg : legs) {
      const OdGePoint3d center;
      // Chains run towards the centre and away from it in turn, so a junction has to cope with the
      // last point of one chain and the first point of the next.
      chainIds.append(
          addChain(leg.section, chainIds.size() % 2 ? std::vector{center, leg.end} : std::vector{leg.end, center}));
    }
    return read<TestJunction>(addJunction({}, chainIds));
  }
};

TEST_F(Bodies, AChainHoldsItsSectionTimesTheLengthOfItsAxis) {
  for (const KyPipeSection& section : {roundSection(0.4), rectangularSection(0.4, 0.4)}) {
    for (const double ratio : {0.5, 1.0, 1.5}) {
      const auto chain = makeChain(section, {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {3, 3, 2}});
      chain->curvatureRatio = ratio;
      const Body body = chain->kyGetBodyWCS();
      // The straight axis measures 3 + 3 + 2 = 8. Each of the two bends has the radius r = ratio *
      // 0.4 and replaces two pieces of length r by an arc of r * pi / 2, so it saves r * (2 - pi /
      // 2). For a ratio of 1 that leaves 8 - 0.8 * 0.429 = 7.657.
      const double expected = areaOf(section) * (8 - 2 * ratio * 0.4 * (2 - kHalfPi));
      EXPECT_TRUE(body.isClosed());
      // Flat walls are exact on the straights and lose only in the bends, hence the tighter bound
      // for rectangular sections.
      EXPECT_NEAR(body.volume(), expected, expected * (section.isRectangular() ? 0.002 : kFacetLoss));
    }
  }
}

TEST_F(Bodies, FittingsHoldWhatTheirShapesShould) {
  const KyPipeSection box = rectangularSection(0.4, 0.2);
  const KyPipeSection pipe = roundSection(0.4);
  const double cylinder = areaOf(pipe) * 0.4;
  struct Case {
    const char* name;
    std::vector<Leg> legs;
    double volume;
  };
  // The elbow sweeps the box along an arc of radius 0.2. The reducing elbow is a quarter ellipse
  // with half axes 0.4 and 0.3, and 0.2 high. The taper has the mean width 0.3 over a length of
  // 0.4. The cone goes from radius 0.2 to 0.1, which leaves (1 + 1/2 + 1/4) / 3 = 7/12 of the
  // cylinder. In the box tee the branch adds nothing to the run, while the riser adds the 0.1
  // between the top of the box and the end of the fitting.
  const Case cases[] = {
      {"elbow", {{box, {-2, 0, 0}}, {box, {0, 2, 0}}}, areaOf(box) * 0.2 * kHalfPi},
      {"reducing elbow", {{box, {-2, 0, 0}}, {rectangularSection(0.2, 0.2), {0, 2, 0}}}, 0.4 * 0.3 * kPi / 4 * 0.2},
      {"taper", {{box, {-2, 0, 0}}, {rectangularSection(0.2, 0.2), {2, 0, 0}}}, 0.3 * 0.2 * 0.4},
      {"cone", {{pipe, {-2, 0, 0}}, {roundSection(0.2), {2, 0, 0}}}, cylinder * 7 / 12},
      {"box tee", {{box, {-2, 0, 0}}, {box, {0, 2, 0}}, {box, {2, 0, 0}}}, areaOf(box) * 0.4},
      {"box riser tee",
       {{box, {-2, 0, 0}}, {box, {2, 0, 0}}, {roundSection(0.2), {0, 0, 2}}},
       areaOf(box) * 0.4 + areaOf(roundSection(0.2)) * 0.1},
  };
  for (const Case& test : cases) {
    const Body body = junctionOf(test.legs)->kyGetBodyWCS();
    EXPECT_TRUE(body.isClosed()) << test.name;
    EXPECT_NEAR(body.volume(), test.volume, test.volume * kFacetLoss) << test.name;
  }
}

TEST_F(Bodies, ARoundBranchEndsOnTheWallOfItsRun) {
  const KyPipeSection pipe = roundSection(0.4);
  const Body body = junctionOf({{pipe, {-2, 0, 0}}, {pipe, {2, 0, 0}}, {roundSection(0.3), {1, 2, 0}}})->kyGetBodyWCS();
  int onBranchFoot = 0;
  for (const OdGePoint3d& vertex : body.vertices()) {
    // The run lies along the x axis, so this is the distance from its centre line. A vertex well
    // below the radius of 0.2 would mean that the branch pokes into the run.
    const double fromAxis = std::hypot(vertex.y, vertex.z);
    EXPECT_GT(fromAxis, 0.2 * (1 - kFacetLoss));
    if (fromAxis < 0.2 + 1e-9 && std::abs(vertex.x) < 0.3) ++onBranchFoot;
  }
  // Enough vertices on the wall to make a whole ring, not a few that touch it by chance.
  EXPECT_GE(onBranchFoot, 24);
}

TEST_F(Bodies, AnyFittingIsClosedAndMeetsEveryOneOfItsChains) {
  std::mt19937 random(6);
  const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  // Every end lies in a direction of its own, so after the shuffle the first two to four can serve
  // as legs without any two falling together.
  std::vector<OdGePoint3d> ends{{3, 0, 0}, {-3, 0, 0}, {0, 3, 0},   {0, -3, 0},
                                {0, 0, 3}, {3, 3, 0},  {-3, 0, -3}, {1, -2, -3}};
  for (int round = 0; round < 60; ++round) {
    std::ranges::shuffle(ends, random);
    std::vector<Leg> legs;
    for (int count = 2 + pick(3); count > 0; --count) {
      const double size = 0.2 + 0.1 * pick(3);
      legs.push_back({pick(2) ? roundSection(size) : rectangularSection(size, 0.3), ends[legs.size()]});
    }
    const auto junction = junctionOf(legs);
    const Body fitting = junction->kyGetBodyWCS();
    // Stops at the first open body, and the round together with the fixed seed is enough to find
    // it again.
    ASSERT_TRUE(fitting.isClosed()) << "round " << round;

    // Along each axis the fitting reaches out to the very place where the chain begins.
    const double cutBack = junction->computePipeChainJunctionOffsetFor({}, KyThresholds::zero_CmTol);
    for (const Leg& leg : legs) {
      const OdGePoint3d joint = OdGePoint3d::kOrigin + leg.end.asVector().normal() * cutBack;
      // The line runs from the far end of the leg to the centre, so it must pass through the face
      // where the fitting meets that chain.
      const auto hits = fitting.intersectWith(OdGeLineSeg3d(leg.end, OdGePoint3d::kOrigin));
      EXPECT_TRUE(std::ranges::any_of(hits, [&](const OdGePoint3d& hit) { return hit.distanceTo(joint) < 1e-6; }))
          << "round " << round;
    }
  }
}

TEST_F(Bodies, AFittingFollowsItsJunctionWhileThatIsDragged) {
  const auto junction = junctionOf({{roundSection(0.4), {-2, 0, 0}}, {roundSection(0.4), {2, 0, 0}}});
  const KyBaseEntityPtr dragged = junction->clone();
  // Only the copy moves; the junction and its chains stay at the origin, so the body has to follow
  // the copy's own position.
  dragged->transformBy(OdGeMatrix3d::translation({0, 5, 0}));
  EXPECT_TRUE(isNear(dragged->kyGetBodyWCS().extents().center(), {0, 5, 0}));
}

TEST(ElementParts, LieAsTheElementsExpect) {
  const auto expectBox = [](const Body& body, const OdGePoint3d& min, const OdGePoint3d& max) {
    EXPECT_TRUE(body.isClosed());
    EXPECT_TRUE(isNear(body.extents().minPoint(), min));
    EXPECT_TRUE(isNear(body.extents().maxPoint(), max));
  };
  const OdGeLineSeg3d down(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, -1));
  // The direction of the axis must not matter, so the box is made both ways and has to come out
  // the same.
  for (const OdGeLineSeg3d& segment : {down, down.reversed()}) {
    expectBox(KyNetElementDrawer::computeRectangularParallelepipedBody(segment, 4, 6), {-2, -3, -1}, {2, 3, 1});
  }
  // The last argument is the radius: 2 gives a body from -2 to 2.
  expectBox(KyNetElementDrawer::computeCylinderBody(down, 2), {-2, -2, -1}, {2, 2, 1});
  expectBox(KyNetElementDrawer::computeArrowBody(4, 0.1, OdGeVector3d::kYAxis), {-2, 0, -1}, {2, 0.1, 1});
  // Half a disc of radius 0.25: it spans the full width in x but only the positive side in y.
  expectBox(KyNetElementDrawer::computeSemiCircleBody(0.25, 1, OdGeVector3d::kZAxis), {-0.25, 0, 0}, {0.25, 0.25, 1});
  // A radius of zero or a default segment gives a null body rather than an error.
  EXPECT_TRUE(KyNetElementDrawer::computeCylinderBody(down, 0).isNull());
  EXPECT_TRUE(KyNetElementDrawer::computeRectangularParallelepipedBody({}, 1, 1).isNull());
}

}  // namespace
