/*
 * Checks how a tracker finds and moves grips by their index, which is the number given at creation
 * and not the position in the array. The grips are made by hand, and some share an index where a
 * test needs it.
 */
#include <cadhost/document/document.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/grip_points_tracker.h>

#include "tests/support/drawing_test.h"
#include "tests/support/geometry.h"

namespace {

class GripPointsTracker : public support::DrawingTest {
 protected:
  KyDbDatabase* database() const { return static_cast<KyDocument*>(drawing)->Database(); }

  static OdDbGripDataPtr grip(int index, const OdGePoint3d& point) {
    return KyGripAppData::createMovableGripPoint({}, point, {}, index);
  }
};

TEST_F(GripPointsTracker, OneGripIsHotByItsIndex) {
  KyBaseGripPointsTracker tracker({grip(4, {0, 0, 0}), grip(7, {1, 0, 0}), grip(9, {2, 0, 0})}, database());
  EXPECT_FALSE(tracker.hotGripIdx());
  EXPECT_FALSE(tracker.hoverGripIdx());

  tracker.setHotGripIdx(7);
  EXPECT_EQ(tracker.hotGripIdx(), 7);
  tracker.setHotGripIdx(9);
  EXPECT_EQ(tracker.hotGripIdx(), 9) << "the others go back to warm";
  tracker.setHotGripIdx(std::nullopt);
  EXPECT_FALSE(tracker.hotGripIdx());
  tracker.setHotGripIdx(5);
  EXPECT_FALSE(tracker.hotGripIdx()) << "no grip has that index";
}

TEST_F(GripPointsTracker, TwoHotGripsMakeNoAnswer) {
  KyBaseGripPointsTracker tracker({grip(1, {0, 0, 0}), grip(1, {3, 0, 0}), grip(2, {2, 0, 0})}, database());
  // Both grips of index 1 turn hot. The getter answers only for a single hot grip, so it gives
  // nothing even though the two agree.
  tracker.setHotGripIdx(1);
  EXPECT_FALSE(tracker.hotGripIdx());
}

TEST_F(GripPointsTracker, MovesTheGripsOfAnIndex) {
  const OdDbGripDataPtrArray grips{grip(1, {0, 0, 0}), grip(2, {1, 0, 0}), grip(1, {2, 0, 0})};
  KyBaseGripPointsTracker tracker(grips, database());
  // The tracker shares the grip objects with this array, so its moves show here. Index 1 moves the
  // first and the third grip to the same point; index 3 matches none and moves nothing.
  tracker.updateGripPoint(1, {5, 5, 0});
  EXPECT_TRUE(isNear(grips[0]->gripPoint, OdGePoint3d(5, 5, 0)));
  EXPECT_TRUE(isNear(grips[1]->gripPoint, OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(isNear(grips[2]->gripPoint, OdGePoint3d(5, 5, 0)));
  tracker.updateGripPoint(3, {9, 9, 0});
  EXPECT_TRUE(isNear(grips[1]->gripPoint, OdGePoint3d(1, 0, 0)));

  tracker.setGripPoints({grip(8, {0, 0, 0})});
  tracker.setHotGripIdx(8);
  EXPECT_EQ(tracker.hotGripIdx(), 8) << "the new grips replace the old";
}

}  // namespace
