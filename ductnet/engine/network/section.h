#pragma once

#include <base/numbers.h>
#include <calcstore/codes.h>

#include <cstdint>
#include <numbers>

namespace engine {

inline constexpr double kMillimetresPerMetre = 1000;
inline constexpr double kSecondsPerHour = 3600;

// NaN for an unknown shape.
constexpr double sectionArea(std::int8_t shape, double dimension1, double dimension2) {
  switch (shape) {
    case KY_LINK_SHAPE_CIRCULAR: return dimension1 * dimension1 * (std::numbers::pi / 4);
    case KY_LINK_SHAPE_RECTANGULAR: return dimension1 * dimension2;
    default: return base::kNotSet;
  }
}

// NaN for an unknown shape.
constexpr double sectionPerimeter(std::int8_t shape, double dimension1, double dimension2) {
  switch (shape) {
    case KY_LINK_SHAPE_CIRCULAR: return dimension1 * std::numbers::pi;
    case KY_LINK_SHAPE_RECTANGULAR: return 2 * (dimension1 + dimension2);
    default: return base::kNotSet;
  }
}

// Of anything with a Shape, a Dimension1 and a Dimension2.
template <class Duct>
constexpr double sectionArea(const Duct& duct) {
  return sectionArea(static_cast<std::int8_t>(duct.Shape), duct.Dimension1, duct.Dimension2);
}

}  // namespace engine
