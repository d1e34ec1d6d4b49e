#pragma once

#include <base/export.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/geometry/line.h>
#include <drawkit/geometry/point.h>

#include <vector>

class KyBasePipeChainEntity;

/// Between world and level-relative heights. All of these see a change of a level at once, before its event, and work
/// for an erased level too. A null level lies at elevation 0 and has no height. Any thread may call.
struct DUCT_API KyLevelHelpers {
  static double getLevelElevation(const OdDbObjectId& levelId);
  /// The level owns bottom <= z < top. Both ends are lowered by `tolerance`, to forgive rounding.
  static KyElevationRange getLevelElevationLimits(const OdDbObjectId& levelId, double tolerance);
  /// The default net height of a room: from the floor to the underside of the ceiling.
  static double getLevelRoomHeight(const OdDbObjectId& levelId);

  /// The level that a point lies on; the bottom or the top one outside the stack. Null only without levels.
  static OdDbObjectId computeOwnedLevelIdOf(const OdDbDatabase* database, const OdGePoint3d& point);
  static void computeLevelAndRelativePointOf(const OdDbDatabase* database, const OdGePoint3d& point,
                                             OdDbObjectId& levelId, OdGePoint3d& relativePoint);
  static OdGePoint3d getRelativeLevelPointFor(const OdDbObjectId& levelId, const OdGePoint3d& point);

  /// The pieces of the chain's segments that lie on the level, in order.
  static std::vector<OdGeLineSeg3d> computePipeChainSubSegmentsOnLevel(const KyBasePipeChainEntity* chain,
                                                                       const OdDbObjectId& levelId);
};
