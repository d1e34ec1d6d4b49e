/*
 * Checks the ids by which links and chains name other elements, and indexes chains by end node.
 * The index itself checks no id.
 */
#include "ductnet/engine/network/elements.h"

#include <algorithm>

void NSLLink::SetExtraKvCoefficients(NSLLink* link, const double* coefficients, std::size_t count) {
  if (!link) return;
  link->ExtraKvCoefficients.assign(coefficients, coefficients ? count : 0);
}

void NSLLink::copySectionFrom(const NSLLink& other) {
  Dimension1 = other.Dimension1;
  Dimension2 = other.Dimension2;
  MaterialThickness = other.MaterialThickness;
}

NSLLink* NSLNetwork::GetLinkChain(std::uint64_t id, const NSLNetwork* network) {
  return network ? network->LinkChains.find(id) : nullptr;
}

bool NSLNetwork::allIdsResolve() const {
  const auto resolves = [this](const NSLLink& link) {
    // Sub-links are sought among Links alone, so an id found only in LinkChains does not count.
    return GetNode(link.Node0ID) && GetNode(link.Node1ID) &&
           std::ranges::all_of(link.SubLinkIDs, [this](std::uint64_t id) { return GetLink(id) != nullptr; });
  };
  return std::ranges::all_of(Links, resolves) && std::ranges::all_of(LinkChains, resolves);
}

// Call again after adding a chain or changing its ends. A chain from a node to itself is listed
// there twice.
void NSLNetwork::rebuildNodeLinkChains() {
  NodeLinkChains.clear();
  NodeLinkChains.reserve(Nodes.size());
  for (NSLLink& chain : LinkChains) {
    NodeLinkChains[chain.Node0ID].push_back(&chain);
    NodeLinkChains[chain.Node1ID].push_back(&chain);
  }
}
