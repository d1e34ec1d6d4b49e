/*
 * Tests the placement frame of a location, an axis, a reference direction and a cross direction,
 * and the placement that is tied to a level. The frame tests work on plain values and check
 * validity, mapping, mirroring and turning. The level test needs a drawing, because it moves and
 * then erases the level that the placement belongs to.
 */
#include "tests/coreentities/support/duct_drawing.h"

namespace {

constexpr OdGeVector3d kX = OdGeVector3d::kXAxis;
constexpr OdGeVector3d kY = OdGeVector3d::kYAxis;
constexpr OdGeVector3d kZ = OdGeVector3d::kZAxis;

TEST(Placement, IsValidOnlyForARightHandedFrame) {
  // The directions need not have unit length, only be perpendicular and right-handed: axis x
  // reference = cross direction. Left out, the cross direction poses no conflict; given as -kZ
  // below, it contradicts kX x kY.
  EXPECT_TRUE(Axis2Placement3D({}, kX * 5, kY * 2).isValid());
  EXPECT_TRUE(Axis2Placement3D({}, -kX, -kY, kZ).isValid());
  EXPECT_TRUE(Axis2Placement3D({}, kZ, kX, kY).isValid());
  EXPECT_FALSE(Axis2Placement3D({}, kX, kY, -kZ).isValid());
  EXPECT_FALSE(Axis2Placement3D({}, kX, kX + kY).isValid());
  EXPECT_FALSE(Axis2Placement3D({}, {}, kY).isValid());
  EXPECT_FALSE(Axis2Placement3D({}, OdGeVector3d::kInvalid, {1, -1, 0}).isValid());
  EXPECT_FALSE(Axis2Placement3D(OdGePoint3d::kInvalid, kX, kY).isValid());

  Axis2Placement3D invalid = Axis2Placement3D::INVALID_AXIS2PLACEMENT3D;
  // A transform leaves the invalid placement equal to the constant, so it stays recognisable.
  EXPECT_TRUE(invalid.transformBy(OdGeMatrix3d::rotation(1, kZ)).isEqualTo(Axis2Placement3D::INVALID_AXIS2PLACEMENT3D));
  EXPECT_FALSE(invalid.isEqualTo(Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D));
}

TEST(Placement, MapsXToTheReferenceAndZToTheAxis) {
  const Axis2Placement3D duct({1, 2, 3}, kX, kY);
  // Local x follows the reference kY, local y the cross direction kZ and local z the axis kX: (1 +
  // 30, 2 + 10, 3 + 20).
  EXPECT_TRUE(isNear(duct.OCStoWCS() * OdGePoint3d(10, 20, 30), {31, 12, 23}));
}

TEST(Placement, StaysRightHandedAndUprightInAMirror) {
  // The normals are horizontal, so the mirror planes are upright. A plain mirror would give a
  // determinant of -1. With normal kX the axis becomes -kX, and the reference has to become -kY
  // for the cross direction to stay kZ.
  for (const OdGeVector3d& normal : {kX, kY, OdGeVector3d(1, 2, 0)}) {
    const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring({{1, 1, 0}, normal});
    const Axis2Placement3D mirrored = Axis2Placement3D({}, kX, kY).transformBy(mirror);
    EXPECT_TRUE(isNear(mirrored.axis(), mirror * kX));
    EXPECT_TRUE(isNear(mirrored.crossDirection(), kZ));
    EXPECT_NEAR(mirrored.OCStoWCS().det(), 1.0, 1e-12);
  }
}

TEST(Placement, TurnsAboutItsCrossDirectionTowardsAPoint) {
  Axis2Placement3D duct({1, 1, 0}, kX, kY);
  // The point is straight above the location along the cross direction, so it gives no direction
  // to turn to, and the rotation is the identity.
  EXPECT_TRUE(Axis2Placement3D::computeCrossDirectionConstraintAxis(duct, {1, 1, 9}).isZeroLength());
  EXPECT_TRUE(Axis2Placement3D::computeCrossDirectionConstraintRotationMatrix(duct, {1, 1, 9}).isIdentity());
  // Without its part along kZ, the way to the point is (0, -5), so the axis turns from kX to -kY
  // and the reference from kY to kX.
  duct.transformBy(Axis2Placement3D::computeCrossDirectionConstraintRotationMatrix(duct, {1, -4, 9}));
  EXPECT_TRUE(duct.isEqualTo({{1, 1, 0}, -kY, kX}));
}

using LevelRelativePlacement = support::DuctDrawing;

TEST_F(LevelRelativePlacement, FollowsItsLevelEvenWhenThatIsErased) {
  // Height 4 is stored as 1 above `upper`, which stands at 3. Raising the level to 5 gives 6, an
  // erased level still counts with its elevation, and without a level only the 1 remains.
  auto placement = KyLevelRelativeAxis2Placement3D::onOwningLevel(db, Axis2Placement3D().movedTo({1, 2, 4}));
  EXPECT_EQ(placement.ownedLevelId(), upper);
  writable<KyBaseLevelObject>(upper)->setElevation(5);
  EXPECT_TRUE(isNear(placement.absoluteLocation(), {1, 2, 6}));
  writable<KyBaseLevelObject>(upper)->erase();
  EXPECT_TRUE(isNear(placement.absoluteLocation(), {1, 2, 6}));
  placement.setOwnedLevelId({});
  EXPECT_TRUE(isNear(placement.absoluteLocation(), {1, 2, 1}));
}

}  // namespace
