/*
 * Checks plane contours of lines and arcs, and the profiles built from them. Contours are measured
 * and probed while still open as well as when closed, and edits with bad arguments must leave them
 * as they were. Profiles are then judged as regions and split into faces by the way their contours
 * nest.
 */
#include <drawkit/geometry/angle.h>
#include <drawkit/modeler/profile.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace FacetModeler {
namespace {

Contour2D square(double low, double high) { return Contour2D::rectangle({low, low}, {high, high}); }

TEST(Contour, MeasuresLinesAndArcsInEitherOrientation) {
  Contour2D arch;
  arch.appendVertex({0, 0});
  arch.appendVertex({2, 0});
  // Bulge 1 bends the segment that starts here into a half circle of radius 1, so the open length
  // is 2 + 3 + pi.
  arch.appendVertex({2, 3}, 1);
  arch.appendVertex({0, 3});
  EXPECT_DOUBLE_EQ(arch.length(), 5 + kPi);
  arch.setClosed();
  // Reversing must also turn the bulge over, or the arc would cut into the shape and the area
  // would be 6 less half pi. The top stays at 3 + 1 = 4, above the point probed last.
  arch.setOrientation(Orientation::kClockwise);
  EXPECT_FALSE(arch.isCCW());
  EXPECT_DOUBLE_EQ(arch.length(), 8 + kPi);
  EXPECT_DOUBLE_EQ(arch.area(), 6 + kHalfPi);
  EXPECT_TRUE(arch.contains({1, 3.9}));
}

TEST(Contour, RefusedEditsChangeNothing) {
  Contour2D contour = square(0, 1);
  // The square has corners 0 to 3, so 5 here and 4 below are out of range.
  EXPECT_FALSE(contour.insertVertex(5, {0, 0}));
  EXPECT_FALSE(contour.setVertex(0, {NAN, 0}));
  EXPECT_FALSE(contour.removePointAt(4));
  EXPECT_EQ(contour, square(0, 1));
}

TEST(Contour, ContainsItsBorderWhileItIsStillBeingDrawn) {
  const OdGeTol centimetre(0.01);
  Contour2D contour;
  bool onBorder = true;
  // The flag starts as true, so the call has to clear it even for an empty contour.
  EXPECT_FALSE(contour.contains({0, 0}, &onBorder, centimetre) || onBorder);
  contour.appendVertex({0, 0});
  EXPECT_TRUE(contour.contains({0.005, 0}, &onBorder, centimetre) && onBorder);
  contour.appendVertex({4, 0});
  EXPECT_TRUE(contour.contains({2, 0.005}, &onBorder, centimetre) && onBorder);
  EXPECT_FALSE(contour.contains({2, 1}, &onBorder, centimetre));
  contour.appendVertex({4, 4});
  // Two sides are drawn. The area counts as if an edge ran from (4, 4) back to (0, 0), and (3, 1)
  // lies below it.
  EXPECT_TRUE(contour.contains({3, 1}, &onBorder, centimetre) && !onBorder);
}

TEST(Profile, ValidRegions) {
  const struct {
    const char* name;
    Profile2D profile;
    bool valid;
  } cases[] = {
      {"square with a hole", {square(0, 9), square(1, 2)}, true},
      {"vertex on a straight run", {Contour2D::polygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}})}, true},
      {"repeated vertex", {Contour2D::polygon({{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 0}})}, true},
      {"empty", {}, false},
      {"two vertices", {square(0, 9), Contour2D::polygon({{1, 1}, {2, 2}})}, false},
      {"flat", {Contour2D::polygon({{0, 0}, {1, 0}, {2, 0}})}, false},
      {"bow tie", {Contour2D::polygon({{0, 0}, {3, 3}, {3, 0}, {0, 1}})}, false},
      {"spike", {Contour2D::polygon({{0, 0}, {5, 0}, {2, 0}, {2, 2}})}, false},
      {"hole through the outline", {square(0, 9), square(8, 10)}, false},
      {"overlapping holes", {square(0, 9), square(1, 3), square(2, 4)}, false},
  };
  // Extra vertices on a straight run or repeated ones do no harm. A run that folds back on itself,
  // sides that cross and a contour without area make the whole profile invalid, even when its
  // other contours are good.
  for (const auto& c : cases) EXPECT_EQ(c.profile.isValidRegion(), c.valid) << c.name;
}

TEST(Profile, AnIslandInAHoleIsAFaceOfItsOwn) {
  // The hole is given before the outline, so nesting and not order must decide what each contour
  // is: 10 * 10 less 6 * 6, plus the island of 1.
  const Profile2D profile{square(2, 8), square(0, 10), square(4, 5)};
  EXPECT_DOUBLE_EQ(profile.area(), 100 - 36 + 1);
  bool onBoundary = false;
  EXPECT_FALSE(profile.contains({3, 3}));
  EXPECT_TRUE(profile.contains({2, 3}, &onBoundary) && onBoundary);
  EXPECT_TRUE(profile.contains({4.5, 4.5}, &onBoundary) && !onBoundary);

  std::vector<Profile2D> faces;
  ASSERT_TRUE(profile.getFaces(faces));
  ASSERT_EQ(faces.size(), 2u);
  ASSERT_EQ(faces[0].size(), 2u);
  EXPECT_DOUBLE_EQ(faces[0][0].signedArea(), 100);
  // The hole comes back clockwise, hence the negative area, and the face with the outline comes
  // before the island.
  EXPECT_DOUBLE_EQ(faces[0][1].signedArea(), -36);
  EXPECT_EQ(faces[1], Profile2D(square(4, 5)));
}

}  // namespace
}  // namespace FacetModeler
