/*
 * Walks the tree of chains with a stack of its own instead of recursion, so long networks do not
 * use up the call stack. What a visit returns travels with the branches beyond that chain and is
 * handed to their visits.
 */
#include "ductnet/engine/sizing/chain_walk.h"

#include <cstdint>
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
    const std::vector<NSLLink*>& chains = elementsAt(network.NodeLinkChains, nodeId);
    // Pushed in reverse, so that they are popped in their listed order.
    for (auto chain = chains.rbegin(); chain != chains.rend(); ++chain) {
      if (*chain != arrivedBy) pending.push_back({*chain, nodeId, previous});
    }
  };

  std::unordered_set<const NSLLink*> visited(network.LinkChains.size());
  branchOut(startNode.ID, nullptr, nullptr);
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    // Visits made before the loop shows are not undone.
    if (!visited.insert(step.chain).second) return false;
    branchOut(farNodeId(*step.chain, step.entryNodeId), step.chain, visit(*step.chain, step.previous));
  }
  return true;
}
