// Which start node owns each element: the networks as the compute driver and the mistake analysis see them.

#include <cadhost/modules/logic_document.h>
#include <coreentities/database/networks_storage.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/network_manager.h>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

namespace {

// Walks the adjacency lists from one start node at a time, without recursion, in the order that a depth-first walk of
// each node's chain list gives.
class OwnershipWalk {
 public:
  /// `expected` is about how many elements the walks will reach, when what they reach is `gathered`. Every id it
  /// meets is one of the lists', so of one drawing: what it has reached, and the start nodes, are kept by dense index.
  OwnershipWalk(const KyNetworkNodeMap& nodes, const KyNetworkEdgeMap& edges, const OdDbObjectIdArray& startNodeIds,
                KyBaseNetworksStorageDicObject& storage, std::vector<KyNetworkOwnershipConflict>& conflicts,
                bool gathered, std::size_t expected)
      : nodes_(nodes), edges_(edges), storage_(storage), conflicts_(conflicts), gathered_(gathered) {
    for (const OdDbObjectId& id : startNodeIds) mark(startNodes_, id);
    if (gathered_) reachedIds_.reserve(expected);
  }

  /// In ascending handle; nothing unless gathered.
  std::set<OdDbObjectId> reached() const {
    std::vector<OdDbObjectId> ids(reachedIds_);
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
      if (chainId == frame.cameFrom || isMarked(reached_, chainId)) continue;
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
    if (isMarked(reached_, nodeId)) {
      addConflict({});
      return;
    }
    if (nodeId != owner_ && isMarked(startNodes_, nodeId)) {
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
    mark(reached_, elementId);
    if (gathered_) reachedIds_.push_back(elementId);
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

  static void mark(std::vector<bool>& marks, const OdDbObjectId& id) {
    const std::size_t index = id.denseIndex();
    if (index >= marks.size()) marks.resize(std::max(index + 1, 2 * marks.size()));
    marks[index] = true;
  }
  static bool isMarked(const std::vector<bool>& marks, const OdDbObjectId& id) {
    const std::size_t index = id.denseIndex();
    return index < marks.size() && marks[index];
  }

  const KyNetworkNodeMap& nodes_;
  const KyNetworkEdgeMap& edges_;
  std::vector<bool> startNodes_;
  KyBaseNetworksStorageDicObject& storage_;
  std::vector<bool> reached_;
  std::vector<OdDbObjectId> reachedIds_;
  std::vector<KyNetworkOwnershipConflict>& conflicts_;
  bool gathered_;
  OdDbObjectId owner_;
  std::vector<Frame> stack_;
};

KyBaseNetworksStorageDicObjectPtr openStorage(const KyDbDatabase* database) {
  return database ? database->kyGetNetworksStorageDictionaryId().openAs<KyBaseNetworksStorageDicObject>(OdDb::kForWrite)
                  : nullptr;
}

// The start nodes among the ids, by handle, so that the networks, and which walk reports a conflict, do not depend on
// the hash order.
template <class Ids>
OdDbObjectIdArray startNodesAmong(const Ids& ids, const KyNetworkNodeMap& nodes) {
  // Opening an element may deliver events, which change the lists: the caller hands a copy of the ids.
  OdDbObjectIdArray startNodeIds;
  for (const OdDbObjectId& id : ids) {
    if (nodes.contains(id) && id.openAs<KyHVACRSysNetworkStartNodeEntity>()) startNodeIds.append(id);
  }
  std::ranges::sort(startNodeIds);
  return startNodeIds;
}

// Walks from each start node in turn. The walk itself opens nothing, so it reads the lists in place.
void walkFrom(const OdDbObjectIdArray& startNodeIds, const KyNetworkNodeMap& nodes, const KyNetworkEdgeMap& edges,
              KyBaseNetworksStorageDicObject& storage, std::vector<KyNetworkOwnershipConflict>& conflicts,
              std::set<OdDbObjectId>* reached, std::size_t expected) {
  OwnershipWalk walk(nodes, edges, startNodeIds, storage, conflicts, reached != nullptr, expected);
  try {
    for (const OdDbObjectId& startNodeId : startNodeIds) {
      storage.addNetworkOwner(startNodeId);
      walk.run(startNodeId);
    }
  } catch (...) {
    if (reached) *reached = walk.reached();
    throw;
  }
  if (reached) *reached = walk.reached();
}

// Rewrites the networks storage from the adjacency lists, and gives what the walks reached when it is asked for.
// `knownStartNodes`, when given, are the start nodes among the lists' nodes, in any order. False when it could not
// finish; what was gathered stays.
bool workOutOwnership(const KyNetworkNodeMap& nodes, const KyNetworkEdgeMap& edges, const KyDbDatabase* database,
                      OdDbObjectIdArray& startNodeIds, std::vector<KyNetworkOwnershipConflict>& conflicts,
                      std::set<OdDbObjectId>* reached, const std::vector<OdDbObjectId>* knownStartNodes = nullptr) {
  startNodeIds.clear();
  conflicts.clear();
  if (reached) reached->clear();
  try {
    const KyBaseNetworksStorageDicObjectPtr storage = openStorage(database);
    if (!storage) return false;
    storage->clearNetworks();
    storage->reserveNetworkElements(database->denseIndexCount());
    if (knownStartNodes) {
      for (const OdDbObjectId& id : *knownStartNodes) {
        if (nodes.contains(id)) startNodeIds.append(id);
      }
      std::ranges::sort(startNodeIds);
    } else {
      std::vector<OdDbObjectId> nodeIds;
      nodeIds.reserve(nodes.size());
      for (const auto& [nodeId, chains] : nodes) nodeIds.push_back(nodeId);
      startNodeIds = startNodesAmong(nodeIds, nodes);
    }
    walkFrom(startNodeIds, nodes, edges, *storage, conflicts, reached, nodes.size() + edges.size());
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void KyHVACRSysNetworkManager::PreProcessingDbReactorNetworkElementAction() { ++reactorDepth_; }

void KyHVACRSysNetworkManager::InitializeOpenedEntity(const OdDbObject* object) {
  InitializeNetworkAdjacencyLists(object);
  if (!networkAdjacencyListNodes().contains(object->objectId())) return;
  ++openedNodeCount_;
  if (KyHVACRSysNetworkStartNodeEntity::cast(object)) openedStartNodeIds_.push_back(object->objectId());
}

void KyHVACRSysNetworkManager::PostProcessingDbReactorNetworkElementAction() {
  if (reactorDepth_ == 0) return;
  if (reactorDepth_ == 1 && networkAdjacencyListsChanged()) {
    updateNetworkOwnership();
    resetNetworkAdjacencyListsChanged();
  }
  --reactorDepth_;
}

// A walk from a start node never leaves what is joined to it, one way or the other. So the networks that an edit can
// change are those joined to what it changed, before or after: joined now to a changed element, or to one that a
// changed entry named before, which is where a link was cut. Working out again only the networks of those regions
// gives what working out all of them would, down to the order in which each network lists its elements.
std::unordered_set<OdDbObjectId> KyHVACRSysNetworkManager::regionOf(const std::vector<OdDbObjectId>& changes) const {
  const KyNetworkNodeMap& nodes = networkAdjacencyListNodes();
  const KyNetworkEdgeMap& edges = networkAdjacencyListEdges();
  std::unordered_set<OdDbObjectId> region;
  for (std::vector<OdDbObjectId> open = changes; !open.empty();) {
    const OdDbObjectId id = open.back();
    open.pop_back();
    if (id.isNull() || !region.insert(id).second) continue;
    if (const auto node = nodes.find(id); node != nodes.end())
      open.insert(open.end(), node->second.begin(), node->second.end());
    if (const auto edge = edges.find(id); edge != edges.end()) {
      open.push_back(edge->second.first);
      open.push_back(edge->second.second);
    }
    if (const OdDbObjectIdArray* namers = networkAdjacencyNamersOf(id))
      open.insert(open.end(), namers->begin(), namers->end());
  }
  return region;
}

void KyHVACRSysNetworkManager::updateNetworkOwnership() {
  const KyDbDatabase* database = logicDocument()->kyDatabase();
  const OdDbObjectId storageId = database ? database->kyGetNetworksStorageDictionaryId() : OdDbObjectId();
  const std::optional<std::vector<OdDbObjectId>> changes = takeNetworkAdjacencyChanges();
  // Until this update is done, the storage is not known to follow the lists.
  const OdDbObjectId followed = std::exchange(followingStorageId_, {});
  // The nodes that an open met are each in the lists once, so as many of them as the lists hold are all of them, and
  // the start nodes among them are all the lists' start nodes.
  const std::vector<OdDbObjectId> openedStartNodeIds = std::exchange(openedStartNodeIds_, {});
  const bool allNodesMet = std::exchange(openedNodeCount_, 0) == networkAdjacencyListNodes().size();
  bool done = false;
  if (storageId && followed == storageId && changes) {
    try {
      done = updateNetworksAround(*changes);
    } catch (...) {
      // Whatever it left is written over.
    }
  }
  if (!done) {
    OdDbObjectIdArray startNodeIds;
    std::vector<KyNetworkOwnershipConflict> conflicts;
    // After an edit only the storage is wanted: what the walk reached is not gathered.
    done = workOutOwnership(networkAdjacencyListNodes(), networkAdjacencyListEdges(), database, startNodeIds, conflicts,
                            nullptr, allNodesMet ? &openedStartNodeIds : nullptr);
  }
  if (done) followingStorageId_ = storageId;
}

bool KyHVACRSysNetworkManager::updateNetworksAround(const std::vector<OdDbObjectId>& changes) {
  const KyBaseNetworksStorageDicObjectPtr storage = openStorage(logicDocument()->kyDatabase());
  if (!storage) return false;
  const std::unordered_set<OdDbObjectId> region = regionOf(changes);
  const std::vector<OdDbObjectId> regionIds(region.begin(), region.end());
  const KyNetworkNodeMap& nodes = networkAdjacencyListNodes();
  const OdDbObjectIdArray startNodeIds = startNodesAmong(regionIds, nodes);

  // What the region's elements belonged to: the networks of its start nodes, and of those that the edit erased,
  // which are among the changed elements and owned themselves. An owner is joined to what it owns, so its network
  // lies in the region; if not, the storage does not follow the lists.
  std::set<OdDbObjectId> owners(startNodeIds.begin(), startNodeIds.end());
  for (const OdDbObjectId& id : changes) {
    if (const OdDbObjectId owner = id ? storage->networkOwnerOf(id) : OdDbObjectId()) owners.insert(owner);
  }
  const auto liesInRegion = [&](const OdDbObjectId& owner) {
    return region.contains(owner) && std::ranges::all_of(storage->networkElementIdsOf(owner),
                                                         [&](const OdDbObjectId& id) { return region.contains(id); });
  };
  if (!std::ranges::all_of(owners, liesInRegion)) return false;

  for (const OdDbObjectId& owner : owners) storage->removeNetwork(owner);
  std::vector<KyNetworkOwnershipConflict> conflicts;
  walkFrom(startNodeIds, nodes, networkAdjacencyListEdges(), *storage, conflicts, nullptr, region.size());
  return true;
}

void KyHVACRSysNetworkManager::computeElementsNetworkOwnership(
    OdDbObjectIdArray& startNodeIds, std::set<OdDbObjectId>& reached,
    std::vector<KyNetworkOwnershipConflict>& conflicts) const {
  const KyDbDatabase* database = logicDocument()->kyDatabase();
  const bool done = workOutOwnership(networkAdjacencyListNodes(), networkAdjacencyListEdges(), database, startNodeIds,
                                     conflicts, &reached);
  // The storage now holds the lists as they are; the changes not yet taken only make work again what it holds.
  followingStorageId_ = done && database ? database->kyGetNetworksStorageDictionaryId() : OdDbObjectId();
}
