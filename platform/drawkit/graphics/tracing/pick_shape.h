#pragma once

#include <drawkit/graphics/view.h>

#include <span>
#include <vector>

#include "platform/drawkit/graphics/tracing/clipping.h"

namespace drawkit::graphics {

/// A box, fence or polygon in pixels, and the tests against it. Touching counts, and z is ignored.
class PickShape {
 public:
  PickShape(std::span<const OdGePoint2d> points, OdGsView::SelectionMode mode);

  /// False when there were too few points for the mode, or one was not finite.
  bool isValid() const { return !corners_.empty(); }
  /// Whether only what lies wholly inside is selected.
  bool isWindow() const { return window_; }
  /// The four sides of the box around the shape.
  Planes bounds() const { return bounds_; }

  bool touches(const OdGePoint3d& from, const OdGePoint3d& to) const;
  bool touches(const Loops& face) const;
  bool encloses(const OdGePoint3d& from, const OdGePoint3d& to) const;

 private:
  bool contains(const OdGePoint2d& point) const;

  /// An area's first corner is repeated at the end.
  std::vector<OdGePoint2d> corners_;
  std::vector<OdGiClipPlane> bounds_;
  bool window_;
  bool area_;
};

}  // namespace drawkit::graphics
