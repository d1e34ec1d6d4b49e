/*
 * Checks solid bodies made by extrusion, by a face builder and by boolean operations. Small
 * helpers make boxes, cylinders and an L-shaped room with a pillar, and expectSolid wants a closed
 * surface as well as the right volume, since a body can have one without the other. Expected
 * volumes come from plain formulas or from sums that must hold between two results. Edge counts
 * along a direction tell whether the seams of curved walls stay hidden.
 */
#include <drawkit/geometry/geometry.h>
#include <drawkit/graphics/shell.h>
#include <drawkit/modeler/body_builder.h>
#include <drawkit/modeler/profile.h>
#include <drawkit/runtime/error.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/support/geometry.h"

namespace FacetModeler {
namespace {

using enum BooleanOperation;
using Matrix = OdGeMatrix3d;

Body moved(Body body, const Matrix& matrix) {
  body.transform(matrix);
  return body;
}

// The plan is extruded from z = 0 and then lifted to low.z.
Body box(const OdGePoint3d& low, const OdGePoint3d& high) {
  const Profile2D plan(Contour2D::rectangle(low.convert2d(), high.convert2d()));
  return moved(Body::extrusion(plan, {0, 0, high.z - low.z}), Matrix::translation({0, 0, low.z}));
}

Body cylinder(double radius, double height) { return Body::extrusion({Contour2D::circle({}, radius)}, {0, 0, height}); }

/// An L of 64 m² around a pillar of 1 m², 3 m high.
Body room() {
  const Contour2D outline = Contour2D::polygon({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
  return Body::extrusion({outline, Contour2D::rectangle({1, 1}, {2, 2})}, {0, 0, 3});
}

void expectSolid(const Body& body, double volume, double tolerance = 1e-9) {
  EXPECT_TRUE(body.isClosed());
  EXPECT_NEAR(body.volume(), volume, tolerance);
}

/// The edges of the body that are drawn, each counted once, that run along `direction`.
int visibleEdgesAlong(const Body& body, const OdGeVector3d& direction) {
  // Counts an edge from each face that borders it, so twice on a closed body. Halving with the sum
  // rounded up lets an edge with a single face still count as one. The flag on a loop's entry
  // belongs to the edge that leaves that vertex.
  int sides = 0;
  for (std::size_t face = 0; face < body.faceCount(); ++face) {
    const Body::Loop loop = body.loop(face);
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const OdGeVector3d edge = body.vertices()[loop[(i + 1) % loop.size()].vertex] - body.vertices()[loop[i].vertex];
      sides += !loop[i].smooth && edge.isParallelTo(direction, OdGeTol(1e-6));
    }
  }
  return (sides + 1) / 2;
}

TEST(Body, ExtrusionsAreClosedAndHaveTheirVolume) {
  expectSolid(room(), 63 * 3);
  const Profile2D unit(Contour2D::rectangle({0, 0}, {1, 1}));
  // A slanted extrusion has the volume of its base times its height, here 1 * 2. The base stays at
  // z = 0 and the far end moves to (5, 1, -2), so the highest corner is (6, 2, 0).
  expectSolid(Body::extrusion(unit, {5, 1, -2}), 2);
  EXPECT_TRUE(isNear(Body::extrusion(unit, {5, 1, -2}).extents().maxPoint(), {6, 2, 0}));
  EXPECT_TRUE(Body::extrusion(unit, {0, 0, 0}).isNull());
  EXPECT_TRUE(Body::extrusion(unit, {0, 0, NAN}).isNull());
  EXPECT_TRUE(Body::extrusion({}, {0, 0, 1}).isNull());
  EXPECT_FALSE(Body().isClosed());
}

TEST(Body, AMirrorKeepsFacesOutwardAndSeamsHidden) {
  // The determinant is -6: the mirror reverses every loop, and unless the faces are turned back
  // the volume would come out negative.
  const Body mirrored = moved(cylinder(1, 1), Matrix::scaling({-2, 1, 3}));
  expectSolid(mirrored, 6 * cylinder(1, 1).volume());
  EXPECT_EQ(visibleEdgesAlong(mirrored, OdGeVector3d::kZAxis), 0);
  // Six corners of the L and four of the pillar.
  EXPECT_EQ(visibleEdgesAlong(room(), OdGeVector3d::kZAxis), 10);
}

TEST(Body, TheBuilderTurnsFacesOutwardAndAMissingFaceShows) {
  BodyBuilder builder;
  for (const OdGePoint3d& corner : {OdGePoint3d(0, 0, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) builder.addVertex(corner);
  // Corners are numbered from 0 to 3, so 4 is refused. The builder stays usable after the throw.
  EXPECT_THROW(builder.addFace({0, 1, 4}), OdError);
  // This loop and the three after it are wound so that they face inward, and build() has to turn
  // them. The two faces given the same number, 1, join smoothly along the edge from corner 0 to
  // corner 3.
  builder.addFace({0, 3, 1}, 1);
  builder.addFace({0, 2, 3}, 1);
  builder.addFace({1, 3, 2}, 2);
  // Built from a copy, so that the builder can go on to receive the missing face.
  EXPECT_FALSE(BodyBuilder(builder).build().isClosed());
  builder.addFace({0, 1, 2});
  const Body tetrahedron = builder.build();
  expectSolid(tetrahedron, 1.0 / 6);
  EXPECT_EQ(visibleEdgesAlong(tetrahedron, OdGeVector3d::kZAxis), 0);
  // The smooth edge lies along z and appears once in the loop of each of its two faces, hence 2.
  EXPECT_EQ(std::ranges::count(tetrahedron.toShell().edgeVisibility, OdGiEdgeVisibility::kSilhouette), 2);
}

TEST(Body, RaysPassHolesAndHitCornersOnce) {
  // The ray leaves through a corner that several faces share, which must still give one hit.
  const auto corner = box({-1, -1, -1}, {1, 1, 1}).intersectWith(OdGeRay3d({}, OdGeVector3d(1, 1, 1)));
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_TRUE(isNear(corner[0], {1, 1, 1}));
  EXPECT_TRUE(room().intersectWith(OdGeLine3d({1.5, 1.5, 0}, OdGeVector3d::kZAxis)).empty());
  // Starts inside the room and meets the pillar at x = 2 and x = 1 and the outer wall at x = 0,
  // nearest first.
  const auto walls = room().intersectWith(OdGeRay3d({5, 1.5, 1}, -OdGeVector3d::kXAxis));
  ASSERT_EQ(walls.size(), 3u);
  EXPECT_TRUE(isNear(walls[0], {2, 1.5, 1}));
}

TEST(Boolean, ASphereInARoomMatchesTheFormulas) {
  constexpr double kRadius = 0.5;
  constexpr double kBall = 4 * kPi / 3 * kRadius * kRadius * kRadius;
  // The cap that a plane cuts off, height * height * pi * (3 * radius - height) / 3. A centre 0.3
  // outside a wall leaves 0.5 - 0.3 = 0.2 of the sphere inside.
  constexpr double kCapOf20cm = kPi * 0.2 * 0.2 * (3 * kRadius - 0.2) / 3;
  const struct {
    OdGePoint3d centre;
    double volume;
  } cases[] = {{{7, 2, 1.5}, kBall},       {{7, 2, 3}, kBall / 2},     {{0, 0, 0}, kBall / 8},
               {{4, 4, 1}, kBall * 3 / 4}, {{2, 2, 3}, kBall * 3 / 8}, {{7, 4.3, 1}, kCapOf20cm},
               {{7, 2, 3.3}, kCapOf20cm}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.centre));
    // The shares follow from the solid angle at the centre: three quarters at the inner corner (4,
    // 4), and half of that where the pillar's corner meets the ceiling. The sphere is made of flat
    // facets, so the tolerance is 0.2 percent of a ball.
    expectSolid(Body::boolOper(kIntersection, room(), Body::sphere(c.centre, kRadius, {96})), c.volume, kBall * 0.002);
  }
  // Contact without overlap gives a null body: against a wall, on the ceiling, and within the
  // pillar, whose four sides the sphere just touches. The last two lie clear of the room.
  for (const OdGePoint3d& touching : {OdGePoint3d(7, 4.5, 1), {7, 2, 3.5}, {1.5, 1.5, 1}, {7, 7, 1}, {70, 2, 1}}) {
    EXPECT_TRUE(Body::boolOper(kIntersection, Body::sphere(touching, kRadius), room()).isNull());
  }
}

TEST(Boolean, EqualOverlapsTieExactly) {
  for (int degrees = 0; degrees < 180; degrees += 7) {
    const Matrix place = Matrix::translation({123.4, -56.7, 0}) * Matrix::rotation(toRadians(degrees), {0, 0, 1});
    // Centred on the plane halfway between the boxes, so each takes an equal piece. The boxes
    // differ elsewhere, beyond the sphere's reach, and that must not affect the result.
    const Body sphere = Body::sphere(place * OdGePoint3d(0, 0.3, 2.9), 0.37);
    const Body west = Body::boolOper(kIntersection, moved(box({-4, -2, 0}, {-0.05, 3, 3}), place), sphere);
    const Body east = Body::boolOper(kIntersection, moved(box({0.05, -1, 0}, {6, 2, 3}), place), sphere);
    EXPECT_TRUE(west.isClosed() && east.isClosed()) << degrees;
    // Compared without a tolerance: the two volumes must agree to the last bit at each angle.
    EXPECT_EQ(west.volume(), east.volume()) << degrees;
  }
}

TEST(Boolean, TheDifferenceOfRoomsShowsEveryChange) {
  EXPECT_TRUE(Body::boolOper(kDifference, room(), room()).isNull());
  EXPECT_TRUE(Body::boolOper(kDifference, room(), moved(room(), Matrix::translation({1e-13, 0, 1e-13}))).isNull());
  EXPECT_TRUE(Body::boolOper(kDifference, room(), box({0, 0, 0}, {10, 10, 3})).isNull());
  expectSolid(Body::boolOper(kDifference, room(), moved(room(), Matrix::translation({0, 0, 0.5}))), 63 * 0.5);
  // A shift by 0.001 bares a strip along the outer wall at x = 0, 10 long, and one behind the
  // pillar, 1 long: 11 * 0.001 * 3 = 0.033.
  expectSolid(Body::boolOper(kDifference, room(), moved(room(), Matrix::translation({0.001, 0, 0}))), 0.033, 1e-4);
}

TEST(Boolean, DifferenceAndIntersectionAddUpToTheWhole) {
  std::mt19937 random(3);
  // On a coarse grid, so that edges and corners often coincide.
  const auto onGrid = [&](int steps) { return 0.5 * static_cast<int>(random() % steps); };
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    const OdGePoint3d low(onGrid(12) - 1, onGrid(12) - 1, onGrid(6) - 1);
    // Odd rounds turn the tool by up to 5.5 radians about its low corner; even ones keep it in
    // line with the walls, where faces coincide.
    const Matrix turn = Matrix::rotation(round % 2 ? onGrid(12) : 0, {0, 0, 1}, low);
    const Body tool = moved(box(low, low + OdGeVector3d(onGrid(9) + 0.5, onGrid(9) + 0.5, onGrid(9) + 0.5)), turn);
    // The tool may miss the room altogether. The null result must then have volume 0 for the sum
    // to hold.
    const double shared = Body::boolOper(kIntersection, room(), tool).volume();
    expectSolid(Body::boolOper(kDifference, room(), tool), room().volume() - shared, 1e-4);
  }
}

TEST(Boolean, AThroughHoleWorksAlongAnyAxisAndKeepsTheWallsSmooth) {
  for (const OdGeVector3d& axis : {OdGeVector3d(0, 0, -1), {1, 0, 0}, {1, 2, 3}}) {
    const Matrix place = Matrix::planeToWorld(OdGePlane({3, 4, 5}, axis));
    const Body ring = Body::boolOper(kDifference, moved(cylinder(1, 0.1), place), moved(cylinder(0.85, 0.1), place));
    // Both cylinders are faceted alike, so their volumes are in the exact ratio 0.85 * 0.85 and
    // the default tolerance is enough.
    expectSolid(ring, cylinder(1, 0.1).volume() * (1 - 0.85 * 0.85));
    EXPECT_EQ(visibleEdgesAlong(ring, axis), 0);
    const Body opening = moved(box({1, 1, 0}, {2, 2, 1}), place);
    expectSolid(Body::boolOper(kDifference, moved(box({0, 0, 0}, {3, 3, 1}), place), opening), 8);
  }
}

TEST(Boolean, AUnionOfTouchingLumpsIsClosedAndKeepsTheirColours) {
  Body red = box({0, 0, 0}, {1, 1, 1});
  // Meets the red box only along the upright edge at (1, 1), where four faces come together.
  Body black = box({1, 1, 0}, {2, 2, 1});
  // The lowest byte is red: 0xFF0000FF comes back as (255, 0, 0).
  red.setColor(0xFF0000FF);
  black.setColor(0xFF000000);
  const Body both = Body::boolOper(kUnion, red, black);
  expectSolid(both, 2);
  EXPECT_EQ(both.toShell().faceColors.at(0), OdCmEntityColor(255, 0, 0));
  EXPECT_EQ(both.toShell().faceColors.at(11), OdCmEntityColor(0, 0, 0));
}

TEST(Boolean, OtherCasesAreRefusedAndNeverGuessed) {
  // Both pairs are accepted above under the other operation: a room and a sphere as an
  // intersection, two rooms as a difference.
  EXPECT_THROW(Body::boolOper(kDifference, room(), Body::sphere({3, 3, 1}, 1)), OdError);
  EXPECT_THROW(Body::boolOper(kIntersection, room(), room()), OdError);
}

}  // namespace
}  // namespace FacetModeler
