#pragma once

#include <algorithm>
#include <cstdint>

#include "ductnet/engine/network/link_component.h"
#include "ductnet/engine/network/section.h"
#include "ductnet/engine/sizing/tree_sizer.h"

namespace engine {

// Picks a chain's dimensions from its catalogue and within its limits. Everything is in millimetres, and a limit that
// is not set does not bind.
class SectionChoice {
 public:
  SectionChoice(NSLLink& chain, const NSLLinkComponent& component) : chain_(chain), component_(component) {}

  // The catalogue's size for the first dimension, raised to its minimum.
  double atLeastFirstMinimum(double wanted, std::int8_t mode) const {
    return std::max(component_.RoundDimension(wanted, mode), chain_.Dimension1Min * kMillimetresPerMetre);
  }

  double atMostFirstMaximum(double size) const { return std::min(size, chain_.Dimension1Max * kMillimetresPerMetre); }

  double first(double wanted, std::int8_t mode) const { return atMostFirstMaximum(atLeastFirstMinimum(wanted, mode)); }

  // The second side that makes a rectangle as good as the circle. Its maximum is left to `setRectangle`.
  double second(double diameter, double firstSide, std::int8_t mode) const {
    const double wanted = EquivalentRectangleSide(diameter, firstSide, kSideTolerance);
    return std::max(component_.RoundDimension(wanted, mode), chain_.Dimension2Min * kMillimetresPerMetre);
  }

  void setCircle(double diameter) {
    chain_.Dimension1 = diameter / kMillimetresPerMetre;
    chain_.MaterialThickness = LinkMaterialThickness(chain_, &component_);
  }

  // When the second side has to be cut down to its maximum, the first makes up for it.
  void setRectangle(double diameter, double firstSide, double secondSide, std::int8_t mode) {
    if (const double cap = chain_.Dimension2Max * kMillimetresPerMetre; secondSide > cap) {
      secondSide = cap;
      firstSide = first(EquivalentRectangleSide(diameter, cap, kSideTolerance), mode);
    }
    chain_.Dimension1 = firstSide / kMillimetresPerMetre;
    chain_.Dimension2 = secondSide / kMillimetresPerMetre;
    chain_.MaterialThickness = LinkMaterialThickness(chain_, &component_);
  }

 private:
  static constexpr double kSideTolerance = 1;

  NSLLink& chain_;
  const NSLLinkComponent& component_;
};

}  // namespace engine
