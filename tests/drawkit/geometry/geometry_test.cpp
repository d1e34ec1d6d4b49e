/*
 * Checks vectors, matrices, planes, lines, boxes and arc sweeps against values worked out by hand,
 * with stress on the limits: huge sentinels, zero vectors, parallel directions, empty boxes and
 * large coordinates. Two tests use random segments instead and compare the result with a property
 * or with a slower search. The tests share only the axis constants and the point generator, which
 * each of them creates for itself.
 */
#include <drawkit/geometry/elliptic_arc.h>
#include <drawkit/geometry/geometry.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "tests/support/geometry.h"

namespace {

using Point = OdGePoint3d;
using Vector = OdGeVector3d;
using Matrix = OdGeMatrix3d;

constexpr Vector kX = Vector::kXAxis;
constexpr Vector kY = Vector::kYAxis;
constexpr Vector kZ = Vector::kZAxis;

// The seed is fixed, so every new generator yields the same points and a failure can be repeated.
class RandomPoints {
 public:
  Point operator()() { return {coordinate_(engine_), coordinate_(engine_), coordinate_(engine_)}; }

 private:
  std::mt19937 engine_{7};
  std::uniform_real_distribution<double> coordinate_{-10, 10};
};

// Coordinates above 1e200 overflow to infinity when squared, and infinity over infinity is not a
// number. Lengths, normals and closest points must avoid that.
TEST(Geometry, SentinelsEqualOnlyThemselvesAndNeverGiveNaN) {
  const Point real(1, 2, 3);
  EXPECT_TRUE(Point::kInvalid.isEqualTo(Point::kInvalid));
  // Even a tolerance of a million must not make a real point equal to the sentinel.
  EXPECT_FALSE(Point::kInvalid.isEqualTo(real, OdGeTol(1e6)));
  EXPECT_TRUE(OdGeLineSeg3d::kInvalid.isEqualTo(OdGeLineSeg3d::kInvalid));
  EXPECT_EQ(OdGeLineSeg3d::kInvalid.length(), 0);
  EXPECT_GT(OdGeLineSeg3d::kInvalid.distanceTo(real), 1e200);
  EXPECT_TRUE(OdGeLineSeg3d(real, Point::kInvalid).closestPointTo(Point::kInvalid).isFinite());
  EXPECT_TRUE(Vector::kInvalid.normal().isUnitLength());
  EXPECT_FALSE(Vector::kInvalid.isParallelTo(kX));
  EXPECT_FALSE(Vector::kInvalid.isPerpendicularTo(kX));
  EXPECT_FALSE(Vector::kInvalid.isPerpendicularTo(Vector::kInvalid));
}

TEST(Geometry, DirectionTestsIgnoreLengthButNotZero) {
  // The vector tolerance limits the angle and not the length: (1000, 5, 0) leans by 0.005 and
  // passes, while (0.001, 0.001, 0) leans by 45 degrees and fails, though it is shorter than the
  // tolerance.
  const OdGeTol coarse(0.01, 0.01);
  EXPECT_TRUE(Vector(1000, 5, 0).isCodirectionalTo({0.001, 0, 0}, coarse));
  EXPECT_FALSE(Vector(0.001, 0.001, 0).isParallelTo(kX, coarse));
  EXPECT_TRUE(kX.isParallelTo(-kX));
  EXPECT_FALSE(kX.isCodirectionalTo(-kX));
  EXPECT_TRUE(Vector(1000, 5, 0).isPerpendicularTo(kY * 1000, coarse));
  // A zero vector has no direction, so it is neither parallel nor perpendicular to anything,
  // itself included, and its normal stays zero.
  EXPECT_FALSE(Vector::kZero.isParallelTo(Vector::kZero));
  EXPECT_FALSE(Vector::kZero.isPerpendicularTo(kX));
  EXPECT_EQ(Vector::kZero.normal(), Vector::kZero);
}

TEST(Geometry, AnglesRunCounterClockwiseAboutTheReference) {
  EXPECT_DOUBLE_EQ(kX.angleTo(kY, kZ), kHalfPi);
  // Turning the reference axis round reverses the counting, so a quarter becomes three quarters.
  EXPECT_DOUBLE_EQ(kX.angleTo(kY, -kZ), 3 * kHalfPi);
  EXPECT_DOUBLE_EQ(kX.angleTo(-kX, kZ), kPi);
  // Adding a full turn to -1e-16 would round to a full turn; the result must be exactly 0.
  EXPECT_EQ(kX.angleTo({1, -1e-16, 0}, kZ), 0);
  EXPECT_DOUBLE_EQ(Vector(0, -2, 5).angleOnPlane(OdGePlane::kXYPlane), 3 * kHalfPi);
  // The axis has length 3, which must not affect the turn. Relative to the centre (1, 1), the
  // point (1, 0) goes to (0, 1).
  EXPECT_TRUE(isNear(Point(2, 1, 4).rotateBy(kHalfPi, kZ * 3, {1, 1, 0}), {1, 2, 4}));
}

TEST(Geometry, MatricesApplyTheRightFactorFirstAndInvert) {
  const Matrix turn = Matrix::rotation(kHalfPi, kZ, {1, 0, 0});
  const Matrix both = Matrix::translation({0, 0, 5}) * turn * Matrix::scaling({2, 3, 1e-7});
  // Scaled to (2, 0, 0), turned about (1, 0, 0) to (1, 1, 0), then lifted to z = 5. The vector
  // below skips both moves and ends as (0, 2, 0).
  EXPECT_TRUE(isNear(both * Point(1, 0, 0), {1, 1, 5}));
  EXPECT_TRUE(isNear(both * kX, {0, 2, 0}));
  // The determinant is only 6e-7, and such a matrix must still count as invertible.
  EXPECT_TRUE((both * both.inverse()).isIdentity(OdGeTol(1e-8)));
  EXPECT_TRUE(turn.isUniScaledOrtho());
  EXPECT_FALSE(both.isUniScaledOrtho());

  const Matrix mirror = Matrix::mirroring(OdGePlane({1, 0, 0}, Vector(1, 1, 0)));
  // The plane is x + y = 1, so the origin lands at (1, 1). The determinant of -1 marks the change
  // of handedness.
  EXPECT_TRUE(isNear(mirror * Point::kOrigin, {1, 1, 0}));
  EXPECT_NEAR(mirror.det(), -1, 1e-12);

  const Matrix align = Matrix::alignCoordSys({1, 1, 1}, kY, kZ, kX, {5, 0, 0}, kX, kY, kZ);
  // The point lies 2 from the first origin along Y, which is mapped to X, so it lands 2 beyond x =
  // 5.
  EXPECT_TRUE(isNear(align * Point(1, 3, 1), {7, 0, 0}));
  EXPECT_THROW(Matrix().setToScaling({1, 1, 0}).inverse(), std::domain_error);
}

TEST(Geometry, PlanesKeepTheGivenFrameOrFollowTheWorldAxes) {
  const OdGePlane given({1, 2, 3}, kY, kZ);
  // From the plane's origin the point is (4, 2, 3) away: 2 along Y, 3 along Z and 4 along the
  // normal X.
  EXPECT_TRUE(isNear(Matrix::worldToPlane(given) * Point(5, 4, 6), {2, 3, 4}));
  EXPECT_EQ(OdGePlane({}, kZ).xAxis(), kX);
  for (const Vector& normal : {kX, -kX, kY, -kY, kZ, -kZ}) {
    // The normal has length 2, yet the axes must be unit vectors whose product is the unit normal
    // exactly.
    const OdGePlane plane({}, normal * 2);
    const Vector u = plane.xAxis();
    EXPECT_EQ(u.crossProduct(plane.yAxis()), normal);
    // For a unit vector this sum is 1 only if it lies along a world axis.
    EXPECT_EQ(std::abs(u.x) + std::abs(u.y) + std::abs(u.z), 1);
  }
}

TEST(Geometry, PlaneIntersectionsRespectEndsAndReportFailure) {
  const OdGePlane floor;
  Point hit(9, 9, 9);
  // The misses are a plane without a normal, a parallel line, a ray that leads away and a segment
  // that stops at z = 1.
  EXPECT_FALSE(OdGePlane({}, Vector::kZero, Vector::kZero).project({1, 1, 1}, hit));
  EXPECT_FALSE(floor.intersectWith(OdGeLine3d({0, 0, 1}, kX), hit));
  EXPECT_FALSE(floor.intersectWith(OdGeRay3d({0, 0, 1}, kZ), hit));
  EXPECT_FALSE(floor.intersectWith(OdGeLineSeg3d({0, 0, 2}, Point(0, 0, 1)), hit));
  // A failed call must leave the caller's point alone.
  EXPECT_EQ(hit, Point(9, 9, 9));
  // A full line also reaches backwards: it meets z = 0 one step before its base point.
  EXPECT_TRUE(floor.intersectWith(OdGeLine3d({0, 0, 1}, Vector(1, 0, 1)), hit));
  EXPECT_TRUE(isNear(hit, {-1, 0, 0}));

  RandomPoints random;
  for (int round = 0; round < 200; ++round) {
    // Near 5e6 neighbouring doubles are about 1e-9 apart. The plane passes through the segment's
    // own end, and rounding just past that end must still count as a hit.
    const Vector surveyOffset(6e5, 5e6, 0);
    const OdGeLineSeg3d segment(random() + surveyOffset, random() + surveyOffset);
    EXPECT_TRUE(OdGePlane(segment.endPoint(), segment.direction()).intersectWith(segment, hit));
  }
}

TEST(Geometry, ClosestPointsAreClampedToTheCurve) {
  const OdGeLineSeg3d segment({0, 0, 0}, Point(4, 0, 0));
  EXPECT_EQ(segment.closestPointTo(Point(9, 1, 0)), Point(4, 0, 0));
  // The parameter is not held to the segment: x = 6 on a length of 4 gives 1.5, although the
  // closest point stops at the end.
  EXPECT_DOUBLE_EQ(segment.paramOf({6, 1, 0}), 1.5);
  EXPECT_FALSE(segment.isOn({4.1, 0, 0}));
  EXPECT_TRUE(segment.isOn({4.1, 0, 0}, OdGeTol(0.2)));
  // Seen along (1, 0, 1), the point slides back by two steps to (1, 5, 0), whose nearest point is
  // x = 1; without the direction it would be x = 3.
  EXPECT_TRUE(isNear(segment.projClosestPointTo({3, 5, 2}, {1, 0, 1}), {1, 0, 0}));
  EXPECT_EQ(OdGeRay3d({}, kX).projClosestPointTo({-3, 1, 0}, kZ), Point::kOrigin);
}

TEST(Geometry, DistanceBetweenSegmentsMatchesSampling) {
  constexpr int kSamples = 500;
  RandomPoints random;
  for (int round = 0; round < 100; ++round) {
    const OdGeLineSeg3d a(random(), random());
    // Every fifth round makes the segments parallel and opposed, where their common perpendicular
    // is not unique.
    const OdGeLineSeg3d b =
        round % 5 == 0 ? OdGeLineSeg3d(random(), a.direction() * -7) : OdGeLineSeg3d(random(), random());
    double sampled = HUGE_VAL;
    for (int step = 0; step <= kSamples; ++step) {
      sampled = std::min(sampled, b.distanceTo(a.evalPoint(double(step) / kSamples)));
    }
    // A sample can never be nearer than the true minimum, which lies within one step of a sample,
    // so the sampled value is at most a.length() / kSamples too large.
    EXPECT_LE(a.distanceTo(b), sampled + 1e-9);
    EXPECT_GE(a.distanceTo(b), sampled - a.length() / kSamples);
  }
}

TEST(Geometry, PlaneSegmentsIntersectWithinTolerance) {
  const OdGeLineSeg2d base({0, 0}, {4, 0});
  OdGePoint2d hit;
  EXPECT_TRUE(base.intersectWith({{1, -1}, {3, 1}}, hit));
  EXPECT_TRUE(isNear(hit, {2, 0}));
  // Both lie on one line and share x from 3 to 4, which counts as a hit. Starting at x = 5 leaves
  // a gap of 1.
  EXPECT_TRUE(base.intersectWith({{3, 0}, {9, 0}}, hit));
  EXPECT_FALSE(base.intersectWith({{5, 0}, {9, 0}}, hit));
  EXPECT_FALSE(base.intersectWith({{1, 0.01}, {1, 1}}, hit));
  EXPECT_TRUE(base.intersectWith({{1, 0.01}, {1, 1}}, hit, OdGeTol(0.02)));
}

TEST(Geometry, EmptyExtentsStayEmpty) {
  OdGeExtents3d box;
  // Growing, flipping or joining with another empty box must not turn an empty box into a real
  // one.
  EXPECT_FALSE(box.expandBy(1).transformBy(Matrix::scaling(-1)).addExt({}).isValidExtents());
  EXPECT_FALSE(box.contains(Point::kOrigin));
  // A quarter turn maps (x, y) to (-y, x), so the box from (1, 0) to (3, 1) becomes (-1, 1) to (0,
  // 3).
  box.addPoint({1, 0, 0}).addPoint({3, 1, 0}).transformBy(Matrix::rotation(kHalfPi, kZ));
  EXPECT_TRUE(isNear(box.minPoint(), {-1, 1, 0}));
  EXPECT_TRUE(isNear(box.maxPoint(), {0, 3, 0}));
}

TEST(Geometry, TheSweepBetweenAnglesTurnsCounterClockwiseAndIsAFullTurnWhenTheyAgree) {
  struct Case {
    double from, to, sweep;
  };
  const double quarter = std::numbers::pi / 2;
  // Going from a quarter back to 0 takes the long way of three quarters, equal angles mean a full
  // turn, and five quarters come down to one.
  for (const Case& c : {Case{0, quarter, quarter}, Case{quarter, 0, 3 * quarter}, Case{-quarter, quarter, 2 * quarter},
                        Case{1, 1, 4 * quarter}, Case{0, 5 * quarter, quarter}}) {
    EXPECT_NEAR(drawkit::sweepBetween(c.from, c.to), c.sweep, 1e-12) << c.from << " to " << c.to;
  }
}

}  // namespace
