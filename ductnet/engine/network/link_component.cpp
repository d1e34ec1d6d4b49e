/*
 * Searches a duct catalogue by plain scans that need no order among the entries, one matching in
 * metres, the other rounding in millimetres.
 */
#include "ductnet/engine/network/link_component.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ductnet/engine/network/section.h"

namespace {

// How far a size is from the value; negative when the mode rules the size out.
double deviation(double size, double value, std::int8_t roundingMode) {
  switch (roundingMode) {
    case KY_AIR_DUCT_ROUNDING_MODE_UP: return size - value;
    case KY_AIR_DUCT_ROUNDING_MODE_DOWN: return value - size;
    // The size is rounded to whole millimetres only for the comparison: 99.6 is 0 away from 100,
    // yet RoundDimension returns 99.6.
    case KY_AIR_DUCT_ROUNDING_MODE_NEAREST: return std::abs(std::round(size) - value);
    default: return -1;
  }
}

}  // namespace

const NSLLinkComponentDimensions* NSLLinkComponent::FindDimensions(double dimension, double tolerance) const {
  for (const NSLLinkComponentDimensions& entry : Catalogue) {
    if (std::abs(entry.Dimension - dimension) <= tolerance) return &entry;
  }
  return nullptr;
}

double NSLLinkComponent::RoundDimension(double millimetres, std::int8_t roundingMode) const {
  if (Catalogue.empty()) return base::kNotSet;

  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double smallest = kInfinity;
  double largest = -kInfinity;
  double bestDeviation = kInfinity;
  double best = base::kNotSet;
  for (const NSLLinkComponentDimensions& entry : Catalogue) {
    const double size = entry.Dimension * engine::kMillimetresPerMetre;
    smallest = std::min(smallest, size);
    largest = std::max(largest, size);
    const double away = deviation(size, millimetres, roundingMode);
    // The strict comparison keeps the first of equals: for 150 between 100 and 200, the one stored
    // earlier wins.
    if (away >= 0 && away < bestDeviation) {
      bestDeviation = away;
      best = size;
    }
  }
  // Rounding 500 up in a catalogue ending at 400 finds no candidate, so the ends are checked
  // separately. A NaN value fails both comparisons and leaves best at NaN.
  if (millimetres < smallest) return smallest;
  if (millimetres > largest) return largest;
  return best;
}
