/*
 * Runs one calculation from stored ids to a result code. The ducts get first dimensions, the
 * network is solved for its flows, the chains collect the results of their links, and only a
 * converged solution goes on to sizing and balancing. The same solver serves all of these stages,
 * so each one starts from the network as the stage before left it. A run that returns early leaves
 * the elapsed time and the iteration count as they were.
 */
#include <algorithm>
#include <chrono>

#include "ductnet/engine/network/fluid_calculator.h"
#include "ductnet/engine/network/registry.h"
#include "ductnet/engine/run/balancing.h"
#include "ductnet/engine/run/chain_aggregation.h"
#include "ductnet/engine/sizing/sizing_calculator.h"
#include "ductnet/engine/solver/air_duct_power_law.h"
#include "ductnet/engine/solver/convergence.h"
#include "ductnet/engine/solver/network_solver.h"

namespace {

NSLCalculator::Result resultOf(NSLAirDuctSizingStatus failure) {
  switch (failure) {
    case NSLAirDuctSizingStatus::NoStartNode:
    case NSLAirDuctSizingStatus::InvalidSizingData:
    case NSLAirDuctSizingStatus::SolverLinkDataFailed:
    case NSLAirDuctSizingStatus::SolverFailed:
    case NSLAirDuctSizingStatus::SolverStopped: return NSLCalculator::kInvalidInput;
    case NSLAirDuctSizingStatus::SolverNotConverged: return NSLCalculator::kNotConverged;
    // Takes SolverError, and also Ok, which Run checks for before it calls this.
    default: return NSLCalculator::kFailed;
  }
}

NSLCalculator::Result resultOf(NetworkSolver::Status status) {
  switch (status) {
    case NetworkSolver::Status::kConverged: return NSLCalculator::kCalculated;
    case NetworkSolver::Status::kIterationLimit: return NSLCalculator::kNotConverged;
    // A stopped solve or failed link data counts as a failure here, while the same ending inside
    // SizeDucts comes back as kInvalidInput.
    default: return NSLCalculator::kFailed;
  }
}

}  // namespace

NSLCalculator::Result NSLCalculator::Run() {
  NSLNetwork* network = NSLElementRegistry::GetNetwork(NetworkID);
  if (!network) return kInvalidInput;
  // The walk in InitDucts follows these lists, so they have to match the current chains.
  network->rebuildNodeLinkChains();
  const NSLFluid* fluid = NSLElementRegistry::GetFluid(FluidID);
  // Ids are checked here once because the aggregation later dereferences the links it looks up
  // without testing them.
  if (!fluid || fluid->Type != KY_FLUID_TYPE_DRY_AIR || !network->allIdsResolve()) return kInvalidInput;

  const auto started = std::chrono::steady_clock::now();
  const DryAirCalculator air(fluid);
  MaxMagnitudePressureCorrectionConvergenceCriteria criteria;
  criteria.Tolerance = ConvergenceMagnitureError;
  // A negative limit counts as 0.
  criteria.MaximumIterations = std::max(ConvergenceMaxIterationCount, 0);
  criteria.RelaxationFactor = FixedAccelerationRatio;
  AirDuctPowerLaw law;
  NetworkSolver solver(*network, air, criteria);
  solver.addLaw(law);

  AirDuctSizingCalculator sizing(solver, *this, *network, air);
  if (const auto status = sizing.InitDucts(); status != NSLAirDuctSizingStatus::Ok) return resultOf(status);

  // The sizers need the chains' flows, so the network is solved once as it stands.
  NetworkSolver::Status solved = solver.Solve();
  // Done even without convergence, so that the chains show the state in which the solver ended.
  engine::aggregateLinkChains(*network);
  if (solved == NetworkSolver::Status::kConverged) {
    if (const auto status = sizing.SizeDucts(); status != NSLAirDuctSizingStatus::Ok) return resultOf(status);
    solved = engine::balance(*this, solver);
    // Sizing and balancing have solved again since the first aggregation, so the chains' sums are
    // out of date.
    engine::aggregateLinkChains(*network);
  }

  Elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  ConvergenceIterationCount = static_cast<std::int32_t>(solver.IterationCount);
  return resultOf(solved);
}
