#pragma once

#include <coreentities/common/enumerations.h>

#include <algorithm>
#include <tuple>

/// The cross-section of a duct. The first dimension lies along the reference direction, the second along the cross
/// direction; on a circle the first is the diameter and the second means nothing.
struct KyPipeSection {
  PipeSectionShape shape = PipeSectionShape::Circular;
  double first = 0.0;
  double second = 0.0;

  bool isRectangular() const { return shape == PipeSectionShape::Rectangular; }
  double width() const { return first; }
  double height() const { return isRectangular() ? second : first; }
  double maxDimension() const { return std::max(width(), height()); }
  bool hasArea() const { return width() > 0.0 && height() > 0.0; }

  bool operator==(const KyPipeSection&) const = default;
  static auto filedFields(auto& self) { return std::tie(self.shape, self.first, self.second); }
};
