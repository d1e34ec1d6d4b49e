#include "cadhost/views/view_commands/view_trackers.h"
#include <drawkit/database/object.h>
#include <drawkit/graphics/view.h>
#include "cadhost/views/view_commands/view_of_viewport.h"

#include <cmath>

namespace {

OdGsView* viewOf(const OdDbObjectId& viewportId) { return kyGsViewOf(viewportId.openObject().get()); }

double normalizedY(const OdGsView& view, const OdGePoint3d& point) {
  return (view.projectionMatrix() * view.viewingMatrix() * point).y;
}

}  // namespace

bool RTZoomTracker::init(const OdDbObjectId& viewportId, const OdGePoint3d& base) {
  OdGsView* view = viewOf(viewportId);
  if (!view) return false;
  viewportId_ = viewportId;
  fieldWidth_ = view->fieldWidth();
  fieldHeight_ = view->fieldHeight();
  baseY_ = normalizedY(*view, base);
  return true;
}

void RTZoomTracker::setValue(const OdGePoint3d& point) {
  OdGsView* view = viewOf(viewportId_);
  if (!view) return;
  const double y = normalizedY(*view, point);
  double factor = 1.0 + 1.5 * std::abs(y - baseY_);
  if (y > baseY_) factor = 1.0 / factor;
  view->setView(view->position(), view->target(), view->upVector(), fieldWidth_ * factor, fieldHeight_ * factor,
                view->isPerspective() ? OdGsView::kPerspective : OdGsView::kParallel);
}

void RTDollyTracker::start(const OdDbObjectId& viewportId, const OdGePoint3d& base) {
  const OdGsView* view = viewOf(viewportId);
  if (!view) return;
  viewportId_ = viewportId;
  position_ = view->position();
  offset_ = base - position_;
  active_ = true;
}

void RTDollyTracker::setValue(const OdGePoint3d& point) {
  if (!active_) return;
  OdGsView* view = viewOf(viewportId_);
  if (!view) return;
  const OdGeVector3d fromCamera = point - position_;
  const OdGeVector3d move = offset_ - fromCamera;
  offset_ = fromCamera;
  view->dolly(view->viewingMatrix() * move);
  position_ = view->position();
}
