/*
 * Gives callers the public face of a view, while a ViewState holds the data and does the work.
 * Camera changes follow one path: take a copy of the current camera, alter it, and hand it to
 * setCamera, which checks it and passes it to the state. Queries about size and scale go through a
 * projection made afresh from the current camera and device size. Visibility, border, snapping and
 * visual style are plain settings that are stored and read back here.
 */
#include <drawkit/graphics/view.h>

#include "platform/drawkit/graphics/view/view_state.h"

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGsView);

// The state receives *this while the view is still being built, which works because its
// constructor only keeps the address.
OdGsView::OdGsView(OdGiContext* context, const OdGsClientViewInfo& info)
    : state_(std::make_unique<drawkit::graphics::ViewState>(*this, context, info)) {}

// Defined here because deleting the state through its unique_ptr needs ViewState to be a complete
// type.
OdGsView::~OdGsView() = default;

OdGsDevice* OdGsView::device() const {
  // The last entry of fronts is the one reported; without a device, or with no front on it, the
  // result is null.
  const auto* device = state_->device();
  return device && !device->fronts.empty() ? device->fronts.back() : nullptr;
}

OdGiContext* OdGsView::context() const { return state_->context(); }
const OdGsClientViewInfo& OdGsView::clientViewInfo() const { return state_->info(); }

OdGsCamera OdGsView::camera() const { return state_->camera(); }

void OdGsView::setCamera(const OdGsCamera& camera) {
  // This also refuses the "no value" figure, whose square is infinite.
  const double size =
      camera.position.asVector().lengthSqrd() + camera.target.asVector().lengthSqrd() + camera.up.lengthSqrd();
  // One NaN or infinite coordinate spoils the whole sum, so a single test covers position, target
  // and up. It comes before any change, so a refused camera leaves the view as it was.
  if (!std::isfinite(size)) throw OdError(OdResult::kInvalidInput);

  OdGsCamera usable = camera;
  usable.up = camera.yAxis();
  // The view's present field goes in first, so whatever setField does not replace stays at the
  // view's own size instead of the caller's unchecked figure.
  usable.fieldWidth = fieldWidth();
  usable.fieldHeight = fieldHeight();
  usable.setField(camera.fieldWidth, camera.fieldHeight);
  state_->setCamera(usable);
}

void OdGsView::setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& up,
                       double fieldWidth, double fieldHeight, Projection projection) {
  // Starting from the current camera keeps what the arguments do not mention, such as the lens
  // length and the clip distances.
  OdGsCamera changed = camera();
  changed.position = position;
  changed.target = target;
  changed.up = up;
  changed.fieldWidth = fieldWidth;
  changed.fieldHeight = fieldHeight;
  changed.perspective = projection == kPerspective;
  setCamera(changed);
}

void OdGsView::dolly(const OdGeVector3d& eyeOffset) {
  OdGsCamera changed = camera();
  changed.dolly(eyeOffset);
  setCamera(changed);
}

void OdGsView::zoom(double factor) {
  OdGsCamera changed = camera();
  changed.zoom(factor);
  setCamera(changed);
}

void OdGsView::zoomExtents(const OdGePoint3d& min, const OdGePoint3d& max) {
  OdGsCamera changed = camera();
  // The box is fitted in eye coordinates, so it has to be turned by the camera as it stands before
  // the fit changes it.
  changed.fit(OdGeExtents3d::around(min, max).transformBy(changed.worldToEye()), 1.0);
  setCamera(changed);
}

bool OdGsView::viewExtents(OdGeExtents3d& eyeBox) const {
  // The caller's box is overwritten even when the result is false, which means that nothing
  // measurable is shown.
  eyeBox = state_->eyeExtents();
  return eyeBox.isValidExtents();
}

OdGsProjection OdGsView::projection() const { return state_->projection(); }

OdGeMatrix3d OdGsView::worldToDeviceMatrix() const {
  // One projection serves all three factors, so they agree on camera and device size. The product
  // applies from right to left: world to eye, eye to projection, projection to screen.
  const OdGsProjection current = projection();
  return current.screenMatrix() * current.projectionMatrix() * current.camera().worldToEye();
}

OdGeVector2d OdGsView::pixelsPerUnit(const OdGePoint3d& point, bool withPerspective) const {
  // The point matters only with perspective, where scale varies with depth; both axes share one
  // scale.
  const double scale = withPerspective ? projection().scaleAt(point) : projection().scale();
  return {scale, scale};
}

OdGsDCRect OdGsView::deviceRect() const {
  const OdGsProjection current = projection();
  // The y values run downwards, so min holds the larger one: a device of 800 by 600 gives min (0,
  // 600) and max (800, 0).
  return {{0, current.height()}, {current.width(), 0}};
}

void OdGsView::show() { state_->settings().visible = true; }
void OdGsView::hide() { state_->settings().visible = false; }
bool OdGsView::isVisible() const { return state_->settings().visible; }

OdGsRenderMode OdGsView::renderMode() const { return state_->renderMode(); }
void OdGsView::setRenderMode(RenderMode mode) { state_->setRenderMode(mode); }
OdDbStub* OdGsView::visualStyle() const { return state_->settings().visualStyle; }
void OdGsView::setVisualStyle(OdDbStub* style) { state_->settings().visualStyle = style; }

void OdGsView::setBorder(OdRgb color, int widthInPixels) {
  state_->settings().borderColor = color;
  state_->settings().borderWidth = widthInPixels;
}

void OdGsView::showBorder(bool shown) { state_->settings().borderShown = shown; }
void OdGsView::setClipping(const OdGiClipBoundary&, const OdGiPlanarClipBoundary& boundary) {
  drawkit::graphics::ClipVolume clip{boundary.planes, boundary.sectionOutput.has_value()};
  // Normals are brought to unit length in the copy, so the caller's boundary stays untouched and
  // setClip compares planes in one form.
  for (OdGiClipPlane& plane : clip.planes) plane.normal.normalize();
  state_->setClip(std::move(clip));
}

const std::vector<OdGiClipPlane>& OdGsView::clipPlanes() const { return state_->clip().planes; }

bool OdGsView::add(OdGiDrawable* drawable, OdGsModel* model) {
  // A null model is accepted and makes the drawable kDirect; a null drawable adds nothing and
  // gives false.
  if (drawable) state_->add(*drawable, model);
  return drawable != nullptr;
}

bool OdGsView::erase(const OdGiDrawable* drawable) { return drawable && state_->erase(*drawable); }

std::size_t OdGsView::numTransientDrawables() const { return state_->transientCount(); }

void OdGsView::select(std::span<const OdGePoint2d> points, SelectionMode mode, OdGsSelectionReactor& reactor) const {
  state_->select(points, mode, reactor);
}

void OdGsView::select(const OdGsDCRect& box, SelectionMode mode, OdGsSelectionReactor& reactor) const {
  // A box becomes its two opposite corners and then takes the same path as a list of points.
  const OdGePoint2d corners[] = {OdGePoint2d(box.min.x, box.min.y), OdGePoint2d(box.max.x, box.max.y)};
  select(corners, mode, reactor);
}

bool OdGsView::isSnapping() const { return state_->settings().snapping; }
void OdGsView::setSnapping(bool snapping) { state_->settings().snapping = snapping; }
