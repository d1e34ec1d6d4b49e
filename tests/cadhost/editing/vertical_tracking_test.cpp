/*
 * Checks which point and direction the vertical tracking takes from a pipe chain, with chains
 * built in memory from numbered points. Since position and direction both encode the index, the
 * answers show which points were read.
 */
#include <cadhost/views/vertical_tracking_manager.h>
#include <coreentities/entities/pipe_chain_entity.h>

#include "tests/support/drawing_test.h"
#include "tests/support/geometry.h"

namespace {

// A chain in no drawing, whose points carry their own directions.
class Chain : public KyBasePipeChainEntity {
  DRAWKIT_DECLARE_CLASS(Chain, KyBasePipeChainEntity);

  // These overrides give the chain an identity without item data, so that it can be created for
  // the test.
  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  std::uint16_t kyItemType() const override { return kNoItemType; }
  KyItemDataList* kyGetItemData() const override { return nullptr; }
};

DRAWKIT_DEFINE_CLASS(Chain);

class VerticalTracking : public support::DrawingTest {
 protected:
  // The class has to be registered before chainOf() calls createObject(), and is unregistered when
  // the fixture goes.
  VerticalTracking() { Chain::rxInit(); }
  ~VerticalTracking() override { Chain::rxUninit(); }

  // Point i lies at (i, 0, 0) with the direction (1, i, 0) as its axis.
  static OdSmartPtr<Chain> chainOf(std::size_t count) {
    auto chain = Chain::createObject();
    for (std::size_t i = 0; i < count; ++i) {
      const double d = static_cast<double>(i);
      const Axis2Placement3D placement({d, 0, 0}, {1, d, 0}, OdGeVector3d::kZAxis);
      chain->appendPoint({OdDbObjectId(), placement});
    }
    return chain;
  }
};

TEST_F(VerticalTracking, TheChainGivesItsSecondLastPointAndAnEarlierDirection) {
  OdGePoint3d point(9, 9, 9);
  OdGeVector3d direction;
  EXPECT_FALSE(KyVerticalTrackingManager::RetriveVerticalTrackingData4PipeChain(nullptr, point, direction));
  EXPECT_FALSE(KyVerticalTrackingManager::RetriveVerticalTrackingData4PipeChain(chainOf(1).get(), point, direction));
  EXPECT_TRUE(isNear(point, OdGePoint3d(9, 9, 9))) << "left alone";

  // With two points the second last is the first, at index 0. No point precedes it, so the
  // direction also comes from there.
  ASSERT_TRUE(KyVerticalTrackingManager::RetriveVerticalTrackingData4PipeChain(chainOf(2).get(), point, direction));
  EXPECT_TRUE(isNear(point, OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(isNear(direction, OdGeVector3d::kXAxis)) << "of the first point";

  // With five points the position is that of index 3 and the direction that of index 2, (1, 2, 0),
  // returned at unit length.
  ASSERT_TRUE(KyVerticalTrackingManager::RetriveVerticalTrackingData4PipeChain(chainOf(5).get(), point, direction));
  EXPECT_TRUE(isNear(point, OdGePoint3d(3, 0, 0)));
  EXPECT_TRUE(isNear(direction, OdGeVector3d(1, 2, 0).normal())) << "of the third point";
}

}  // namespace
