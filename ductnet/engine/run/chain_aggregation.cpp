/*
 * Turns the results of the links in a chain into one set of values for the chain, as if it were a
 * single link. Tables of member pointers decide how a field is combined: taken from the first
 * link, summed, averaged or chosen as the largest. Ends, shape, ids and valves are handled one by
 * one in `aggregate`. Each chain writes only to itself and merely reads its links, which lets the
 * chains be worked on in parallel.
 */
#include "ductnet/engine/run/chain_aggregation.h"

#include <base/parallel.h>

#include <cmath>
#include <vector>

#include "ductnet/engine/network/elements.h"
#include "ductnet/engine/solver/air_duct_power_law.h"

namespace {

using Field = double NSLLink::*;
using Links = std::vector<const NSLLink*>;

// The section is taken to be the same along the chain, so the first link speaks for all. The
// temperature here is the one at the chain's beginning; the one at its end comes from the last
// link.
constexpr Field kFromFirstLink[] = {
    &NSLLink::Dimension1,
    &NSLLink::Dimension2,
    &NSLLink::Dimension1Min,
    &NSLLink::Dimension1Max,
    &NSLLink::Dimension2Min,
    &NSLLink::Dimension2Max,
    &NSLLink::Roughness,
    &NSLLink::InsulationThickness,
    &NSLLink::InsulationThermalConductivity,
    &NSLLink::OutgoingAirTemperature,
    &NSLLink::MaterialThickness,
    &NSLLink::Temperature0LinkDirection,
};

// The links lie in series, so lengths, losses and pressure drops add up.
constexpr Field kSummed[] = {
    &NSLLink::Length,
    &NSLLink::ExtraLocalLossCoefficient,
    &NSLLink::LocalLossCoefficient,
    &NSLLink::TotalPressureDropLinkDirection,
    &NSLLink::LinearLossesPressureDropLinkDirection,
    &NSLLink::LocalizedLossesPressureDropLinkDirection,
    &NSLLink::ExtraLocalizedLossesPressureDropLinkDirection,
    &NSLLink::ExtraKvPressureDropLinkDirection,
    &NSLLink::DiffuserPressureDropLinkDirection,
    &NSLLink::ExtraLosses,
    &NSLLink::ShutterLossPressureDropLinkDirection,
    &NSLLink::ThermalGravityPressureDropLinkDirection,
    &NSLLink::ThermalPowerLoss,
};

// A plain mean that ignores length: densities of 1.2 and 1.1 give 1.15 however long either link
// is.
constexpr Field kAveraged[] = {&NSLLink::AverageFluidDensity, &NSLLink::ThermalTransmittance};
constexpr Field kLargest[] = {&NSLLink::FlowVelocityLimit, &NSLLink::ReynoldsNumber};
// Chosen by size but stored with its sign, so flows of -0.5 and 0.4 give -0.5 and the direction is
// kept.
constexpr Field kLargestMagnitude[] = {&NSLLink::MassFlowRateLinkDirection, &NSLLink::FlowVelocityLinkDirection};

double sum(const Links& links, Field field) {
  double total = 0;
  for (const NSLLink* link : links) total += link->*field;
  return total;
}

// Of equal ones, the earlier link's.
template <class Measure>
double largest(const Links& links, Field field, Measure measure) {
  // Needs at least one link, which the early return in `aggregate` ensures. A NaN in first place
  // stays the result, since no comparison with it holds, while later ones are passed over.
  double best = links.front()->*field;
  for (const NSLLink* link : links) {
    if (measure(link->*field) > measure(best)) best = link->*field;
  }
  return best;
}

// Valves in series: the one that loses as much as all of them.
void joinValves(NSLLink& chain, const Links& links) {
  chain.ExtraKvCoefficients.clear();
  double lossFactor = 0;
  for (const NSLLink* link : links) {
    for (const double kv : link->ExtraKvCoefficients) {
      chain.ExtraKvCoefficients.push_back(kv);
      lossFactor += engine::kKvFactor / std::pow(link->AverageFluidDensity * kv, 2);
    }
  }
  // The chain's own density is put into the same loss formula, which is then solved for the
  // coefficient. At equal densities two valves of 10 give 1/100 + 1/100 = 0.02, and so one of
  // about 7.07.
  const double divisor = std::pow(chain.AverageFluidDensity, 2) * lossFactor;
  // Without valves the loss factor is 0 and the division would have no meaning, so the coefficient
  // is set to 0.
  chain.EquivalentExtraKvCoefficient = chain.ExtraKvCoefficients.empty() ? 0 : std::sqrt(engine::kKvFactor / divisor);
}

void aggregate(NSLLink& chain) {
  if (chain.SubLinkIDs.empty()) return;
  Links links;
  links.reserve(chain.SubLinkIDs.size());
  for (const std::uint64_t id : chain.SubLinkIDs) links.push_back(chain.Network->Links.findUnlocked(id));

  const NSLLink& first = *links.front();
  chain.Node0ID = first.Node0ID;
  chain.Shape = first.Shape;
  chain.SizingConstraint = first.SizingConstraint;
  chain.LinkComponentID = first.LinkComponentID;
  chain.PowerlawID = first.PowerlawID;
  // Relies on SubLinkIDs running from the chain's beginning to its end.
  chain.Node1ID = links.back()->Node1ID;
  chain.Temperature1LinkDirection = links.back()->Temperature1LinkDirection;

  for (const Field field : kFromFirstLink) chain.*field = first.*field;
  for (const Field field : kSummed) chain.*field = sum(links, field);
  for (const Field field : kAveraged) chain.*field = sum(links, field) / static_cast<double>(links.size());
  for (const Field field : kLargest) chain.*field = largest(links, field, [](double x) { return x; });
  for (const Field field : kLargestMagnitude)
    chain.*field = largest(links, field, [](double x) { return std::abs(x); });
  // Has to follow the averages, because it reads the chain's mean density.
  joinValves(chain, links);
}

}  // namespace

void engine::aggregateLinkChains(NSLNetwork& network) {
  base::parallelFor(network.LinkChains.size(), [&](std::size_t i) { aggregate(network.LinkChains[i]); });
}
