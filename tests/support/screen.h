#pragma once

#include <base/files.h>
#include <drawkit/database/database.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/graphics/selection.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/paths.h"

namespace support {

// The pixels of a picture, to compare pictures by.
using Picture = std::vector<std::uint32_t>;

inline Picture pixelsOf(const OdGiRasterImage& image) { return {image.pixels().begin(), image.pixels().end()}; }

// How many pixels two pictures differ in: all of them when their sizes differ.
inline std::size_t pixelsApart(const Picture& a, const Picture& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t apart = 0;
  for (std::size_t index = 0; index < a.size(); ++index) apart += a[index] != b[index];
  return apart;
}

// A drawing's active viewport on a device without a window, 1280 by 800 pixels on black.
class Screen {
 public:
  explicit Screen(OdDbDatabase& database) : viewportId_(database.activeViewportId()) {
    context_->setDatabase(&database);
    device_ = OdDbGsManager::setupActiveLayoutViews(drawkit::create<OdGsDevice>(), context_);
  }

  OdGiContext* context() const { return context_; }
  OdGsLayoutHelper& device() const { return *device_; }
  OdGsView& view() const { return *device_->activeView(); }
  OdDbObjectId viewportId() const { return viewportId_; }

  // Looks down on a point, in wireframe, with `width` units across the screen.
  void showPlan(const OdGePoint3d& center, double width) const {
    view().setView(center + OdGeVector3d::kZAxis, center, OdGeVector3d::kYAxis, width, width * 800.0 / 1280.0);
    view().setRenderMode(OdGsRenderMode::k2DOptimized);
  }

  // Shows the whole drawing, shaded, from the side that the vector points to.
  void showShaded(const OdGeVector3d& towardsCamera) const {
    view().setView(OdGePoint3d::kOrigin + towardsCamera, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 16.0, 10.0);
    view().setRenderMode(OdGsRenderMode::kFlatShadedWithWireframe);
    zoomExtents();
  }

  void zoomExtents() const { OdAbstractViewPEPtr(&view())->zoomExtents(&view(), nullptr, 1.05); }

  OdGiRasterImagePtr paint() const {
    device_->update();
    return device_->snapshot();
  }

  // Paints, and leaves the picture for a person to look at.
  void savePicture(std::string_view name) const { paint()->writePng(base::fromPath(picturePath(name))); }

  // Paints, and gives the pixel that shows a world point.
  OdRgb colorAt(const OdGePoint3d& point) const {
    const OdGePoint3d pixel = view().projection().toPixels(point);
    return paint()->colorAt(static_cast<int>(pixel.x + 1e-6), static_cast<int>(pixel.y + 1e-6));
  }

  std::vector<OdDbObjectId> pick(OdDbSelectionMode mode, const std::vector<OdGePoint3d>& points) const {
    const OdDbObjectIdArray ids = odgsPick(viewportId_, points, mode);
    return {ids.begin(), ids.end()};
  }

 private:
  OdDbObjectId viewportId_;
  OdGiContextForDbDatabasePtr context_ = drawkit::create<OdGiContextForDbDatabase>();
  OdGsLayoutHelperPtr device_;
};

}  // namespace support
