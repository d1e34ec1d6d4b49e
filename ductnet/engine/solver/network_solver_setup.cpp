// What a solve works out before it iterates: the order of the equations, the links' records and the matrix's layout.

#include <base/parallel.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>
#include <span>
#include <type_traits>

#include "ductnet/engine/network/elements.h"
#include "ductnet/engine/network/fluid_calculator.h"
#include "ductnet/engine/solver/equation_order.h"
#include "ductnet/engine/solver/network_solver.h"
#include "ductnet/engine/solver/prefetch.h"

namespace {

// Calls run(law, begin, end) for each run of consecutive records from `begin` to `end` whose links share a law, and
// none for records without one: the links' laws are being found, so the solver knows no runs yet.
template <class Run>
void forEachRunOfLaw(std::span<const SolverLinkSource> sources, std::size_t begin, std::size_t end, const Run& run) {
  while (begin < end) {
    LinkPowerLaw* const law = sources[begin].Law;
    std::size_t stop = begin + 1;
    while (stop < end && sources[stop].Law == law) ++stop;
    if (law) run(*law, begin, stop);
    begin = stop;
  }
}

}  // namespace

NSLNode& NetworkSolver::node(std::size_t equation) const {
  return equation < UnknownNodes.size() ? *UnknownNodes[equation] : *FixedNodes[equation - UnknownNodes.size()];
}

bool NetworkSolver::NumberNodes() {
  const std::size_t nodeCount = Network->Nodes.size();
  const double density = FluidCalculator->workingDensity();
  // While each node is the element of the last layout in its equation, it takes its equation's entries as soon as its
  // demand is known. Each writes only its own.
  std::atomic<bool> isLaidOut = equationIds_.size() == nodeCount && linkPlaces_.size() == Network->Links.size();
  // Without a layout to keep, what the numbering reads of the nodes is taken while they are at hand.
  const bool numbersAnew = !isLaidOut;
  engine::OverwrittenVector<engine::OrderedNode> nodes(numbersAnew ? nodeCount : 0);
  std::atomic<std::size_t> fixedCount = 0;
  const auto findDemands = [&](std::size_t begin, std::size_t end) {
    bool isKept = isLaidOut;
    std::size_t fixed = 0;
    const auto findDemand = [&]<bool kAnew>(std::size_t place, NSLNode& node, std::bool_constant<kAnew>) {
      node.DemandMassFlowRate = engine::toMassFlowRate(node.FlowRateValue, node.FlowRateUM, density);
      fixed += node.isStartNode();
      if constexpr (kAnew) {
        nodes[place] = {node.ID, node.isStartNode()};
      } else if (isKept) {
        const std::uint32_t equation = equations_[place];
        isKept = node.isStartNode() == !isUnknown(equation) && &this->node(equation) == &node;
        if (isKept) takeEquation(node, equation);
      }
    };
    if (numbersAnew) {
      Network->Nodes.forEach(begin, end,
                             [&](std::size_t place, NSLNode& node) { findDemand(place, node, std::true_type()); });
    } else {
      Network->Nodes.forEach(begin, end,
                             [&](std::size_t place, NSLNode& node) { findDemand(place, node, std::false_type()); });
    }
    fixedCount += fixed;
    if (!isKept) isLaidOut = false;
  };
  base::parallelRanges(nodeCount, kGrain, findDemands);
  if (isLaidOut && refreshLinks()) return true;

  // Until the links are laid out anew, no layout is kept. Without one, a node's EquationIndex is its place in the
  // network; with one, each node takes its equation below.
  equationIds_.clear();
  engine::OverwrittenVector<engine::LinkEnds> ends;
  if (!numberEquations(nodes, ends)) {
    for (std::size_t place = 0; place < nodeCount; ++place) {
      Network->Nodes[place].EquationIndex = static_cast<std::int64_t>(place);
    }
    return false;
  }
  const std::vector<std::uint32_t>& equations = equations_;
  FixedNodes.resize(fixedCount);
  UnknownNodes.resize(nodeCount - fixedCount);
  Pressures.resize(nodeCount);
  demands_.resize(nodeCount);
  NodeTypes.resize(nodeCount);
  Elevations.resize(nodeCount);
  Corrections.resize(UnknownNodes.size());
  // The ids are kept for the next solve in the same pass over the nodes; they count as a layout only once the links
  // are laid out too, which cannot fail.
  engine::OverwrittenVector<std::uint64_t> ids(nodeCount);
  const auto placeInOrder = [&](std::size_t place) {
    NSLNode& node = Network->Nodes[place];
    const std::uint32_t equation = equations[place];
    (isUnknown(equation) ? UnknownNodes[equation] : FixedNodes[equation - UnknownNodes.size()]) = &node;
    takeEquation(node, equation);
    ids[equation] = node.ID;
  };
  base::parallelFor(nodeCount, placeInOrder, kGrain);

  const auto numberEnds = [&](std::size_t i) { ends[i] = {equations[ends[i][0]], equations[ends[i][1]]}; };
  base::parallelFor(ends.size(), numberEnds, kGrain);
  createLinks(ends);
  equationIds_ = std::move(ids);
  return true;
}

void NetworkSolver::takeEquation(NSLNode& node, std::uint32_t equation) {
  node.EquationIndex = equation;
  Pressures[equation] = node.Pressure;
  demands_[equation] = node.DemandMassFlowRate;
  NodeTypes[equation] = node.NodeType;
  Elevations[equation] = node.Elevation;
}

bool NetworkSolver::numberEquations(engine::OverwrittenVector<engine::OrderedNode>& nodes,
                                    engine::OverwrittenVector<engine::LinkEnds>& ends) {
  if (nodes.size() != Network->Nodes.size()) {
    nodes.clear();
    nodes.reserve(Network->Nodes.size());
    for (const NSLNode& node : Network->Nodes) nodes.push_back({node.ID, node.isStartNode()});
  }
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

// Given that the nodes are those of the last layout, so are the links if each one is the element of its record and its
// ends are the nodes of the record's equations. Each record then starts afresh, in the place that it had.
bool NetworkSolver::refreshLinks() {
  std::atomic<bool> isKept = true;
  const auto refreshRange = [&](std::size_t begin, std::size_t end) {
    const auto refresh = [&](std::size_t i, const NSLLink& element) {
      const std::uint32_t place = linkPlaces_[i];
      SolverLink& link = Links[place];
      const auto [node0, node1] =
          link.Reversed ? std::pair(link.Equation1, link.Equation0) : std::pair(link.Equation0, link.Equation1);
      if (&element != Sources[place].Link || element.Node0ID != equationIds_[node0] ||
          element.Node1ID != equationIds_[node1]) {
        isKept = false;
        return;
      }
      link = {.Equation0 = link.Equation0,
              .Equation1 = link.Equation1,
              .OffDiagonalIndex = link.OffDiagonalIndex,
              .Reversed = link.Reversed};
    };
    Network->Links.forEach(begin, end, refresh);
  };
  base::parallelRanges(linkPlaces_.size(), kGrain, refreshRange);
  return isKept;
}

// Sorting the links by their first equation keeps the passes over them local in memory, and every sum over them
// independent of the order in which they were drawn.
void NetworkSolver::createLinks(const engine::OverwrittenVector<engine::LinkEnds>& ends) {
  std::vector<std::uint32_t> nextPlace(Pressures.size() + 1);
  for (const engine::LinkEnds& link : ends) ++nextPlace[std::min(link[0], link[1]) + 1];
  std::partial_sum(nextPlace.begin(), nextPlace.end(), nextPlace.begin());

  // Only the places here, on one thread; the records, a cache line each, are written in parallel.
  linkPlaces_.resize(ends.size());
  engine::OverwrittenVector<engine::LinkEnds> sortedEnds(ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const std::uint32_t place = linkPlaces_[i] = nextPlace[std::min(ends[i][0], ends[i][1])]++;
    sortedEnds[place] = ends[i];
  }
  NodeAdjacency = engine::Incidence(Pressures.size(), sortedEnds);

  // Each record is written whole below, so sizing them writes nothing.
  Links.resize(ends.size());
  Sources.resize(ends.size());
  isMatrixLaidOut_ = false;
  areStripsLaidOut_ = false;
  const auto create = [&](std::size_t i) {
    const auto [low, high] = std::minmax(ends[i][0], ends[i][1]);
    const std::uint32_t place = linkPlaces_[i];
    Links[place] = {.Equation0 = low, .Equation1 = high, .Reversed = low != ends[i][0]};
    Sources[place] = {.Link = &Network->Links[i], .Node0 = &node(low), .Node1 = &node(high)};
  };
  base::parallelFor(ends.size(), create, kGrain);
}

// The flows that the demands impose, added up leaf by leaf in the order of the layout's strips.
void NetworkSolver::findImposedFlows() {
  if (!areStripsLaidOut_) stripLeaves();
  std::vector<double>& carried = carried_;
  carried.assign(demands_.begin(), demands_.end());
  for (const Strip& strip : strips_) {
    SolverLink& link = Links[strip.link];
    const std::uint32_t next = engine::otherEnd({link.Equation0, link.Equation1}, strip.leaf);
    link.ImposedFlow = strip.leaf == link.Equation1 ? carried[strip.leaf] : -carried[strip.leaf];
    link.HasImposedFlow = true;
    carried[next] += carried[strip.leaf];
  }
}

// Strips the network leaf by leaf. What stays are loops and the paths between start nodes.
void NetworkSolver::stripLeaves() {
  strips_.clear();
  std::vector<std::uint8_t> isStripped(Links.size());
  std::vector<std::uint32_t> linksLeft(Pressures.size());
  for (std::size_t node = 0; node < linksLeft.size(); ++node) {
    linksLeft[node] = static_cast<std::uint32_t>(NodeAdjacency[node].size());
  }
  for (std::uint32_t first = 0; isUnknown(first); ++first) {
    for (std::uint32_t leaf = first; isUnknown(leaf) && linksLeft[leaf] == 1;) {
      const std::uint32_t i =
          *std::ranges::find_if(NodeAdjacency[leaf], [&](std::uint32_t i) { return !isStripped[i]; });
      const SolverLink& link = Links[i];
      const std::uint32_t next = engine::otherEnd({link.Equation0, link.Equation1}, leaf);
      strips_.push_back({.link = i, .leaf = leaf});
      isStripped[i] = 1;
      --linksLeft[leaf];
      --linksLeft[next];
      leaf = next;
    }
  }
  areStripsLaidOut_ = true;
}

bool NetworkSolver::CreateLinkData() {
  std::atomic<bool> failed = false;
  // A block at a time, in the order of the records like the law's data. Finding the laws of a block reads one line of
  // each element, which the law meets again while it is at hand; the law asks for the rest of each element ahead, as
  // the work of the links before it leaves the time for it to arrive.
  const auto createRange = [&](std::size_t begin, std::size_t end) {
    std::optional<std::int8_t> lastType;
    LinkPowerLaw* lastLaw = nullptr;
    for (std::size_t block = begin; block < end; block += kBlock) {
      const std::size_t blockEnd = std::min(end, block + kBlock);
      for (std::size_t place = block; place < blockEnd; ++place) {
        if (place + engine::kPrefetchDistance < Links.size()) {
          __builtin_prefetch(&Sources[place + engine::kPrefetchDistance].Link->PowerlawID);
        }
        const std::int8_t type = Sources[place].Link->PowerlawID;
        if (type != lastType) {
          const auto found = Laws.find(type);
          lastLaw = found == Laws.end() ? nullptr : found->second;
          lastType = type;
        }
        if (!lastLaw) failed = true;
        Sources[place].Law = lastLaw;
      }
      const auto create = [&](LinkPowerLaw& law, std::size_t runBegin, std::size_t runEnd) {
        if (!law.CreateLinkData(std::span(Links).subspan(runBegin, runEnd - runBegin))) failed = true;
      };
      forEachRunOfLaw(Sources, block, blockEnd, create);
    }
  };
  base::parallelRanges(Links.size(), kGrain, createRange);
  return !failed;
}

void NetworkSolver::CreateMatrix() {
  if (isMatrixLaidOut_) return;
  // The last layout's matrix goes first: two at once would be the largest thing a solve holds.
  Matrix.reset();
  engine::OverwrittenVector<engine::LinkEnds> entries(Links.size());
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
  linksToCome_.reserve(Pressures.size());
  mixes_.reserve(Pressures.size());
  ready_.reserve(Pressures.size());
  walkLinks_.reserve(Links.size());
  heatSteps_.reserve(Links.size());
}
