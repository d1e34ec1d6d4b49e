/*
 * Gives each chain of the network its section by its sizing constraint, then copies that section
 * to the links it stands for. SizeNetwork hands the chains one by one to SizeChain, which sets the
 * velocity limit, narrows the allowed ranges and leaves the choice of size to the virtual
 * SizeLink. A chain may copy the one before it, so that one must have its section first.
 */
#include "ductnet/engine/sizing/tree_sizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ductnet/engine/network/fluid_calculator.h"
#include "ductnet/engine/network/registry.h"
#include "ductnet/engine/network/section.h"
#include "ductnet/engine/sizing/chain_walk.h"

namespace {

constexpr double kCatalogueTolerance = 0.001;
constexpr int kMaxSideRounds = 1000;

// Narrows a range to the sizes that can be had.
void snapRange(const NSLLinkComponent& component, double& minimum, double& maximum) {
  constexpr double kScale = engine::kMillimetresPerMetre;
  minimum = component.RoundDimension(minimum * kScale, KY_AIR_DUCT_ROUNDING_MODE_UP) / kScale;
  maximum = component.RoundDimension(maximum * kScale, KY_AIR_DUCT_ROUNDING_MODE_DOWN) / kScale;
}

}  // namespace

// A circle needs only Dimension1 in the catalogue. A rectangle needs both sides, and the thicker
// of the two walls counts for the whole section.
double LinkMaterialThickness(const NSLLink& chain, const NSLLinkComponent* component) {
  if (!component) component = NSLElementRegistry::componentOf(chain);
  if (!component) return base::kNotSet;

  const NSLLinkComponentDimensions* first = component->FindDimensions(chain.Dimension1, kCatalogueTolerance);
  if (first && chain.Shape == KY_LINK_SHAPE_CIRCULAR) return first->Thickness;
  const NSLLinkComponentDimensions* second = component->FindDimensions(chain.Dimension2, kCatalogueTolerance);
  if (first && second && chain.Shape == KY_LINK_SHAPE_RECTANGULAR) return std::max(first->Thickness, second->Thickness);
  return base::kNotSet;
}

double EquivalentRectangleSide(double equivalentDiameter, double side, double tolerance) {
  // Starts from the side that gives the rectangle the area of the circle.
  double other = std::numbers::pi / 4 * equivalentDiameter * equivalentDiameter / side;
  for (int round = 0; round < kMaxSideRounds; ++round) {
    const double before = other;
    // The friction formula solved for the side, with the last guess in the sum a + b. For a
    // diameter and a side of 0.3 the guesses run 0.236, 0.249, 0.251.
    other = std::pow(equivalentDiameter / 1.3 * std::pow(before + side, 0.25), 1.6) / side;
    if (!std::isfinite(other) || std::abs(before - other) <= tolerance) break;
  }
  return other;
}

BaseNetworkTreeSizer::BaseNetworkTreeSizer(const NSLCalculator& calculator, NSLNetwork& network,
                                           const ::FluidCalculator& fluid)
    : Calculator(&calculator), Network(&network), Density(fluid.workingDensity()) {}

void BaseNetworkTreeSizer::SizeNetwork(const NSLNode& startNode) {
  engine::walkChains(*Network, startNode, [this](NSLLink& chain, const NSLLink* previous) {
    SizeChain(chain, previous);
    return &chain;
  });
}

void BaseNetworkTreeSizer::UpdateSection(NSLLink& chain) { chain.MaterialThickness = LinkMaterialThickness(chain); }

void BaseNetworkTreeSizer::CopySize(NSLLink& chain, const NSLLink& previous) { chain.copySectionFrom(previous); }

double BaseNetworkTreeSizer::flowRateOf(const NSLLink& chain) const {
  // From kg/s, without the sign: 0.12 kg/s at 1.2 kg/m³ gives 360 m³/h.
  return std::abs(chain.MassFlowRateLinkDirection) * engine::kSecondsPerHour / Density;
}

void BaseNetworkTreeSizer::SizeChain(NSLLink& chain, const NSLLink* previous) {
  // Set before the switch, so that a SizeLink can already read it.
  chain.FlowVelocityLimit = velocityLimitOf(chain);
  if (const NSLLinkComponent* component = NSLElementRegistry::componentOf(chain)) {
    snapRange(*component, chain.Dimension1Min, chain.Dimension1Max);
    if (chain.Shape == KY_LINK_SHAPE_RECTANGULAR) snapRange(*component, chain.Dimension2Min, chain.Dimension2Max);
  }

  switch (chain.SizingConstraint) {
    case KY_LINK_SIZING_CONSTRAINTS_VALUE: UpdateSection(chain); break;
    case KY_LINK_SIZING_CONSTRAINTS_RANGE: SizeLink(chain, previous); break;
    // A chain at the start node has nothing to copy, so it keeps its own dimensions and only gets
    // its wall thickness.
    case KY_LINK_SIZING_CONSTRAINTS_TOPREVIOUS: previous ? CopySize(chain, *previous) : UpdateSection(chain); break;
    default: break;
  }

  // After the switch, so that the links get the final section. An ID without a link is skipped.
  for (const std::uint64_t id : chain.SubLinkIDs) {
    if (NSLLink* link = Network->GetLink(id)) {
      link->copySectionFrom(chain);
      link->FlowVelocityLimit = chain.FlowVelocityLimit;
    }
  }
}

double BaseNetworkTreeSizer::velocityLimitOf(const NSLLink& chain) const {
  // An end node at either end is enough for the end-link limit.
  for (const std::uint64_t id : {chain.Node0ID, chain.Node1ID}) {
    const NSLNode* node = Network->GetNode(id);
    if (node && node->isEndNode()) return Calculator->MaximumAllowedFlowVelocityEndLinks;
  }
  return Calculator->MaximumAllowedFlowVelocity;
}
