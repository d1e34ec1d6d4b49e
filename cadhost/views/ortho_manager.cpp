#include <cadhost/views/editor_object.h>
#include <cadhost/views/ortho_manager.h>
#include <cadhost/views/view.h>
#include <drawkit/database/object.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/graphics/view.h>

#include <cmath>

OdGePoint3d kyOrthoPoint(const KyUcs& ucs, const OdGePoint3d& point, const OdGePoint3d& base) {
  const OdGePlane plane = ucs.plane();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
  const OdGePoint3d planeBase = toPlane * base;
  OdGePoint3d planePoint = toPlane * point;
  if (std::abs(planeBase.x - planePoint.x) < std::abs(planeBase.y - planePoint.y)) {
    planePoint.x = planeBase.x;
  } else {
    planePoint.y = planeBase.y;
  }
  return OdGeMatrix3d::planeToWorld(plane) * planePoint;
}

bool KyOrthoManager::computeOrthoPoint(OdGePoint3d& point, const OdGePoint3d& base) {
  basePoint_ = base;
  orthoPoint_ = point;
  const KyView* view = editor_->activeView();
  const OdDbObjectId viewportId = view && view->gsView() ? view->gsView()->clientViewInfo().viewportObjectId : nullptr;
  // Without its record the working plane is unknown, and the point stays free.
  if (viewportId.openObject()) {
    orthoPoint_ = kyOrthoPoint(KyUcs::of(viewportId), point, base);
    point = orthoPoint_;
  }
  invalidateGsModel();
  return true;
}

void KyOrthoManager::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!shown_) return;
  OdGiTraits& traits = draw->traits();
  traits.setColorIndex(3);
  if (!lineTypeId_.isNull()) traits.setLineType(lineTypeId_.stub());
  draw->geometry().line(basePoint_, orthoPoint_);
}
