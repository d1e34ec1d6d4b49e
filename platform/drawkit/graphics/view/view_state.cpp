/*
 * Keeps the state of a view and reconciles it with the viewport record it follows. Camera and
 * render mode are read and set through methods that first call followRecord, so a changed record
 * is taken in before the value is used or replaced. Transient drawables are held weakly through
 * their nodes, and entries whose node is gone are swept on the next add or erase. The helpers at
 * the end give painting and queries the same recording setup and clip.
 */
#include "platform/drawkit/graphics/view/view_state.h"

#include <algorithm>

#include "platform/drawkit/graphics/recording/recorder.h"
#include "platform/drawkit/graphics/view/stored_camera.h"

namespace drawkit::graphics {
namespace {

// A stored number outside the known range becomes k2DOptimized instead of an invalid mode.
OdGsRenderMode toRenderMode(int stored) {
  const auto mode = static_cast<OdGsRenderMode>(stored);
  const bool known = mode >= OdGsRenderMode::k2DOptimized && mode <= OdGsRenderMode::kGouraudShadedWithWireframe;
  return known ? mode : OdGsRenderMode::k2DOptimized;
}

}  // namespace

// The shared pointer has an empty deleter: it does not own the view, and exists so that weak
// pointers to the view expire when this state is destroyed.
ViewState::ViewState(OdGsView& view, OdGiContext* context, const OdGsClientViewInfo& info)
    : self_(&view, [](OdGsView*) {}), context_(context), info_(info) {}

void ViewState::showDrawing(OdDbDatabase& database, OdGsModel* model) {
  drawing_.emplace(database, model);
  followRecord();
}

// Only what has changed in the record is taken over: a view may be ahead of its record, which is written after it.
void ViewState::followRecord() {
  if (!drawing_ || !drawing_->database()) return;
  const auto record = OdDbObjectId(info_.viewportObjectId).openAs<OdDbAbstractViewTableRecord>();
  // An unchanged stamp ends the work here, which keeps the frequent calls cheap.
  if (!record || (record_ && record_->stamp == record->changeStamp())) return;

  RecordState now{record->changeStamp(), toViewCamera(record->camera()), record->renderMode(), {}};
  OdGePoint3d ucsOrigin;
  record->getUcs(ucsOrigin, now.ucs[1], now.ucs[2]);
  now.ucs[0] = ucsOrigin.asVector();

  // The comparison is with the record's earlier state, not the view's. If the view was zoomed and
  // then only the record's render mode changes, the zoom survives. On the first look there is no
  // earlier state, so camera and mode are both taken.
  if (!record_ || record_->camera != now.camera) camera_ = now.camera;
  if (!record_ || record_->renderMode != now.renderMode) renderMode_ = toRenderMode(now.renderMode);
  // Some entities draw their marks in the plane of the coordinate system.
  if (record_ && record_->ucs != now.ucs) drawing_->redrawShown();
  record_ = now;
}

const OdGsCamera& ViewState::camera() {
  followRecord();
  return camera_;
}

void ViewState::setCamera(const OdGsCamera& camera) {
  // Takes in a pending record change first; otherwise the next camera() would find it and
  // overwrite the camera set here.
  followRecord();
  camera_ = camera;
}

OdGsProjection ViewState::projection() {
  return {camera(), device_ ? device_->width : kDefaultDeviceWidth, device_ ? device_->height : kDefaultDeviceHeight};
}

OdGsRenderMode ViewState::renderMode() {
  followRecord();
  return renderMode_;
}

void ViewState::setRenderMode(OdGsRenderMode mode) {
  // As with the camera, a pending change must be consumed before the new mode is set.
  followRecord();
  renderMode_ = mode;
}

void ViewState::setClip(ClipVolume clip) {
  if (clip == clip_) return;
  // The drawing's cache sees the new planes at its next refresh.
  clip_ = std::move(clip);
}

void ViewState::add(OdGiDrawable& drawable, OdGsModel* model) {
  if (!drawable.gsNode()) drawable.setGsNode(std::make_shared<OdGsNode>());
  drawable.gsNode()->drawable = &drawable;
  // Removing an earlier entry keeps each drawable listed once. Adding it again moves it to the
  // end, after others of its render type, with the new model.
  erase(drawable);
  transients_.push_back({drawable.gsNode(), model});
}

bool ViewState::erase(const OdGiDrawable& drawable) {
  // Expired entries go first: they lock to null, which would equal the null node of a drawable
  // that was never added and make the result true.
  std::erase_if(transients_, [](const Transient& shown) { return shown.node.expired(); });
  return std::erase_if(transients_, [&](const Transient& shown) { return shown.node.lock() == drawable.gsNode(); }) > 0;
}

std::size_t ViewState::transientCount() const {
  return static_cast<std::size_t>(
      std::ranges::count_if(transients_, [](const Transient& shown) { return !shown.node.expired(); }));
}

OdGiRecordingSetup ViewState::recordingSetup(const OdGsProjection& projection) const {
  // Once the drawing's database is gone, the viewport id no longer refers to anything, so a null
  // id is passed on.
  const bool idsAreDead = drawing_ && !drawing_->database();
  return {context_, idsAreDead ? nullptr : info_.viewportObjectId, projection};
}

ClipVolume ViewState::drawingClip(const OdGsProjection& projection) const {
  ClipVolume clip = clip_;
  // The view's own planes come first and the camera's depth planes are added to a copy, so clip_
  // does not depend on the camera.
  for (const OdGiClipPlane& plane : projection.depthPlanes()) clip.planes.push_back(plane);
  return clip;
}

std::vector<const OdGiRecording*> ViewState::findInDrawing(const OdGsProjection& projection,
                                                           const BoxTree::Test& test) {
  if (!drawing_) return {};
  // The refresh must precede the search, so that the recordings found match the current projection
  // and clip.
  drawing_->refresh(recordingSetup(projection), clip_.planes);
  return drawing_->find(test);
}

}  // namespace drawkit::graphics
