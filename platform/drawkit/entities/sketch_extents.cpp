/*
 * Measures a sketch by growing one box over its points, its arcs and the boxes around its texts.
 */
#include "platform/drawkit/entities/sketch_uses.h"

#include <algorithm>

namespace drawkit {

std::array<OdGePoint3d, 4> boxOf(const TextLine& line) {
  const OdGiTextMetrics metrics = odgiMeasureText(line.text, line.style);
  // The limits with 0, the advance and the text height keep the baseline and the full height
  // inside the box, even where the letters themselves cover less.
  const double left = std::min(metrics.left, 0.0);
  const double right = std::max(metrics.right, metrics.advance);
  const double bottom = std::min(metrics.bottom, 0.0);
  const double top = std::max(metrics.top, line.style.height);
  const OdGeVector3d up = line.normal.crossProduct(line.direction);
  const auto corner = [&](double x, double y) { return line.position + line.direction * x + up * y; };
  return {corner(left, bottom), corner(right, bottom), corner(right, top), corner(left, top)};
}

OdResult ExtentsSketch::addTo(OdGeExtents3d& extents) const {
  // With nothing sketched the caller's extents stay untouched.
  if (!box_.isValidExtents()) return OdResult::kInvalidExtents;
  extents.addExt(box_);
  return OdResult::kOk;
}

void ExtentsSketch::polyline(Points points) {
  for (const OdGePoint3d& point : points) box_.addPoint(point);
}

void ExtentsSketch::fill(std::span<const Loop> loops) {
  for (const Loop& loop : loops) polyline(loop);
}

}  // namespace drawkit
