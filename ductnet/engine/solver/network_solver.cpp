#include "ductnet/engine/solver/network_solver.h"

#include <base/parallel.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <span>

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
  findLawRuns();
  CreateMatrix();
  reserveWalk();
  ComputeInitialEstimate();

  const Status status = iterate();
  storeLinkResults();
  storeNodeResults(status == Status::kConverged);
  return status;
}

// Solves the network as if each flow were its conductance times the pressure difference.
void NetworkSolver::ComputeInitialEstimate() {
  const auto fixedEndTerm = [this](std::uint32_t i, int end, double sum) {
    const SolverLink& link = Links[i];
    return end == 0 && !isUnknown(link.Equation1) ? sum + link.Conductance * Pressures[link.Equation1] : sum;
  };
  assembleRows(&SolverLink::Conductance, Pressures, fixedEndTerm);
  Matrix->Solve(Pressures);
}

NetworkSolver::Status NetworkSolver::iterate() {
  previousFlows_.assign(Links.size(), base::kNotSet);
  if (!Assemble(true)) return Status::kLinkDataFailed;
  solveForCorrections();
  applyCorrections(1);

  for (IterationCount = 1;; ++IterationCount) {
    if (!Assemble(false)) return Status::kLinkDataFailed;
    solveForCorrections();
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

void NetworkSolver::findLawRuns() {
  lawRuns_.clear();
  for (std::size_t i = 0; i < Sources.size(); ++i) {
    if (lawRuns_.empty() || lawRuns_.back().law != Sources[i].Law) lawRuns_.push_back({i, Sources[i].Law});
    lawRuns_.back().end = i + 1;
  }
}

template <class Call>
void NetworkSolver::forEachLawRun(std::size_t begin, std::size_t end, const Call& call) {
  for (auto run = std::ranges::upper_bound(lawRuns_, begin, {}, &LawRun::end); begin < end; ++run) {
    const std::size_t runEnd = std::min(end, run->end);
    call(*run->law, std::span(Links.data() + begin, runEnd - begin));
    begin = runEnd;
  }
}

bool NetworkSolver::computeLawFlows(std::size_t begin, std::size_t end, bool firstPass) {
  bool isComputed = true;
  forEachLawRun(begin, end, [&](const LinkPowerLaw& law, std::span<SolverLink> links) {
    isComputed = law.ComputeFlows(links, firstPass) == LinkPowerLaw::Status::kOk && isComputed;
  });
  return isComputed;
}

// Leaves each node's surplus of air in Corrections and its derivatives in the matrix. Every change of the pressures
// is followed by an assembly, so the links take in the new pressures here, in the same pass over them.
bool NetworkSolver::Assemble(bool firstPass) {
  lawFlows_.resize(Links.size());
  // The balance is of the laws' flows, which the pressures are to bring to the demands.
  const auto flowTerm = [this](std::uint32_t i, int end, double sum) {
    return end == 0 ? sum - lawFlows_[i] : sum + lawFlows_[i];
  };
  const bool isSerialPass = isSerial();
  if (isSerialPass) clearRows(Corrections);

  std::atomic<bool> failed = false;
  std::atomic<bool> flowsChanged = false;
  const auto computeFlows = [&](std::size_t begin, std::size_t end) {
    if (!computeLawFlows(begin, end, firstPass)) failed.store(true, std::memory_order_relaxed);
    bool changed = false;
    for (std::size_t i = begin; i < end; ++i) {
      SolverLink& link = Links[i];
      lawFlows_[i] = link.MassFlowRate;
      // The criterion sees only pressures, and they pin the flow of a link of little resistance badly. A dead leg
      // keeps its vanishing flow where it can: a cross with a branch of no flow at all would get no losses.
      if (link.HasImposedFlow && (link.ImposedFlow != 0 || link.ResistanceClamped))
        link.MassFlowRate = link.ImposedFlow;

      // The first pass judges turbulence by the estimate, so its temperatures never serve for the second.
      changed = changed || !(std::abs(link.MassFlowRate - previousFlows_[i]) <= kNegligibleFlow);
      if (!firstPass) previousFlows_[i] = link.MassFlowRate;
    }
    if (changed) flowsChanged.store(true, std::memory_order_relaxed);
    if (isSerialPass) assembleLinks(begin, end, &SolverLink::FlowDerivative, Corrections, flowTerm);
  };
  if (isSerialPass) {
    // In blocks that stay in the nearest cache from the laws' pass to the assembly.
    for (std::size_t begin = 0; begin < Links.size(); begin += kBlock) {
      computeFlows(begin, std::min(Links.size(), begin + kBlock));
    }
  } else {
    base::parallelRanges(Links.size(), kGrain, computeFlows);
  }
  if (failed) {
    // The links keep the flows that their laws gave.
    base::parallelFor(
        Links.size(), [this](std::size_t i) { Links[i].MassFlowRate = lawFlows_[i]; }, kGrain);
    return false;
  }
  if (!isSerialPass) assembleRows(&SolverLink::FlowDerivative, Corrections, flowTerm);
  temperaturesStale_ = flowsChanged && Network->FlowDirection == KY_FLOW_DIRECTION_SUPPLY;
  return true;
}

// The temperatures are for the next assembly, and the walk that finds them shares nothing with the matrix: in a large
// network the two go side by side.
void NetworkSolver::solveForCorrections() {
  const auto task = [this](std::size_t i) {
    if (i == 0) {
      Matrix->Solve(Corrections);
    } else if (temperaturesStale_) {
      propagateTemperatures();
    }
  };
  base::parallelFor(2, task, temperaturesStale_ && Links.size() > kGrain ? 1 : 2);
  temperaturesStale_ = false;
}

bool NetworkSolver::isSerial() const { return Links.size() <= kGrain || base::threadCount() == 1; }

// Each row sums its terms in the order of the node's links, which is that of the links themselves, so the sums are
// those of one pass over the links whatever the threads. A row writes only its own entries.
template <class Term>
void NetworkSolver::assembleRows(double SolverLink::*coefficient, std::vector<double>& rightHandSide,
                                 const Term& term) {
  if (isSerial()) {
    clearRows(rightHandSide);
    return assembleLinks(0, Links.size(), coefficient, rightHandSide, term);
  }
  skyline::SymmetricMatrix<>& matrix = *Matrix;
  const auto assembleRow = [&](std::size_t row) {
    double diagonal = 0;
    double sum = -demands_[row];
    const std::span<const std::uint32_t> links = NodeAdjacency[row];
    for (std::size_t k = 0; k < links.size(); ++k) {
      const SolverLink& link = Links[links[k]];
      if (link.Equation0 == link.Equation1) {
        // Listed twice, and no part of the matrix.
        if (k > 0 && links[k - 1] == links[k]) continue;
        sum = term(links[k], 1, term(links[k], 0, sum));
        continue;
      }
      diagonal += link.*coefficient;
      if (link.Equation1 == row) matrix.Values[link.OffDiagonalIndex] -= link.*coefficient;
      sum = term(links[k], link.Equation0 == row ? 0 : 1, sum);
    }
    matrix.Values[row] = diagonal;
    rightHandSide[row] = sum;
  };
  // The rows of a range hold their entries side by side, which are cleared at once.
  const auto assembleRange = [&](std::size_t begin, std::size_t end) {
    const auto entries = matrix.Values.begin() + static_cast<std::ptrdiff_t>(matrix.Size);
    std::fill(entries + static_cast<std::ptrdiff_t>(matrix.RowOffsets[begin]),
              entries + static_cast<std::ptrdiff_t>(matrix.RowOffsets[end]), 0.0);
    for (std::size_t row = begin; row < end; ++row) assembleRow(row);
  };
  base::parallelRanges(UnknownNodes.size(), kGrain, assembleRange);
}

void NetworkSolver::clearRows(std::vector<double>& rightHandSide) {
  std::ranges::fill(Matrix->Values, 0.0);
  const std::size_t rows = UnknownNodes.size();
  double* const sums = rightHandSide.data();
  const double* const demands = demands_.data();
  for (std::size_t row = 0; row < rows; ++row) sums[row] = -demands[row];
}

// Each row meets its links in their order, as in assembleRows, and its sums start where clearRows left them.
template <class Term>
void NetworkSolver::assembleLinks(std::size_t begin, std::size_t end, double SolverLink::*coefficient,
                                  std::vector<double>& rightHandSide, const Term& term) {
  double* const values = Matrix->Values.data();
  double* const sums = rightHandSide.data();
  const auto unknownCount = static_cast<std::uint32_t>(UnknownNodes.size());
  for (std::size_t i = begin; i < end; ++i) {
    const SolverLink& link = Links[i];
    const std::uint32_t row0 = link.Equation0;
    const std::uint32_t row1 = link.Equation1;
    // The smaller end is fixed only when both are.
    if (row0 >= unknownCount) continue;
    const auto place = static_cast<std::uint32_t>(i);
    if (row0 == row1) {
      sums[row0] = term(place, 1, term(place, 0, sums[row0]));
      continue;
    }
    const double value = link.*coefficient;
    values[row0] += value;
    sums[row0] = term(place, 0, sums[row0]);
    if (row1 >= unknownCount) continue;
    values[row1] += value;
    values[link.OffDiagonalIndex] -= value;
    sums[row1] = term(place, 1, sums[row1]);
  }
}

void NetworkSolver::applyCorrections(double relaxation) {
  for (std::size_t node = 0; node < Corrections.size(); ++node) Pressures[node] += relaxation * Corrections[node];
}

// Follows the air: a node's outflows are worked out once all of its inflows are.
void NetworkSolver::propagateTemperatures() {
  prepareWalk();
  walkTemperatures(orderWalk());
}

void NetworkSolver::prepareWalk() {
  // The walk meets the links out of their order, so it reads what it needs of them from a small array. Alone on a
  // thread, the inflows are counted in the same pass; else each count is shared by the threads.
  walkLinks_.resize(Links.size());
  linksToCome_.assign(Pressures.size(), 0);
  const bool isShared = !isSerial();
  // Apart from the arrays, so that no store makes the loop read them again.
  const SolverLink* const records = Links.data();
  WalkLink* const walks = walkLinks_.data();
  std::uint32_t* const counts = linksToCome_.data();
  const auto prepare = [&, isShared, records, walks, counts](std::size_t begin, std::size_t end) {
    // In blocks that stay in the nearest cache from the law's pass to this one.
    for (std::size_t block = begin; block < end; block += kBlock) {
      const std::size_t blockEnd = std::min(end, block + kBlock);
      forEachLawRun(block, blockEnd,
                    [](const LinkPowerLaw& law, std::span<SolverLink> links) { law.PrepareHeatLoss(links); });
      for (std::size_t i = block; i < blockEnd; ++i) {
        const SolverLink& link = records[i];
        const WalkLink walk{upstreamEnd(link), downstreamEnd(link), std::abs(link.MassFlowRate)};
        walks[i] = walk;
        std::uint32_t& count = counts[walk.downstream];
        if (isShared) {
          std::atomic_ref(count).fetch_add(1, std::memory_order_relaxed);
        } else {
          ++count;
        }
      }
    }
  };
  base::parallelRanges(Links.size(), kGrain, prepare);
  // Air that reaches a start node goes no further.
  std::fill(linksToCome_.begin() + static_cast<std::ptrdiff_t>(UnknownNodes.size()), linksToCome_.end(), 0);
}

std::span<const HeatStep> NetworkSolver::orderWalk() {
  const WalkLink* const walks = walkLinks_.data();
  std::uint32_t* const counts = linksToCome_.data();
  const std::size_t nodeCount = linksToCome_.size();
  // Every node is ready once, so the stack never holds more than all of them. It starts with the nodes that no air
  // reaches, in their order.
  ready_.resize(nodeCount);
  std::uint32_t* const ready = ready_.data();
  std::size_t readyCount = 0;
  for (std::uint32_t node = 0; node < nodeCount; ++node) {
    if (counts[node] == 0) ready[readyCount++] = node;
  }
  // Each link is met once, from its upstream end.
  heatSteps_.resize(Links.size());
  HeatStep* const steps = heatSteps_.data();
  std::size_t stepCount = 0;
  // Air that circles a loop has no first link: once nothing else is ready, each circle is cut where it is nearest to
  // a start node.
  auto uncut = static_cast<std::uint32_t>(nodeCount);
  for (std::size_t nodesLeft = nodeCount; nodesLeft > 0; --nodesLeft) {
    if (readyCount == 0) {
      while (counts[uncut - 1] == 0) --uncut;
      counts[--uncut] = 0;
      ready[readyCount++] = uncut;
    }
    const std::uint32_t node = ready[--readyCount];
    const std::span<const std::uint32_t> links = NodeAdjacency[node];
    for (std::size_t k = 0; k < links.size(); ++k) {
      const std::uint32_t i = links[k];
      const WalkLink& link = walks[i];
      // A link from the node to itself is listed twice.
      if (link.upstream != node || (k > 0 && links[k - 1] == i)) continue;
      HeatStep& step = steps[stepCount++];
      step = {.Link = i, .From = node, .Flow = link.flow};
      std::uint32_t& count = counts[link.downstream];
      if (count == 0) continue;
      step.To = link.downstream;
      if (--count == 0) ready[readyCount++] = link.downstream;
    }
  }
  return {steps, stepCount};
}

void NetworkSolver::walkTemperatures(std::span<const HeatStep> steps) {
  // A start node gives the supply air as it is, whatever flows into it: a flow of 1 divides out exactly.
  mixes_.assign(Pressures.size(), {});
  for (std::size_t node = UnknownNodes.size(); node < mixes_.size(); ++node) {
    mixes_[node] = {.Flow = 1, .FlowTimesTemperature = Network->SupplyTemperature};
  }
  // Alone on a thread, each link is finished as soon as its temperatures are known, while they are in the cache.
  const bool finishAtOnce = isSerial();
  if (lawRuns_.size() == 1) {
    lawRuns_.front().law->ComputeHeatLoss(steps, mixes_, finishAtOnce);
  } else {
    for (std::size_t begin = 0; begin < steps.size();) {
      const LinkPowerLaw* const law = Sources[steps[begin].Link].Law;
      std::size_t end = begin + 1;
      while (end < steps.size() && Sources[steps[end].Link].Law == law) ++end;
      law->ComputeHeatLoss(steps.subspan(begin, end - begin), mixes_, finishAtOnce);
      begin = end;
    }
  }
  if (finishAtOnce) return;

  const auto finish = [this](std::size_t begin, std::size_t end) {
    forEachLawRun(begin, end, [](const LinkPowerLaw& law, std::span<SolverLink> links) { law.FinishHeatLoss(links); });
  };
  base::parallelRanges(Links.size(), kGrain, finish);
}

void NetworkSolver::storeLinkResults() {
  // The links in the order of their records: the law's data lies in several arrays, each element in one place.
  linkDensities_.resize(Links.size());
  const auto storeRange = [this](std::size_t begin, std::size_t end) {
    for (std::size_t block = begin; block < end; block += kBlock) {
      const std::size_t blockEnd = std::min(end, block + kBlock);
      forEachLawRun(block, blockEnd,
                    [](const LinkPowerLaw& law, std::span<const SolverLink> links) { law.StoreResults(links); });
      for (std::size_t place = block; place < blockEnd; ++place) {
        linkDensities_[place] = Sources[place].Link->AverageFluidDensity;
      }
    }
  };
  base::parallelRanges(Links.size(), kGrain, storeRange);
}

// In the order of the equations, in which a node's links lie near it.
void NetworkSolver::storeNodeResults(bool converged) {
  const auto store = [this, converged](NSLNode& element, std::size_t equation) {
    if (isUnknown(static_cast<std::uint32_t>(equation))) element.Pressure = Pressures[equation];
    if (!converged) return;
    double incoming = 0;
    double outgoing = 0;
    double densitySum = 0;
    const std::span<const std::uint32_t> links = NodeAdjacency[equation];
    for (const std::uint32_t i : links) {
      const SolverLink& link = Links[i];
      densitySum += linkDensities_[i];
      (upstreamEnd(link) == equation ? outgoing : incoming) += std::abs(link.MassFlowRate);
    }
    element.IncomingMassFlowRate = incoming;
    element.OutgoingMassFlowRate = outgoing;
    element.AverageFluidDensity = links.empty() ? base::kNotSet : densitySum / static_cast<double>(links.size());
  };
  const auto storeRange = [&](std::size_t begin, std::size_t end) {
    const std::size_t unknownCount = UnknownNodes.size();
    for (std::size_t equation = begin; equation < std::min(end, unknownCount); ++equation) {
      if (equation + engine::kPrefetchDistance < unknownCount) {
        engine::prefetchForWriting(UnknownNodes[equation + engine::kPrefetchDistance]);
      }
      store(*UnknownNodes[equation], equation);
    }
    for (std::size_t equation = std::max(begin, unknownCount); equation < end; ++equation) {
      store(*FixedNodes[equation - unknownCount], equation);
    }
  };
  base::parallelRanges(Pressures.size(), kGrain, storeRange);
}
