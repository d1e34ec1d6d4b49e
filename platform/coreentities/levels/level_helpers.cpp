/*
 * Answers questions about levels: their elevation, their range, their room height, and which level
 * a point belongs to. The questions about one level open it by id and fall back to zero values if
 * that fails. The search for the owner uses the level stack of the database, and relative points
 * subtract the elevation of the level found.
 */
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_helpers.h>

#include <algorithm>

namespace {

// An erased level is opened as well, so its elevation does not suddenly read as zero.
KyBaseLevelObjectPtr openLevel(const OdDbObjectId& levelId) {
  return levelId.openAs<KyBaseLevelObject>(OdDb::kForRead, /*openErased=*/true);
}

}  // namespace

double KyLevelHelpers::getLevelElevation(const OdDbObjectId& levelId) {
  const auto level = openLevel(levelId);
  return level ? level->elevation() : 0.0;
}

// Both limits move down by the tolerance, so the height of the range stays the same: elevation 3,
// height 3 and tolerance 0.1 give 2.9 to 5.9.
KyElevationRange KyLevelHelpers::getLevelElevationLimits(const OdDbObjectId& levelId, double tolerance) {
  const auto level = openLevel(levelId);
  if (!level) return {-tolerance, -tolerance};
  return {level->elevation() - tolerance, level->elevation() + level->height() - tolerance};
}

double KyLevelHelpers::getLevelRoomHeight(const OdDbObjectId& levelId) {
  const auto level = openLevel(levelId);
  // Kept from going below zero when the ceiling is thicker than the level is high.
  return level ? std::max(level->height() - level->ceilingWidth(), 0.0) : 0.0;
}

OdDbObjectId KyLevelHelpers::computeOwnedLevelIdOf(const OdDbDatabase* database, const OdGePoint3d& point) {
  const auto* drawing = dynamic_cast<const KyDbDatabase*>(database);
  if (!drawing) return {};
  OdDbObjectId owner;
  for (const auto& [levelId, elevation] : drawing->kyLevelStack()) {
    // Depends on a stack sorted from the lowest level up, as the last level reached wins. The
    // first one is taken in any case: with levels at 0, 3 and 6, a point at 4 belongs to 3 and one
    // at -1 to 0. The tolerance keeps a point a hair below a floor on that floor.
    if (owner.isNull() || point.z >= elevation - KyThresholds::Micron) owner = levelId;
  }
  return owner;
}

void KyLevelHelpers::computeLevelAndRelativePointOf(const OdDbDatabase* database, const OdGePoint3d& point,
                                                    OdDbObjectId& levelId, OdGePoint3d& relativePoint) {
  levelId = computeOwnedLevelIdOf(database, point);
  relativePoint = getRelativeLevelPointFor(levelId, point);
}

OdGePoint3d KyLevelHelpers::getRelativeLevelPointFor(const OdDbObjectId& levelId, const OdGePoint3d& point) {
  return {point.x, point.y, point.z - getLevelElevation(levelId)};
}
