// Which room each diffuser blows into: the room's side of the link, kept by the diffusers' reactions.

#include <coreentities/ducts/net_element_drawer.h>
#include <drawkit/modeler/body.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductnet/entity_states.h>
#include <ductnet/network_manager.h>

#include "ductnet/network/rules.h"

namespace ductnet {

// Zero stands for no overlap as well as for bodies that are null, open or cannot be intersected.
// Callers can compare volumes without handling failure apart.
double overlapVolume(const FacetModeler::Body& a, const FacetModeler::Body& b) {
  if (a.isNull() || !a.isClosed() || b.isNull() || !b.isClosed()) return 0.0;
  try {
    // The modeler can throw on awkward geometry, and one such room must not end the search among
    // the others.
    const FacetModeler::Body shared = FacetModeler::Body::boolOper(FacetModeler::BooleanOperation::kIntersection, a, b);
    return shared.isNull() ? 0.0 : shared.volume();
  } catch (...) {
    return 0.0;
  }
}

}  // namespace ductnet

namespace {

using ductnet::HeldUntilEnd;

// A terminal diffuser uses a single slot towards its room, while one on a duct has two, each with
// a room of its own. Rooms keep their links by diffuser and slot together, so both slots may name
// the same room.
constexpr std::uint64_t kTerminalSlot = KyHVACRSysAirDiffuserEntity::AIRDIFFUSER_SIDE;
constexpr std::uint64_t kChainDiffuserSlots[] = {0, 1};

}  // namespace

// Finds the room that shares the most volume with a sphere round the point where the air comes
// out. Comparing volumes rather than testing the point lets a diffuser that sits just on or above
// a room's boundary still find it. Null when no room overlaps.
OdDbObjectId KyHVACRSysNetworkManager::searchRoomNearAirOutletDiffuserLocation(const KyDbDatabase* database,
                                                                               const KyBaseEntity* element,
                                                                               const OdGePoint3d& point) const {
  double radius = KyThresholds::Cm;
  OdGeExtents3d extents;
  if (element->getGeomExtents(extents) == OdResult::kOk && extents.isValidExtents()) {
    // The element's size sets the reach. A box of 300 by 400 with no height has a diagonal of 500,
    // so rooms are searched within 500 and the sphere gets a radius of 250. Without usable
    // extents, or with a zero diagonal, KyThresholds::Cm stands in.
    const double diagonal = extents.minPoint().distanceTo(extents.maxPoint());
    if (diagonal > 0.0) radius = diagonal;
  }
  // The cheap search comes first, so bodies are built and intersected only when there is a
  // candidate.
  const OdDbObjectIdArray candidates = database->searchEntities(point, radius, {}, {KyHVACRSysRoomEntity::desc()});
  if (candidates.isEmpty()) return {};
  const FacetModeler::Body sphere = KyNetElementDrawer::computeSphereBody(point, 0.5 * radius);
  if (sphere.isNull() || !sphere.isClosed()) return {};
  OdDbObjectId best;
  // Starts at zero and must be exceeded, so a room that was near enough to be a candidate but
  // shares no volume is not chosen.
  double bestVolume = 0.0;
  for (const OdDbObjectId& candidateId : candidates) {
    const auto room = candidateId.openAs<KyHVACRSysRoomEntity>();
    const double volume = room ? ductnet::overlapVolume(room->profile(), sphere) : 0.0;
    // The first of equal ones wins.
    if (volume > bestVolume) {
      best = candidateId;
      bestVolume = volume;
    }
  }
  return best;
}

// Writes the link on the room's side. False when the room cannot be opened, has the link already
// or refuses it; only a room that really changed is added to the held ones.
bool KyHVACRSysNetworkManager::addRoomAirDiffuserRelationship(const OdDbObjectId& diffuserId, std::uint64_t slot,
                                                              const OdDbObjectId& roomId, KyHeldEntities& held) const {
  const auto room = roomId.openAs<KyHVACRSysRoomEntity>();
  if (!room || room->isLinkedTo(diffuserId, slot)) return false;
  // After the link test, so that a room which already has the link is not made writable for
  // nothing.
  ductnet::writable(room.get());
  if (!room->addAirDiffuserRelationship(diffuserId, slot)) return false;
  held.append(room);
  return true;
}

// Counterpart of addRoomAirDiffuserRelationship. A room without the link gives false and stays
// untouched, so asking twice for the same room does no harm; relinkRoom relies on that.
bool KyHVACRSysNetworkManager::resetRoomAirDiffuserRelationship(const OdDbObjectId& diffuserId, std::uint64_t slot,
                                                                const OdDbObjectId& roomId,
                                                                KyHeldEntities& held) const {
  const auto room = roomId.openAs<KyHVACRSysRoomEntity>();
  if (!room || !room->isLinkedTo(diffuserId, slot)) return false;
  ductnet::writable(room.get());
  if (!room->removeAirDiffuserRelationship(diffuserId, slot)) return false;
  held.append(room);
  return true;
}

// Moves the link to the new room, whichever of the two earlier ones still has it. With A as
// previous and current and B as new, the first reset releases A, the second finds nothing left,
// and B is added. A null new room only releases. The diffuser's own room id is not written here.
void KyHVACRSysNetworkManager::relinkRoom(const OdDbObjectId& diffuserId, std::uint64_t slot,
                                          const OdDbObjectId& previousRoom, const OdDbObjectId& currentRoom,
                                          const OdDbObjectId& newRoom, bool roomChanged, KyHeldEntities& held) const {
  if (previousRoom && previousRoom != newRoom) resetRoomAirDiffuserRelationship(diffuserId, slot, previousRoom, held);
  if (currentRoom && currentRoom != newRoom) resetRoomAirDiffuserRelationship(diffuserId, slot, currentRoom, held);
  // When the user gives the diffuser another room without moving it, new and current are the same,
  // and roomChanged alone tells that this room does not know of the diffuser yet.
  if (newRoom && (newRoom != currentRoom || roomChanged)) {
    addRoomAirDiffuserRelationship(diffuserId, slot, newRoom, held);
  }
}

// Terminal diffusers

void KyHVACRSysNetworkManager::DbReactorNetworkLeafNodeAppend(KyDbDatabase* database, const LeafNode* leaf,
                                                              const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                              double length) {
  // The base settles the duct side first, and the room is searched for afterwards.
  KyBaseNetworkManager::DbReactorNetworkLeafNodeAppend(database, leaf, pointTol, vectorTol, length);
  leafNodeAppendedOrModified(leaf, pointTol, true);
}

void KyHVACRSysNetworkManager::DbReactorNetworkLeafNodeModified(KyDbDatabase* database, const LeafNode* leaf,
                                                                const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                                double length) {
  KyBaseNetworkManager::DbReactorNetworkLeafNodeModified(database, leaf, pointTol, vectorTol, length);
  leafNodeAppendedOrModified(leaf, pointTol, false);
}

void KyHVACRSysNetworkManager::leafNodeAppendedOrModified(const LeafNode* leaf, const OdGeTol& pointTol,
                                                          bool appended) {
  // Declared outside the try block, so the rooms stay held until the method ends, also when
  // something throws midway.
  HeldUntilEnd held;
  try {
    const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(leaf);
    // An undo is left alone, as it brings back the rooms' own data by itself.
    if (!diffuser || leaf->isUndoing() || leaf->isNotifyEnabled() || leaf->isErased()) return;
    const OdDbObjectId currentRoom = diffuser->linkedRoomId();
    const OdGePoint3d location = diffuser->diffuserAirLocationLocation();
    OdDbObjectId previousRoom;
    // An appended diffuser, or one with no earlier state to compare with, counts as moved and so
    // gets a search.
    bool moved = true;
    bool roomChanged = false;
    const auto* before =
        appended ? nullptr : dynamic_cast<const KyHVACRSysAirDiffuserEntityState*>(ductnet::previousStateOf(leaf));
    if (before) {
      previousRoom = before->linkedRoomId();
      moved = !location.isEqualTo(before->diffuserAirLocationLocation(), pointTol);
      roomChanged = previousRoom != currentRoom;
      // Most edits of a diffuser touch neither its place nor its room, and leaving here spares
      // them the body intersections.
      if (!moved && !roomChanged) return;
    }
    // A move outranks the room that the diffuser names: the search decides, even if the room id
    // was edited in the same step. Without a move the named room is taken as it is.
    const OdDbObjectId newRoom =
        moved ? searchRoomNearAirOutletDiffuserLocation(leaf->kyDatabase(), leaf, location) : currentRoom;
    relinkRoom(leaf->objectId(), kTerminalSlot, previousRoom, currentRoom, newRoom, roomChanged, held.entities());
  } catch (...) {
    // A reaction never stops the edit that caused it.
  }
}

void KyHVACRSysNetworkManager::DbReactorNetworkLeafNodeErased(KyDbDatabase* database, const LeafNode* leaf,
                                                              bool erased) {
  KyBaseNetworkManager::DbReactorNetworkLeafNodeErased(database, leaf, erased);
  HeldUntilEnd held;
  try {
    const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(leaf);
    // This is also called when an erasure is taken back, with erased false; the room is changed
    // only by the erasure itself.
    if (!diffuser || leaf->isUndoing() || !erased) return;
    if (diffuser->linkedRoomId().isValid()) {
      resetRoomAirDiffuserRelationship(leaf->objectId(), kTerminalSlot, diffuser->linkedRoomId(), held.entities());
    }
  } catch (...) {
    // As above.
  }
}

// On-duct diffusers

void KyHVACRSysNetworkManager::DbReactorPipeChainGuestAppend(KyDbDatabase* database, const Guest* guest,
                                                             const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                             double length) {
  KyBaseNetworkManager::DbReactorPipeChainGuestAppend(database, guest, pointTol, vectorTol, length);
  guestAppendedOrModified(guest, pointTol, true);
}

void KyHVACRSysNetworkManager::DbReactorPipeChainGuestModified(KyDbDatabase* database, const Guest* guest,
                                                               const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                               double length) {
  KyBaseNetworkManager::DbReactorPipeChainGuestModified(database, guest, pointTol, vectorTol, length);
  guestAppendedOrModified(guest, pointTol, false);
}

// Same reaction as for terminal diffusers, but slot by slot, and with an on/off state that can
// change by itself. A disabled slot is linked to no room.
void KyHVACRSysNetworkManager::guestAppendedOrModified(const Guest* guest, const OdGeTol& pointTol, bool appended) {
  HeldUntilEnd held;
  try {
    const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(guest);
    if (!diffuser || guest->isUndoing() || guest->isNotifyEnabled() || guest->isErased()) return;
    const auto* before =
        appended ? nullptr
                 : dynamic_cast<const KyHVACRSysAirDuctChainDiffuserEntityState*>(ductnet::previousStateOf(guest));
    for (const std::uint64_t slot : kChainDiffuserSlots) {
      const OdDbObjectId currentRoom = diffuser->linkedRoomId(slot);
      const bool enabled = diffuser->diffuserEnabled(slot);
      const OdGePoint3d location = diffuser->diffuserAirOutletLocation(slot);
      OdDbObjectId previousRoom;
      // Without an earlier state both flags stay true, so each enabled slot of a new diffuser is
      // searched for.
      bool enabledChanged = true;
      bool moved = true;
      bool roomChanged = false;
      if (before) {
        previousRoom = before->linkedRoomId(slot);
        enabledChanged = before->diffuserEnabled(slot) != enabled;
        moved = !location.isEqualTo(before->diffuserAirOutletLocation(slot), pointTol);
        roomChanged = previousRoom != currentRoom;
        // Goes on to the next slot instead of returning: slot 0 may be unchanged while slot 1 was
        // just moved or switched.
        if (!enabledChanged && !moved && !roomChanged) continue;
      }
      if (enabled) {
        // Switching a slot on needs a search even when nothing moved, because its link was given
        // up when it was switched off.
        const OdDbObjectId newRoom = enabledChanged || moved
                                         ? searchRoomNearAirOutletDiffuserLocation(guest->kyDatabase(), guest, location)
                                         : currentRoom;
        relinkRoom(guest->objectId(), slot, previousRoom, currentRoom, newRoom, roomChanged, held.entities());
      } else if (enabledChanged) {
        // Both ids are released, since the room may have been edited in the same step that
        // switched the slot off. A slot that was off already needs nothing, wherever it moves.
        if (previousRoom) resetRoomAirDiffuserRelationship(guest->objectId(), slot, previousRoom, held.entities());
        if (currentRoom) resetRoomAirDiffuserRelationship(guest->objectId(), slot, currentRoom, held.entities());
      }
    }
  } catch (...) {
    // A reaction never stops the edit that caused it.
  }
}

void KyHVACRSysNetworkManager::DbReactorPipeChainGuestErased(KyDbDatabase* database, const Guest* guest, bool erased) {
  KyBaseNetworkManager::DbReactorPipeChainGuestErased(database, guest, erased);
  HeldUntilEnd held;
  try {
    const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(guest);
    if (!diffuser || guest->isUndoing() || !erased) return;
    for (const std::uint64_t slot : kChainDiffuserSlots) {
      // Disabled slots are passed over, having given up their links when they were switched off.
      if (diffuser->diffuserEnabled(slot) && diffuser->linkedRoomId(slot).isValid()) {
        resetRoomAirDiffuserRelationship(guest->objectId(), slot, diffuser->linkedRoomId(slot), held.entities());
      }
    }
  } catch (...) {
    // As above.
  }
}
