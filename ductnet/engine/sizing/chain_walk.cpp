#include "ductnet/engine/sizing/chain_walk.h"

#include <cstdint>
#include <ranges>
#include <unordered_set>
#include <vector>

#include "ductnet/engine/network/elements.h"

bool engine::walkChains(const NSLNetwork& network, const NSLNode& startNode, const ChainVisitor& visit) {
  struct Step {
    NSLLink* chain;
    std::uint64_t entryNodeId;
    const NSLLink* previous;
  };
  std::vector<Step> pending;
  const auto branchOut = [&](std::uint64_t nodeId, const NSLLink* arrivedBy, const NSLLink* previous) {
    for (NSLLink* chain : elementsAt(network.NodeLinkChains, nodeId) | std::views::reverse) {
      if (chain != arrivedBy) pending.push_back({chain, nodeId, previous});
    }
  };

  std::unordered_set<const NSLLink*> visited(network.LinkChains.size());
  branchOut(startNode.ID, nullptr, nullptr);
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    if (!visited.insert(step.chain).second) return false;
    branchOut(farNodeId(*step.chain, step.entryNodeId), step.chain, visit(*step.chain, step.previous));
  }
  return true;
}
