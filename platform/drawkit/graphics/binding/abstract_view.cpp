/*
 * Gives one way to read and change the camera of either a live OdGsView or a stored viewport
 * record. A startup task attaches a protocol object to both classes. setView and zoomExtents are
 * written against the virtual camera(), viewExtents() and setCamera(): they alter a copy of the
 * camera and hand it back. The record side converts between the stored and the view form of the
 * camera and measures through the linked view when there is one.
 */
#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/runtime/lifecycle.h>

#include "platform/drawkit/graphics/view/stored_camera.h"
#include "platform/drawkit/graphics/view/view_state.h"

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdAbstractViewPE);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbAbstractViewportData);

namespace {

// A null pointer fails the cast just as an object of another class does, and both throw. The const
// is dropped so that reading and writing methods can share the lookup; those given a const object
// must only read through the result.
template <class T>
T& objectAs(const OdRxObject* object) {
  T* result = dynamic_cast<T*>(const_cast<OdRxObject*>(object));
  if (!result) throw OdError_NotThatKindOfClass();
  return *result;
}

OdDbViewportTableRecord& recordOf(const OdRxObject* viewport) { return objectAs<OdDbViewportTableRecord>(viewport); }

class GsViewProtocol : public OdAbstractViewPE {
 public:
  OdGsCamera camera(const OdRxObject* view) const override { return objectAs<OdGsView>(view).camera(); }
  // A live view carries no separate offset here: reading gives zero, and setCamera ignores the one
  // passed in.
  OdGeVector2d viewOffset(const OdRxObject*) const override { return {}; }
  void setCamera(OdRxObject* view, const OdGsCamera& camera, const OdGeVector2d&) const override {
    objectAs<OdGsView>(view).setCamera(camera);
  }
  bool viewExtents(const OdRxObject* view, OdGeExtents3d& eyeBox) const override {
    return objectAs<OdGsView>(view).viewExtents(eyeBox);
  }
};

const drawkit::StartupTask kAddProtocols{[] {
  OdGsView::desc()->addX(OdAbstractViewPE::desc(), drawkit::create<GsViewProtocol>());
  // One object is registered under both descriptions, so a lookup by either class reaches the same
  // overrides.
  const auto viewportData = drawkit::create<OdDbAbstractViewportData>();
  OdDbViewportTableRecord::desc()->addX(OdAbstractViewPE::desc(), viewportData);
  OdDbViewportTableRecord::desc()->addX(OdDbAbstractViewportData::desc(), viewportData);
}};

}  // namespace

void OdAbstractViewPE::setView(OdRxObject* view, const OdGePoint3d& target, const OdGeVector3d& direction,
                               const OdGeVector3d& up, double fieldWidth, double fieldHeight, bool perspective,
                               const OdGeVector2d& offset) const {
  // Starting from the present camera keeps the settings that are not passed in.
  OdGsCamera changed = camera(view);
  changed.target = target;
  // The direction points from the target to the eye, and its length becomes the viewing distance.
  changed.position = target + direction;
  changed.up = up;
  changed.perspective = perspective;
  changed.setField(fieldWidth, fieldHeight);
  setCamera(view, changed, offset);
}

bool OdAbstractViewPE::zoomExtents(OdRxObject* view, const OdGeExtents3d* eyeBox, double margin) const {
  OdGeExtents3d box;
  if (eyeBox) {
    box = *eyeBox;
  } else {
    viewExtents(view, box);
  }
  // With nothing to fit, the camera is left alone.
  if (!box.isValidExtents()) return false;
  OdGsCamera changed = camera(view);
  changed.fit(box, margin);
  setCamera(view, changed);
  return true;
}

OdGsCamera OdDbAbstractViewportData::camera(const OdRxObject* viewport) const {
  return drawkit::graphics::toViewCamera(recordOf(viewport).camera());
}

OdGeVector2d OdDbAbstractViewportData::viewOffset(const OdRxObject* viewport) const {
  return recordOf(viewport).camera().offset;
}

void OdDbAbstractViewportData::setCamera(OdRxObject* viewport, const OdGsCamera& camera,
                                         const OdGeVector2d& offset) const {
  recordOf(viewport).setCamera(drawkit::graphics::toStoredCamera(camera, offset));
}

bool OdDbAbstractViewportData::viewExtents(const OdRxObject* viewport, OdGeExtents3d& eyeBox) const {
  const OdDbViewportTableRecord& record = recordOf(viewport);
  // Cleared first, so that a record with neither view nor database ends with an invalid box and
  // returns false.
  eyeBox = {};
  OdGeMatrix3d toEye = worldToEye(viewport);
  if (const OdGsView* view = record.gsView()) {
    view->viewExtents(eyeBox);
    // The view measured in its own eye space. Multiplying on the right makes the step back to
    // world space come first, before the one into the record's eye space. Model space extents are
    // in world space already and need no such step.
    toEye *= view->camera().eyeToWorld();
  } else if (record.database()) {
    record.database()->getModelSpaceId().safeOpenObject()->getGeomExtents(eyeBox);
  }
  // An invalid box passes through the transform unchanged, so this also reports that nothing was
  // measured.
  return eyeBox.transformBy(toEye).isValidExtents();
}

void OdDbAbstractViewportData::getUcs(const OdRxObject* viewport, OdGePoint3d& origin, OdGeVector3d& xAxis,
                                      OdGeVector3d& yAxis) const {
  recordOf(viewport).getUcs(origin, xAxis, yAxis);
}

OdDbAbstractViewportData::Grid OdDbAbstractViewportData::grid(const OdRxObject* viewport) const {
  const OdDbViewportTableRecord& record = recordOf(viewport);
  return {record.gridEnabled(), record.gridIncrements(), record.gridMajor(), record.isGridAdaptive()};
}

OdGsView* OdDbAbstractViewportData::gsView(const OdRxObject* viewport) const { return recordOf(viewport).gsView(); }

void OdDbAbstractViewportData::setGsView(OdRxObject* viewport, OdGsView* view) const {
  // The record receives a weak pointer and does not keep the view alive; a null view removes the
  // link.
  recordOf(viewport).linkGsView(view ? view->state().weakView() : std::weak_ptr<OdGsView>());
}
