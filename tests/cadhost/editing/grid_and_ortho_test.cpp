/*
 * Checks the two helpers that correct a point. kySnapToViewportGrid reads the snap settings and
 * the working plane from a viewport record, moves the point in place and returns whether it did.
 * kyOrthoPoint gets the plane and the base point as arguments and returns a new point, so its
 * tests need no database.
 */
#include <cadhost/views/editor_object.h>
#include <cadhost/views/ortho_manager.h>
#include <drawkit/database/viewport_table.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/drawing.h"
#include "tests/support/geometry.h"

namespace {

class GridSnap : public testing::Test {
 protected:
  OdSmartPtr<OdDbViewportTableRecord> viewport() const {
    return database->activeViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
  }
  void setSnap(const OdGeVector2d& increments, const OdGePoint2d& base = {}) const {
    const auto record = viewport();
    record->setSnapEnabled(true);
    record->setSnapIncrements(increments);
    record->setSnapBase(base);
  }
  OdGePoint3d snapped(OdGePoint3d point) const {
    EXPECT_TRUE(kySnapToViewportGrid(database->activeViewportId(), point));
    return point;
  }

  support::Kit kit;
  // Declared after the kit, so the database is released before the kit that made it.
  OdDbDatabasePtr database = kit.createDatabase();
};

TEST_F(GridSnap, RoundsToTheIncrementsAndLaysThePointOnThePlane) {
  setSnap({0.5, 0.5});
  EXPECT_TRUE(isNear(snapped({1.26, -0.74, 3}), OdGePoint3d{1.5, -0.5, 0}));
  EXPECT_TRUE(isNear(snapped({0.25, -0.25, 2}), OdGePoint3d{0.5, -0.5, 0})) << "halves go away from the base";

  setSnap({0.5, 2}, {0.1, 1});
  // Steps are counted from the base: (1.26 - 0.1) / 0.5 = 2.32 goes to 2 and gives 1.1, while
  // (-0.1 - 1) / 2 = -0.55 goes to -1 and gives -1.
  EXPECT_TRUE(isNear(snapped({1.26, -0.1, 0}), OdGePoint3d{1.1, -1, 0}));
}

TEST_F(GridSnap, FollowsTheWorkingPlane) {
  setSnap({1, 1});
  const double half = std::sqrt(0.5);
  viewport()->setUcs({10, 0, 5}, {half, half, 0}, {-half, half, 0});
  // 1.2 along the plane's X axis and 0.7 along its Y axis, 3 above it.
  const OdGePoint3d point =
      OdGePoint3d(10, 0, 8) + OdGeVector3d(half, half, 0) * 1.2 + OdGeVector3d(-half, half, 0) * 0.7;
  const OdGePoint3d expected = OdGePoint3d(10, 0, 5) + OdGeVector3d(half, half, 0) + OdGeVector3d(-half, half, 0);
  EXPECT_TRUE(isNear(snapped(point), expected));
}

TEST_F(GridSnap, AnIncrementOfZeroLeavesItsAxisAlone) {
  setSnap({0, 0.5});
  const OdGePoint3d point = snapped({1.26, -0.74, 0});
  // Dividing by an increment of zero would give an x that is infinite or not a number.
  EXPECT_TRUE(std::isfinite(point.x));
  EXPECT_TRUE(isNear(point, OdGePoint3d(1.26, -0.5, 0)));
}

TEST_F(GridSnap, DoesNothingWithoutSnapOrRecord) {
  OdGePoint3d point(1.26, -0.74, 3);
  // Snap has not been switched on here, and the second id is null; both calls must leave the point
  // alone, height included.
  EXPECT_FALSE(kySnapToViewportGrid(database->activeViewportId(), point));
  EXPECT_FALSE(kySnapToViewportGrid({}, point));
  EXPECT_TRUE(isNear(point, OdGePoint3d(1.26, -0.74, 3)));
}

TEST(Ortho, KeepsTheNearerAxisOfTheWorkingPlane) {
  struct Case {
    OdGePoint3d point;
    OdGePoint3d expected;
  };
  const Case cases[] = {
      {{3, 5, 0}, {0, 5, 0}},
      {{5, 3, 2}, {5, 0, 2}},   // The height above the plane stays.
      {{4, -4, 0}, {4, 0, 0}},  // A tie goes to the horizontal.
      {{-1, -6, 0}, {0, -6, 0}},
  };
  for (const Case& c : cases) {
    const OdGePoint3d result = kyOrthoPoint({}, c.point, OdGePoint3d::kOrigin);
    EXPECT_TRUE(isNear(result, OdGePoint3d(c.expected))) << c.point.x << ", " << c.point.y;
  }
  // Seen from the base the offset is (3, 6), so Y is kept and X falls back to the base's 1.
  EXPECT_TRUE(isNear(kyOrthoPoint({}, {4, 7, 0}, {1, 1, 0}), OdGePoint3d(1, 7, 0)));
}

TEST(Ortho, FollowsATurnedWorkingPlane) {
  const double half = std::sqrt(0.5);
  const KyUcs turned{{}, {half, half, 0}, {-half, half, 0}};
  // Mostly along the turned X axis, a little off it.
  const OdGePoint3d result = kyOrthoPoint(turned, {3, 2, 0}, OdGePoint3d::kOrigin);
  // The offsets along the turned axes are about 3.54 and -0.71. The second is dropped, and 3.54 *
  // 0.707 gives 2.5 in both X and Y.
  EXPECT_TRUE(isNear(result, OdGePoint3d(2.5, 2.5, 0)));
}

}  // namespace
