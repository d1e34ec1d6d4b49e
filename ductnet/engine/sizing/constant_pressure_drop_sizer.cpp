#include <algorithm>
#include <cmath>
#include <numbers>

#include "ductnet/engine/network/registry.h"
#include "ductnet/engine/sizing/section_choice.h"
#include "ductnet/engine/sizing/tree_sizer.h"

namespace {

constexpr double kFirstSidePerDiameter = 1.125;
constexpr std::int8_t kUp = KY_AIR_DUCT_ROUNDING_MODE_UP;

// The diameter in mm at which a flow in m³/h loses the given Pa/m.
double frictionDiameter(double flowRate, double lossPerMetre) {
  return 20.48 * std::pow(flowRate, 0.3762) * std::pow(lossPerMetre, -0.198);
}

// What the velocity limit asks of a section, in mm and mm². A limit that is not set asks nothing.
struct VelocityLimit {
  double flow;  // Divided by an area in mm² it gives m/s.
  double velocity;

  bool isBrokenBy(double area) const { return flow / area > velocity; }
  double diameter() const { return 2 * std::sqrt(flow / velocity / std::numbers::pi); }
};

void sizeCircle(engine::SectionChoice& choice, const NSLLinkComponent& component, double diameter,
                const VelocityLimit& limit, std::int8_t mode) {
  diameter = choice.atLeastFirstMinimum(diameter, mode);
  if (limit.isBrokenBy(std::numbers::pi / 4 * diameter * diameter)) {
    // The limit holds even beyond the catalogue's largest size.
    diameter = std::max(component.RoundDimension(limit.diameter(), kUp), limit.diameter());
  }
  choice.setCircle(choice.atMostFirstMaximum(diameter));
}

void sizeRectangle(engine::SectionChoice& choice, double diameter, const VelocityLimit& limit, std::int8_t mode) {
  double first = choice.first(kFirstSidePerDiameter * diameter, mode);
  double second = choice.second(diameter, first, mode);
  if (limit.isBrokenBy(first * second)) {
    diameter = limit.diameter();
    first = choice.first(kFirstSidePerDiameter * diameter, kUp);
    second = choice.second(diameter, first, mode);
    if (limit.isBrokenBy(first * second)) second = choice.second(diameter, first, kUp);
  }
  choice.setRectangle(diameter, first, second, mode);
}

}  // namespace

void AirDuctCostantPressureDropSizer::SizeLink(NSLLink& chain, const NSLLink*) {
  const NSLLinkComponent* component = NSLElementRegistry::componentOf(chain);
  if (!component) return;

  const double flowRate = flowRateOf(chain);
  const double diameter = frictionDiameter(flowRate, Calculator->ReferenceUnitLinearLossesPressureDrop);
  const VelocityLimit limit{flowRate * (1e6 / engine::kSecondsPerHour), chain.FlowVelocityLimit};
  engine::SectionChoice choice(chain, *component);
  if (chain.Shape == KY_LINK_SHAPE_CIRCULAR) sizeCircle(choice, *component, diameter, limit, Calculator->RoundingMode);
  if (chain.Shape == KY_LINK_SHAPE_RECTANGULAR) sizeRectangle(choice, diameter, limit, Calculator->RoundingMode);
}
