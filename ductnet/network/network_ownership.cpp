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
                std::vector<KyNetworkOwnershipConflict>& conflicts)
      : nodes_(nodes), edges_(edges), startNodes_(startNodes), storage_(storage), conflicts_(conflicts) {
    reached_.reserve(nodes.size() + edges.size());
  }

  /// In ascending handle.
  std::set<OdDbObjectId> reached() const {
    std::vector<OdDbObjectId> ids(reached_.begin(), reached_.end());
    std::ranges::sort(ids);
    return {ids.begin(), ids.end()};
  }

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

  // A node has few chains, and this runs for every node of every edit: no set is worth its allocation.
  static bool hasRepeats(const OdDbObjectIdArray& chains) {
    for (std::size_t i = 0; i < chains.size(); ++i) {
      for (std::size_t j = i + 1; j < chains.size(); ++j) {
        if (chains[i] == chains[j]) return true;
      }
    }
    return false;
  }

  const KyNetworkNodeMap& nodes_;
  const KyNetworkEdgeMap& edges_;
  const std::unordered_set<OdDbObjectId>& startNodes_;
  KyBaseNetworksStorageDicObject& storage_;
  std::unordered_set<OdDbObjectId> reached_;
  std::vector<KyNetworkOwnershipConflict>& conflicts_;
  OdDbObjectId owner_;
  std::vector<Frame> stack_;
};

// Rewrites the networks storage from the adjacency lists, and gives what the walks reached when it is asked for.
void workOutOwnership(const KyNetworkNodeMap& nodes, const KyNetworkEdgeMap& edges, const KyDbDatabase* database,
                      OdDbObjectIdArray& startNodeIds, std::vector<KyNetworkOwnershipConflict>& conflicts,
                      std::set<OdDbObjectId>* reached) {
  startNodeIds.clear();
  conflicts.clear();
  if (reached) reached->clear();
  try {
    if (!database) return;
    const auto storage =
        database->kyGetNetworksStorageDictionaryId().openAs<KyBaseNetworksStorageDicObject>(OdDb::kForWrite);
    if (!storage) return;
    storage->clearNetworks();

    // Opening an element may deliver events, which change the lists: the start nodes are found from a copy of the
    // node ids. The walk itself opens nothing, so it reads the lists in place.
    std::vector<OdDbObjectId> nodeIds;
    nodeIds.reserve(nodes.size());
    for (const auto& [nodeId, chains] : nodes) nodeIds.push_back(nodeId);
    for (const OdDbObjectId& nodeId : nodeIds) {
      if (nodeId.openAs<KyHVACRSysNetworkStartNodeEntity>()) startNodeIds.append(nodeId);
    }
    // By handle, so that the networks, and which walk reports a conflict, do not depend on the hash order.
    std::ranges::sort(startNodeIds);
    const std::unordered_set<OdDbObjectId> startNodes(startNodeIds.begin(), startNodeIds.end());

    OwnershipWalk walk(nodes, edges, startNodes, *storage, conflicts);
    try {
      for (const OdDbObjectId& startNodeId : startNodeIds) {
        storage->addNetworkOwner(startNodeId);
        walk.run(startNodeId);
      }
    } catch (...) {
      if (reached) *reached = walk.reached();
      throw;
    }
    if (reached) *reached = walk.reached();
  } catch (...) {
    // What was gathered stays; the next change works it out again.
  }
}

}  // namespace

void KyHVACRSysNetworkManager::PreProcessingDbReactorNetworkElementAction() { ++reactorDepth_; }

void KyHVACRSysNetworkManager::PostProcessingDbReactorNetworkElementAction() {
  if (reactorDepth_ == 0) return;
  if (reactorDepth_ == 1 && networkAdjacencyListsChanged()) {
    OdDbObjectIdArray startNodeIds;
    std::vector<KyNetworkOwnershipConflict> conflicts;
    // After an edit only the storage is wanted: what the walk reached is not gathered.
    workOutOwnership(networkAdjacencyListNodes(), networkAdjacencyListEdges(), logicDocument()->kyDatabase(),
                     startNodeIds, conflicts, nullptr);
    resetNetworkAdjacencyListsChanged();
  }
  --reactorDepth_;
}

void KyHVACRSysNetworkManager::computeElementsNetworkOwnership(
    OdDbObjectIdArray& startNodeIds, std::set<OdDbObjectId>& reached,
    std::vector<KyNetworkOwnershipConflict>& conflicts) const {
  workOutOwnership(networkAdjacencyListNodes(), networkAdjacencyListEdges(), logicDocument()->kyDatabase(),
                   startNodeIds, conflicts, &reached);
}
