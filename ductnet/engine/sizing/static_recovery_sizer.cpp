/*
 * Sizes chains by static regain: the air slows down from one chain to the next, and the velocity
 * pressure this frees is meant to cover the losses of the chain. The first chain runs at the
 * highest velocity allowed, and each later one derives its own from the SectionVelocity of the
 * chain before it. That chain must therefore be handled first, and chains whose section is merely
 * updated or copied record a velocity as well.
 */
#include <cmath>

#include "ductnet/engine/network/registry.h"
#include "ductnet/engine/sizing/section_choice.h"
#include "ductnet/engine/sizing/tree_sizer.h"

namespace {

// The method's diameter in mm per root of the area in m². The true circle would have 1128.
constexpr double kCircularDiameterFactor = 1273;
constexpr double kRectangularDiameterFactor = 1087;
constexpr double kFirstSidePerDiameter = 1.265625;

constexpr double kVelocityTolerance = 0.5;
// From the velocity pressure ½ρv² with air of 1.2 kg/m³: one pascal is worth about 1.67 m²/s².
constexpr double kSquaredVelocityPerPascal = 2 / 1.2;
constexpr int kMaxVelocityRounds = 1000;

bool hasKnownShape(const NSLLink& chain) {
  return chain.Shape == KY_LINK_SHAPE_CIRCULAR || chain.Shape == KY_LINK_SHAPE_RECTANGULAR;
}

// In mm, for a flow in m³/h.
double diameterAt(const NSLLink& chain, double flowRate, double velocity) {
  const double factor = chain.Shape == KY_LINK_SHAPE_CIRCULAR ? kCircularDiameterFactor : kRectangularDiameterFactor;
  // For a circle, 360 m³/h at 5 m/s needs 0.02 m², whose root of 0.1414 times 1273 gives 180 mm.
  return std::sqrt(flowRate / (velocity * engine::kSecondsPerHour)) * factor;
}

}  // namespace

void AirDuctStaticRecoverySizer::SizeLink(NSLLink& chain, const NSLLink* previous) {
  const NSLLinkComponent* component = NSLElementRegistry::componentOf(chain);
  if (!component) return;

  chain.SectionVelocity =
      previous ? regainVelocity(chain, previous->SectionVelocity) : Calculator->MaximumAllowedFlowVelocity;
  const double diameter = diameterAt(chain, flowRateOf(chain), chain.SectionVelocity);
  const std::int8_t mode = Calculator->RoundingMode;
  engine::SectionChoice choice(chain, *component);
  if (chain.Shape == KY_LINK_SHAPE_CIRCULAR) {
    choice.setCircle(choice.first(diameter, mode));
  } else if (chain.Shape == KY_LINK_SHAPE_RECTANGULAR) {
    const double first = choice.first(kFirstSidePerDiameter * diameter, mode);
    choice.setRectangle(diameter, first, choice.second(diameter, first, mode), mode);
  }
}

void AirDuctStaticRecoverySizer::UpdateSection(NSLLink& chain) {
  BaseNetworkTreeSizer::UpdateSection(chain);
  if (!hasKnownShape(chain)) return;
  // Comes after the base class has updated the section, as the area is taken from it.
  chain.SectionVelocity = flowRateOf(chain) / (engine::sectionArea(chain) * engine::kSecondsPerHour);
}

void AirDuctStaticRecoverySizer::CopySize(NSLLink& chain, const NSLLink& previous) {
  BaseNetworkTreeSizer::CopySize(chain, previous);
  chain.SectionVelocity = previous.SectionVelocity;
}

// The velocity whose drop in velocity pressure equals the chain's losses; the last good guess where none does.
double AirDuctStaticRecoverySizer::regainVelocity(const NSLLink& chain, double upstreamVelocity) {
  // There is no diameter rule for other shapes; SizeLink leaves their dimensions alone.
  if (!hasKnownShape(chain)) return base::kNotSet;

  double velocity = 0.5 * upstreamVelocity;
  double accepted = velocity;
  for (int round = 0; round < kMaxVelocityRounds; ++round) {
    const double diameter = diameterAt(chain, flowRateOf(chain), velocity);
    const double friction = 60.3 * std::pow(velocity, 1.9) * std::pow(diameter, -1.25) * chain.Length;
    const double local = chain.LocalLossCoefficient * 0.5 * Density * velocity * velocity;
    // With 10 m/s upstream and losses of 21.6 Pa this is 100 - 36 = 64, so 8 m/s is wanted.
    const double squared = upstreamVelocity * upstreamVelocity - kSquaredVelocityPerPascal * (friction + local);
    // Negative when the losses exceed the whole upstream velocity pressure, 60 Pa at 10 m/s, so
    // that even air brought to rest could not cover them.
    if (!std::isfinite(squared) || squared < 0) break;

    const double wanted = std::sqrt(squared);
    if (std::abs(velocity - wanted) <= kVelocityTolerance) return velocity;
    accepted = velocity;
    // Moves only part of the way, from 5 towards 8 to 5.9, because a higher velocity raises the
    // losses and so lowers the velocity wanted next; full steps could swing back and forth.
    velocity = 0.3 * wanted + 0.7 * velocity;
    if (velocity < 0) break;
  }
  // Reached when the losses are too high or the rounds run out.
  FullStaticRecovery = false;
  return accepted;
}
