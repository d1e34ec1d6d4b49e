#include <base/scope_exit.h>

#include <algorithm>
#include <cmath>

#include "platform/drawkit/graphics/recording/recorder.h"
#include "platform/drawkit/graphics/recording/same_painting.h"
#include "platform/drawkit/graphics/view/view_state.h"

// How a view paints a frame: what it shows of the drawing is kept in a layer of its own, and with what lies under the
// drawing in a ground of its own, and both are painted again only where they change.
namespace drawkit::graphics {
namespace {

bool isUnderDrawing(const OdGsModel::RenderType type) { return type < OdGsModel::kMain; }

}  // namespace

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

std::exception_ptr ViewState::paint(Canvas& frame, const OdPalette& palette, OdRgb background, bool ownsFrame) {
  const OdGsProjection current = projection();
  const PaintStyle style{renderMode_, palette, background, !context_ || context_->lineWeightsShown()};
  std::exception_ptr failure;
  const std::vector<DrawnTransient> transients = drawTransients(current, failure);
  // They are sorted by render type.
  const auto firstOver = std::ranges::find_if(
      transients, [](const DrawnTransient& drawn) { return !isUnderDrawing(drawn.source.renderType()); });
  const std::span<const DrawnTransient> under(transients.begin(), firstOver);
  const std::span<const DrawnTransient> over(firstOver, transients.end());

  std::optional<PixelRect> layerChange;
  if (drawing_) {
    layerChange = updateLayer(frame, current, style);
    if (const std::exception_ptr entityFailure = drawing_->takeFailure()) failure = entityFailure;
  }
  // While the camera moves every frame, keeping the ground would only cost a copy more.
  const bool steady = lastProjection_ == current;
  lastProjection_ = current;
  if (ownsFrame && steady) {
    updateGround(frame, under, layerChange, current, style);
    frame.copy(*ground_);
  } else {
    groundKey_.reset();
    if (ownsFrame) frame.clear({background});
    paintTransients(frame, under, current, style);
    if (drawing_) frame.overlay(*layer_);
  }
  paintTransients(frame, over, current, style);
  return failure;
}

void ViewState::paintTransients(Canvas& canvas, std::span<const DrawnTransient> transients,
                                const OdGsProjection& projection, const PaintStyle& style) {
  PaintStyle ownStyle = style;
  for (const DrawnTransient& drawn : transients) {
    ownStyle.mode = drawn.mode;
    graphics::paint(canvas, std::array{&drawn.recording}, projection, drawn.clip, ownStyle);
  }
}

std::optional<PixelRect> ViewState::updateLayer(const Canvas& frame, const OdGsProjection& projection,
                                                const PaintStyle& style) {
  drawing_->refresh(recordingSetup(projection), clip_.planes);
  const DrawingCache::Damage damage = drawing_->takeDamage();
  const LayerKey key{projection, style};
  const bool fits = layer_ && layer_->width() == frame.width() && layer_->height() == frame.height();
  if (!fits) layer_.emplace(frame.width(), frame.height());
  const bool kept = fits && layerKey_ == key && !damage.everywhere;
  const std::optional<PixelRect> part = kept ? damagedPart(damage, projection, style) : std::nullopt;
  if (!part || !part->empty()) paintLayer(projection, style, part);
  layerKey_ = key;
  return part;
}

void ViewState::updateGround(const Canvas& frame, std::span<const DrawnTransient> under,
                             std::optional<PixelRect> layerChange, const OdGsProjection& projection,
                             const PaintStyle& style) {
  const auto samePainted = [](const DrawnTransient& a, const DrawnTransient& b) {
    return a.mode == b.mode && a.clip == b.clip && samePainting(a.recording, b.recording);
  };
  const auto showsFacesOf = [](const DrawnTransient& drawn) { return showsFaces(drawn.mode); };
  const LayerKey key{projection, style};
  const bool fits = ground_ && ground_->width() == frame.width() && ground_->height() == frame.height();
  if (!fits) ground_.emplace(frame.width(), frame.height());
  const bool kept = fits && groundKey_ == key && std::ranges::equal(under, groundUnder_, samePainted);
  const bool drawingStayed = !drawing_ || (layerChange && layerChange->empty());
  if (kept && drawingStayed) return;
  // Faces under the drawing would need the depth of the whole canvas.
  const bool inPart = kept && layerChange && !std::ranges::any_of(under, showsFacesOf);
  const std::optional<PixelRect> part = inPart ? layerChange : std::nullopt;

  // Should painting throw, the ground is painted whole next time.
  groundKey_.reset();
  Canvas& ground = *ground_;
  ground.limitTo(part);
  const auto unlimited = base::ScopeExit([&] { ground.limitTo(std::nullopt); });
  ground.clear({style.background});
  paintTransients(ground, under, projection, style);
  if (drawing_) ground.overlay(*layer_);
  groundUnder_.assign(under.begin(), under.end());
  groundKey_ = key;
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
