/*
 * Compares the network ownership that the storage holds after a test's edits with the ownership
 * the network manager finds when it works it out from the start. Both are read from the same
 * storage object, so the first reading must be copied before the computation runs. The result is
 * empty when the two agree and otherwise shows both as text.
 */
#include "tests/ductnet/network/ownership_check.h"

#include <coreentities/database/networks_storage.h>
#include <drawkit/database/block_table.h>
#include <ductnet/network_manager.h>

#include <map>
#include <sstream>

namespace support {
namespace {

// The two maps hold the same relation from either end, and equality asks for both to match, so an
// element listed in a network but without that owner is noticed.
struct Ownership {
  std::map<OdDbObjectId, OdDbObjectIdArray> networks;
  std::map<OdDbObjectId, OdDbObjectId> owners;

  bool operator==(const Ownership&) const = default;
};

Ownership ownershipOf(const KyDbDatabase& database) {
  Ownership ownership;
  const auto storage = database.kyGetNetworksStorageDictionaryId().openAs<KyBaseNetworksStorageDicObject>();
  for (const OdDbObjectId& ownerId : storage->networkOwnerIds()) {
    ownership.networks[ownerId] = storage->networkElementIdsOf(ownerId);
  }
  // Erased entities too: one that keeps an owner is as wrong as one that lost it.
  const auto modelSpace = database.getModelSpaceId().openAs<OdDbBlockTableRecord>();
  for (const OdDbObjectId& id : modelSpace->ids()) {
    // An element without an owner gets no entry, so a lost owner shows as a missing key.
    if (const OdDbObjectId ownerId = storage->networkOwnerOf(id)) ownership.owners[id] = ownerId;
  }
  return ownership;
}

// Each network is a line such as "#12: #15 #16", and the owners follow as pairs such as "#15>#12",
// element first.
std::string textOf(const Ownership& ownership) {
  std::ostringstream out;
  for (const auto& [ownerId, elementIds] : ownership.networks) {
    out << "  #" << ownerId.getHandle() << ":";
    for (const OdDbObjectId& id : elementIds) out << " #" << id.getHandle();
    out << "\n";
  }
  out << "  owners:";
  for (const auto& [id, ownerId] : ownership.owners) out << " #" << id.getHandle() << ">#" << ownerId.getHandle();
  return out.str() + "\n";
}

}  // namespace

std::string ownershipDifferences(const KyHVACRSysNetworkManager& network, const KyDbDatabase& database) {
  const Ownership followed = ownershipOf(database);
  OdDbObjectIdArray startNodeIds;
  std::set<OdDbObjectId> reached;
  std::vector<KyNetworkOwnershipConflict> conflicts;
  // The three lists it fills are not looked at here; only what the storage says afterwards counts.
  network.computeElementsNetworkOwnership(startNodeIds, reached, conflicts);
  const Ownership workedOut = ownershipOf(database);
  if (followed == workedOut) return {};
  return "the networks after the edits:\n" + textOf(followed) + "worked out again:\n" + textOf(workedOut);
}

}  // namespace support
