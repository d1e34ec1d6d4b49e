// What a solve works out before it iterates: the order of the equations, the links' records and the matrix's profile.

#include <base/parallel.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>

#include "ductnet/engine/network/elements.h"
#include "ductnet/engine/network/fluid_calculator.h"
#include "ductnet/engine/solver/equation_order.h"
#include "ductnet/engine/solver/network_solver.h"
#include "ductnet/engine/solver/prefetch.h"

NSLNode& NetworkSolver::node(std::size_t equation) const {
  return equation < UnknownNodes.size() ? *UnknownNodes[equation] : *FixedNodes[equation - UnknownNodes.size()];
}

bool NetworkSolver::NumberNodes() {
  // Until the order is known, EquationIndex is a node's place in the network.
  std::vector<engine::OrderedNode> nodes;
  nodes.reserve(Network->Nodes.size());
  nodePlaces_.reset(Network->Nodes.size());
  bool isLaidOut = layoutIds_.size() == Network->Nodes.size();
  for (NSLNode& node : Network->Nodes) {
    const std::size_t place = nodes.size();
    node.DemandMassFlowRate = ToMassFlowRate(node.FlowRateValue, node.FlowRateUM, *FluidCalculator);
    node.EquationIndex = static_cast<std::int64_t>(place);
    nodePlaces_.insert(node.ID, static_cast<std::uint32_t>(place));
    nodes.push_back({node.ID, node.isStartNode()});
    isLaidOut = isLaidOut && layoutIds_[place] == node.ID && node.isStartNode() == !isUnknown(equations_[place]);
  }

  std::vector<engine::LinkEnds> ends(Network->Links.size());
  std::atomic<bool> allFound = true;
  const auto placeOf = [&](std::uint64_t nodeId) {
    const std::uint32_t place = nodePlaces_.find(nodeId);
    if (place == engine::PlaceTable::kMissing) allFound = false;
    return place == engine::PlaceTable::kMissing ? 0 : place;
  };
  const auto findEnds = [&](std::size_t i) {
    if (i + engine::kPrefetchDistance < ends.size()) {
      const NSLLink& ahead = Network->Links[i + engine::kPrefetchDistance];
      nodePlaces_.prefetch(ahead.Node0ID);
      nodePlaces_.prefetch(ahead.Node1ID);
    }
    ends[i] = {placeOf(Network->Links[i].Node0ID), placeOf(Network->Links[i].Node1ID)};
  };
  base::parallelFor(ends.size(), findEnds, kGrain);
  if (!allFound) return false;

  isLaidOut = isLaidOut && linkPlaces_.size() == ends.size() && keepsTheLayout(ends);
  if (!isLaidOut) {
    // Until the links are laid out anew, no layout is kept.
    layoutIds_.clear();
    equations_ = engine::numberEquations(nodes, ends);
  }
  const std::vector<std::uint32_t>& equations = equations_;
  FixedNodes.resize(std::ranges::count_if(nodes, &engine::OrderedNode::isFixed));
  UnknownNodes.resize(nodes.size() - FixedNodes.size());
  Pressures.resize(nodes.size());
  demands_.resize(nodes.size());
  NodeTypes.resize(nodes.size());
  Elevations.resize(nodes.size());
  Corrections.resize(UnknownNodes.size());
  // Each node writes its own equation's entries.
  const auto placeInOrder = [&](std::size_t place) {
    NSLNode& node = Network->Nodes[place];
    const std::uint32_t equation = equations[place];
    node.EquationIndex = equation;
    (isUnknown(equation) ? UnknownNodes[equation] : FixedNodes[equation - UnknownNodes.size()]) = &node;
    Pressures[equation] = node.Pressure;
    demands_[equation] = node.DemandMassFlowRate;
    NodeTypes[equation] = node.NodeType;
    Elevations[equation] = node.Elevation;
  };
  base::parallelFor(nodes.size(), placeInOrder, kGrain);

  if (isLaidOut) {
    refreshLinks();
  } else {
    for (engine::LinkEnds& link : ends) link = {equations[link[0]], equations[link[1]]};
    createLinks(ends);
    layoutIds_.resize(nodes.size());
    std::ranges::transform(nodes, layoutIds_.begin(), &engine::OrderedNode::id);
  }
  return true;
}

bool NetworkSolver::keepsTheLayout(const std::vector<engine::LinkEnds>& ends) const {
  const auto isKept = [&](std::size_t i) {
    const std::uint32_t equation0 = equations_[ends[i][0]];
    const auto [low, high] = std::minmax(equation0, equations_[ends[i][1]]);
    const SolverLink& link = Links[linkPlaces_[i]];
    return link.Equation0 == low && link.Equation1 == high && link.Reversed == (low != equation0);
  };
  return base::parallelReduce(ends.size(), true, isKept, std::logical_and<>(), kGrain);
}

// Each record starts afresh, in the place that it had.
void NetworkSolver::refreshLinks() {
  const auto refresh = [this](std::size_t i) {
    SolverLink& link = Links[linkPlaces_[i]];
    link = {.Equation0 = link.Equation0,
            .Equation1 = link.Equation1,
            .OffDiagonalIndex = link.OffDiagonalIndex,
            .Reversed = link.Reversed};
    Sources[linkPlaces_[i]] = {
        .Link = &Network->Links[i], .Node0 = &node(link.Equation0), .Node1 = &node(link.Equation1)};
  };
  base::parallelFor(linkPlaces_.size(), refresh, kGrain);
}

// Sorting the links by their first equation keeps the passes over them local in memory, and every sum over them
// independent of the order in which they were drawn.
void NetworkSolver::createLinks(const std::vector<engine::LinkEnds>& ends) {
  std::vector<std::uint32_t> nextPlace(Pressures.size() + 1);
  for (const engine::LinkEnds& link : ends) ++nextPlace[std::min(link[0], link[1]) + 1];
  std::partial_sum(nextPlace.begin(), nextPlace.end(), nextPlace.begin());

  Links.assign(ends.size(), {});
  Sources.assign(ends.size(), {});
  linkPlaces_.resize(ends.size());
  isMatrixLaidOut_ = false;
  std::vector<engine::LinkEnds> sortedEnds(ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const auto [low, high] = std::minmax(ends[i][0], ends[i][1]);
    const std::uint32_t place = linkPlaces_[i] = nextPlace[low]++;
    sortedEnds[place] = {low, high};
    SolverLink& link = Links[place];
    Sources[place] = {.Link = &Network->Links[i], .Node0 = &node(low), .Node1 = &node(high)};
    link.Equation0 = low;
    link.Equation1 = high;
    link.Reversed = low != ends[i][0];
  }
  NodeAdjacency = engine::Incidence(Pressures.size(), sortedEnds);
}

// Strips the network leaf by leaf. What stays are loops and the paths between start nodes.
void NetworkSolver::findImposedFlows() {
  std::vector<double> carried = demands_;
  std::vector<std::size_t> linksLeft(Pressures.size());
  for (std::size_t node = 0; node < linksLeft.size(); ++node) linksLeft[node] = NodeAdjacency[node].size();

  for (std::uint32_t first = 0; isUnknown(first); ++first) {
    for (std::uint32_t leaf = first; isUnknown(leaf) && linksLeft[leaf] == 1;) {
      const auto isLeft = [this](std::uint32_t i) { return !Links[i].HasImposedFlow; };
      SolverLink& link = Links[*std::ranges::find_if(NodeAdjacency[leaf], isLeft)];
      const std::uint32_t next = engine::otherEnd({link.Equation0, link.Equation1}, leaf);
      link.ImposedFlow = leaf == link.Equation1 ? carried[leaf] : -carried[leaf];
      link.HasImposedFlow = true;
      carried[next] += carried[leaf];
      --linksLeft[leaf];
      --linksLeft[next];
      leaf = next;
    }
  }
}

bool NetworkSolver::CreateLinkData() {
  std::atomic<bool> failed = false;
  // In the order of the records, like the law's data: each element is then the one place that a call meets apart.
  const auto create = [&](std::size_t place) {
    if (place + engine::kPrefetchDistance < Links.size()) {
      engine::prefetchForReading(Sources[place + engine::kPrefetchDistance].Link);
    }
    SolverLink& link = Links[place];
    LinkPowerLaw*& law = Sources[place].Law;
    if (const auto found = Laws.find(Sources[place].Link->PowerlawID); found != Laws.end()) law = found->second;
    const bool isReady = law && law->CreateLinkData(link) == LinkPowerLaw::Status::kOk &&
                         law->InitLink(link) == LinkPowerLaw::Status::kOk;
    if (!isReady) failed = true;
  };
  base::parallelFor(Links.size(), create, kGrain);
  return !failed;
}

void NetworkSolver::CreateMatrix() {
  if (isMatrixLaidOut_) return;
  std::vector<engine::LinkEnds> entries(Links.size());
  std::ranges::transform(Links, entries.begin(), [](const SolverLink& link) -> engine::LinkEnds {
    return {link.Equation0, link.Equation1};
  });
  Matrix = std::make_unique<skyline::SymmetricMatrix<>>(UnknownNodes.size(), entries);
  for (SolverLink& link : Links) {
    if (isUnknown(link.Equation1)) link.OffDiagonalIndex = Matrix->position(link.Equation1, link.Equation0);
  }
  isMatrixLaidOut_ = true;
}
