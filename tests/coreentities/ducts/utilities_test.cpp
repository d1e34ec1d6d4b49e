/*
 * Checks geometric helpers for ducts against results worked out by hand: elbow radii, collisions,
 * points inside a section, placement turns, the repair of point placements and the cutting back of
 * ducts at a junction. Most tests build their chains with makeChain and pass them straight to a
 * helper. The repair and junction tests use addChain and work through object ids, as they need the
 * fixture's database. Expected values follow from half the section sizes, so a change to a section
 * means working out the numbers beside it again.
 */
#include <drawkit/geometry/angle.h>

#include <cmath>

#include "tests/coreentities/support/duct_drawing.h"

namespace {

using namespace support;
using Utilities = KyNetworkElementUtilities;
using DuctUtilities = DuctDrawing;

constexpr OdGeTol kTol = KyThresholds::zero_CmTol;

TEST_F(DuctUtilities, AnElbowsRadiusGoesByTheDimensionInItsPlane) {
  struct Case {
    const char* name;
    OdGePoint3d end;
    PipeLocationLine line;
    double ratio, radius, offset;
  };
  // A line on the inner side shortens the offset by half the width, 0.6 - 0.3 = 0.3, and one on
  // the outer side lengthens it to 0.9. Without a throat, 0.4 * 0.6 = 0.24 is less than the half
  // width 0.3, so there is no radius; exactly 0.3, as in the 45 degree case, still counts.
  // Segments in line or doubling back have no elbow either.
  const Case cases[] = {
      {"flat", {5, 5, 0}, PipeLocationLine::Middle, 1.0, 0.6, 0.6},
      {"rising", {5, 0, 5}, PipeLocationLine::Middle, 1.0, 0.2, 0.2},
      {"45 degrees", {9, -4, 0}, PipeLocationLine::Middle, 0.5, 0.3, 0.3 * std::tan(kPi / 8)},
      {"line inside", {5, 5, 0}, PipeLocationLine::TopLeft, 1.0, 0.6, 0.3},
      {"line outside", {5, 5, 0}, PipeLocationLine::MiddleRight, 1.0, 0.6, 0.9},
      {"no throat", {5, 5, 0}, PipeLocationLine::Middle, 0.4, kNoValue, 0.0},
      {"in line", {9, 0, 0}, PipeLocationLine::Middle, 1.0, kNoValue, 0.0},
      {"doubling back", {1, 0, 0}, PipeLocationLine::Middle, 1.0, kNoValue, 0.0},
  };
  for (const Case& test : cases) {
    const auto chain = makeChain(rectangularSection(0.6, 0.2), {{0, 0, 0}, {5, 0, 0}, test.end}, test.line);
    // The placement of either point must give the same elbow, so the result may not depend on
    // which end of the first segment supplies the frame.
    for (const std::size_t frame : {0u, 1u}) {
      KyPipeChainElbow elbow;
      // A value no case expects shows that the offset is written even when there is no radius.
      elbow.offset = 99.0;
      const double radius = Utilities::computePipeChainSegmentsCurvatureRadius(
          chain->segmentAt(0), chain->segmentAt(1), test.line, PipeSectionShape::Rectangular, 0.6, 0.2,
          chain->getPointAt(frame).absolutePlacement(), test.ratio, elbow, kTol);
      EXPECT_NEAR(radius, test.radius, 1e-9) << test.name;
      EXPECT_NEAR(elbow.offset, test.offset, 1e-9) << test.name;
      if (radius > 0) {
        // The arc must touch the axis, so its center lies one radius away from the unbounded line
        // through each axis segment.
        EXPECT_NEAR(chain->axisSegmentAt(frame).line().distanceTo(elbow.center), radius, 1e-9) << test.name;
      }
    }
  }
}

// Contact alone is no collision: boxes 0.2 high overlap at a height of 0.19 but only touch at 0.2.
// The slanting boxes depend on the distance from the corner (4, 0.3) to the other axis: 0.5 /
// sqrt(2) = 0.354 clears the half width 0.3, while 0.4 / sqrt(2) = 0.283 does not. Pipes have flat
// ends, so a gap of 0.05 in line is enough, and a pipe wholly within another collides although
// their surfaces never meet.
TEST_F(DuctUtilities, CollisionsAgreeWithHandMadeCases) {
  const KyPipeSection box = rectangularSection(0.6, 0.2);
  const KyPipeSection round = roundSection(0.4);
  struct Case {
    const char* name;
    KyPipeSection first, second;
    OdGePoint3d from, to;
    bool collide;
  };
  // The first duct runs from the origin 4 m along X.
  const Case cases[] = {
      {"boxes crossing", box, box, {2, -2, 0.19}, {2, 2, 0.19}, true},
      {"box lying on a box", box, box, {2, -2, 0.2}, {2, 2, 0.2}, false},
      {"boxes side by side", box, box, {0, 0.61, 0}, {4, 0.61, 0}, false},
      {"box slanting past the end", box, box, {3.8, 1, 0}, {5.8, -1, 0}, false},
      {"box slanting through the corner", box, box, {3.7, 1, 0}, {5.7, -1, 0}, true},
      {"pipes crossing", round, round, {1, -2, 0.39}, {3, 2, 0.39}, true},
      {"pipes passing", round, round, {1, -2, 0.41}, {3, 2, 0.41}, false},
      {"pipes diagonally apart", round, round, {0, 0.29, 0.29}, {4, 0.29, 0.29}, false},
      {"pipes in line with a gap", round, round, {4.05, 0, 0}, {8, 0, 0}, false},
      {"pipe ending short of a pipe", round, round, {2, 0.21, 0}, {2, 3, 0}, false},
      {"pipe clear of a box's edge", box, round, {0, 0.45, 0.25}, {4, 0.45, 0.25}, false},
      {"pipe cutting a box's edge", box, round, {0, 0.43, 0.23}, {4, 0.43, 0.23}, true},
      {"riser through a box", box, round, {2, 0, -2}, {2, 0, 2}, true},
      {"pipe within a pipe", round, roundSection(0.1), {1, 0, 0}, {2, 0, 0}, true},
  };
  Utilities::SegmentPairs pairs;
  for (const Case& test : cases) {
    const auto first = makeChain(test.first, {{0, 0, 0}, {4, 0, 0}});
    const auto second = makeChain(test.second, {test.from, test.to});
    EXPECT_EQ(Utilities::checkCollisionBetween(first, second, pairs), test.collide) << test.name;
    // The answer must not depend on the order of the arguments, which matters most where a box
    // meets a pipe.
    EXPECT_EQ(Utilities::checkCollisionBetween(second, first, pairs), test.collide) << test.name;
  }

  const auto hook = makeChain(box, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
  EXPECT_TRUE(Utilities::checkCollisionBetween(hook, makeChain(round, {{2, -1, 0}, {2, 5, 0}}), pairs));
  // Each pair holds the segment of the first chain, then that of the second. The pipe at x = 2
  // cuts the hook's two long sides, segments 0 and 2, and stays clear of segment 1 at x = 4.
  EXPECT_EQ(pairs, (Utilities::SegmentPairs{{0, 0}, {2, 0}}));
  EXPECT_FALSE(Utilities::checkCollisionBetween(nullptr, hook, pairs));
}

// Points on a face count as inside, even at a corner of the end face. The pipe is tested as a
// circle, not as its bounding square: (0.15, 0.15) is 0.212 from the axis, beyond the radius 0.2.
TEST_F(DuctUtilities, APointIsInsideASegmentUpToItsFaces) {
  const auto box = makeChain(rectangularSection(0.6, 0.2), {{0, 0, 0}, {4, 0, 0}});
  const auto pipe = makeChain(roundSection(0.4), {{0, 0, 0}, {4, 0, 0}});
  const auto isInside = [](const TestChain* chain, const OdGePoint3d& point, double tolerance = 1e-10) {
    return Utilities::IsPointInsidePipeChainSegmentSection(point, chain, 0, OdGeTol(tolerance));
  };
  EXPECT_TRUE(isInside(box, {4, 0.3, -0.1}));
  EXPECT_FALSE(isInside(box, {2, 0, 0.11}));
  EXPECT_TRUE(isInside(box, {2, 0, 0.11}, 0.02));
  EXPECT_FALSE(isInside(pipe, {2, 0.15, 0.15}));
  EXPECT_FALSE(isInside(pipe, {-0.01, 0, 0}));
  EXPECT_FALSE(isInside(pipe, OdGePoint3d::kInvalid));
}

// The target (-4, 0, 0) is the hard case: for opposite directions a cross product gives no axis to
// turn about, and a half turn about the wrong one would put the duct upside down.
TEST_F(DuctUtilities, ADuctTurnedInPlanStaysUpright) {
  for (const OdGePoint3d& target : {OdGePoint3d(1, 3, 0), OdGePoint3d(-4, 0, 0), OdGePoint3d(7, 0, 0)}) {
    const OdGeMatrix3d turn = Utilities::computePipeChainPlacementRotationMatrix({2, 0, 0}, target, {}, {0, 0, 1});
    EXPECT_TRUE(isNear(turn * OdGeVector3d::kXAxis, target.asVector().normal()));
    EXPECT_TRUE(isNear(turn * OdGeVector3d::kZAxis, OdGeVector3d::kZAxis));
  }
}

TEST_F(DuctUtilities, RepairUntwistsAChainAndLeavesASoundOneAlone) {
  const OdDbObjectId id = addChain(rectangularSection(0.6, 0.2), {{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {4, 4, 5}});
  const auto sound = read<TestChain>(id)->points();
  const std::uint64_t stamp = db->changeStamp();
  EXPECT_FALSE(Utilities::CheckPipeChainPointConsistence(read<TestChain>(id), kTol));
  EXPECT_EQ(db->changeStamp(), stamp);

  // The point keeps its location but gets axes that do not fit the run of the chain. Mind the
  // opposite senses of the two results below: the placement check returns false for a fault, while
  // the repairing check returns true when it has changed something.
  writable<TestChain>(id)->updatePointAt(1, {ground, {{4, 0, 1}, {0, 1, 0}, {1, 0, 1}}});
  EXPECT_FALSE(Utilities::CheckPipeChainPointPlacementsConsistence(read<TestChain>(id), kTol));
  EXPECT_TRUE(Utilities::CheckPipeChainPointConsistence(read<TestChain>(id), kTol));
  for (std::size_t index = 0; index < sound.size(); ++index) {
    EXPECT_TRUE(read<TestChain>(id)->getPointAt(index).absolutePlacement().isEqualTo(sound[index].absolutePlacement()));
  }
}

TEST_F(DuctUtilities, AJunctionIsCutBackUntilItsDuctsPartAndIsInvalidWithoutRoomForThat) {
  const auto withBranchTo = [&](const OdGePoint3d& end) {
    return read<TestJunction>(
        addJunction({}, {addChain(roundSection(0.4), {{-3, 0, 0}, {}}), addChain(roundSection(0.4), {{}, {3, 0, 0}}),
                         addChain(roundSection(0.2), {{}, end})}));
  };
  // The expected offsets equal the largest radius, 0.2, divided by the tangent of half the
  // smallest angle between two ducts: 0.2 / tan(45°) = 0.2 for a square branch and 0.2 /
  // tan(22.5°) = 0.483 for one at 45 degrees.
  EXPECT_EQ(Utilities::ComputePipeChainCuttingOffsetForJunction(withBranchTo({0, 2, 0})), 0.2);
  EXPECT_NEAR(Utilities::ComputePipeChainCuttingOffsetForJunction(withBranchTo({2, 2, 0})), 0.2 * (1 + std::sqrt(2)),
              1e-9);
  EXPECT_TRUE(Utilities::IsValidGeometry(withBranchTo({0, 2, 0}), kTol));
  // A branch 0.15 long is shorter than the cut of 0.2, and one lying along another duct never
  // parts from it at any cut.
  EXPECT_FALSE(Utilities::IsValidGeometry(withBranchTo({0, 0.15, 0}), kTol));
  EXPECT_FALSE(Utilities::IsValidGeometry(withBranchTo({2, 0, 0}), kTol));
}

}  // namespace
