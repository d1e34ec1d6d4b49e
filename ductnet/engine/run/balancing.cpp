/*
 * Evens out the end nodes of a network that has already been solved, then solves it again so that
 * the results match the change. Shutter balancing gives an end node an added loss and takes a
 * single solve. Flow-rate balancing scales the flows instead and repeats this for a limited number
 * of passes. Unless the order imposes a target, both measure against the pressure of the reference
 * end node, so the pressures of an earlier solve must be in place.
 */
#include "ductnet/engine/run/balancing.h"

#include <algorithm>
#include <cmath>

#include "ductnet/engine/network/calculator.h"

namespace {

using Status = NetworkSolver::Status;

constexpr int kMaxFlowRatePasses = 300;
constexpr double kPressureAgreement = 0.1;  // Pa
constexpr double kLossExponent = 1.95;      // Losses grow a little slower than the square of the flow.

double referencePressure(const NSLNetwork& network) {
  const NSLNode* reference = FindReferenceEndNode(network);
  return reference ? reference->Pressure : base::kNotSet;
}

Status balanceByShutters(NetworkSolver& solver) {
  const double reference = referencePressure(*solver.Network);
  for (NSLNode& node : solver.Network->Nodes) {
    // A shutter loss that is already set is kept. In supply, ends at -80 and -50 Pa have -80 as
    // reference, so the second gets 30 Pa and the reference itself 0.
    if (node.isEndNode() && std::isnan(node.ShutterLossPressureDrop)) {
      node.ShutterLossPressureDrop = std::abs(node.Pressure - reference);
    }
  }
  return solver.Solve();
}

Status balanceByFlowRates(NSLCalculator& order, NetworkSolver& solver) {
  NSLNetwork& network = *solver.Network;
  const double imposed = order.ImposedPressureDropFlowRateBalancing;
  // The target is a magnitude, as are the pressures compared with it, so it serves supply and
  // extraction alike.
  const double target = std::isnan(imposed) ? std::abs(referencePressure(network)) : imposed;
  const auto isBalanced = [target](const NSLNode& node) {
    return !node.isEndNode() || std::abs(std::abs(node.Pressure) - target) < kPressureAgreement;
  };

  for (int pass = 0; pass < kMaxFlowRatePasses; ++pass) {
    for (NSLNode& node : network.Nodes) {
      if (node.isEndNode() && node.FlowRateValue != 0) {
        // A loss grows with the flow to the power 1.95, so the flow changes by the 1.95th root of
        // the pressure ratio: an end at 100 Pa with a target of 50 keeps about 70 % of its flow.
        node.FlowRateValue *= std::pow(std::abs(target / node.Pressure), 1 / kLossExponent);
      }
    }
    if (const Status status = solver.Solve(); status != Status::kConverged) return status;
    // Fitting losses depend on the flows just found, so they are renewed and the network solved
    // once more before the end pressures are judged.
    order.updateFittingLosses(network);
    if (const Status status = solver.Solve(); status != Status::kConverged) return status;
    if (std::ranges::all_of(network.Nodes, isBalanced)) break;
  }
  return Status::kConverged;
}

}  // namespace

// A blockage or a closed diffuser is given no air whatever its pressure, so it has nothing to be served with: beyond a
// dead leg that stays up while cold air falls to the outlets, it would set every outlet's shutter.
const NSLNode* FindReferenceEndNode(const NSLNetwork& network) {
  const bool isSupply = network.FlowDirection == KY_FLOW_DIRECTION_SUPPLY;
  if (!isSupply && network.FlowDirection != KY_FLOW_DIRECTION_EXTRACTION) return nullptr;

  const NSLNode* reference = nullptr;
  const NSLNode* referenceWithoutAir = nullptr;
  for (const NSLNode& node : network.Nodes) {
    if (!node.isEndNode()) continue;
    // Bound by reference, so the assignment below updates whichever of the two candidates this
    // node competes for.
    const NSLNode*& worst = node.FlowRateValue != 0 ? reference : referenceWithoutAir;
    // Among equal pressures supply takes the last node and extraction the first.
    if (!worst || (isSupply ? node.Pressure <= worst->Pressure : node.Pressure > worst->Pressure)) worst = &node;
  }
  return reference ? reference : referenceWithoutAir;
}

NetworkSolver::Status engine::balance(NSLCalculator& order, NetworkSolver& solver) {
  switch (order.BalancingMode) {
    case KY_AIR_DUCT_BALANCING_MODE_SHUTTER: return balanceByShutters(solver);
    case KY_AIR_DUCT_BALANCING_MODE_FLOWRATE: return balanceByFlowRates(order, solver);
    default: return solver.Solve();
  }
}
