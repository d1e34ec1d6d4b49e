/*
 * Builds one small curve, hatch or mesh at a time with coordinates that can be worked out by hand,
 * then compares extents, snap points, samples or drawn chains with those numbers. Extents go
 * through expectExtents. Drawn output goes through Trace, which turns an entity's sketch into
 * chains of points whose lengths and distances can be measured. Bad input is tested next to good
 * input, and an object that refused data must stay usable for the following step.
 */
#include <gmock/gmock.h>

#include "tests/drawkit/entities/trace.h"
#include "tests/drawkit/support/errors.h"
#include "tests/drawkit/support/sample_entities.h"
#include "tests/support/geometry.h"

namespace {

using support::make;
using testing::IsEmpty;

// The tests never touch the kit themselves; it is built before each test body and torn down after
// it.
class Curves : public testing::Test {
  support::Kit kit_;
};

// The ASSERT leaves only this helper, so a failed extents call does not stop the calling test.
void expectExtents(const OdDbEntity& entity, const OdGePoint3d& min, const OdGePoint3d& max) {
  OdGeExtents3d extents;
  ASSERT_EQ(entity.getGeomExtents(extents), OdResult::kOk);
  EXPECT_TRUE(isNear(extents.minPoint(), min));
  EXPECT_TRUE(isNear(extents.maxPoint(), max));
}

/// A 4 by 2 rectangle whose right side bulges out as a half circle about (4, 1).
OdDbPolylinePtr bulletShape() {
  return make<OdDbPolyline>([](OdDbPolyline& polyline) {
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. It belongs
    // to the edge that starts at its vertex, here (4, 0) to (4, 2), which gives an arc of radius
    // 1.
    polyline.setVertices({{{0, 0}}, {{4, 0}, 1}, {{4, 2}}, {{0, 2}}});
    polyline.setClosed(true);
  });
}

TEST_F(Curves, ExtentsAreExactForArcsAndBulges) {
  const auto arc = make<OdDbArc>([](OdDbArc& quarter) {
    quarter.setRadius(2);
    // The start angle is larger than the end angle, so the arc runs through 0 degrees. Its ends
    // lie at x = 1.414, but its extents must reach x = 2, a point that is neither end.
    quarter.setStartAngle(toRadians(315));
    quarter.setEndAngle(toRadians(45));
  });
  expectExtents(*arc, {std::sqrt(2), -std::sqrt(2), 0}, {2, std::sqrt(2), 0});
  arc->setNormal({0, 0, -1});  // seen from below, the plane's X axis is world -X
  expectExtents(*arc, {-2, -std::sqrt(2), 0}, {-std::sqrt(2), std::sqrt(2), 0});

  // The right limit is the arc's centre plus its radius, 4 + 1 = 5, not the vertices' x of 4.
  expectExtents(*bulletShape(), {0, 0, 0}, {5, 2, 0});
}

TEST_F(Curves, SnapPointsOfEachMode) {
  struct Case {
    OdDbEntityPtr entity;
    OdDb::OsnapMode mode;
    std::vector<OdGePoint3d> expected;
  };
  // The pick's z of 9 must not count. Seen from above, the sloping line's nearest point is at x =
  // 6, hence (6, 0, 3); nearest in space would be (8.4, 0, 4.2).
  const OdGePoint3d pick(6, 1, 9);
  // Perpendicular and tangent snaps start from this point. For the unit circle, tangents from a
  // distance of 2 touch at x = 1/2 and y = ±sqrt(1 - 1/4). The line that starts at x = 3 has no
  // foot, because x = 2 falls off its end.
  const OdGePoint3d last(2, 0, 0);
  const OdDbEntityPtr circle = support::makeCircle({}, 1);
  const OdDbEntityPtr point = make<OdDbPoint>([](OdDbPoint& dot) { dot.setPosition({1, 2, 3}); });
  // The two diagonal edges cross at (2, 1), which is no vertex, so this is a true intersection.
  const OdDbEntityPtr bowTie = make<OdDbPolyline>([](OdDbPolyline& polyline) {
    polyline.setVertices({{{0, 0}}, {{4, 2}}, {{4, 0}}, {{0, 2}}});
    polyline.setClosed(true);
  });
  const Case cases[] = {
      {bulletShape(), OdDb::kOsModeEnd, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}},
      {bulletShape(), OdDb::kOsModeMid, {{2, 0, 0}, {5, 1, 0}, {2, 2, 0}, {0, 1, 0}}},
      {bulletShape(), OdDb::kOsModeCen, {{4, 1, 0}}},
      {bulletShape(), OdDb::kOsModeNear, {{5, 1, 0}}},
      {support::makeLine({0, 0, 0}, {10, 0, 5}), OdDb::kOsModeNear, {{6, 0, 3}}},
      {support::makeLine({0, 2, 0}, {4, 2, 0}), OdDb::kOsModePerp, {{2, 2, 0}}},
      {support::makeLine({3, 2, 0}, {4, 2, 0}), OdDb::kOsModePerp, {}},
      {circle, OdDb::kOsModeEnd, {}},
      {circle, OdDb::kOsModeQuad, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}},
      {circle, OdDb::kOsModePerp, {{-1, 0, 0}, {1, 0, 0}}},
      {circle, OdDb::kOsModeTan, {{0.5, std::sqrt(0.75), 0}, {0.5, -std::sqrt(0.75), 0}}},
      {point, OdDb::kOsModeNode, {{1, 2, 3}}},
      {bowTie, OdDb::kOsModeIntersec, {{2, 1, 0}}},
      {bulletShape(), OdDb::kOsModeIntersec, {}},  // Its edges only meet end to end.
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(&test - cases);
    OdArray<OdGePoint3d> points;
    ASSERT_EQ(test.entity->getOsnapPoints(test.mode, 0, pick, last, {}, points), OdResult::kOk);
    // The sizes must agree before the loop indexes both lists. Points are compared by position, so
    // the order in which a mode reports them is part of the expectation.
    ASSERT_EQ(points.size(), test.expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(isNear(points[i], test.expected[i]));
  }
}

// A line of a block that is turned a quarter, doubled and moved: the world runs from (10, 0) to (10, 8).
TEST_F(Curves, SnapPointsInsideABlockAreAskedInTheWorldAndGivenInTheBlock) {
  const OdDbEntityPtr line = support::makeLine({0, 0, 0}, {4, 0, 0});
  // The right factor acts first: (4, 0, 0) is doubled to (8, 0, 0), turned to (0, 8, 0) and moved
  // to (10, 8, 0). A world height y on the line is therefore y / 2 in the block.
  const OdGeMatrix3d insertion = OdGeMatrix3d::translation({10, 0, 0}) *
                                 OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0);
  const std::pair<OdDb::OsnapMode, std::vector<OdGePoint3d>> cases[] = {
      {OdDb::kOsModeEnd, {{0, 0, 0}, {4, 0, 0}}},
      {OdDb::kOsModeMid, {{2, 0, 0}}},
      {OdDb::kOsModeNear, {{2.5, 0, 0}}},
      {OdDb::kOsModePerp, {{3, 0, 0}}},
  };
  for (const auto& [mode, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(mode));
    OdArray<OdGePoint3d> points;
    // The pick at y = 5 gives 2.5 in the block and the last point at y = 6 gives 3. Both points go
    // in as world coordinates, while the results come back in the block's own.
    ASSERT_EQ(line->getOsnapPoints(mode, 0, {11, 5, 0}, {12, 6, 0}, {}, points, insertion), OdResult::kOk);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(isNear(points[i], expected[i]));
  }
  OdArray<OdGePoint3d> points;
  // Stretched twice along x, the block's diagonal runs from (0, 0) to (2, 1) in the world.
  const OdGeMatrix3d stretched = OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1));
  const OdDbEntityPtr diagonal = support::makeLine({0, 0, 0}, {1, 1, 0});
  // An uneven scale does not keep right angles, so the foot has to be found in the world. Along
  // (2, 1) it lies at (0.5 * 2 + 3.5 * 1) / 5 = 0.9 of the line, which is (0.9, 0.9) in the block.
  ASSERT_EQ(diagonal->getOsnapPoints(OdDb::kOsModePerp, 0, {}, {0.5, 3.5, 0}, {}, points, stretched), OdResult::kOk);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(isNear(points[0], {0.9, 0.9, 0})) << "the foot in the world is (1.8, 0.9)";
  points.clear();
  // A scale of zero has no inverse, so no world point can be brought back into the block. The list
  // was cleared just before, so it also shows that the failed call adds nothing.
  EXPECT_EQ(line->getOsnapPoints(OdDb::kOsModeEnd, 0, {}, {}, {}, points, OdGeMatrix3d::scaling(0.0)),
            OdResult::kDegenerateGeometry);
  EXPECT_THAT(points, IsEmpty());
}

TEST_F(Curves, ResetKeepsThePolylinesFirstVertices) {
  const OdDbPolylinePtr polyline = bulletShape();
  // Three of the four vertices stay, and the second keeps its bulge. Index 3 is then one past the
  // end.
  polyline->reset(true, 3);
  polyline->setPointAt(0, {-1, 0});
  EXPECT_EQ(polyline->vertices(), (OdArray<OdDbPolylineVertex>{{{-1, 0}}, {{4, 0}, 1}, {{4, 2}}}));
  EXPECT_EQ(errorOf([&] { polyline->setPointAt(3, {}); }), OdResult::kInvalidIndex);
}

TEST_F(Curves, ARationalSplineIsAnExactCircleAndBadDataIsRefused) {
  const auto spline = OdDbSpline::createObject();
  const OdArray<OdGePoint3d> corners{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // Degree 2 with three control points needs 3 + 2 + 1 = 6 knots. The refused calls pass five
  // knots, then knots that fall from 2 to 1, then a weight of zero.
  EXPECT_EQ(spline->setNurbsData(2, corners, {0, 0, 0, 1, 1}), OdResult::kInvalidInput);
  EXPECT_EQ(spline->setNurbsData(2, corners, {0, 0, 2, 1, 1, 1}), OdResult::kInvalidInput);
  EXPECT_EQ(spline->setNurbsData(2, corners, {0, 0, 0, 1, 1, 1}, {1, 0, 1}), OdResult::kInvalidInput);
  // The refused calls must leave the spline as empty as it was created.
  EXPECT_THAT(spline->samplePoints(), IsEmpty());

  // The middle weight is the cosine of half the arc's angle, cos 45 degrees, which makes the curve
  // an exact quarter of the unit circle. With equal weights it would be a parabola, and the
  // samples would leave the radius of 1.
  ASSERT_EQ(spline->setNurbsData(2, corners, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1}), OdResult::kOk);
  for (const OdGePoint3d& point : spline->samplePoints()) EXPECT_NEAR(point.asVector().length(), 1, 1e-12);
  expectExtents(*spline, {0, 0, 0}, {1, 1, 0});
}

TEST_F(Curves, AFittedSplineRunsSmoothlyThroughItsPoints) {
  // The second point is repeated, so the fit meets a chord of length zero.
  const OdArray<OdGePoint3d> points{{0, 0, 0}, {1, 2, 0}, {1, 2, 0}, {5, 1, 1}, {6, 3, 0}};
  const auto spline = OdDbSpline::createObject();
  ASSERT_EQ(spline->setFitPoints(points), OdResult::kOk);
  // The distance is measured to the straight pieces between samples, so 1e-9 is met only if the
  // sampled chain itself passes through the fit points.
  for (const OdGePoint3d& point : points) EXPECT_LT(Trace(*spline).distanceTo(point), 1e-9);
  const std::vector<OdGePoint3d> samples = spline->samplePoints();
  for (std::size_t i = 2; i < samples.size(); ++i) {
    // Neighbouring steps may turn by less than 0.4 radians, about 23 degrees; a corner at a fit
    // point would turn more.
    EXPECT_LT((samples[i] - samples[i - 1]).angleTo(samples[i - 1] - samples[i - 2]), 0.4);
  }
}

TEST_F(Curves, HatchStrokesSpareHolesAndADensePatternShowsItsLoops) {
  const auto hatch = make<OdDbHatch>([](OdDbHatch& ring) {
    ring.appendLoop({{{0, 0}}, {{4, 0}}, {{4, 4}}, {{0, 4}}});
    ring.appendLoop({{{1, 1}}, {{3, 1}}, {{3, 3}}, {{1, 3}}});
  });
  // Replaces the shared hatch's pattern and returns the total length of all it then draws, so each
  // call stands apart from the one before.
  const auto inkWith = [&](const OdDbHatch::PatternLine& line) {
    hatch->setPattern(u"LINES", {line});
    double length = 0;
    for (const auto& chain : Trace(*hatch).chains) {
      for (std::size_t i = 1; i < chain.size(); ++i) length += chain[i].distanceTo(chain[i - 1]);
    }
    return length;
  };
  // The outer square less its hole: 16 - 4.
  const double area = 12;
  // Strokes spaced 0.5 apart cover area / 0.5 in length. Starting at 0.25 keeps them off the
  // edges: four strokes of 4 pass clear of the hole, and four are cut to 2 each, 24 in all.
  EXPECT_NEAR(inkWith({0, {0, 0.25}, {0, 0.5}, {}}), area / 0.5, 1e-9);
  // A dash of 0.375 and a gap of 0.125 repeat every 0.5, so three quarters of each stroke is ink.
  // The strokes' pieces are whole multiples of 0.5 long, which makes the share exact.
  EXPECT_NEAR(inkWith({kHalfPi, {0.25, 0}, {-0.5, 0}, {0.375, -0.125}}), 0.75 * area / 0.5, 1e-9);

  // Both boundaries together, 4 * 4 + 4 * 2. Strokes that are too close, not spaced at all or cut
  // into tiny dashes must give way to these outlines.
  const double loops = 24;
  EXPECT_NEAR(inkWith({0, {}, {0, 1e-9}, {}}), loops, 1e-9);
  EXPECT_NEAR(inkWith({0, {}, {0, 0}, {}}), loops, 1e-9);
  EXPECT_NEAR(inkWith({0, {}, {0, 0.5}, {1e-9, -1e-9}}), loops, 1e-9);
}

TEST_F(Curves, AMeshRefusesWildIndicesAndStaysOutwardInAMirror) {
  OdGiShell shell;
  shell.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const auto mesh = OdDbPolyFaceMesh::createObject();
  // A face is a corner count followed by that many indices. The lists hold an index past the last
  // vertex, too few indices, a negative count at the start, a count whose negation does not fit 32
  // bits, and a face of two corners.
  for (const std::vector<std::int32_t>& faces :
       {std::vector{3, 0, 1, 3}, {3, 0, 1}, {-3, 0, 1, 2}, {INT32_MIN}, {2, 0, 1}}) {
    shell.faceList = faces;
    EXPECT_EQ(mesh->setShell(shell), OdResult::kInvalidInput);
  }

  shell.faceList = {3, 0, 1, 2};
  shell.edgeVisibility = {OdGiEdgeVisibility::kVisible, OdGiEdgeVisibility::kInvisible, OdGiEdgeVisibility::kInvisible};
  ASSERT_EQ(mesh->setShell(shell), OdResult::kOk);
  mesh->transformBy(OdGeMatrix3d::scaling({-1, 1, 1}));
  // The mirror would turn the triangle's normal from +Z to -Z; listing the corners as 0, 2, 1
  // keeps it at +Z.
  EXPECT_EQ(mesh->shell().faceList, (std::vector{3, 0, 2, 1}));
  // Edge flags must move with the reversed corners. The visible edge joined vertices 0 and 1, and
  // is now the face's last edge, from 1 at (-1, 0, 0) back to 0.
  EXPECT_EQ(Trace(*mesh).chains, (std::vector<Trace::Loop>{{{-1, 0, 0}, {0, 0, 0}}}));
}

}  // namespace
