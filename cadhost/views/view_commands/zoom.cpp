#include <cadhost/commands/zoom.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/graphics/abstract_view.h>
#include "cadhost/views/view_commands/view_of_viewport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kExtentsMargin = 1.02;
constexpr double kSmallestWindow = 1e-10;

}  // namespace

OdGsView* kyGsViewOf(const OdDbObject* viewport) {
  if (!viewport) return nullptr;
  return OdDbAbstractViewportDataPtr(viewport)->gsView(viewport);
}

void kyStoreView(OdDbObject* viewport, const OdGsView* view) {
  if (viewport && view) OdDbAbstractViewportDataPtr(viewport)->setView(viewport, view);
}

void dollyViewByPixels(OdGsView* view, int x, int y) {
  if (!view) return;
  const OdGeMatrix3d pixelsToEye = (view->screenMatrix() * view->projectionMatrix()).inverse();
  view->dolly(pixelsToEye * OdGeVector3d(-x, -y, 0));
}

void zoomViewAtPoint(OdGsView* view, int x, int y, double factor) {
  if (!view || !(factor > 0.0)) return;
  OdGePoint3d center = view->worldToDeviceMatrix() * view->position();
  if (view->isPerspective() && view->renderMode() == OdGsRenderMode::k2DOptimized)
    center = view->screenMatrix() * OdGePoint3d(0.5, 0.5, 0);
  const int dx = x - static_cast<int>(std::floor(center.x + 0.5));
  const int dy = y - static_cast<int>(std::floor(center.y + 0.5));
  dollyViewByPixels(view, -dx, -dy);
  view->zoom(factor);
  dollyViewByPixels(view, dx, dy);
}

void zoomViewToWindow(const OdGePoint3d& corner, const OdGePoint3d& oppositeCorner, OdGsView* view) {
  if (!view) return;
  const OdGeMatrix3d worldToEye = OdAbstractViewPEPtr(view)->worldToEye(view);
  const OdGePoint3d first = worldToEye * corner;
  const OdGeVector3d diagonal = worldToEye * oppositeCorner - first;
  if (!(std::abs(diagonal.x) > kSmallestWindow && std::abs(diagonal.y) > kSmallestWindow)) return;
  view->dolly((first + diagonal / 2.0).asVector());
  view->zoom(std::min(view->fieldWidth() / std::abs(diagonal.x), view->fieldHeight() / std::abs(diagonal.y)));
}

void zoomViewToExtents(OdGsView* view, const OdDbObject* viewport) {
  if (!view) return;
  const OdAbstractViewPEPtr protocol(view);
  OdGeExtents3d eyeBox;
  if (!protocol->viewExtents(view, eyeBox)) {
    // Room to start a drawing in, on the current level in a level view.
    OdGePoint3d min(-1, -1, -1);
    OdGePoint3d max(50, 50, 10);
    if (viewport && KyViewportHelpers::getViewportViewType(viewport->objectId()) == ViewType::Level) {
      const auto* database = KyDbDatabase::cast(viewport->database()).get();
      min.z = max.z = database ? KyLevelHelpers::getLevelElevation(database->kyGetCurrentLevelId()) : 0.0;
    }
    eyeBox = OdGeExtents3d(min, max);
    eyeBox.transformBy(view->viewingMatrix());
  }
  protocol->zoomExtents(view, &eyeBox, kExtentsMargin);
}

void zoomActiveViewportAtPoint(OdDbDatabase* database, int x, int y, double factor) {
  if (!database || !(factor > 0.0)) return;
  const OdDbObjectPtr viewport = database->activeViewportId().openObject(OdDb::kForWrite);
  OdGsView* view = kyGsViewOf(viewport.get());
  if (!view) return;
  zoomViewAtPoint(view, x, y, factor);
  kyStoreView(viewport.get(), view);
}

void zoomWindowByTwoPoints(const OdDbObjectId& viewportId, OdDbUserIO* userIO) {
  if (!userIO) return;
  try {
    const OdGePoint3d first =
        userIO->getPoint(kyLocalized(u"strCmdZoom_GetFirstPnt"), kyFirstCornerOptions, nullptr, {}, nullptr);
    const OdGePoint3d second =
        userIO->getPoint(kyLocalized(u"strCmdZoom_GetSecondPnt"), kySecondCornerOptions, nullptr, {}, nullptr);
    // The view may have gone while the points were asked.
    const OdDbObjectPtr viewport = viewportId.openObject(OdDb::kForWrite);
    OdGsView* view = kyGsViewOf(viewport.get());
    if (!view) return;
    zoomViewToWindow(first, second, view);
    kyStoreView(viewport.get(), view);
  } catch (const OdError&) {
    // Any other answer leaves the view as it is.
  }
}

void zoomViewportToExtents(const OdDbObjectId& viewportId, const OdGePoint3d& min, const OdGePoint3d& max) {
  const OdDbObjectPtr viewport = viewportId.openObject(OdDb::kForWrite);
  OdGsView* view = kyGsViewOf(viewport.get());
  if (!view) return;
  view->zoomExtents(min, max);
  kyStoreView(viewport.get(), view);
}

void zoomViewportToExtents(const OdDbObjectId& viewportId, const OdGeExtents3d& box) {
  if (box.isValidExtents()) zoomViewportToExtents(viewportId, box.minPoint(), box.maxPoint());
}
