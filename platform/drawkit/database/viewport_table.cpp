/*
 * Keeps a view's camera, coordinate system and drawing aids, and the table's choice of active
 * viewport. Most setters announce a recorded change and then assign, but the camera is announced
 * as unrecorded and is missing from undo data, so undo passes it by. zoomExtents works out a
 * camera that shows all of model space and hands it to setCamera. Each class files its base
 * class's fields before its own.
 */
#include <base/text.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/viewport_table.h>

#include <algorithm>

#include "platform/drawkit/database/stub.h"

namespace {

constexpr std::int16_t kVersion = 1;
// Leaves a little room around the drawing: a needed height of 100 becomes 102.
constexpr double kZoomMargin = 1.02;

OdGeMatrix3d worldToEye(const OdDbViewCamera& camera) {
  // The viewing direction becomes z, and y is computed from z and x, so the axes are perpendicular
  // even when up leans. Direction (0,0,1) with up (0,1,0) gives x (1,0,0) and y (0,1,0). If the
  // axes collapse, as when up is parallel to the direction, a matrix without an inverse is
  // replaced by the identity.
  const OdGeVector3d z = camera.direction.normal();
  const OdGeVector3d x = camera.up.crossProduct(z).normal();
  const auto eyeToWorld = OdGeMatrix3d::coordSystem(OdGePoint3d::kOrigin, x, z.crossProduct(x), z);
  return eyeToWorld.tryInverse().value_or(OdGeMatrix3d::kIdentity);
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbAbstractViewTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbViewportTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbViewportTable);

// Looking elsewhere is no edit of the drawing: the camera stays out of undo, so that no zoom or pan costs the user
// the redo history, and no undo takes the view back. It is saved and copied all the same.
void OdDbAbstractViewTableRecord::setCamera(const OdDbViewCamera& camera) {
  assertWriteEnabled(false);
  camera_ = camera;
}

void OdDbAbstractViewTableRecord::zoomExtents() {
  OdGeExtents3d box;
  if (database()) drawkit::peek<OdDbBlockTableRecord>(database()->getModelSpaceId())->getGeomExtents(box);
  // Outside a database the box stays as constructed; without valid extents the camera is left
  // alone.
  if (!box.isValidExtents()) return;

  OdDbViewCamera fitted = camera_;
  fitted.target = box.center();
  fitted.offset = {};
  // Measured with the old camera, which is enough because the new one keeps its direction and up
  // vector.
  const OdGeVector3d size = box.transformBy(worldToEye(camera_)).diagonal();
  const double aspect =
      camera_.fieldWidth > 0 && camera_.fieldHeight > 0 ? camera_.fieldWidth / camera_.fieldHeight : 1;
  // The width is turned into the height it demands, and the larger demand wins. A box of 40 by 10
  // with aspect 2 needs a height of max(10, 20), so 20.4 with the margin, and a width of 40.8. A
  // box with no size on screen, such as a single point, keeps the old field and just moves the
  // target.
  if (const double height = std::max(size.y, size.x / aspect) * kZoomMargin; height > 0) {
    fitted.fieldHeight = height;
    fitted.fieldWidth = height * aspect;
  }
  setCamera(fitted);
}

void OdDbAbstractViewTableRecord::setRenderMode(int mode) {
  assertWriteEnabled();
  renderMode_ = mode;
}

void OdDbAbstractViewTableRecord::setVisualStyle(OdDbObjectId visualStyleId) {
  assertWriteEnabled();
  visualStyle_ = visualStyleId;
}

void OdDbAbstractViewTableRecord::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  origin = ucsOrigin_;
  xAxis = ucsXAxis_;
  yAxis = ucsYAxis_;
}

void OdDbAbstractViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                         const OdGeVector3d& yAxis) {
  assertWriteEnabled();
  ucsOrigin_ = origin;
  ucsXAxis_ = xAxis;
  ucsYAxis_ = yAxis;
}

void OdDbAbstractViewTableRecord::setElevation(double elevation) {
  assertWriteEnabled();
  elevation_ = elevation;
}

void OdDbAbstractViewTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->writeFields(kVersion);
  // dwgInFields tests the same condition. If the two differed, the fields that follow would be
  // read from the wrong place.
  if (filer->filerType() != OdDbDwgFiler::kUndoFiler) filer->write(camera_);
  filer->write(renderMode_, visualStyle_, ucsOrigin_, ucsXAxis_, ucsYAxis_, elevation_);
}

OdResult OdDbAbstractViewTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  // Holds a result when reading has to end here, and nothing further is then read.
  if (const auto stop = filer->rdVersion(OdDbSymbolTableRecord::dwgInFields(filer), kVersion)) return *stop;
  if (filer->filerType() != OdDbDwgFiler::kUndoFiler) filer->read(camera_);
  filer->read(renderMode_, visualStyle_, ucsOrigin_, ucsXAxis_, ucsYAxis_, elevation_);
  return OdResult::kOk;
}

void OdDbViewportTableRecord::setCircleSides(int sides) {
  assertWriteEnabled();
  aids_.circleSides = sides;
}

void OdDbViewportTableRecord::setGridEnabled(bool enabled) {
  assertWriteEnabled();
  aids_.gridEnabled = enabled;
}

void OdDbViewportTableRecord::setGridIncrements(const OdGeVector2d& increments) {
  assertWriteEnabled();
  aids_.gridIncrements = increments;
}

void OdDbViewportTableRecord::setGridMajor(int lines) {
  assertWriteEnabled();
  aids_.gridMajor = lines;
}

void OdDbViewportTableRecord::setSnapEnabled(bool enabled) {
  assertWriteEnabled();
  aids_.snapEnabled = enabled;
}

void OdDbViewportTableRecord::setSnapIncrements(const OdGeVector2d& increments) {
  assertWriteEnabled();
  aids_.snapIncrements = increments;
}

void OdDbViewportTableRecord::setSnapBase(const OdGePoint2d& base) {
  assertWriteEnabled();
  aids_.snapBase = base;
}

// Null once the view is gone. The plain pointer does not keep the view alive.
OdGsView* OdDbViewportTableRecord::gsView() const { return view_.lock().get(); }

void OdDbViewportTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbAbstractViewTableRecord::dwgOutFields(filer);
  // The aids are filed as one value, so the setters above need no filing code of their own.
  filer->writeFields(kVersion, aids_);
}

OdResult OdDbViewportTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbAbstractViewTableRecord::dwgInFields(filer), kVersion, aids_);
}

void OdDbViewportTable::setActiveViewport(OdDbObjectId recordId) {
  const auto* record = drawkit::peek<OdDbViewportTableRecord>(recordId);
  // A null id is accepted and leaves no viewport active; any other must name a record of this very
  // table.
  if (recordId && (!record || record->ownerId() != objectId())) throw OdError(OdResult::kInvalidInput);
  // Merely entering the view that is active must not cost the user the redo history.
  if (recordId == active_) return;
  assertWriteEnabled();
  active_ = recordId;
}

// Asked by checkName when a name is taken: several records may bear the active viewport's name, in
// any case, while other names stay unique.
bool OdDbViewportTable::mayBeShared(const OdString& name) const {
  return base::equalsIgnoreCase(name, viewportActiveNameStr);
}

void OdDbViewportTable::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTable::dwgOutFields(filer);
  filer->writeFields(kVersion, active_);
}

OdResult OdDbViewportTable::dwgInFields(OdDbDwgFiler* filer) {
  // Undo brings the former active viewport back through here, without the checks in
  // setActiveViewport.
  return filer->readFields(OdDbSymbolTable::dwgInFields(filer), kVersion, active_);
}
