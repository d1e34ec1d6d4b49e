#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/point.h>

/// What a viewport shows, and where. A null id, or a viewport without an extension, counts as a plan that moves and
/// hides nothing.
struct DUCT_API KyViewportHelpers {
  static ViewType getViewportViewType(const OdDbObjectId& viewportId);
  static bool getViewportLevelOffsetEnabled(const OdDbObjectId& viewportId);

  /// How far the viewport raises a level: with the offset on, level k from the bottom by k times the offset.
  static double computeViewportDependentLevelOffset(const OdDbObjectId& viewportId, const OdDbObjectId& levelId);
  static double computeViewportDependentLevelElevation(const OdDbObjectId& viewportId, const OdDbObjectId& levelId);
  /// A world point, raised with the level that it lies on.
  static OdGePoint3d computeViewportDependentLocation(const OdDbObjectId& viewportId, const OdGePoint3d& point);

  /// Whether a point lies between the clipping planes of a plan's current level or of a section. A 3D view has none.
  static bool isPointInViewportVolume(const OdDbObjectId& viewportId, const OdGePoint3d& point);
};
