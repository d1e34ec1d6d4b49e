#include "platform/drawkit/graphics/view/view_state.h"

#include <base/scope_exit.h>

#include <algorithm>
#include <cmath>

#include "platform/drawkit/graphics/recording/recorder.h"
#include "platform/drawkit/graphics/view/stored_camera.h"

namespace drawkit::graphics {
namespace {

OdGsRenderMode toRenderMode(int stored) {
  const auto mode = static_cast<OdGsRenderMode>(stored);
  const bool known = mode >= OdGsRenderMode::k2DOptimized && mode <= OdGsRenderMode::kGouraudShadedWithWireframe;
  return known ? mode : OdGsRenderMode::k2DOptimized;
}

}  // namespace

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
  if (!record || (record_ && record_->stamp == record->changeStamp())) return;

  RecordState now{record->changeStamp(), toViewCamera(record->camera()), record->renderMode(), {}};
  OdGePoint3d ucsOrigin;
  record->getUcs(ucsOrigin, now.ucs[1], now.ucs[2]);
  now.ucs[0] = ucsOrigin.asVector();

  if (!record_ || record_->camera != now.camera) camera_ = now.camera;
  if (!record_ || record_->renderMode != now.renderMode) renderMode_ = toRenderMode(now.renderMode);
  // Some entities draw their marks in the plane of the coordinate system.
  if (record_ && record_->ucs != now.ucs) drawing_->invalidate();
  record_ = now;
}

const OdGsCamera& ViewState::camera() {
  followRecord();
  return camera_;
}

void ViewState::setCamera(const OdGsCamera& camera) {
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
  followRecord();
  renderMode_ = mode;
}

void ViewState::setClip(ClipVolume clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (drawing_) drawing_->invalidate();
}

void ViewState::add(OdGiDrawable& drawable, OdGsModel* model) {
  if (!drawable.gsNode()) drawable.setGsNode(std::make_shared<OdGsNode>());
  drawable.gsNode()->drawable = &drawable;
  erase(drawable);
  transients_.push_back({drawable.gsNode(), model});
}

bool ViewState::erase(const OdGiDrawable& drawable) {
  std::erase_if(transients_, [](const Transient& shown) { return shown.node.expired(); });
  return std::erase_if(transients_, [&](const Transient& shown) { return shown.node.lock() == drawable.gsNode(); }) > 0;
}

std::size_t ViewState::transientCount() const {
  return static_cast<std::size_t>(
      std::ranges::count_if(transients_, [](const Transient& shown) { return !shown.node.expired(); }));
}

OdGiRecordingSetup ViewState::recordingSetup(const OdGsProjection& projection) const {
  const bool idsAreDead = drawing_ && !drawing_->database();
  return {context_, idsAreDead ? nullptr : info_.viewportObjectId, projection};
}

ClipVolume ViewState::drawingClip(const OdGsProjection& projection) const {
  ClipVolume clip = clip_;
  for (const OdGiClipPlane& plane : projection.depthPlanes()) clip.planes.push_back(plane);
  return clip;
}

std::vector<const OdGiRecording*> ViewState::findInDrawing(const OdGsProjection& projection,
                                                           const BoxTree::Test& test) {
  if (!drawing_) return {};
  drawing_->refresh(recordingSetup(projection), clip_.planes);
  return drawing_->find(test);
}

std::vector<ViewState::DrawnTransient> ViewState::drawTransients(const OdGsProjection& projection,
                                                                 std::exception_ptr& failure) {
  // A copy, since a drawable may add or erase others while it is drawn.
  std::vector<Transient> transients = transients_;
  std::ranges::stable_sort(transients, {}, &Transient::renderType);

  // Overlays are not clipped, but not even they can be seen behind a perspective camera.
  ClipVolume overlayClip;
  if (projection.camera().perspective) overlayClip.planes = {projection.depthPlanes().back()};

  const OdGiRecordingSetup setup = recordingSetup(projection);
  LookResolver looks(context_);
  std::vector<DrawnTransient> drawn;
  for (const Transient& transient : transients) {
    const auto node = transient.node.lock();
    if (!node) continue;
    const bool overlay = transient.renderType() != OdGsModel::kMain;
    OdGsRenderMode mode = overlay ? OdGsRenderMode::k2DOptimized : renderMode_;
    if (transient.model) mode = transient.model->renderModeOverride().value_or(mode);
    try {
      drawn.push_back(
          {transient, record(*node->drawable, setup, looks), mode, overlay ? overlayClip : drawingClip(projection)});
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  return drawn;
}

std::exception_ptr ViewState::paint(Canvas& frame, const OdPalette& palette, OdRgb background) {
  const OdGsProjection current = projection();
  const PaintStyle style{renderMode_, palette, background, !context_ || context_->lineWeightsShown()};
  std::exception_ptr failure;
  const std::vector<DrawnTransient> transients = drawTransients(current, failure);
  const auto paintTransients = [&](bool underDrawing) {
    PaintStyle ownStyle = style;
    for (const DrawnTransient& drawn : transients) {
      if ((drawn.source.renderType() < OdGsModel::kMain) != underDrawing) continue;
      ownStyle.mode = drawn.mode;
      graphics::paint(frame, std::array{&drawn.recording}, current, drawn.clip, ownStyle);
    }
  };

  paintTransients(true);
  if (drawing_) {
    paintDrawing(frame, current, style);
    if (const std::exception_ptr entityFailure = drawing_->takeFailure()) failure = entityFailure;
  }
  paintTransients(false);
  return failure;
}

void ViewState::paintDrawing(Canvas& frame, const OdGsProjection& projection, const PaintStyle& style) {
  drawing_->refresh(recordingSetup(projection), clip_.planes);
  const DrawingCache::Damage damage = drawing_->takeDamage();
  const LayerKey key{projection, style};
  const bool fits = layer_ && layer_->width() == frame.width() && layer_->height() == frame.height();
  if (!fits) layer_.emplace(frame.width(), frame.height());
  const bool kept = fits && layerKey_ == key && !damage.everywhere;
  const std::optional<PixelRect> part = kept ? damagedPart(damage, projection, style) : std::nullopt;
  if (!part || !part->empty()) paintLayer(projection, style, part);
  layerKey_ = key;
  frame.overlay(*layer_);
}

std::optional<PixelRect> ViewState::damagedPart(const DrawingCache::Damage& damage, const OdGsProjection& projection,
                                                const PaintStyle& style) const {
  // Faces hide what lies behind them whatever its order, and the depth of the whole canvas is not kept; a perspective
  // box is not bounded on the screen.
  if (showsFaces(style.mode) || projection.camera().perspective) return std::nullopt;
  OdGeExtents3d changed;
  for (const OdGeExtents3d& box : damage.boxes) changed.addExt(projection.toPixels(box));
  if (!changed.isValidExtents()) return PixelRect{};
  if (!std::isfinite(changed.minPoint().x + changed.minPoint().y + changed.maxPoint().x + changed.maxPoint().y)) {
    return std::nullopt;
  }
  // What a changed shape painted reaches beyond its box by half the widest line and the smoothing of its edges.
  constexpr double kSpread = 8.0;
  const auto within = [](double coordinate, int size) {
    return static_cast<int>(std::clamp(coordinate, 0.0, static_cast<double>(size)));
  };
  const int width = layer_->width();
  const int height = layer_->height();
  const PixelRect part{within(std::floor(changed.minPoint().x - kSpread), width),
                       within(std::floor(changed.minPoint().y - kSpread), height),
                       within(std::ceil(changed.maxPoint().x + kSpread), width),
                       within(std::ceil(changed.maxPoint().y + kSpread), height)};
  // Painting a large part costs little less than the whole and picks through more boxes.
  if (2 * part.area() > width * height) return std::nullopt;
  return part;
}

void ViewState::paintLayer(const OdGsProjection& projection, const PaintStyle& style, std::optional<PixelRect> part) {
  // Should painting throw, the layer is painted whole next time.
  layerKey_.reset();
  Canvas& layer = *layer_;
  layer.limitTo(part);
  const auto unlimited = base::ScopeExit([&] { layer.limitTo(std::nullopt); });
  layer.clear({.alpha = 0});
  const auto inReach = [&](const OdGeExtents3d& box) {
    return !isClippedAway(projection.toPixels(box), layer.reach());
  };
  graphics::paint(layer, drawing_->find(inReach), projection, drawingClip(projection), style);
}

}  // namespace drawkit::graphics
