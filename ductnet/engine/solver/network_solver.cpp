#include "ductnet/engine/solver/network_solver.h"

#include <base/parallel.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "ductnet/engine/network/elements.h"
#include "ductnet/engine/solver/convergence.h"
#include "ductnet/engine/solver/prefetch.h"

namespace {

// Below this (kg/s) a change of flow is the flicker of a closed link, and no temperature feels it.
constexpr double kNegligibleFlow = 1e-9;

std::uint32_t upstreamEnd(const SolverLink& link) { return link.MassFlowRate >= 0 ? link.Equation0 : link.Equation1; }

std::uint32_t downstreamEnd(const SolverLink& link) { return link.MassFlowRate >= 0 ? link.Equation1 : link.Equation0; }

}  // namespace

NetworkSolver::Status NetworkSolver::Solve() {
  for (const auto& [type, law] : Laws) law->SetSolver(this);
  if (!NumberNodes()) return Status::kLinkDataFailed;
  findImposedFlows();
  if (!CreateLinkData()) return Status::kLinkDataFailed;
  CreateMatrix();
  ComputeInitialEstimate();

  const Status status = iterate();
  storeLinkResults();
  if (status == Status::kConverged) storeNodeResults();
  return status;
}

// Solves the network as if each flow were its conductance times the pressure difference.
void NetworkSolver::ComputeInitialEstimate() {
  for (std::uint32_t node = 0; isUnknown(node); ++node) Pressures[node] = -demands_[node];
  for (const SolverLink& link : Links) {
    addToMatrix(link, link.Conductance);
    if (isUnknown(link.Equation0) && !isUnknown(link.Equation1)) {
      Pressures[link.Equation0] += link.Conductance * Pressures[link.Equation1];
    }
  }
  Matrix->Solve(Pressures);
}

NetworkSolver::Status NetworkSolver::iterate() {
  previousFlows_.assign(Links.size(), base::kNotSet);
  if (!Assemble(true)) return Status::kLinkDataFailed;
  Matrix->Solve(Corrections);
  applyCorrections(1);

  for (IterationCount = 1;; ++IterationCount) {
    if (!Assemble(false)) return Status::kLinkDataFailed;
    Matrix->Solve(Corrections);
    switch (Criteria->Check(Corrections, IterationCount)) {
      case ConvergenceCriteria::Verdict::kGoOn: applyCorrections(Criteria->GetRelaxationFactor(IterationCount)); break;
      case ConvergenceCriteria::Verdict::kConverged:
        // The criterion never sees the start nodes.
        return std::ranges::all_of(Pressures, [](double p) { return std::isfinite(p); }) ? Status::kConverged
                                                                                         : Status::kStopped;
      case ConvergenceCriteria::Verdict::kLimitPassed: return Status::kIterationLimit;
      default: return Status::kStopped;
    }
  }
}

// Leaves each node's surplus of air in Corrections and its derivatives in the matrix. Every change of the pressures
// is followed by an assembly, so the links take in the new pressures here, in the same pass over them.
bool NetworkSolver::Assemble(bool firstPass) {
  std::atomic<bool> failed = false;
  const auto computeFriction = [&](std::size_t i) {
    SolverLink& link = Links[i];
    LinkPowerLaw& law = *Sources[i].Law;
    law.UpdateLink(link);
    if (law.ComputeFriction(link, firstPass) != LinkPowerLaw::Status::kOk) failed = true;
  };
  base::parallelFor(Links.size(), computeFriction, kGrain);
  if (failed) return false;

  Matrix->SetAll(0);
  for (std::uint32_t node = 0; isUnknown(node); ++node) Corrections[node] = -demands_[node];
  bool flowsChanged = false;
  for (std::size_t i = 0; i < Links.size(); ++i) {
    SolverLink& link = Links[i];
    addToMatrix(link, link.FlowDerivative);
    if (isUnknown(link.Equation0)) Corrections[link.Equation0] -= link.MassFlowRate;
    if (isUnknown(link.Equation1)) Corrections[link.Equation1] += link.MassFlowRate;

    // The criterion sees only pressures, and they pin the flow of a link of little resistance badly. A dead leg keeps
    // its vanishing flow where it can: a cross with a branch of no flow at all would get no losses.
    if (link.HasImposedFlow && (link.ImposedFlow != 0 || link.ResistanceClamped)) link.MassFlowRate = link.ImposedFlow;

    // The first pass judges turbulence by the estimate, so its temperatures never serve for the second.
    flowsChanged |= !(std::abs(link.MassFlowRate - previousFlows_[i]) <= kNegligibleFlow);
    if (!firstPass) previousFlows_[i] = link.MassFlowRate;
  }
  if (flowsChanged && Network->FlowDirection == KY_FLOW_DIRECTION_SUPPLY) propagateTemperatures();
  return true;
}

void NetworkSolver::addToMatrix(const SolverLink& link, double coefficient) {
  if (!isUnknown(link.Equation0) || link.Equation0 == link.Equation1) return;
  Matrix->Values[link.Equation0] += coefficient;
  if (!isUnknown(link.Equation1)) return;
  Matrix->Values[link.Equation1] += coefficient;
  Matrix->Values[link.OffDiagonalIndex] -= coefficient;
}

void NetworkSolver::applyCorrections(double relaxation) {
  for (std::size_t node = 0; node < Corrections.size(); ++node) Pressures[node] += relaxation * Corrections[node];
}

// Follows the air: a node's outflows are worked out once all of its inflows are.
void NetworkSolver::propagateTemperatures() {
  std::vector<Inflow>& inflows = inflows_;
  inflows.assign(Pressures.size(), {});
  for (const SolverLink& link : Links) {
    if (isUnknown(downstreamEnd(link))) ++inflows[downstreamEnd(link)].linksToCome;
  }

  std::vector<std::uint32_t>& ready = ready_;
  ready.clear();
  const auto leave = [&](std::uint32_t node) {
    const Inflow mix = inflows[node];
    for (const std::uint32_t i : NodeAdjacency[node]) {
      SolverLink& link = Links[i];
      if (upstreamEnd(link) != node) continue;
      std::optional<double> entering;
      if (!isUnknown(node)) {
        entering = Network->SupplyTemperature;
      } else if (mix.flow > 0) {
        entering = mix.flowTimesTemperature / mix.flow;
      }
      const double leaving = Sources[i].Law->ComputeHeatLoss(link, entering);

      const std::uint32_t next = downstreamEnd(link);
      if (inflows[next].linksToCome == 0) continue;
      inflows[next].flow += std::abs(link.MassFlowRate);
      inflows[next].flowTimesTemperature += std::abs(link.MassFlowRate) * leaving;
      if (--inflows[next].linksToCome == 0) ready.push_back(next);
    }
  };
  const auto drain = [&] {
    while (!ready.empty()) {
      const std::uint32_t node = ready.back();
      ready.pop_back();
      leave(node);
    }
  };

  for (std::uint32_t node = 0; node < inflows.size(); ++node) {
    if (inflows[node].linksToCome == 0) ready.push_back(node);
  }
  drain();

  // Air that circles a loop has no first link: cut each circle where it is nearest to a start node.
  for (auto node = static_cast<std::uint32_t>(inflows.size()); node-- > 0;) {
    if (inflows[node].linksToCome == 0) continue;
    inflows[node].linksToCome = 0;
    ready.push_back(node);
    drain();
  }
}

void NetworkSolver::storeLinkResults() {
  // The nodes in their own order, which is where their memory lies.
  const auto storePressure = [this](std::size_t place) {
    NSLNode& node = Network->Nodes[place];
    const auto equation = static_cast<std::uint32_t>(node.EquationIndex);
    if (isUnknown(equation)) node.Pressure = Pressures[equation];
  };
  base::parallelFor(Network->Nodes.size(), storePressure, kGrain);
  // The links in the order of their records: the law's data lies in several arrays, each element in one place.
  linkDensities_.resize(Links.size());
  const auto storeLink = [this](std::size_t place) {
    if (place + engine::kPrefetchDistance < Links.size()) {
      engine::prefetchForWriting(Sources[place + engine::kPrefetchDistance].Link);
    }
    Sources[place].Law->StoreResults(Links[place]);
    linkDensities_[place] = Sources[place].Link->AverageFluidDensity;
  };
  base::parallelFor(Links.size(), storeLink, kGrain);
}

void NetworkSolver::storeNodeResults() {
  // In the order of the equations, in which a node's links lie near it.
  const auto store = [this](std::size_t equation) {
    if (equation + engine::kPrefetchDistance < Pressures.size()) {
      engine::prefetchForWriting(&node(equation + engine::kPrefetchDistance));
    }
    NSLNode& element = node(equation);
    element.IncomingMassFlowRate = element.OutgoingMassFlowRate = 0;
    double densitySum = 0;
    for (const std::uint32_t i : NodeAdjacency[equation]) {
      const SolverLink& link = Links[i];
      densitySum += linkDensities_[i];
      double& sum = upstreamEnd(link) == equation ? element.OutgoingMassFlowRate : element.IncomingMassFlowRate;
      sum += std::abs(link.MassFlowRate);
    }
    const std::size_t linkCount = NodeAdjacency[equation].size();
    element.AverageFluidDensity = linkCount == 0 ? base::kNotSet : densitySum / static_cast<double>(linkCount);
  };
  base::parallelFor(Pressures.size(), store, kGrain);
}
