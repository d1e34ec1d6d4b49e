#pragma once

#include <drawkit/graphics/drawable.h>
#include <drawkit/graphics/view.h>

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/drawkit/graphics/paint/painter.h"
#include "platform/drawkit/graphics/view/device_state.h"
#include "platform/drawkit/graphics/view/drawing_cache.h"

namespace drawkit::graphics {

/// The inside of an OdGsView: what it shows, and how that is painted, picked and measured.
class ViewState {
 public:
  /// What a view only keeps for others to read.
  struct Settings {
    bool visible = true;
    bool snapping = false;
    OdDbStub* visualStyle = nullptr;
    bool borderShown = false;
    OdRgb borderColor = 0;
    int borderWidth = 1;
  };

  ViewState(OdGsView& view, OdGiContext* context, const OdGsClientViewInfo& info);

  Settings& settings() { return settings_; }
  OdGiContext* context() const { return context_; }
  const OdGsClientViewInfo& info() const { return info_; }
  /// Expires with the view.
  std::weak_ptr<OdGsView> weakView() const { return self_; }

  DeviceState* device() const { return device_; }
  void setDevice(DeviceState* device) { device_ = device; }

  /// Shows model space, and follows the viewport record of info() from now on.
  void showDrawing(OdDbDatabase& database, OdGsModel* model);

  const OdGsCamera& camera();
  void setCamera(const OdGsCamera& camera);
  OdGsProjection projection();
  OdGsRenderMode renderMode();
  void setRenderMode(OdGsRenderMode mode);
  const ClipVolume& clip() const { return clip_; }
  void setClip(ClipVolume clip);

  void add(OdGiDrawable& drawable, OdGsModel* model);
  bool erase(const OdGiDrawable& drawable);
  std::size_t transientCount() const;

  /// Paints all but the border. With `ownsFrame`, nothing is painted on the frame yet, and the view paints all of
  /// it, background included; else it paints over what the frame holds. Gives the first exception that a drawable
  /// threw, if any did.
  std::exception_ptr paint(Canvas& frame, const OdPalette& palette, OdRgb background, bool ownsFrame);
  void select(std::span<const OdGePoint2d> points, OdGsView::SelectionMode mode, OdGsSelectionReactor& reactor);
  OdGeExtents3d eyeExtents();

 private:
  struct Transient {
    std::weak_ptr<OdGsNode> node;
    OdGsModelPtr model;

    OdGsModel::RenderType renderType() const { return model ? model->renderType() : OdGsModel::kDirect; }
  };

  /// A transient drawable as it is drawn now.
  struct DrawnTransient {
    Transient source;
    OdGiRecording recording;
    OdGsRenderMode mode;
    ClipVolume clip;
  };

  /// The viewport record when it was last looked at.
  struct RecordState {
    std::uint64_t stamp = 0;
    OdGsCamera camera;
    int renderMode = 0;
    std::array<OdGeVector3d, 3> ucs;
  };

  /// All that the painted drawing depends on, besides the graphics of the cache, whose changes it takes as damage.
  struct LayerKey {
    OdGsProjection projection;
    PaintStyle style;

    bool operator==(const LayerKey&) const = default;
  };

  void followRecord();
  OdGiRecordingSetup recordingSetup(const OdGsProjection& projection) const;
  ClipVolume drawingClip(const OdGsProjection& projection) const;
  std::vector<const OdGiRecording*> findInDrawing(const OdGsProjection& projection, const BoxTree::Test& test);
  /// In painting order. One that throws is left out.
  std::vector<DrawnTransient> drawTransients(const OdGsProjection& projection, std::exception_ptr& failure);
  /// Brings the layer up to date. Gives the part of it that was painted again, or none when all of it was.
  std::optional<PixelRect> updateLayer(const Canvas& frame, const OdGsProjection& projection, const PaintStyle& style);
  /// The part of the layer to paint again, if not all of it.
  std::optional<PixelRect> damagedPart(const DrawingCache::Damage& damage, const OdGsProjection& projection,
                                       const PaintStyle& style) const;
  void paintLayer(const OdGsProjection& projection, const PaintStyle& style, std::optional<PixelRect> part);
  static void paintTransients(Canvas& canvas, std::span<const DrawnTransient> transients,
                              const OdGsProjection& projection, const PaintStyle& style);
  /// Brings the ground up to date for what lies under the drawing now, and the part of the layer that changed.
  void updateGround(const Canvas& frame, std::span<const DrawnTransient> under, std::optional<PixelRect> layerChange,
                    const OdGsProjection& projection, const PaintStyle& style);

  std::shared_ptr<OdGsView> self_;
  OdGiContextPtr context_;
  OdGsClientViewInfo info_;
  DeviceState* device_ = nullptr;
  Settings settings_;

  OdGsCamera camera_;
  OdGsRenderMode renderMode_ = OdGsRenderMode::k2DOptimized;
  ClipVolume clip_;

  std::optional<DrawingCache> drawing_;
  std::optional<RecordState> record_;
  std::vector<Transient> transients_;

  /// The drawing alone, on a clear ground, so that overlays can go under it as well as over it. It is kept between
  /// paints, and only where the graphics changed is it painted again.
  std::optional<Canvas> layer_;
  std::optional<LayerKey> layerKey_;
  /// The background, what lies under the drawing, and the drawing: all of a frame but what goes over the drawing.
  /// It is kept while the camera stays, and painted again where the drawing or what lies under it changes.
  std::optional<Canvas> ground_;
  std::optional<LayerKey> groundKey_;
  std::vector<DrawnTransient> groundUnder_;
  std::optional<OdGsProjection> lastProjection_;
};

}  // namespace drawkit::graphics
