// Which start node owns each element: the networks as the compute driver and the mistake analysis see them.

#include <cadhost/modules/logic_document.h>
#include <coreentities/database/networks_storage.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/network_manager.h>

#include <algorithm>
#include <unordered_set>

namespace {

// Walks the adjacency lists from one start node at a time, without recursion, in the order that a depth-first walk of
// each node's chain list gives.
class OwnershipWalk {
 public:
  OwnershipWalk(const KyNetworkNodeMap& nodes, const KyNetworkEdgeMap& edges,
                const std::unordered_set<OdDbObjectId>& startNodes, KyBaseNetworksStorageDicObject& storage,
                std::set<OdDbObjectId>& reached, std::vector<KyNetworkOwnershipConflict>& conflicts)
      : nodes_(nodes),
        edges_(edges),
        startNodes_(startNodes),
        storage_(storage),
        reached_(reached),
        conflicts_(conflicts) {}

  void run(const OdDbObjectId& owner) {
    owner_ = owner;
    enterNode(owner, {});
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      if (frame.next == frame.chains->size()) {
        stack_.pop_back();
        continue;
      }
      const OdDbObjectId chainId = (*frame.chains)[frame.next++];
      if (chainId == frame.cameFrom || reached_.contains(chainId)) continue;
      assign(chainId);
      const auto edge = edges_.find(chainId);
      if (edge == edges_.end()) continue;
      const auto& [start, end] = edge->second;
      const OdDbObjectId nodeId = frame.nodeId;
      const OdDbObjectId other = start == nodeId ? end : end == nodeId ? start : OdDbObjectId();
      enterNode(other, chainId);
    }
  }

 private:
  struct Frame {
    OdDbObjectId nodeId;
    OdDbObjectId cameFrom;
    const OdDbObjectIdArray* chains;
    std::size_t next = 0;
  };

  void enterNode(const OdDbObjectId& nodeId, const OdDbObjectId& cameFrom) {
    if (nodeId.isNull()) return;
    if (reached_.contains(nodeId)) {
      addConflict({});
      return;
    }
    if (nodeId != owner_ && startNodes_.contains(nodeId)) {
      // Another network's start: it is not taken into this one.
      addConflict({nodeId});
      return;
    }
    assign(nodeId);
    const auto node = nodes_.find(nodeId);
    if (node == nodes_.end() || node->second.isEmpty()) return;
    const OdDbObjectIdArray& chains = node->second;
    if (hasRepeats(chains)) {
      // A chain with both ends on one node closes a loop of its own.
      KyNetworkOwnershipConflict conflict{{nodeId}, owner_};
      conflict.elementIds.appendAll(chains);
      conflicts_.push_back(std::move(conflict));
      return;
    }
    stack_.push_back({nodeId, cameFrom, &chains});
  }

  void assign(const OdDbObjectId& elementId) {
    reached_.insert(elementId);
    storage_.assignNetworkOwnership(elementId, owner_);
  }

  // The element first, then what the owner holds so far.
  void addConflict(OdDbObjectIdArray elementIds) {
    elementIds.appendAll(storage_.networkElementIdsOf(owner_));
    conflicts_.push_back({std::move(elementIds), owner_});
  }

  static bool hasRepeats(const OdDbObjectIdArray& chains) {
    std::unordered_set<OdDbObjectId> seen;
    return std::ranges::any_of(chains, [&](const OdDbObjectId& id) { return !seen.insert(id).second; });
  }

  const KyNetworkNodeMap& nodes_;
  const KyNetworkEdgeMap& edges_;
  const std::unordered_set<OdDbObjectId>& startNodes_;
  KyBaseNetworksStorageDicObject& storage_;
  std::set<OdDbObjectId>& reached_;
  std::vector<KyNetworkOwnershipConflict>& conflicts_;
  OdDbObjectId owner_;
  std::vector<Frame> stack_;
};

}  // namespace

void KyHVACRSysNetworkManager::PreProcessingDbReactorNetworkElementAction() { ++reactorDepth_; }

void KyHVACRSysNetworkManager::PostProcessingDbReactorNetworkElementAction() {
  if (reactorDepth_ == 0) return;
  if (reactorDepth_ == 1 && networkAdjacencyListsChanged()) {
    OdDbObjectIdArray startNodeIds;
    std::set<OdDbObjectId> reached;
    std::vector<KyNetworkOwnershipConflict> conflicts;
    computeElementsNetworkOwnership(startNodeIds, reached, conflicts);
    resetNetworkAdjacencyListsChanged();
  }
  --reactorDepth_;
}

void KyHVACRSysNetworkManager::computeElementsNetworkOwnership(
    OdDbObjectIdArray& startNodeIds, std::set<OdDbObjectId>& reached,
    std::vector<KyNetworkOwnershipConflict>& conflicts) const {
  startNodeIds.clear();
  reached.clear();
  conflicts.clear();
  try {
    // Copies: opening the storage for write may deliver nothing now, but the walk must not see the lists change.
    const KyNetworkNodeMap nodes = networkAdjacencyListNodes();
    const KyNetworkEdgeMap edges = networkAdjacencyListEdges();
    const KyDbDatabase* database = logicDocument()->kyDatabase();
    if (!database) return;
    const auto storage =
        database->kyGetNetworksStorageDictionaryId().openAs<KyBaseNetworksStorageDicObject>(OdDb::kForWrite);
    if (!storage) return;
    storage->clearNetworks();

    std::unordered_set<OdDbObjectId> startNodes;
    for (const auto& [nodeId, chains] : nodes) {
      if (nodeId.openAs<KyHVACRSysNetworkStartNodeEntity>()) startNodeIds.append(nodeId);
    }
    // By handle, so that the networks, and which walk reports a conflict, do not depend on the hash order.
    std::ranges::sort(startNodeIds);
    startNodes.insert(startNodeIds.begin(), startNodeIds.end());

    OwnershipWalk walk(nodes, edges, startNodes, *storage, reached, conflicts);
    for (const OdDbObjectId& startNodeId : startNodeIds) {
      storage->addNetworkOwner(startNodeId);
      walk.run(startNodeId);
    }
  } catch (...) {
    // What was gathered stays; the next change works it out again.
  }
}
