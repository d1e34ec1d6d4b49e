// Zooming a view about a pixel or to a window, and writing the camera back to the viewport record.

#include <cadhost/commands/messages.h>
#include <cadhost/commands/zoom.h>
#include <drawkit/database/database.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/graphics/view.h>

#include <algorithm>

namespace {

// The world point that a pixel shows on the plane of the target.
OdGePoint3d worldAtPixel(const OdGsView& view, int x, int y) {
  const OdGeMatrix3d toDevice = view.worldToDeviceMatrix();
  const double depth = (toDevice * view.target()).z;
  return toDevice.inverse() * OdGePoint3d(x, y, depth);
}

// The view that shows the viewport, which the host may have destroyed meanwhile.
OdGsView* viewOf(const OdDbObjectId& viewportId) {
  const auto viewport = viewportId.openAs<OdDbViewportTableRecord>();
  return viewport ? viewport->gsView() : nullptr;
}

void storeCamera(const OdDbObjectId& viewportId, const OdGsView& view) {
  if (const OdDbObjectPtr viewport = viewportId.openObject(OdDb::kForWrite)) {
    OdDbAbstractViewportDataPtr(viewport.get())->setView(viewport.get(), &view);
  }
}

}  // namespace

void zoomViewAtPoint(OdGsView* view, int x, int y, double factor) {
  if (!view || !(factor > 0.0)) return;
  const OdGePoint3d before = worldAtPixel(*view, x, y);
  view->zoom(factor);
  const OdGePoint3d after = worldAtPixel(*view, x, y);
  view->dolly(view->viewingMatrix() * (before - after));
}

void zoomViewToWindow(const OdGePoint3d& corner, const OdGePoint3d& oppositeCorner, OdGsView* view) {
  if (!view) return;
  const OdGeMatrix3d toEye = view->viewingMatrix();
  const OdGePoint3d first = toEye * corner;
  const OdGePoint3d second = toEye * oppositeCorner;
  const double width = std::abs(second.x - first.x);
  const double height = std::abs(second.y - first.y);
  if (!(width > 0.0) || !(height > 0.0)) return;

  const OdGePoint3d middle = toEye * view->target();
  const OdGeVector3d shift((first.x + second.x) / 2 - middle.x, (first.y + second.y) / 2 - middle.y, 0.0);
  view->dolly(shift);
  view->zoom(std::min(view->fieldWidth() / width, view->fieldHeight() / height));
}

void zoomActiveViewportAtPoint(OdDbDatabase* database, int x, int y, double factor) {
  if (!database || !(factor > 0.0)) return;
  const OdDbObjectId viewportId = database->activeViewportId();
  OdGsView* view = viewOf(viewportId);
  if (!view) return;
  zoomViewAtPoint(view, x, y, factor);
  storeCamera(viewportId, *view);
}

void zoomWindowByTwoPoints(const OdDbObjectId& viewportId, OdDbUserIO* userIO) {
  if (!userIO) return;
  try {
    const OdGePoint3d first = userIO->getPoint(cadhost::localized(u"strCmdZoom_GetFirstPnt"), 0xC0000042);
    const OdGePoint3d second = userIO->getPoint(cadhost::localized(u"strCmdZoom_GetSecondPnt"), 0x4A);
    // The view may have gone while the corners were asked.
    OdGsView* view = viewOf(viewportId);
    if (!view) return;
    zoomViewToWindow(first, second, view);
    storeCamera(viewportId, *view);
  } catch (const OdEdCancel&) {
  } catch (const OdEdKeyword&) {
  }
}
