// Zooming and panning a view by pixels, to a window or to its extents, and writing the camera back to the viewport.

#include <cadhost/commands/messages.h>
#include <cadhost/commands/zoom.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/graphics/view.h>

#include <algorithm>
#include <cmath>

namespace {

// Moves and zooms the camera of a graphics view by pixels, around a point, to a window or to
// extents. The functions that take a view change that view alone. Those that start from a database
// or a viewport id find the view first, and then store its camera in the viewport record. The
// window command looks the view up only after both corners are given.
constexpr double kLeastWindowSide = 1e-10;
constexpr double kExtentsMargin = 1.02;
constexpr OdEd::Options kFirstCornerOptions = 0xC0000042;
constexpr OdEd::Options kSecondCornerOptions = 0x4A;
// What an empty drawing shows: room to start a building in.
const OdGeExtents3d kEmptyDrawingBox{{-1.0, -1.0, -1.0}, {50.0, 50.0, 10.0}};

// The view that shows the viewport now; the host may destroy views while a point is asked.
OdGsView* viewOf(const OdDbObjectId& viewportId) {
  const auto viewport = viewportId.openAs<OdDbViewportTableRecord>();
  return viewport ? viewport->gsView() : nullptr;
}

void storeCamera(const OdDbObjectId& viewportId, const OdGsView& view) {
  if (const OdDbObjectPtr viewport = viewportId.openObject(OdDb::kForWrite)) {
    OdDbAbstractViewportDataPtr(viewport.get())->setView(viewport.get(), &view);
  }
}

int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

void dollyViewByPixels(OdGsView* view, int x, int y) {
  if (!view) return;
  // Read from the view at each call, because the size of a pixel in eye space changes with the
  // zoom.
  const OdGeMatrix3d pixelsToEye = (view->screenMatrix() * view->projectionMatrix()).inverse();
  // The camera moves against the shift, so the picture moves with it: x = 10 takes the camera 10
  // pixels back and the drawing appears 10 pixels further along x.
  view->dolly(pixelsToEye * OdGeVector3d(-x, -y, 0.0));
}

void zoomViewAtPoint(OdGsView* view, int x, int y, double factor) {
  // The negated comparison also turns away NaN, which a test for factor <= 0 would let through.
  if (!view || !(factor > 0.0) || !std::isfinite(factor)) return;
  OdGePoint3d camera = view->worldToDeviceMatrix() * view->position();
  if (view->isPerspective() && view->renderMode() == OdGsRenderMode::k2DOptimized) {
    camera = view->screenMatrix() * OdGePoint3d(0.5, 0.5, 0.0);
  }
  const int dx = x - roundHalfUp(camera.x);
  const int dy = y - roundHalfUp(camera.y);
  // Brings the point to the middle, zooms there, and puts it back. With the point at x = 300 and
  // the camera at 200, dx is 100: the picture shifts by -100, then by +100 in the pixels of the
  // new zoom, so the point stays under the cursor.
  dollyViewByPixels(view, -dx, -dy);
  view->zoom(factor);
  dollyViewByPixels(view, dx, dy);
}

void zoomViewToWindow(const OdGePoint3d& corner, const OdGePoint3d& oppositeCorner, OdGsView* view) {
  if (!view) return;
  const OdGeMatrix3d toEye = OdAbstractViewPEPtr(view)->worldToEye(view);
  const OdGePoint3d first = toEye * corner;
  const OdGeVector3d diagonal = toEye * oppositeCorner - first;
  // A window with almost no width or height would make the division below blow up; NaN is refused
  // here as well.
  if (!(std::abs(diagonal.x) > kLeastWindowSide) || !(std::abs(diagonal.y) > kLeastWindowSide)) return;
  // The vector from the eye-space origin to the middle of the window, so the window is centred
  // before the zoom.
  view->dolly(first + diagonal / 2 - OdGePoint3d::kOrigin);
  // The window must fill what the view shows, which is more than the field when their shapes differ.
  const OdGiViewport::Corners shown = view->projection().eyeCorners();
  const OdGeVector2d shownSize = shown.upperRight - shown.lowerLeft;
  // The smaller ratio keeps the whole window visible: 100 by 50 shown and a window of 20 by 25
  // give 5 and 2, so the zoom is 2 and the height fills the view.
  view->zoom(std::min(shownSize.x / std::abs(diagonal.x), shownSize.y / std::abs(diagonal.y)));
}

void zoomViewToExtents(OdGsView* view, const OdDbObject* viewport) {
  if (!view) return;
  const OdAbstractViewPEPtr protocol(view);
  OdGeExtents3d eyeBox;
  if (!protocol->viewExtents(view, eyeBox)) {
    OdGeExtents3d box = kEmptyDrawingBox;
    if (viewport && KyViewportHelpers::getViewportViewType(viewport->objectId()) == ViewType::Level) {
      const auto* drawing = dynamic_cast<const KyDbDatabase*>(viewport->database());
      const double elevation = drawing ? KyLevelHelpers::getLevelElevation(drawing->kyGetCurrentLevelId()) : 0.0;
      // Both corners take the elevation of the current level, so the box is flat and lies on that
      // level.
      box = {{box.minPoint().x, box.minPoint().y, elevation}, {box.maxPoint().x, box.maxPoint().y, elevation}};
    }
    // The fallback box is in world coordinates and must be brought to eye space, like the box that
    // viewExtents fills.
    eyeBox = box.transformBy(view->viewingMatrix());
  }
  protocol->zoomExtents(view, &eyeBox, kExtentsMargin);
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
    const OdGePoint3d first = userIO->getPoint(cadhost::localized(u"strCmdZoom_GetFirstPnt"), kFirstCornerOptions);
    const OdGePoint3d second = userIO->getPoint(cadhost::localized(u"strCmdZoom_GetSecondPnt"), kSecondCornerOptions);
    OdGsView* view = viewOf(viewportId);
    if (!view) return;
    zoomViewToWindow(first, second, view);
    storeCamera(viewportId, *view);
  } catch (const OdError&) {
    // Whatever ends the corners leaves the view as it was.
  }
}

void zoomViewportToExtents(const OdDbObjectId& viewportId, const OdGePoint3d& min, const OdGePoint3d& max) {
  OdGsView* view = viewOf(viewportId);
  if (!view) return;
  view->zoomExtents(min, max);
  // Without this the record would keep the old camera while the view shows the new one.
  storeCamera(viewportId, *view);
}

void zoomViewportToExtents(const OdDbObjectId& viewportId, const OdGeExtents3d& box) {
  zoomViewportToExtents(viewportId, box.minPoint(), box.maxPoint());
}
