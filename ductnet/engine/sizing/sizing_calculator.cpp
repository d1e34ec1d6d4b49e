/*
 * Prepares the chains for a first solve and later gives them their sizes. InitDucts has to come
 * first, since it finds the start node that SizeDucts works from, and the network must be solved
 * and its chains aggregated in between, because the sizers go by the chains' flows. SizeDucts
 * picks a sizer by mode and ends with a solve, whose outcome becomes its status.
 */
#include "ductnet/engine/sizing/sizing_calculator.h"

#include <algorithm>
#include <vector>

#include "ductnet/engine/sizing/chain_walk.h"
#include "ductnet/engine/sizing/tree_sizer.h"
#include "ductnet/engine/solver/network_solver.h"

namespace {

constexpr int kMaxStaticRegainPasses = 10;

void copySectionAndLimits(NSLLink& chain, const NSLLink& previous) {
  chain.copySectionFrom(previous);
  chain.Dimension1Min = previous.Dimension1Min;
  chain.Dimension1Max = previous.Dimension1Max;
  chain.Dimension2Min = previous.Dimension2Min;
  chain.Dimension2Max = previous.Dimension2Max;
}

std::vector<double> lossCoefficientsOfChains(const NSLNetwork& network) {
  std::vector<double> coefficients;
  coefficients.reserve(network.LinkChains.size());
  for (const NSLLink& chain : network.LinkChains) coefficients.push_back(chain.LocalLossCoefficient);
  return coefficients;
}

NSLAirDuctSizingStatus toSizingStatus(NetworkSolver::Status status) {
  switch (status) {
    case NetworkSolver::Status::kConverged: return NSLAirDuctSizingStatus::Ok;
    case NetworkSolver::Status::kLinkDataFailed: return NSLAirDuctSizingStatus::SolverLinkDataFailed;
    case NetworkSolver::Status::kFailed: return NSLAirDuctSizingStatus::SolverFailed;
    case NetworkSolver::Status::kIterationLimit: return NSLAirDuctSizingStatus::SolverNotConverged;
    case NetworkSolver::Status::kStopped: return NSLAirDuctSizingStatus::SolverStopped;
  }
  // Reached only by a value outside the enumeration; the switch has no default, so compilers can
  // warn about a status that is not mapped.
  return NSLAirDuctSizingStatus::SolverError;
}

}  // namespace

NSLAirDuctSizingStatus AirDuctSizingCalculator::InitDucts() {
  const auto start = std::ranges::find_if(network_.Nodes, &NSLNode::isStartNode);
  if (start == network_.Nodes.end()) return NSLAirDuctSizingStatus::NoStartNode;
  startNode_ = &*start;

  bool constraintsKnown = true;
  const bool isTree = engine::walkChains(network_, *startNode_, [&](NSLLink& chain, const NSLLink* previous) {
    // The model is the chain whose section the next ones copy. A chain that copies passes its own
    // model on, so after one of fixed 0.3 m, two copying chains in a row both get 0.3 m. At the
    // start node a chain is its own model.
    const NSLLink* model = previous ? previous : &chain;
    switch (chain.SizingConstraint) {
      case KY_LINK_SIZING_CONSTRAINTS_VALUE: model = &chain; break;
      // The flows to choose a size by come only with the first solve, so the range's minimum goes
      // in for now.
      case KY_LINK_SIZING_CONSTRAINTS_RANGE:
        chain.Dimension1 = chain.Dimension1Min;
        chain.Dimension2 = chain.Dimension2Min;
        model = &chain;
        break;
      case KY_LINK_SIZING_CONSTRAINTS_TOPREVIOUS: copySectionAndLimits(chain, *model); break;
      // The walk goes on, and the unknown constraint is reported at the end.
      default: constraintsKnown = false;
    }
    // The links need the section too: aggregation copies it back from the first link and would
    // otherwise undo what was set here.
    for (const std::uint64_t id : chain.SubLinkIDs) {
      if (NSLLink* link = network_.GetLink(id)) link->copySectionFrom(chain);
    }
    return model;
  });
  return isTree && constraintsKnown ? NSLAirDuctSizingStatus::Ok : NSLAirDuctSizingStatus::InvalidSizingData;
}

NSLAirDuctSizingStatus AirDuctSizingCalculator::SizeDucts() {
  if (!startNode_) return NSLAirDuctSizingStatus::NoStartNode;
  switch (calculator_.SizingMode) {
    case KY_AIR_DUCT_SIZING_MODE_FIXED_DIMENSIONS:
      AirDuctKeepDimensionsSizer(calculator_, network_, fluid_).SizeNetwork(*startNode_);
      // The fitting losses depend on the sizes, so they are renewed before the solve below.
      calculator_.updateFittingLosses(network_);
      break;
    case KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP:
      AirDuctCostantPressureDropSizer(calculator_, network_, fluid_).SizeNetwork(*startNode_);
      calculator_.updateFittingLosses(network_);
      break;
    case KY_AIR_DUCT_SIZING_MODE_STATIC_RECOVERY: sizeByStaticRegain(); break;
    default: return NSLAirDuctSizingStatus::InvalidSizingData;
  }
  return toSizingStatus(solver_.Solve());
}

// Sizes decide the fitting losses and these the sizes, so go round until the losses stand still.
void AirDuctSizingCalculator::sizeByStaticRegain() {
  AirDuctStaticRecoverySizer sizer(calculator_, network_, fluid_);
  for (int pass = 0; pass < kMaxStaticRegainPasses; ++pass) {
    sizer.SizeNetwork(*startNode_);
    // Without a callback the losses are left as they are, and a second pass would have nothing new
    // to work with.
    if (!calculator_.Callback) break;
    const std::vector<double> before = lossCoefficientsOfChains(network_);
    calculator_.updateFittingLosses(network_);
    // The comparison is exact, so a coefficient that is NaN never counts as settled and all ten
    // passes are made.
    if (lossCoefficientsOfChains(network_) == before) break;
  }
  calculator_.AirDuctFullStaticRecovery = sizer.FullStaticRecovery;
}
