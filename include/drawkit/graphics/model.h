#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>

#include <cstdint>
#include <optional>

class OdDbStub;
class OdGiDrawable;

enum class OdGsRenderMode : int {
  k2DOptimized = 0,  ///< Wireframe, in drawing order.
  kWireframe = 1,
  kHiddenLine = 2,  ///< From here on faces hide what is behind them, and count in picks.
  kFlatShaded = 3,
  kGouraudShaded = 4,  ///< Shading is always flat.
  kFlatShadedWithWireframe = 5,
  kGouraudShadedWithWireframe = 6
};

/// The settings that some drawables share. A model belongs to no device, so it may serve the views of several.
class DUCT_API OdGsModel : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdGsModel, OdRxObject);

  /// A frame is painted in ascending order. Anything but kMain is an overlay: it is not clipped, not hidden by the
  /// drawing's faces, and not part of the view's extents.
  enum RenderType : int { kUnderDrawing = -1, kMain = 0, kDirect = 2, kOverDrawing = 8, kTopmost = 9 };
  enum InvalidationHint : int { kInvalidateAll = 2 };

  RenderType renderType() const { return renderType_; }
  void setRenderType(RenderType type) { renderType_ = type; }

  bool countsInViewExtents() const { return countsInViewExtents_; }
  void setCountsInViewExtents(bool counts) { countsInViewExtents_ = counts; }

  /// Without one, the main model follows the view and an overlay is wireframe.
  std::optional<OdGsRenderMode> renderModeOverride() const { return renderModeOverride_; }
  void setRenderModeOverride(std::optional<OdGsRenderMode> mode) { renderModeOverride_ = mode; }

  /// Stored only.
  OdDbStub* visualStyle() const { return visualStyle_; }
  void setVisualStyle(OdDbStub* style) { visualStyle_ = style; }

  /// Says that a drawable looks different now. Only database entities are cached, and the database reports their
  /// changes by itself; announcing one here drops the whole cache.
  void onModified(const OdGiDrawable* drawable, const OdGiDrawable* parent = nullptr);
  /// Drops all cached graphics.
  void invalidate(InvalidationHint = kInvalidateAll) { ++generation_; }

  /// Grows whenever cached graphics are dropped.
  std::uint64_t generation() const { return generation_; }

 private:
  RenderType renderType_ = kMain;
  bool countsInViewExtents_ = true;
  std::optional<OdGsRenderMode> renderModeOverride_;
  OdDbStub* visualStyle_ = nullptr;
  std::uint64_t generation_ = 0;
};
using OdGsModelPtr = OdSmartPtr<OdGsModel>;
