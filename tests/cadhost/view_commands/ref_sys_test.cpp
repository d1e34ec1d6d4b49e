/*
 * Drives the two reference system trackers directly, with no command around them. Each test
 * initializes a tracker with a point and the X and Y axes, sets the origin, feeds it points and
 * reads back the axes or the projected point. The projection along Z also depends on the current
 * view, so those tests turn the camera, and the last one saves pictures of both previews.
 */
#include <drawkit/graphics/view.h>

#include "cadhost/views/view_commands/ref_sys_trackers.h"
#include "tests/cadhost/view_commands/view_command_test.h"

namespace {

using RefSys = support::ViewCommandTest;

TEST_F(RefSys, TheXPointTurnsTheSystemAboutZ) {
  RefSysThreePntsTracker tracker(database());
  tracker.initialize({}, {}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, {});
  tracker.setOrigin({1, 1, 0});
  EXPECT_FALSE(tracker.updateXAxis({1, 1, 0}, true)) << "on the origin";
  EXPECT_EQ(tracker.step(), RefSysThreePntsTracker::kXAxis);

  // From (1, 1) to (1, 4) the direction is +Y. Z stays, so Y becomes Z x X = -X. The accepted
  // point moves the tracker on to the Y axis, which the refused one did not.
  ASSERT_TRUE(tracker.updateXAxis({1, 4, 0}, true));
  EXPECT_TRUE(isNear(tracker.xAxis(), OdGeVector3d::kYAxis));
  EXPECT_TRUE(isNear(tracker.yAxis(), -OdGeVector3d::kXAxis));
  EXPECT_TRUE(isNear(tracker.zAxis(), OdGeVector3d::kZAxis));
  EXPECT_EQ(tracker.step(), RefSysThreePntsTracker::kYAxis);
}

TEST_F(RefSys, AnXAxisAlongZTurnsZInstead) {
  RefSysThreePntsTracker tracker(database());
  tracker.initialize({}, {}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, {});
  tracker.setOrigin({});
  // A point straight above the origin gives no direction in the plane, so this time Y is held and
  // Z turns. With false as second argument the step stays at the X axis.
  ASSERT_TRUE(tracker.updateXAxis({0, 0, 5}, false));
  EXPECT_TRUE(isNear(tracker.xAxis(), OdGeVector3d::kZAxis));
  EXPECT_TRUE(isNear(tracker.yAxis(), OdGeVector3d::kYAxis));
  EXPECT_TRUE(isNear(tracker.zAxis(), OdGeVector3d::kXAxis)) << "Y x X, in that order";
  EXPECT_EQ(tracker.step(), RefSysThreePntsTracker::kXAxis) << "not advanced";
}

TEST_F(RefSys, TheYPointTiltsThePlaneAboutX) {
  RefSysThreePntsTracker tracker(database());
  tracker.initialize({}, {}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, {});
  tracker.setOrigin({});
  EXPECT_FALSE(tracker.updateYAxis({}));
  EXPECT_TRUE(tracker.updateYAxis({3, 0, 0})) << "along X: accepted, no change";
  EXPECT_TRUE(isNear(tracker.yAxis(), OdGeVector3d::kYAxis));

  // Only the part across X counts: (2, 0, 2) loses its 2 along X and leaves +Z as the new Y. Z
  // then becomes X x Y = -Y.
  ASSERT_TRUE(tracker.updateYAxis({2, 0, 2}));
  EXPECT_TRUE(isNear(tracker.xAxis(), OdGeVector3d::kXAxis));
  EXPECT_TRUE(isNear(tracker.yAxis(), OdGeVector3d::kZAxis));
  EXPECT_TRUE(isNear(tracker.zAxis(), -OdGeVector3d::kYAxis));
}

TEST_F(RefSys, ThePointOnZIsWhereTheLineOfSightMeetsTheUprightPlane) {
  RefSysNormalTracker tracker(database(), {});
  tracker.initialize(screen.viewportId(), {1, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, {});
  // The origin is off the world's Z axis, so the results show that the projection goes to the axis
  // through this origin.
  tracker.setOrigin({1, 0, 0});
  EXPECT_TRUE(isNear(tracker.projectOnZAxis({3, 2, 0}), OdGePoint3d(1, 0, 0))) << "seen from above: edge-on";

  // From the south.
  view().setView({0, -10, 0}, {}, OdGeVector3d::kZAxis, 16, 10);
  // The line of sight runs along Y through x = 3 and z = 4. Of the point where it meets the
  // upright plane only the height is kept, which gives (1, 0, 4).
  EXPECT_TRUE(isNear(tracker.projectOnZAxis({3, 5, 4}), OdGePoint3d(1, 0, 4)));
  tracker.setValue({3, 5, -2});
  EXPECT_TRUE(isNear(tracker.currentPoint(), OdGePoint3d(1, 0, -2)));

  unlinkView();
  EXPECT_TRUE(isNear(tracker.projectOnZAxis({3, 5, 4}), OdGePoint3d(1, 0, 0))) << "without the view";
}

TEST_F(RefSys, PicturesOfThePreviews) {
  RefSysThreePntsTracker threePoints(database());
  threePoints.initialize(screen.viewportId(), {}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, {});
  threePoints.setOrigin({-4, -2, 0});
  ASSERT_TRUE(threePoints.updateXAxis({-1, 0, 0}, true));
  threePoints.setValue({-5, 1, 0});
  ASSERT_EQ(threePoints.addDrawables(&view()), 1);
  // Yellow guide towards the Y point, red X, green Y, white square at the origin.
  const OdRgb onX = screen.colorAt(OdGePoint3d(-4, -2, 0) + threePoints.xAxis() * (40 / 80.0));
  EXPECT_GT(odRed(onX), 200);
  EXPECT_LT(odGreen(onX), 60);
  screen.savePicture("ref_sys_three_points");
  // Taken out before the second tracker is added, so that the next picture shows that one alone.
  threePoints.removeDrawables(&view());

  // A slanting view, because from straight above the Z axis would shrink to a point.
  view().setView({10, -10, 6}, {}, OdGeVector3d::kZAxis, 16, 10);
  RefSysNormalTracker normal(database(), {});
  normal.initialize(screen.viewportId(), {}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, {});
  normal.setOrigin({});
  normal.setValue({0, 0, 3});
  ASSERT_EQ(normal.addDrawables(&view()), 1);
  screen.savePicture("ref_sys_along_z");
  normal.removeDrawables(&view());
}

}  // namespace
