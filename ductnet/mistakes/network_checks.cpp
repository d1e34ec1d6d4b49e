/*
 * Turns what the analysis could not reach, and the fans it found, into mistakes. Unreached
 * elements are gathered into groups, each grown from a chain with a free end or a leaf node and
 * spread through the node and edge maps; each group that is left becomes one mistake. The fan
 * check takes one start node and tests in turn the number of fans, the straight way to the fan,
 * the fan's links and its outlet size. It stops at the first test that fails, so a start node gets
 * one fan mistake at most.
 */
#include "ductnet/mistakes/network_checks.h"

#include <coreentities/entities/network_advanced_node_entity.h>
#include <coreentities/entities/network_leaf_node_entity.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <ductentities/nodes/fan_entity.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace ductnet::mistakes {
namespace {

bool isLeafNode(const OdDbObjectId& id) { return static_cast<bool>(id.openAs<KyBaseNetworkLeafNodeEntity>()); }

// A chain starts a group when it shows where a network ought to begin: a free end, or a leaf node at an end. Chains
// that only join junctions are reached from such a chain, or not at all.
bool startsGroup(const KyBasePipeChainEntity& chain) {
  const OdDbObjectId start = chain.nodeIdOnStartPoint();
  const OdDbObjectId end = chain.nodeIdOnEndPoint();
  // A chain with both ends free is linked to no node, so there is nothing to grow from it. This
  // must come before the next test, which would accept it.
  if (start.isNull() && end.isNull()) return false;
  if (start.isNull() || end.isNull()) return true;
  return isLeafNode(start) || isLeafNode(end);
}

// Grows unreached groups over the adjacency lists without recursion. A group that runs into an earlier one joins it.
class UnreachedGroups {
 public:
  UnreachedGroups(const KyNetworkNodeMap& nodes, const KyNetworkEdgeMap& edges) : nodes_(nodes), edges_(edges) {}

  // Walks depth first with a stack of its own. An id can be pushed several times, and the test
  // against the group drops the repeats and so ends rings.
  void growFrom(const OdDbObjectId& chainId) {
    std::set<OdDbObjectId> group;
    std::set<std::size_t> joined;
    std::vector<OdDbObjectId> pending{chainId};
    while (!pending.empty()) {
      const OdDbObjectId id = pending.back();
      pending.pop_back();
      if (group.contains(id)) continue;
      if (const auto earlier = groupOf_.find(id); earlier != groupOf_.end()) {
        // The earlier group has already been grown from here, so its number is noted for keep and
        // the walk does not enter it again.
        joined.insert(earlier->second);
        continue;
      }
      const auto element = id.openAs<KyBaseNetworkElementEntity>();
      if (!element) continue;
      group.insert(id);
      // A leaf node belongs to the group but ends the walk, so nothing is reached through it.
      if (KyBaseNetworkLeafNodeEntity::cast(element)) continue;
      if (const auto node = nodes_.find(id); node != nodes_.end()) {
        for (const OdDbObjectId& linked : node->second) pending.push_back(linked);
      }
      if (const auto edge = edges_.find(id); edge != edges_.end()) {
        for (const OdDbObjectId& end : {edge->second.first, edge->second.second}) {
          if (!end.isNull()) pending.push_back(end);
        }
      }
    }
    keep(std::move(group), joined);
  }

  bool isGrouped(const OdDbObjectId& id) const { return groupOf_.contains(id); }

  std::vector<NetworkMistake> mistakes() const {
    std::vector<NetworkMistake> found;
    for (const std::set<OdDbObjectId>& group : groups_) {
      // Groups emptied by a merge keep their place, because groupOf_ holds indices and removing
      // one would shift those after it. A start chain that does not open also leaves an empty
      // group.
      if (group.empty()) continue;
      found.push_back({OdDbObjectIdArray(group.begin(), group.end()), NetworkMistakeType::NetworkWithoutStartNode, {}});
    }
    return found;
  }

 private:
  // Into the first group that it meets, or as a group of its own.
  void keep(std::set<OdDbObjectId> group, const std::set<std::size_t>& joined) {
    // The set is sorted, so the lowest number wins. If the new group touched groups 0 and 2, group
    // 2 is emptied into it, its ids are pointed at 0, and all of it ends in group 0.
    const std::size_t target = joined.empty() ? groups_.size() : *joined.begin();
    if (joined.empty()) groups_.emplace_back();
    for (const std::size_t other : joined) {
      if (other != target) group.merge(std::exchange(groups_[other], {}));
    }
    // This must run before the merge below, which moves the ids out of the group.
    for (const OdDbObjectId& id : group) groupOf_[id] = target;
    groups_[target].merge(group);
  }

  const KyNetworkNodeMap& nodes_;
  const KyNetworkEdgeMap& edges_;
  std::vector<std::set<OdDbObjectId>> groups_;
  std::unordered_map<OdDbObjectId, std::size_t> groupOf_;
};

// The walk from the start node to the fan along chains joined end to end by two-way junctions, the chains on the
// way in `walked`. Each chain is taken once, so a ring of such junctions ends the walk.
bool walkStraightToNode(const KyBaseNetworkLeafNodeEntity& startNode, const OdDbObjectId& target,
                        OdDbObjectIdArray& walked) {
  OdDbObjectId chainId = startNode.linkedPipeChainId();
  // A chain entered at its first point is left at its end, and the other way round.
  bool leavesAtEnd = startNode.linkedOnFirstPipeChainPoint();
  std::unordered_set<OdDbObjectId> seen;
  while (true) {
    const auto chain = chainId.openAs<KyBasePipeChainEntity>();
    if (!chain || !seen.insert(chainId).second) return false;
    // Added before its far end is looked at, so the chain on which the walk fails is also in the
    // result.
    walked.append(chainId);
    const OdDbObjectId nodeId = leavesAtEnd ? chain->nodeIdOnEndPoint() : chain->nodeIdOnStartPoint();
    if (nodeId.isNull()) return false;
    if (nodeId == target) return true;
    const auto junction = nodeId.openAs<KyBasePipeChainJunctionEntity>();
    if (!junction || junction->nr_linkedPipeChains() != 2) return false;
    const OdDbObjectIdArray linked = junction->linkedPipeChainIds();
    // The other chain of the junction: coming from A, {A, B} gives B. A chain linked twice to the
    // junction gives itself, and the walk ends below.
    const OdDbObjectId next = linked[0] == chainId ? linked[1] : linked[0];
    if (next == chainId) return false;
    // The direction is read anew for each chain, since neighbouring chains may be drawn in
    // opposite directions.
    leavesAtEnd = junction->getLinkOf(next).linkedOnFirstPipeChainPoint();
    chainId = next;
  }
}

bool hasRepeats(const OdDbObjectIdArray& ids) {
  std::unordered_set<OdDbObjectId> seen;
  return std::ranges::any_of(ids, [&](const OdDbObjectId& id) { return !seen.insert(id).second; });
}

bool isAboveZero(double value) { return value > 0.0; }

// A circular outlet needs its first dimension and a rectangular one needs both; other shapes are
// not judged.
bool hasOutletSize(const KyHVACRSysNetworkFanEntity& fan) {
  switch (fan.outletShape()) {
    case FanOutletShape::Circular: return isAboveZero(fan.outletFirstDimension());
    case FanOutletShape::Rectangular:
      return isAboveZero(fan.outletFirstDimension()) && isAboveZero(fan.outletSecondDimension());
    default: return true;
  }
}

}  // namespace

// Elements that no starting chain leads to get no mistake here. Skipping grouped ids keeps a
// network with several free ends from being grown once for each of them.
std::vector<NetworkMistake> groupUnreachedElements(const OdDbObjectIdArray& unreached, const KyNetworkNodeMap& nodes,
                                                   const KyNetworkEdgeMap& edges) {
  UnreachedGroups groups(nodes, edges);
  for (const OdDbObjectId& id : unreached) {
    if (groups.isGrouped(id)) continue;
    const auto chain = id.openAs<KyBasePipeChainEntity>();
    if (chain && startsGroup(*chain)) groups.growFrom(id);
  }
  return groups.mistakes();
}

std::vector<NetworkMistake> checkNetworkFan(const OdDbObjectId& startNodeId, const OdDbObjectIdArray& fans,
                                            const KyNetworkNodeMap& nodes) {
  const auto startNode = startNodeId.openAs<KyBaseNetworkLeafNodeEntity>();
  if (!startNode) return {};
  // The start node goes last among the elements and is also the main object of the mistake.
  const auto closedByStartNode = [&](OdDbObjectIdArray elements, NetworkMistakeType type) {
    elements.append(startNodeId);
    return std::vector<NetworkMistake>{{std::move(elements), type, startNodeId}};
  };
  if (fans.isEmpty()) {
    OdDbObjectIdArray elements;
    if (!startNode->linkedPipeChainId().isNull()) elements.append(startNode->linkedPipeChainId());
    return closedByStartNode(std::move(elements), NetworkMistakeType::NetworkWithoutFan);
  }
  if (fans.size() > 1) return closedByStartNode(fans, NetworkMistakeType::MultipleFans);

  const OdDbObjectId fanId = fans.front();
  OdDbObjectIdArray walked;
  if (!walkStraightToNode(*startNode, fanId, walked)) {
    // The fan comes first, then the chains walked until the way broke off, so the mistake shows
    // how far the line held.
    OdDbObjectIdArray elements{fanId};
    elements.appendAll(walked);
    return closedByStartNode(std::move(elements), NetworkMistakeType::FanNotInLineWithStartNode);
  }
  if (const auto node = nodes.find(fanId); node != nodes.end()) {
    // The fan needs two different chains: {A} and {A, A} fail, {A, B} passes. A fan that is not in
    // the map skips this test.
    if (node->second.size() < 2 || hasRepeats(node->second)) {
      return closedByStartNode({fanId}, NetworkMistakeType::FanBadlyLinked);
    }
  }
  const auto fan = fanId.openAs<KyHVACRSysNetworkFanEntity>();
  // Only the fan is listed as an element here; the start node is named just as the main object.
  if (fan && !hasOutletSize(*fan)) return {{{fanId}, NetworkMistakeType::FanOutletWithoutSize, startNodeId}};
  return {};
}

}  // namespace ductnet::mistakes
