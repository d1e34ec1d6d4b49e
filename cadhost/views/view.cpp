#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <cadhost/views/navigation_cube.h>
#include <cadhost/views/orbit_tracker.h>
#include <cadhost/views/view.h>
#include <cadhost/views/view_overlays.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/view_records.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/geometry/line.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/graphics/layout_helper.h>

#include <cmath>

#include "cadhost/views/device_setup.h"
#include "cadhost/views/view_parts.h"

namespace {

constexpr char16_t kRenderingCaption[] = u"KyZAMBase - Rendering aborted";
constexpr char16_t kUnknownError[] = u"Unknow error";
constexpr char16_t kDashedLineType[] = u"KyZAMBaseDashedLine";
constexpr double kNumberTolerance = 1e-10;

bool differs(double a, double b) { return std::fabs(a - b) > kNumberTolerance; }

}  // namespace

KyView::KyView(KyViewsManager* views, HWND window, const OdDbObjectId& viewportId)
    : window_(window), deviceContext_(GetDC(window)), views_(views), overlays_(std::make_unique<Overlays>()) {
  try {
    setUpDevice(viewportId);
  } catch (...) {
    ReleaseDC(window_, deviceContext_);
    throw;
  }
}

KyView::~KyView() {
  UnInitDrawables();
  ReleaseDC(window_, deviceContext_);
  overlays_.reset();
  if (device_) {
    // The record keeps no link to a view that is gone.
    if (const auto viewport = viewportId().openObject()) {
      const OdDbAbstractViewportDataPtr protocol(viewport.get());
      if (protocol->gsView(viewport) == gsView_) protocol->setGsView(viewport, nullptr);
    }
  }
  gsView_ = nullptr;
  device_ = nullptr;
}

void KyView::setUpDevice(const OdDbObjectId& viewportId) {
  OdGsDevicePtr device = ky_views::createWindowDevice(window_, deviceContext_);
  device->setBackgroundColor(backgroundColor_);
  device->setLogicalPalette(odcmAcadPalette(backgroundColor_));

  device_ = OdDbGsManager::setupActiveLayoutViews(device, Document()->Context());
  for (int index = device_->numViews() - 1; index >= 0; --index) {
    OdGsView* view = device_->viewAt(index);
    if (!gsView_ && OdDbObjectId(view->clientViewInfo().viewportObjectId) == viewportId) {
      gsView_ = view;
      view->show();
    } else {
      view->hide();
    }
  }
  if (!gsView_) {
    if (device_->numViews() == 0) throw OdError(OdResult::kDeviceHasNoViews);
    gsView_ = device_->viewAt(0);
    gsView_->show();
  }
  InitDrawables();
}

KyDocument* KyView::Document() const { return views_->document(); }
KyUserIO& KyView::CommandController() const { return Document()->CommandController(); }
KyEditorObject& KyView::Editor() const { return CommandController().editorObject(); }
OdGsLayoutHelper* KyView::device() const { return device_; }

OdDbObjectId KyView::viewportId() const {
  return gsView_ ? OdDbObjectId(gsView_->clientViewInfo().viewportObjectId) : OdDbObjectId();
}

::ViewType KyView::ViewType() const { return KyViewportHelpers::getViewportViewType(viewportId()); }

bool KyView::IsActiveView() const { return views_->ActiveKyView() == this; }

OdGePoint2d KyView::lastMousePoint() const { return {double(lastMouseEvent_.x), double(lastMouseEvent_.y)}; }

OdGeVector2d KyView::GetNumPixelsInUnitSquare() const {
  return gsView_ ? gsView_->pixelsPerUnit(gsView_->position(), true) : OdGeVector2d();
}

// Overlays

void KyView::InitDrawables() {
  if (!gsView_) return;
  Overlays& o = *overlays_;
  if (KyDbDatabase* database = Document()->Database())
    o.cursor.setLineTypeId(database->kyGetLineTypeIdByName(kDashedLineType));
  o.cursor.addDrawables(gsView_);
  o.grid.addDrawables(gsView_);
  const ::ViewType type = ViewType();
  if (type == ::ViewType::View3D) {
    o.cube = Ky3DCube::createObject(this);
    o.cube->setVisible(true);
    o.cube->addDrawables(gsView_);
  }
  if (type == ::ViewType::Section || type == ::ViewType::View3D) {
    o.footprint = KyCurrentLevelFootPrint::createObject(this);
    o.footprint->setVisible(true);
    o.footprint->addDrawables(gsView_);
  }
}

void KyView::UnInitDrawables() {
  if (!gsView_ || !overlays_) return;
  Overlays& o = *overlays_;
  o.cursor.removeDrawables(gsView_);
  o.grid.removeDrawables(gsView_);
  o.orbit.removeDrawables(gsView_);
  if (o.cube) o.cube->removeDrawables(gsView_);
  if (o.footprint) o.footprint->removeDrawables(gsView_);
}

void KyView::alignDrawablesViewParameters() {
  if (overlays_->cube && gsView_) overlays_->cube->alignViewParameters(gsView_);
}

void KyView::ShowOrthogonalGrid(bool orthogonal) { overlays_->grid.ShowOrthogonal(orthogonal); }

bool KyView::IsMouseCursorVisible() const { return overlays_->cursor.isVisible(); }

Ky3DCube* KyView::cube() const { return overlays_->cube.get(); }
KyMouseCursor& KyView::cursor() const { return overlays_->cursor; }
KyOrbit3DTracker& KyView::orbitTracker() const { return overlays_->orbit; }

void KyView::EnableMouseCursorVisible(bool enable, MouseCursorType type) {
  if (cursorEnabled_ == enable) return;
  cursorEnabled_ = enable;
  KyMouseCursor& cursor = overlays_->cursor;
  if (enable) {
    cursor.setValue(ToEyeToWorld(lastMouseEvent_.x, lastMouseEvent_.y));
    cursor.setVisible(true);
    OnNotifyMouseCursorType(MouseCursorType::CrossHair);
  } else {
    cursor.setVisible(false);
    OnNotifyMouseCursorType(type);
  }
  Refresh();
}

void KyView::SetMouseCursorVisible(bool visible, bool repaint) {
  KyMouseCursor& cursor = overlays_->cursor;
  if (!cursorEnabled_ || cursor.isVisible() == visible) return;
  showCursorIfActive(visible);
  if (repaint) Refresh();
}

void KyView::showCursorIfActive(bool wanted) {
  const bool shown = wanted && IsActiveView();
  overlays_->cursor.setVisible(shown);
  OnNotifyMouseCursorType(shown ? MouseCursorType::CrossHair : MouseCursorType::Hidden);
}

// Painting

void KyView::OnPaint() {
  if (painting_) return;
  painting_ = true;
  try {
    device_->update();
  } catch (const OdError& error) {
    MessageBoxW(window_, error.description().c_str(), kRenderingCaption, MB_ICONERROR);
  } catch (...) {
    MessageBoxW(window_, kUnknownError, kRenderingCaption, MB_ICONERROR);
  }
  painting_ = false;
}

void KyView::OnResize(const KyViewRectangle& rectangle) {
  if (!rectangle.hasArea()) return;
  device_->onSize({{rectangle.minX, rectangle.minY}, {rectangle.maxX, rectangle.maxY}});
}

void KyView::OnInvalidate() {
  device_->invalidate();
  InvalidateCallback();
}

void KyView::Paint() { PostMessageW(window_, WM_PAINT, reinterpret_cast<std::uintptr_t>(deviceContext_), 0); }

void KyView::Refresh() {
  device_->invalidate();
  Paint();
}

void KyView::Regen() {
  device_->invalidate();
  if (OdGsModel* model = device_->gsModel()) model->invalidate(OdGsModel::kInvalidateAll);
  Paint();
}

OdPalette KyView::CurrentPalette() const { return odcmAcadPalette(backgroundColor_); }

void KyView::SetColorPaletteAndBackColor(COLORREF color) {
  OdPalette palette = odcmAcadPalette(backgroundColor_);
  palette[0] = color;
  device_->setLogicalPalette(palette);
  device_->setBackgroundColor(OdGsPaperLayoutHelper::cast(device_.get()) ? odRgb(173, 174, 173) : color);
  overlays_->cursor.invalidateGsModel();
}

void KyView::SetBackgroundColor(COLORREF color) {
  SetColorPaletteAndBackColor(color);
  Refresh();
  Regen();
}

void KyView::UpdateViewBorder() {
  if (!gsView_) return;
  const bool active = IsActiveView();
  if (views_->ViewCount() >= 2 && active) {
    gsView_->setBorder(CurrentPalette()[5], 8);
    gsView_->showBorder(true);
  } else {
    gsView_->showBorder(false);
  }
  if (cursorEnabled_) showCursorIfActive(true);
  Refresh();
}

// Notices

void KyView::InvalidateCallback() const {
  if (callbacks_.invalidate) callbacks_.invalidate();
}

void KyView::OnNotifyMousePoint3D(const OdGePoint3d& point) const {
  if (!callbacks_.mousePoint3D) return;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(ucs().plane());
  const bool transformed = !toPlane.isIdentity();
  const OdGePoint3d local = transformed ? toPlane * point : point;
  callbacks_.mousePoint3D(point.x, point.y, point.z, transformed, local.x, local.y, local.z);
}

void KyView::OnNotifyMouseCursorType(MouseCursorType type) const {
  if (callbacks_.mouseCursorType) callbacks_.mouseCursorType(type);
}

void KyView::RequestForAString(const OdString& prompt) const {
  if (callbacks_.requestForAString) {
    callbacks_.requestForAString(prompt.c_str(), 0, lastMouseEvent_.x, lastMouseEvent_.y);
  }
}

// The viewport record

void KyView::PropagateActiveViewChanges(bool force) {
  if (!device_ || !gsView_) return;
  const auto viewport = viewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
  if (!viewport) return;
  const OdDbAbstractViewportDataPtr protocol(viewport.get());
  const OdGsCamera stored = protocol->camera(viewport);
  const OdGeVector2d storedOffset = protocol->viewOffset(viewport);
  const OdGsCamera current = gsView_->camera();

  OdGeVector3d direction = current.position - current.target;
  if (direction.isZeroLength()) {
    direction = gsView_->viewingMatrix().inverse() * OdGeVector3d::kZAxis;
    if (direction.isZeroLength()) direction = OdGeVector3d::kZAxis;
  }
  direction = direction.normal();
  const OdGeVector3d storedDirection = stored.direction();
  const bool changed = force || !current.target.isEqualTo(stored.target) || !direction.isEqualTo(storedDirection) ||
                       !current.up.isEqualTo(stored.up) || differs(current.fieldWidth, stored.fieldWidth) ||
                       differs(current.fieldHeight, stored.fieldHeight) || current.perspective != stored.perspective ||
                       differs(current.lensLength, stored.lensLength) || current.frontClip != stored.frontClip ||
                       current.backClip != stored.backClip;
  if (changed) {
    OdGeVector2d offset;
    if (storedDirection.isEqualTo(direction) && stored.up.isEqualTo(current.up) && !current.perspective &&
        !stored.perspective) {
      // Keep the point that a pan leaves fixed where the record had it.
      const OdGeVector3d xAxis = current.up.crossProduct(direction).normal();
      const OdGeVector3d yAxis = current.up.normal();
      const OdGePoint3d fixed = stored.target - (xAxis * storedOffset.x + yAxis * storedOffset.y);
      const OdGeVector3d moved = current.target - fixed;
      offset = {moved.dotProduct(xAxis), moved.dotProduct(yAxis)};
    }
    OdGsCamera written = current;
    written.position = current.target + direction * (current.position - current.target).length();
    if (written.position.isEqualTo(written.target)) written.position = current.target + direction;
    protocol->setCamera(viewport, written, offset);
  }
  if (device_->properties()->has(u"RegenCoef")) {
    const auto coefficient = OdRxVariant::cast(device_->properties()->getAt(u"RegenCoef"));
    if (coefficient && std::holds_alternative<double>(coefficient->value()) && coefficient->get<double>() > 1.0) {
      Regen();
    }
  }
  const int mode = static_cast<int>(gsView_->renderMode());
  const int storedMode = (mode >= 1 && mode <= 6) ? mode : 0;
  if (viewport->renderMode() != storedMode) viewport->setRenderMode(storedMode);
  if (gsView_->visualStyle() && OdDbObjectId(gsView_->visualStyle()) != viewport->visualStyle()) {
    viewport->setVisualStyle(OdDbObjectId(gsView_->visualStyle()));
  }
  alignDrawablesViewParameters();
}

void KyView::PropagateActiveViewportChanges() {
  if (!device_) return;
  if (const auto viewport = viewportId().openAs<OdDbViewportTableRecord>()) {
    overlays_->grid.invalidateGsModel();
    alignDrawablesViewParameters();
  }
  Refresh();
}

void KyView::OnViewportDataChanged() {
  PropagateActiveViewportChanges();
  if (callbacks_.viewportDataChanged) callbacks_.viewportDataChanged();
}

void KyView::SetViewParameters(const OdGsView* source) {
  if (!source || !gsView_) return;
  gsView_->copyViewParameters(*source);
  const KyUcs sourceUcs = KyUcs::of(OdDbObjectId(source->clientViewInfo().viewportObjectId));
  if (!sourceUcs.isEqualTo(ucs())) SetUCS(sourceUcs);
  // Always, or a copied view would be saved with its old camera.
  PropagateActiveViewChanges(false);
}

void KyView::RestoreGsViewPointer() {
  for (int index = 0; index < device_->numViews(); ++index) {
    OdGsView* view = device_->viewAt(index);
    if (!view->isVisible()) continue;
    // The cube's own view has no record.
    const auto viewport = OdDbObjectId(view->clientViewInfo().viewportObjectId).openObject(OdDb::kForWrite);
    if (!viewport) continue;
    OdDbAbstractViewportDataPtr(viewport.get())->setGsView(viewport, view);
  }
  device_->setActiveViewport(views_->ActiveViewportId());
}

KyBaseViewportObjectDataList* KyView::GetViewportData() const {
  const auto viewport = viewportId().openObject();
  if (!viewport) return nullptr;
  return static_cast<KyBaseViewportObjectDataList*>(coreentitiesModule::Instance()->kyGetItemData(viewport));
}

bool KyView::SetViewportData(const KyBaseViewportObjectDataList* data) {
  // Checked before anything is marked or pushed: the host may have relabelled or shortened the record.
  if (!KyBaseViewportObjectDataList::cast(data)) return false;
  try {
    Document()->MarkUndoRecord();
    const auto viewport = viewportId().openObject(OdDb::kForWrite);
    if (!viewport) return false;
    PropagateActiveViewChanges(false);
    return coreentitiesModule::Instance()->kySetItemData(viewport, data);
  } catch (...) {
    return false;
  }
}

KyBaseViewParamsObjectDataList* KyView::GetViewParamData() const {
  KyBaseViewParamsObjectDataList* record = KyBaseViewParamsObjectDataList::AllocStructure();
  const auto viewport = viewportId().openAs<OdDbViewportTableRecord>();
  if (!viewport) return record;
  const OdDbAbstractViewportDataPtr protocol(viewport.get());
  const OdGsCamera camera = protocol->camera(viewport);
  KyBaseViewParamsObjectData& data = record->data;
  const auto put = [](KyXYZ& to, const auto& from) { to = {from.x, from.y, from.z}; };
  put(data.target, camera.target);
  put(data.viewDirection, camera.direction());
  put(data.upVector, camera.up);
  data.frontClipOn = camera.frontClip.enabled;
  data.frontClipDistance = camera.frontClip.distance;
  data.backClipOn = camera.backClip.enabled;
  data.backClipDistance = camera.backClip.distance;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  viewport->getUcs(origin, xAxis, yAxis);
  put(data.ucsOrigin, origin);
  put(data.ucsXAxis, xAxis);
  put(data.ucsYAxis, yAxis);
  return record;
}

// Elevation of the working plane

bool KyView::GetViewElevationData(KyViewElevationData& data) const {
  switch (ViewType()) {
    case ::ViewType::Section: return false;
    case ::ViewType::Level: {
      const OdDbObjectId levelId = Document()->Database()->kyGetCurrentLevelId();
      const auto level = levelId.openAs<KyBaseLevelObject>();
      if (!level) return false;
      data = {false, level->ucsOriginZOffset(), levelId.getHandle()};
      return true;
    }
    case ::ViewType::View3D: data = {true, gsView_ ? ucs().origin.z : 0.0, 0}; return true;
  }
  return true;
}

bool KyView::SetViewElevationData(const KyViewElevationData& data) {
  const ::ViewType type = ViewType();
  if (type == ::ViewType::Section || !std::isfinite(data.elevation)) return false;
  KyUcs working = gsView_ ? ucs() : KyUcs{OdGePoint3d(), OdGeVector3d(), OdGeVector3d()};
  KyDbDatabase* database = Document()->Database();
  const OdDbObjectId currentLevelId = database->kyGetCurrentLevelId();
  // The level view keeps its plane as an offset from the current level.
  OdDbObjectId offsetLevelId;
  double offset = 0.0;
  if (data.absolute) {
    working.origin.z = data.elevation;
    if (type == ::ViewType::Level) {
      if (const auto level = currentLevelId.openAs<KyBaseLevelObject>()) {
        offsetLevelId = currentLevelId;
        offset = data.elevation - level->elevation();
      }
    }
  } else {
    OdDbObjectId levelId;
    if (type == ::ViewType::Level && currentLevelId.getHandle() == data.handle) {
      levelId = currentLevelId;
    } else if (type == ::ViewType::View3D && data.handle != 0) {
      levelId = database->getOdDbObjectId(OdDbHandle(data.handle));
    }
    // Above no level, the plane would not move: that is no success.
    const auto level = levelId.openAs<KyBaseLevelObject>();
    if (!level) return false;
    working.origin.z = level->elevation() + data.elevation;
    if (type == ::ViewType::Level) {
      offsetLevelId = levelId;
      offset = data.elevation;
    }
  }
  if (offsetLevelId) {
    // The level is closed again before the UCS is set: its modified event resets the level view's UCS.
    const auto level = offsetLevelId.openAs<KyBaseLevelObject>(OdDb::kForWrite);
    if (level && std::fabs(level->ucsOriginZOffset() - offset) > KyThresholds::Micron)
      level->setUCSOriginZOffset(offset);
  }
  SetUCS(working);
  PropagateActiveViewChanges(false);
  return true;
}

// UCS and coordinates

void KyView::GetUCS(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  const KyUcs current = ucs();
  origin = current.origin;
  xAxis = current.xAxis;
  yAxis = current.yAxis;
}

void KyView::SetUCS(const KyUcs& wanted) {
  auto viewport = viewportId().openAs<OdDbViewportTableRecord>();
  if (!viewport) return;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  viewport->getUcs(origin, xAxis, yAxis);
  if (wanted.isEqualTo({origin, xAxis, yAxis})) return;
  viewport->upgradeOpen();
  viewport->setUcs(wanted.origin, wanted.xAxis, wanted.yAxis);
}

OdGePlane KyView::UcsPlane() const {
  const auto viewport = viewportId().openAs<OdDbViewportTableRecord>();
  if (!viewport) return OdGePlane();
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  viewport->getUcs(origin, xAxis, yAxis);
  const double elevation = viewport->elevation();
  if (std::fabs(elevation) > kNumberTolerance) origin += xAxis.crossProduct(yAxis).normal() * elevation;
  return OdGePlane(origin, xAxis, yAxis);
}

OdGePoint3d KyView::ToEyeToWorld(int x, int y) const {
  if (!gsView_) return OdGePoint3d(x, y, 0.0);
  const double z = gsView_->isPerspective() ? gsView_->projectionMatrix()(2, 3) : 0.0;
  OdGePoint3d eye = (gsView_->screenMatrix() * gsView_->projectionMatrix()).inverse() * OdGePoint3d(x, y, z);
  eye.z = 0.0;
  return OdAbstractViewPEPtr(gsView_)->eyeToWorld(gsView_) * eye;
}

bool KyView::ToUcsToWorld(OdGePoint3d& point) const {
  if (!gsView_) return false;
  const OdGePlane plane = UcsPlane();
  OdGePoint3d result;
  if (gsView_->isPerspective()) {
    const OdGeRay3d ray(gsView_->position(), point - gsView_->position());
    if (!plane.intersectWith(ray, result)) return false;
  } else if (!plane.project(point, ViewDirection(), result)) {
    return false;
  }
  point = result;
  return true;
}

OdGePoint3d KyView::ToEyeToUcsPlane(const OdGePoint3d& point, const OdGePoint3d& base) const {
  OdGePlane plane = UcsPlane();
  plane = OdGePlane(base, plane.xAxis(), plane.yAxis());
  OdGePoint3d result;
  if (plane.project(point, ViewDirection(), result)) return result;
  if (plane.project(point, plane.normal(), result)) return result;
  return base;
}

OdGePoint3d KyView::ToScreenCoord(int x, int y) const {
  if (!gsView_) return OdGePoint3d(x, y, 0.0);
  OdGePoint3d eye = (gsView_->screenMatrix() * gsView_->projectionMatrix()).inverse() * OdGePoint3d(x, y, 0.0);
  eye.z = 0.0;
  return eye;
}

OdGePoint3d KyView::ToScreenCoord(const OdGePoint3d& point) const {
  if (!gsView_) return point;
  const OdGeVector3d direction = ViewDirection();
  const OdGeVector3d up = gsView_->upVector();
  const OdGeVector3d xAxis = up.crossProduct(direction).normal();
  const OdGeVector3d relative = point - gsView_->target();
  return {relative.dotProduct(xAxis), relative.dotProduct(up), relative.dotProduct(direction)};
}

OdGeMatrix3d KyView::getWorldToEyeTransform() const {
  return gsView_ ? OdAbstractViewPEPtr(gsView_)->worldToEye(gsView_) : OdGeMatrix3d();
}

OdGeVector3d KyView::ViewDirection() const {
  if (!gsView_) return OdGeVector3d::kYAxis;
  const OdGeVector3d direction = gsView_->position() - gsView_->target();
  return direction.isZeroLength() ? OdGeVector3d::kZAxis : direction.normal();
}
