/*
 * Turns a pick given as points in space into the ids of top-level entities. odgsPick projects the
 * points to pixels, select() translates the mode and adjusts the shape, and a collector gathers
 * what the view reports. Without an open viewport record or a linked view the result is empty.
 */
#include <drawkit/database/viewport_table.h>
#include <drawkit/graphics/selection.h>
#include <drawkit/graphics/view.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Mode = OdGsView::SelectionMode;

// Half the side of the box, in pixels.
constexpr double kPointAperture = 4.0;
// Also half a side: a crossing box dragged to a single point still covers 2 by 2 pixels.
constexpr double kSmallestCrossing = 1.0;

class TopLevelCollector final : public OdGsSelectionReactor {
 public:
  Answer selected(const OdGiPathNode& leaf) override {
    // A hit inside nested content counts for the outermost node. Only repeats in a row are
    // dropped: A, A, B gives A, B.
    const OdGiPathNode* top = &leaf;
    while (top->parent) top = top->parent;
    // The hits of one entity follow each other.
    if (!top->transientDrawable && std::exchange(last_, top->persistentId) != top->persistentId) ids_.push_back(last_);
    // Carrying on collects all the entities that were hit and not just the first.
    return Answer::kContinue;
  }

  const OdDbObjectIdArray& ids() const { return ids_; }

 private:
  OdDbObjectIdArray ids_;
  OdDbStub* last_ = nullptr;
};

// Takes the corners in any order and widens each direction on its own: a drag of 10 by 0 with a
// half side of 1 becomes 10 by 2.
std::vector<OdGePoint2d> boxOfAtLeast(const OdGePoint2d& a, const OdGePoint2d& b, double halfSide) {
  const OdGePoint2d center = midPointOf(a, b);
  const OdGeVector2d half(std::max(std::abs(a.x - center.x), halfSide), std::max(std::abs(a.y - center.y), halfSide));
  return {center - half, center + half};
}

void select(const OdGsView& view, const std::vector<OdGePoint2d>& pixels, OdDbSelectionMode mode,
            OdGsSelectionReactor& reactor) {
  // Too few points select nothing, which also keeps the indexing below in range.
  if (pixels.size() < (mode == OdDbSelectionMode::kPoint ? 1u : 2u)) return;
  switch (mode) {
    case OdDbSelectionMode::kPoint:
      return view.select(boxOfAtLeast(pixels[0], pixels[0], kPointAperture), Mode::kCrossing, reactor);
    case OdDbSelectionMode::kBox:
      // A drag to the right selects as a window; one to the left, or straight up or down, selects
      // as a crossing.
      return select(view, pixels, pixels[0].x < pixels[1].x ? OdDbSelectionMode::kWindow : OdDbSelectionMode::kCrossing,
                    reactor);
    case OdDbSelectionMode::kWindow: return view.select(pixels, Mode::kWindow, reactor);
    case OdDbSelectionMode::kCrossing:
      return view.select(boxOfAtLeast(pixels[0], pixels[1], kSmallestCrossing), Mode::kCrossing, reactor);
    case OdDbSelectionMode::kFence: return view.select(pixels, Mode::kFence, reactor);
    case OdDbSelectionMode::kWindowPolygon: return view.select(pixels, Mode::kWindowPolygon, reactor);
    case OdDbSelectionMode::kCrossingPolygon: return view.select(pixels, Mode::kCrossingPolygon, reactor);
  }
}

}  // namespace

OdDbObjectIdArray odgsPick(OdDbObjectId viewportId, std::span<const OdGePoint3d> points, OdDbSelectionMode mode) {
  const auto record = viewportId.openAs<OdDbViewportTableRecord>();
  const OdGsView* view = record ? record->gsView() : nullptr;
  if (!view) return {};

  const OdGsProjection projection = view->projection();
  std::vector<OdGePoint2d> pixels;
  for (const OdGePoint3d& point : points) pixels.push_back(projection.toPixels(point).convert2d());
  TopLevelCollector collector;
  select(*view, pixels, mode, collector);
  return collector.ids();
}
