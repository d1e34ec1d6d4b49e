// The manager's frame: levels, the answers that a module replaces, snapshots and the adjacency lists.

#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/states/entity_states.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/levels/level_helpers.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace {

using Manager = KyBaseNetworkManager;

// Nothing for an object that is no node.
std::optional<OdDbObjectIdArray> linkedChainsOf(const OdDbObject* object) {
  if (const auto junction = Manager::Junction::cast(object)) return junction->linkedPipeChainIds();
  if (const auto node = Manager::AdvancedNode::cast(object)) return node->linkedPipeChainIds();
  const auto leaf = Manager::LeafNode::cast(object);
  if (!leaf) return std::nullopt;
  // A leaf without a chain gives an empty array, not nothing: it is still a node and gets its
  // entry in the lists.
  return leaf->linkedPipeChainId() ? OdDbObjectIdArray{leaf->linkedPipeChainId()} : OdDbObjectIdArray();
}

// The elements that an entry names; a chain's are put in `room`.
using NamedIds = std::span<const OdDbObjectId>;
using NamedRoom = std::array<OdDbObjectId, 2>;
// The array is passed through as it is, so null ids and repeats can occur;
// noteNetworkAdjacencyChange copes with both. The span points into the array, which has to outlive
// it.
NamedIds namedBy(const OdDbObjectIdArray& chainIds, NamedRoom&) { return chainIds; }
// Null ends are left out, and a chain that begins and ends at the same node names it once: (A, A)
// gives A alone, and (null, B) gives B. The span points into the room, so the caller has to keep
// that alive.
NamedIds namedBy(const std::pair<OdDbObjectId, OdDbObjectId>& ends, NamedRoom& room) {
  std::size_t count = 0;
  if (ends.first) room[count++] = ends.first;
  if (ends.second && ends.second != ends.first) room[count++] = ends.second;
  return {room.data(), count};
}

// Beyond this many changes since they were last taken, listing them costs more than working everything out again.
std::size_t changesWorthListing(std::size_t entries) { return 4 * entries + 256; }

}  // namespace

KyBaseNetworkManager::~KyBaseNetworkManager() = default;

ViewType KyBaseNetworkManager::activeViewType() const {
  const KyView* view = logicDocument_->kyDocument()->viewsManager().ActiveKyView();
  // Without an active view the answer is the 3D view, so callers need no case of their own for it.
  return view ? view->ViewType() : ViewType::View3D;
}

OdDbObjectId KyBaseNetworkManager::ComputeOwnedLevelIdOf(const OdGePoint3d& point) const {
  return KyLevelHelpers::computeOwnedLevelIdOf(logicDocument_->kyDatabase(), point);
}

void KyBaseNetworkManager::ComputeLevelAndRelativePointOf(const OdGePoint3d& point, OdDbObjectId& levelId,
                                                          OdGePoint3d& relativePoint) const {
  KyLevelHelpers::computeLevelAndRelativePointOf(logicDocument_->kyDatabase(), point, levelId, relativePoint);
}

// What only a module can answer

Axis2Placement3D KyBaseNetworkManager::ComputeJunctionPipeChainDepedentPlacement(const OdDbObjectId&, const OdRxClass*,
                                                                                 const Axis2Placement3D& placement,
                                                                                 bool) const {
  // Until a module gives its own answer, a placement comes back unchanged; the three methods that
  // follow do the same.
  return placement;
}

Axis2Placement3D KyBaseNetworkManager::computeNetworkNodePipeChainDepedentPlacement(const OdDbObjectId&,
                                                                                    const OdRxClass*,
                                                                                    const Axis2Placement3D& placement,
                                                                                    bool) const {
  return placement;
}

Axis2Placement3D KyBaseNetworkManager::computeNetworkLeafNodePipeChainDepedentPlacement(
    const OdDbObjectId&, const OdRxClass*, const Axis2Placement3D& placement, bool) const {
  return placement;
}

Axis2Placement3D KyBaseNetworkManager::computeGuestPipeChainDepedentPlacement(const OdDbObjectId&, const Guest*,
                                                                              const Axis2Placement3D& placement) const {
  return placement;
}

bool KyBaseNetworkManager::isGuestLocationOnHostSegmentAcceptable(const OdGePoint3d&, double, const OdGePoint3d&,
                                                                  double, const OdGePoint3d&, const Guest*) const {
  // The base accepts no location at all, so guests can be placed by this test only where a module
  // answers it.
  return false;
}

double KyBaseNetworkManager::getGuestDimensionAlongHostPipeChainAxis(const Guest*) const { return 0.0; }

// The shape and both dimensions are passed by reference and keep what the caller put in them.
void KyBaseNetworkManager::deriveGuestPipeChainDependentDimensions(const OdDbObjectId&, PipeSectionShape&, double&,
                                                                   double&) const {}

bool KyBaseNetworkManager::isGuestOnPointOverlappedToExistingGuest(const KyDbDatabase*, const Guest*,
                                                                   const OdGePoint3d&) const {
  return false;
}

// Reports success without touching the leaf. addPipeChainRelationshipToNetworkElement passes this
// result on, so true from there does not mean that the base stored a link on a leaf.
bool KyBaseNetworkManager::addPipeChainLinkToNetworkLeafNode(LeafNode*, const Chain*, bool) { return true; }

bool KyBaseNetworkManager::updatePipeChainLinkOfNetworkLeafNode(LeafNode*, const Chain*, bool, const OdGeTol&,
                                                                const OdGeTol&) {
  return true;
}

bool KyBaseNetworkManager::copyPipeChainPntData(const Chain*, std::size_t, Chain*, std::size_t) { return true; }

void KyBaseNetworkManager::copyData(const KyBaseNetworkElementEntity*, KyBaseNetworkElementEntity*) const {}

// Snapshots

std::unique_ptr<KyObjectState> KyBaseNetworkManager::getObjectState(const Chain* chain) const {
  // A degenerate chain has no state worth comparing with later, so whoever asks must be ready for
  // null. The same holds for junctions, while the other kinds give a snapshot in every case.
  return chain->isDegenerate() ? nullptr : std::make_unique<KyPipeChainEntityState>(chain);
}

std::unique_ptr<KyObjectState> KyBaseNetworkManager::getObjectState(const Junction* junction) const {
  return junction->isDegenerate() ? nullptr : std::make_unique<KyPipeChainJunctionEntityState>(junction);
}

std::unique_ptr<KyObjectState> KyBaseNetworkManager::getObjectState(const AdvancedNode* node) const {
  return std::make_unique<KyNetworkNodeEntityState>(node);
}

std::unique_ptr<KyObjectState> KyBaseNetworkManager::getObjectState(const LeafNode* leaf) const {
  return std::make_unique<KyNetworkLeafNodeEntityState>(leaf);
}

std::unique_ptr<KyObjectState> KyBaseNetworkManager::getObjectState(const Guest* guest) const {
  return std::make_unique<KyBasePipeChainGuestEntityState>(guest);
}

// Adjacency lists

void KyBaseNetworkManager::InitializeNetworkAdjacencyLists(const OdDbObject* object) {
  add_updateNetworkAdjacencyListsOf(object);
}

void KyBaseNetworkManager::reserveNetworkAdjacencyLists(std::size_t indices) {
  // Which entities are nodes and which are chains is not known before they are opened: each list makes room for all.
  nodes_.reserve(indices);
  edges_.reserve(indices);
  namers_.reserve(indices);
}

// Enters a chain under the nodes at its ends, or a node under its chains, and reports the
// difference to noteNetworkAdjacencyChange. It serves for new and changed objects alike, and an
// object that is neither is passed over.
void KyBaseNetworkManager::add_updateNetworkAdjacencyListsOf(const OdDbObject* object) {
  const OdDbObjectId id = object->objectId();
  const auto store = [&](auto& map, auto value) {
    // For a chain, namedBy returns spans into these rooms, so they have to live until the change
    // has been noted. There are two because the old and the new names are needed at once.
    NamedRoom beforeRoom;
    NamedRoom afterRoom;
    const auto [entry, inserted] = map.try_emplace(id);
    // A new entry is noted even if it names nothing, since the element itself is news to whoever
    // takes the changes.
    if (inserted) {
      entry->second = std::move(value);
      return noteNetworkAdjacencyChange(id, {}, namedBy(entry->second, afterRoom));
    }
    // Most edits leave the links alone; an equal entry adds nothing to the list of changes.
    if (entry->second == value) return;
    // The old value is moved out, not dropped, because its names are still needed to take the
    // element out of the reverse lists.
    const auto before = std::exchange(entry->second, std::move(value));
    noteNetworkAdjacencyChange(id, namedBy(before, beforeRoom), namedBy(entry->second, afterRoom));
  };
  if (const auto chain = Chain::cast(object)) {
    store(edges_, std::pair(chain->nodeIdOnStartPoint(), chain->nodeIdOnEndPoint()));
  } else if (std::optional<OdDbObjectIdArray> chainIds = linkedChainsOf(object)) {
    store(nodes_, std::move(*chainIds));
  } else {
    return;
  }
  // Done even when the links are the same, since an element can change its level and keep its
  // links. Before the first query by level there is no index to keep up.
  if (levelsIndexed_) noteLevelOf(object);
}

// Only the id is read from the object; what it named is taken from the stored entry, so the links
// need not be readable any more.
void KyBaseNetworkManager::removeFromNetworkAdjacencyLists(const OdDbObject* object) {
  const OdDbObjectId id = object->objectId();
  if (levelsIndexed_) dropLevelOf(id);
  NamedRoom room;
  if (const auto edge = edges_.find(id); edge != edges_.end()) {
    // Copied before the entry is erased, as the span handed on would otherwise point into freed
    // memory. The node below is treated in the same way.
    const std::pair<OdDbObjectId, OdDbObjectId> before = edge->second;
    edges_.erase(edge);
    noteNetworkAdjacencyChange(id, namedBy(before, room), {});
  }
  if (const auto node = nodes_.find(id); node != nodes_.end()) {
    const OdDbObjectIdArray before = std::move(node->second);
    nodes_.erase(node);
    noteNetworkAdjacencyChange(id, namedBy(before, room), {});
  }
}

// Keeps namers_ as the reverse of the two lists, and records what was touched. When a chain goes
// from (A, B) to (A, C), it leaves the lists of A and B, enters those of A and C, and the chain, A
// and B are recorded.
void KyBaseNetworkManager::noteNetworkAdjacencyChange(const OdDbObjectId& id, std::span<const OdDbObjectId> before,
                                                      std::span<const OdDbObjectId> after) {
  adjacencyChanged_ = true;
  for (const OdDbObjectId& named : before) {
    const auto namers = namers_.find(named);
    if (namers == namers_.end()) continue;
    std::erase(namers->second, id);
    // An empty list is not kept, so networkAdjacencyNamersOf gives null, never an empty array, for
    // an element that nobody names.
    if (namers->second.isEmpty()) namers_.erase(namers);
  }
  for (const OdDbObjectId& named : after) {
    if (!named) continue;
    OdDbObjectIdArray& namers = namers_[named];
    // A node's array may name a chain more than once; the reverse list holds each namer once.
    if (!namers.contains(id)) namers.append(id);
  }
  // After an overflow the record is incomplete anyway, so nothing is added until
  // takeNetworkAdjacencyChanges has reported it.
  if (adjacencyChangesOverflowed_) return;
  adjacencyChanges_.push_back(id);
  // The former names must be recorded because the lists no longer hold them. The new ones can be
  // looked up through the element's own entry.
  adjacencyChanges_.insert(adjacencyChanges_.end(), before.begin(), before.end());
  if (adjacencyChanges_.size() > changesWorthListing(nodes_.size() + edges_.size())) {
    adjacencyChangesOverflowed_ = true;
    adjacencyChanges_ = {};
  }
}

// Hands the changes over and starts a new record. Nothing means that too much changed and all has
// to be worked out again; an empty vector means that there was no change. Ids may occur several
// times.
std::optional<std::vector<OdDbObjectId>> KyBaseNetworkManager::takeNetworkAdjacencyChanges() {
  if (std::exchange(adjacencyChangesOverflowed_, false)) return std::nullopt;
  return std::exchange(adjacencyChanges_, {});
}

// The pointer leads into the map itself, so it should not be kept across a change of the lists.
const OdDbObjectIdArray* KyBaseNetworkManager::networkAdjacencyNamersOf(const OdDbObjectId& id) const {
  const auto namers = namers_.find(id);
  return namers == namers_.end() ? nullptr : &namers->second;
}

const std::vector<OdDbObjectId>& KyBaseNetworkManager::networkElementIdsOnLevel(const OdDbObjectId& levelId) const {
  // The index is built at the first query and then kept up to date by the methods that add and
  // remove elements, so a drawing that is never asked by level does not pay for it.
  if (!levelsIndexed_) {
    levelsIndexed_ = true;
    const auto enter = [&](const auto& entries) {
      for (const auto& entry : entries) {
        // The lists hold ids only, so each element is opened once to read its level; one that
        // cannot be opened is left out.
        if (const OdDbObjectPtr object = entry.first.openObject()) noteLevelOf(object.get());
      }
    };
    enter(edges_);
    enter(nodes_);
  }
  // Lets an unknown level be answered by reference too. A reference to a real entry lasts only
  // until the lists change, because dropLevelOf erases a level's vector with its last element.
  static const std::vector<OdDbObjectId> none;
  const auto elements = levelElements_.find(levelId);
  return elements == levelElements_.end() ? none : elements->second;
}

// elementLevels_ remembers the level under which an element was entered, and levelElements_ lists
// the elements of each level. Both have to change together, or an element would stay listed on a
// level that it has left.
void KyBaseNetworkManager::noteLevelOf(const OdDbObject* object) const {
  const OdDbObjectId id = object->objectId();
  const auto element = KyBaseNetworkElementEntity::cast(object);
  const OdDbObjectId levelId = element ? element->ownedLevelId() : OdDbObjectId();
  const auto [entry, inserted] = elementLevels_.try_emplace(id, levelId);
  if (!inserted) {
    if (entry->second == levelId) return;
    // This erases the entry found above, so the iterator is dead afterwards and the id is entered
    // afresh.
    dropLevelOf(id);
    elementLevels_.try_emplace(id, levelId);
  }
  std::vector<OdDbObjectId>& elements = levelElements_[levelId];
  // Each vector is kept sorted by id, which lets dropLevelOf find its place by binary search.
  elements.insert(std::ranges::lower_bound(elements, id), id);
}

// Goes by the level noted earlier, not by the element's present one, which may already be
// different.
void KyBaseNetworkManager::dropLevelOf(const OdDbObjectId& id) const {
  const auto entry = elementLevels_.find(id);
  if (entry == elementLevels_.end()) return;
  // Looked up before the entry is erased, since the level id is read from that entry.
  const auto elements = levelElements_.find(entry->second);
  elementLevels_.erase(entry);
  if (elements == levelElements_.end()) return;
  if (const auto place = std::ranges::lower_bound(elements->second, id);
      place != elements->second.end() && *place == id) {
    elements->second.erase(place);
  }
  if (elements->second.empty()) levelElements_.erase(elements);
}

void KyBaseNetworkManager::updateNetworkAdjacencyListsOnErase(const OdDbObject* object, bool erased) {
  if (erased) {
    removeFromNetworkAdjacencyLists(object);
  } else {
    // When an erase is undone, the element is entered again with the links that it has now.
    add_updateNetworkAdjacencyListsOf(object);
  }
}
