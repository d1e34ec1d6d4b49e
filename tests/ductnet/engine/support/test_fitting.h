#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/ductnet/engine/support/test_network.h"

namespace support {

// A duct as seen from its fitting. The first of a fitting's arms is the common duct.
struct Arm {
  engine::Vector3 outward;
  double size1 = 0.2;
  double size2 = 0;  // 0 for a round duct.
  engine::Vector3 reference = {0, 0, 1};
  double flow = 1;  // Without a sign. Negative for an arm that flows the wrong way.
};

inline constexpr engine::Vector3 kBack = {-1, 0, 0};

// In the horizontal plane, turned from straight on.
inline engine::Vector3 turned(double degrees) {
  return {std::cos(degrees * std::numbers::pi / 180), std::sin(degrees * std::numbers::pi / 180), 0};
}

// A fitting alone in the registry, with the sample families. Ducts have their arm's position as id. They are added in
// the given order, and bit i of `drawnInwards` decides the direction in which arm i was drawn.
class TestFitting {
 public:
  explicit TestFitting(const std::vector<Arm>& arms, std::int8_t networkType = KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY,
                       unsigned drawnInwards = 1, const std::vector<int>& sequence = {})
      : fitting(*FTGElementRegistry::Instance().AddFitting(1)),
        order(addFittingCalculator(1, 1)),
        families(addSampleFamilies(1)) {
    fitting.NetworkType = networkType;
    for (std::size_t n = 0; n < arms.size(); ++n) {
      const std::size_t i = sequence.empty() ? n : sequence[n];
      const bool flowsIn = (i == 0) != (networkType == KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN);
      FTGDuct& duct = *fitting.AddDuct(i);
      duct.Orientation = drawnInwards >> i & 1;
      duct.Direction = duct.Orientation ? -arms[i].outward : arms[i].outward;
      duct.FlowRate = flowsIn == duct.Orientation ? arms[i].flow : -arms[i].flow;
      duct.Shape = arms[i].size2 == 0 ? KY_LINK_SHAPE_CIRCULAR : KY_LINK_SHAPE_RECTANGULAR;
      duct.Dimension1 = arms[i].size1;
      duct.Dimension2 = arms[i].size2;
      duct.ShapeReference = arms[i].reference;
    }
  }

  FTGCalculator::Result calculate() const { return FTGCalculator::Calculate(&order); }
  FTGDuct& duct(std::uint64_t arm) const { return *FTGFitting::GetDuct(arm, &fitting); }

  FTGFitting& fitting;
  FTGCalculator& order;
  FTGFittingTypes& families;

 private:
  RegistryScope scope_;
};

}  // namespace support
