#pragma once

#include <base/export.h>
#include <coreentities/placement/placement.h>
#include <drawkit/database/object_id.h>

class OdDbDatabase;

/// A placement that follows its level: the absolute location is the relative one raised by the level's current
/// elevation. The directions are the same in both forms. A null level stands at elevation 0.
class DUCT_API KyLevelRelativeAxis2Placement3D {
 public:
  KyLevelRelativeAxis2Placement3D() = default;
  KyLevelRelativeAxis2Placement3D(const OdDbObjectId& levelId, const Axis2Placement3D& relativePlacement)
      : levelId_(levelId), relative_(relativePlacement) {}

  /// An absolute placement, on the level of `database` that owns its location. On no level without a database.
  static KyLevelRelativeAxis2Placement3D onOwningLevel(const OdDbDatabase* database, const Axis2Placement3D& absolute);

  const OdDbObjectId& ownedLevelId() const { return levelId_; }
  /// Keeps the relative values, so the placement moves to that level.
  void setOwnedLevelId(const OdDbObjectId& levelId) { levelId_ = levelId; }

  const OdGePoint3d& relativeLocation() const { return relative_.location(); }
  const Axis2Placement3D& relativePlacement() const { return relative_; }
  void setRelativeLocation(const OdGePoint3d& location) { relative_.setLocation(location); }
  void setRelativePlacement(const Axis2Placement3D& placement) { relative_ = placement; }

  OdGePoint3d absoluteLocation() const;
  Axis2Placement3D absolutePlacement() const { return relative_.movedTo(absoluteLocation()); }
  /// These two convert with the level that is set now, and keep it.
  void setAbsoluteLocation(const OdGePoint3d& location);
  void setAbsolutePlacement(const Axis2Placement3D& placement);

  const OdGeVector3d& axis() const { return relative_.axis(); }
  const OdGeVector3d& refDirection() const { return relative_.refDirection(); }
  const OdGeVector3d& crossDirection() const { return relative_.crossDirection(); }
  bool isValid() const { return relative_.isValid(); }

  /// Transforms the absolute placement. One that has a level gets the level that owns its new location.
  void transformBy(const OdGeMatrix3d& matrix);

  static auto filedFields(auto& self) { return std::tie(self.levelId_, self.relative_); }

 private:
  OdDbObjectId levelId_;
  Axis2Placement3D relative_;
};
