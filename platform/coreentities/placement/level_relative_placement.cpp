#include <coreentities/levels/level_helpers.h>
#include <coreentities/placement/level_relative_placement.h>

KyLevelRelativeAxis2Placement3D KyLevelRelativeAxis2Placement3D::onOwningLevel(const OdDbDatabase* database,
                                                                               const Axis2Placement3D& absolute) {
  KyLevelRelativeAxis2Placement3D result;
  if (database) result.setOwnedLevelId(KyLevelHelpers::computeOwnedLevelIdOf(database, absolute.location()));
  result.setAbsolutePlacement(absolute);
  return result;
}

// No elevation is large enough to change the invalid point, so it passes through both conversions as it is.

OdGePoint3d KyLevelRelativeAxis2Placement3D::absoluteLocation() const {
  const OdGePoint3d& relative = relative_.location();
  return {relative.x, relative.y, relative.z + KyLevelHelpers::getLevelElevation(levelId_)};
}

void KyLevelRelativeAxis2Placement3D::setAbsoluteLocation(const OdGePoint3d& location) {
  relative_.setLocation({location.x, location.y, location.z - KyLevelHelpers::getLevelElevation(levelId_)});
}

void KyLevelRelativeAxis2Placement3D::setAbsolutePlacement(const Axis2Placement3D& placement) {
  relative_ = placement;
  setAbsoluteLocation(placement.location());
}

void KyLevelRelativeAxis2Placement3D::transformBy(const OdGeMatrix3d& matrix) {
  *this = onOwningLevel(levelId_.database(), absolutePlacement().transformBy(matrix));
}
