#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/viewport_table.h>

#include <algorithm>
#include <limits>

namespace {

constexpr double kTolerance = KyThresholds::Micron;

KyBaseViewportExtDicObjectPtr extensionOf(const OdDbObjectId& viewportId) {
  return KyBaseViewportExtDicObject::kyGetExtDicObject(viewportId.openAs<OdDbViewportTableRecord>());
}

const KyDbDatabase* drawingOf(const OdDbObjectId& id) { return dynamic_cast<const KyDbDatabase*>(id.database()); }

double gapBetweenLevels(const OdDbObjectId& viewportId) {
  const auto extension = extensionOf(viewportId);
  return extension && extension->enableLevelsOffset() ? std::max(extension->levelsOffset(), 0.0) : 0.0;
}

/// 0 for the bottom level, and for one that is not in the stack.
double placeInStack(const OdDbObjectId& levelId) {
  const KyDbDatabase* drawing = drawingOf(levelId);
  if (!drawing) return 0.0;
  const KyLevelElevations& stack = drawing->kyLevelStack();
  const auto found = std::ranges::find(stack, levelId, &KyLevelElevations::value_type::first);
  return found == stack.end() ? 0.0 : static_cast<double>(found - stack.begin());
}

bool isBetween(double value, double low, double high) {
  return value >= low - kTolerance && value <= high + kTolerance;
}

bool isInPlan(const KyDbDatabase* drawing, const OdGePoint3d& point) {
  const auto level = drawing ? drawing->kyGetCurrentLevelId().openAs<KyBaseLevelObject>() : nullptr;
  if (!level) return true;
  const auto [bottom, top] = level->getAbsoluteClippingElevations();
  return isBetween(point.z, bottom, top);
}

bool isInSection(const OdDbObjectId& sectionId, const OdGePoint3d& point) {
  const auto section = sectionId.openAs<KyBaseSectionEntity>();
  if (!section) return true;
  const OdGeLineSeg3d line = section->sectionLineLocation();
  const OdGeVector3d fromStart = point - line.startPoint();
  const double reach = section->enableClipping() ? section->clipDepth() : std::numeric_limits<double>::infinity();
  return isBetween(fromStart.dotProduct(section->sectionLineDirection()), 0.0, line.length()) &&
         isBetween(fromStart.dotProduct(section->sectionViewDirection()), 0.0, reach);
}

}  // namespace

ViewType KyViewportHelpers::getViewportViewType(const OdDbObjectId& viewportId) {
  const auto extension = extensionOf(viewportId);
  return extension ? extension->viewType() : ViewType::Level;
}

bool KyViewportHelpers::getViewportLevelOffsetEnabled(const OdDbObjectId& viewportId) {
  const auto extension = extensionOf(viewportId);
  return extension && extension->enableLevelsOffset();
}

double KyViewportHelpers::computeViewportDependentLevelOffset(const OdDbObjectId& viewportId,
                                                              const OdDbObjectId& levelId) {
  const double gap = gapBetweenLevels(viewportId);
  return gap == 0.0 ? 0.0 : gap * placeInStack(levelId);
}

double KyViewportHelpers::computeViewportDependentLevelElevation(const OdDbObjectId& viewportId,
                                                                 const OdDbObjectId& levelId) {
  return KyLevelHelpers::getLevelElevation(levelId) + computeViewportDependentLevelOffset(viewportId, levelId);
}

OdGePoint3d KyViewportHelpers::computeViewportDependentLocation(const OdDbObjectId& viewportId,
                                                                const OdGePoint3d& point) {
  const double gap = gapBetweenLevels(viewportId);
  if (gap == 0.0) return point;
  const OdDbObjectId levelId = KyLevelHelpers::computeOwnedLevelIdOf(viewportId.database(), point);
  return {point.x, point.y, point.z + gap * placeInStack(levelId)};
}

bool KyViewportHelpers::isPointInViewportVolume(const OdDbObjectId& viewportId, const OdGePoint3d& point) {
  const auto extension = extensionOf(viewportId);
  if (!extension) return true;
  if (extension->viewType() == ViewType::Level) return isInPlan(drawingOf(viewportId), point);
  return extension->viewType() != ViewType::Section || isInSection(extension->sectionId(), point);
}
