#pragma once

#include <base/export.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/graphics/drawable.h>
#include <drawkit/graphics/view.h>

#include <functional>
#include <utility>

/// The base of everything that a view shows beside the drawing. A subclass overrides `subViewportDraw`, which is called
/// for every frame. Make it with `drawkit::create`, or embed it as an `OdStaticRxObject`.
///
/// It may be in several views at once, and leaves them when it is destroyed.
class DUCT_API KyDrawableBase : public OdGiDrawableImpl<OdGiDrawable> {
 public:
  ~KyDrawableBase() override;

  /// Always 1.
  virtual int addDrawables(OdGsView* view);
  virtual void removeDrawables(OdGsView* view);

  /// Only a flag: it is up to `subViewportDraw` to heed it.
  void setVisible(bool visible);
  bool isVisible() const { return visible_; }

  /// Gives a drawable with a view of its own the camera of the view that it lies over.
  void alignViewParameters(const OdGsView* view);
  void invalidateGsModel();

  /// The size of a pixel in drawing units.
  static OdGeVector2d GetPixelSize(const OdGiViewport& viewport);
  /// The drawing's style for overlays, or null.
  static OdDbStub* getVisualStyleOverride(OdRxObject* database);

 protected:
  /// A view of its own lets a drawable hide its own back faces, whatever the view under it does. Such a drawable is
  /// shown in one view at a time.
  enum class Placement { kInView, kInOwnView };

  explicit KyDrawableBase(OdGsModel::RenderType renderType = OdGsModel::kDirect,
                          OdGsRenderMode renderMode = OdGsRenderMode::k2DOptimized,
                          Placement placement = Placement::kInView);

  virtual void setGsModelStyle(OdRxObject* database);
  void initializeGsModel(OdGsView* view, bool force);
  OdGsModel* gsModel() const { return model_; }
  bool hasGsModel() const { return model_.get() != nullptr; }
  void setGsModel(OdGsModel* model) { model_ = model; }
  void resetGsModel() { setGsModel(nullptr); }

 private:
  void removeOwnView();

  OdGsModel::RenderType renderType_;
  OdGsRenderMode renderMode_;
  Placement placement_;
  bool visible_ = true;
  OdGsModelPtr model_;
  OdGsViewPtr ownView_;
};

/// A drawable, to be embedded, that draws by a function while it is visible.
class KyPreviewDrawable final : public OdStaticRxObject<KyDrawableBase> {
 public:
  using Painter = std::function<void(OdGiViewportDraw*)>;

  explicit KyPreviewDrawable(Painter painter, OdGsModel::RenderType renderType = OdGsModel::kDirect)
      : OdStaticRxObject(renderType), painter_(std::move(painter)) {}

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override {
    if (isVisible()) painter_(draw);
  }

 private:
  Painter painter_;
};

/// A tracker for the stack that shows one preview. The views repaint after every `setValue`.
///
///     class LineTracker : public KyPreviewTracker<> {
///       void setValue(const OdGePoint3d& point) override { end_ = point; }
///       void drawPreview(OdGiViewportDraw* draw) const override { draw->geometry().line(start_, end_); }
///     };
template <class Tracker = OdEdPointTracker>
class KyPreviewTracker : public OdStaticRxObject<Tracker> {
 public:
  KyPreviewTracker() = default;
  KyPreviewTracker(const KyPreviewTracker&) = delete;
  KyPreviewTracker& operator=(const KyPreviewTracker&) = delete;

  int addDrawables(OdGsView* view) override { return preview_.addDrawables(view); }
  void removeDrawables(OdGsView* view) override { preview_.removeDrawables(view); }

 protected:
  virtual void drawPreview(OdGiViewportDraw* draw) const = 0;
  KyDrawableBase& preview() { return preview_; }

 private:
  KyPreviewDrawable preview_{[this](OdGiViewportDraw* draw) { drawPreview(draw); }};
};
