// What a solve works out before it iterates: the order of the equations, the links' records and the matrix's layout.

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
  bool isLaidOut = equationIds_.size() == Network->Nodes.size() && linkPlaces_.size() == Network->Links.size();
  std::size_t place = 0;
  std::size_t fixedCount = 0;
  for (NSLNode& node : Network->Nodes) {
    node.DemandMassFlowRate = ToMassFlowRate(node.FlowRateValue, node.FlowRateUM, *FluidCalculator);
    node.EquationIndex = static_cast<std::int64_t>(place);
    fixedCount += node.isStartNode();
    isLaidOut =
        isLaidOut && equationIds_[equations_[place]] == node.ID && node.isStartNode() == !isUnknown(equations_[place]);
    ++place;
  }
  isLaidOut = isLaidOut && keepsTheLayout();

  std::vector<engine::LinkEnds> ends;
  if (!isLaidOut) {
    // Until the links are laid out anew, no layout is kept.
    equationIds_.clear();
    if (!numberEquations(ends)) return false;
  }
  const std::vector<std::uint32_t>& equations = equations_;
  FixedNodes.resize(fixedCount);
  UnknownNodes.resize(Network->Nodes.size() - fixedCount);
  Pressures.resize(Network->Nodes.size());
  demands_.resize(Network->Nodes.size());
  NodeTypes.resize(Network->Nodes.size());
  Elevations.resize(Network->Nodes.size());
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
  base::parallelFor(Network->Nodes.size(), placeInOrder, kGrain);

  if (isLaidOut) {
    refreshLinks();
  } else {
    const auto numberEnds = [&](std::size_t i) { ends[i] = {equations[ends[i][0]], equations[ends[i][1]]}; };
    base::parallelFor(ends.size(), numberEnds, kGrain);
    createLinks(ends);
    equationIds_.resize(Network->Nodes.size());
    const auto keepId = [this](std::size_t place) { equationIds_[equations_[place]] = Network->Nodes[place].ID; };
    base::parallelFor(Network->Nodes.size(), keepId, kGrain);
  }
  return true;
}

bool NetworkSolver::numberEquations(std::vector<engine::LinkEnds>& ends) {
  std::vector<engine::OrderedNode> nodes;
  nodes.reserve(Network->Nodes.size());
  for (const NSLNode& node : Network->Nodes) nodes.push_back({node.ID, node.isStartNode()});
  // Each id goes to a slot far from the last one's; asking for it ahead lets the misses overlap.
  nodePlaces_.reset(nodes.size());
  for (std::size_t place = 0; place < nodes.size(); ++place) {
    if (place + engine::kPrefetchDistance < nodes.size()) {
      nodePlaces_.prefetch(nodes[place + engine::kPrefetchDistance].id);
    }
    nodePlaces_.insert(nodes[place].id, static_cast<std::uint32_t>(place));
  }

  ends.resize(Network->Links.size());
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
  equations_ = engine::numberEquations(nodes, ends);
  return true;
}

// The nodes are those of the layout; so are the links if each one's ends are the nodes of its record's equations.
bool NetworkSolver::keepsTheLayout() const {
  const auto isKept = [this](std::size_t i) {
    const SolverLink& link = Links[linkPlaces_[i]];
    const auto [node0, node1] =
        link.Reversed ? std::pair(link.Equation1, link.Equation0) : std::pair(link.Equation0, link.Equation1);
    const NSLLink& element = Network->Links[i];
    return element.Node0ID == equationIds_[node0] && element.Node1ID == equationIds_[node1];
  };
  return base::parallelReduce(linkPlaces_.size(), true, isKept, std::logical_and<>(), kGrain);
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

  // Only the places here, on one thread; the records, a cache line each, are written in parallel.
  linkPlaces_.resize(ends.size());
  std::vector<engine::LinkEnds> sortedEnds(ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const std::uint32_t place = linkPlaces_[i] = nextPlace[std::min(ends[i][0], ends[i][1])]++;
    sortedEnds[place] = ends[i];
  }
  NodeAdjacency = engine::Incidence(Pressures.size(), sortedEnds);

  Links.resize(ends.size());
  Sources.resize(ends.size());
  isMatrixLaidOut_ = false;
  const auto create = [&](std::size_t i) {
    const auto [low, high] = std::minmax(ends[i][0], ends[i][1]);
    const std::uint32_t place = linkPlaces_[i];
    Links[place] = {.Equation0 = low, .Equation1 = high, .Reversed = low != ends[i][0]};
    Sources[place] = {.Link = &Network->Links[i], .Node0 = &node(low), .Node1 = &node(high)};
  };
  base::parallelFor(ends.size(), create, kGrain);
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
  // The last layout's matrix goes first: two at once would be the largest thing a solve holds.
  Matrix.reset();
  std::vector<engine::LinkEnds> entries(Links.size());
  std::ranges::transform(Links, entries.begin(), [](const SolverLink& link) -> engine::LinkEnds {
    return {link.Equation0, link.Equation1};
  });
  Matrix = std::make_unique<skyline::SymmetricMatrix<>>(UnknownNodes.size(), entries);
  const auto placeEntry = [this](std::size_t i) {
    SolverLink& link = Links[i];
    if (isUnknown(link.Equation1)) link.OffDiagonalIndex = Matrix->position(link.Equation1, link.Equation0);
  };
  base::parallelFor(Links.size(), placeEntry, kGrain);
  isMatrixLaidOut_ = true;
}

void NetworkSolver::reserveWalk() {
  if (Network->FlowDirection != KY_FLOW_DIRECTION_SUPPLY) return;
  inflows_.reserve(Pressures.size());
  ready_.reserve(Pressures.size());
  walkLinks_.reserve(Links.size());
}
