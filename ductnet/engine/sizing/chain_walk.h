#pragma once

#include <functional>

class NSLLink;
class NSLNetwork;
class NSLNode;

namespace engine {

// Is given a chain and what the visit before it on the way from the start node returned (null at the start node).
using ChainVisitor = std::function<const NSLLink*(NSLLink& chain, const NSLLink* previous)>;

// Visits the chains depth first from the start node, along the network's NodeLinkChains. Stops and returns false when
// they close a loop. Throws std::out_of_range for a start node without chains.
bool walkChains(const NSLNetwork& network, const NSLNode& startNode, const ChainVisitor& visit);

}  // namespace engine
