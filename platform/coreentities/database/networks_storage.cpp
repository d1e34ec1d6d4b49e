/*
 * Records which network each element belongs to, in both directions: `elements_` lists the
 * elements of an owner, and `owners_` gives the owner of an element. Assigning and removing must
 * change both maps together, or lookups from the two sides disagree. A remembered pointer to the
 * last network used speeds up long runs of assignments to one owner.
 */
#include <coreentities/database/networks_storage.h>

#include <utility>

DRAWKIT_DEFINE_CLASS(KyBaseNetworksStorageDicObject, .appName = u"coreentities");

KyBaseNetworksStorageDicObject::KyBaseNetworksStorageDicObject() { disableUndoRecording(true); }

void KyBaseNetworksStorageDicObject::clearNetworks() {
  // The pointer leads into `elements_`, so it must not outlive the entries.
  lastNetwork_ = nullptr;
  elements_.clear();
  owners_.clear();
}

void KyBaseNetworksStorageDicObject::reserveNetworkElements(std::size_t indices) { owners_.reserve(indices); }

void KyBaseNetworksStorageDicObject::addNetworkOwner(const OdDbObjectId& startNodeId) {
  // An owner that is already known keeps its elements; a new one starts with an empty list.
  elements_.try_emplace(startNodeId);
}

void KyBaseNetworksStorageDicObject::assignNetworkOwnership(const OdDbObjectId& elementId,
                                                            const OdDbObjectId& ownerId) {
  const auto [entry, isNew] = owners_.try_emplace(elementId, ownerId);
  if (!isNew) {
    if (entry->second == ownerId) return;
    // The element moves house: it leaves the list of its old owner, then is appended to the new
    // one below. Assigning the same owner again returned earlier, so no list gets a duplicate.
    elements_[std::exchange(entry->second, ownerId)].remove(elementId);
  }
  if (!lastNetwork_ || lastOwner_ != ownerId) {
    lastNetwork_ = &elements_[ownerId];
    lastOwner_ = ownerId;
  }
  lastNetwork_->append(elementId);
}

void KyBaseNetworksStorageDicObject::removeNetwork(const OdDbObjectId& ownerId) {
  const auto network = elements_.find(ownerId);
  if (network == elements_.end()) return;
  lastNetwork_ = nullptr;
  for (const OdDbObjectId& elementId : network->second) {
    // An element that by now belongs to another owner keeps that entry.
    if (const auto owner = owners_.find(elementId); owner != owners_.end() && owner->second == ownerId) {
      owners_.erase(owner);
    }
  }
  elements_.erase(network);
}

OdDbObjectIdArray KyBaseNetworksStorageDicObject::networkOwnerIds() const {
  OdDbObjectIdArray ids;
  for (const auto& [ownerId, elements] : elements_) ids.append(ownerId);
  return ids;
}

OdDbObjectIdArray KyBaseNetworksStorageDicObject::networkElementIdsOf(const OdDbObjectId& ownerId) const {
  const auto found = elements_.find(ownerId);
  return found == elements_.end() ? OdDbObjectIdArray() : found->second;
}

OdDbObjectId KyBaseNetworksStorageDicObject::networkOwnerOf(const OdDbObjectId& elementId) const {
  const auto found = owners_.find(elementId);
  return found == owners_.end() ? OdDbObjectId() : found->second;
}
