// Which diffusers blow into a room: the diffuser's side of the link, kept by the room's reactions.

#include <cadhost/document/document.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <drawkit/modeler/body.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductnet/rooms_manager.h>

#include <algorithm>
#include <cmath>

#include "ductnet/network/rules.h"

namespace {

// Keeps the room ids held by diffusers in step with the diffuser links held by rooms. After a room
// is added or changed, dbReactorRoomAppendModified compares it with the document's previous state
// and, if the body differs, searches for its diffusers again; dbReactorRoomErased clears the links
// of an erased room. Both write through the add and reset methods, whose result tells whether the
// diffuser was changed and must be held until the reaction ends. Who owns an outlet is decided by
// volume, from the share of a sphere around it that lies in each room.
constexpr std::uint64_t kTerminalSlot = KyHVACRSysAirDiffuserEntity::AIRDIFFUSER_SIDE;
// The checks for slot >= 2 further down rely on there being just these two slots, so they have to
// change together.
constexpr std::uint64_t kChainDiffuserSlots[] = {0, 1};

// Counting an open or null body as 0 lets bodyChanged notice a room whose body closes or opens, as
// its volume then jumps from or to 0.
double volumeOf(const FacetModeler::Body& body) { return body.isNull() || !body.isClosed() ? 0.0 : body.volume(); }

bool isClosedBody(const FacetModeler::Body& body) { return !body.isNull() && body.isClosed(); }

// Whether the room's body has changed, and not only its volume: a moved room has the volume it had.
bool bodyChanged(const FacetModeler::Body& before, const FacetModeler::Body& now) {
  // The volume is compared first because it may settle the matter without boolean operations. A
  // room of volume 60 that is moved passes this test with 60 against 60, and is then caught by the
  // difference, which leaves a closed piece.
  if (std::abs(volumeOf(now) - volumeOf(before)) > KyThresholds::Micron) return true;
  if (!isClosedBody(before) || !isClosedBody(now)) return false;
  const auto difference = [](const FacetModeler::Body& a, const FacetModeler::Body& b) {
    try {
      return FacetModeler::Body::boolOper(FacetModeler::BooleanOperation::kDifference, a, b);
    } catch (...) {
      // A failed operation yields a null body, which counts as no difference in that direction.
      return FacetModeler::Body();
    }
  };
  const FacetModeler::Body left = difference(before, now);
  if (isClosedBody(left)) return true;
  // The opposite direction still finds a change when the first difference failed or left nothing
  // closed.
  return isClosedBody(difference(now, before));
}

bool contains(const std::vector<LinkedAirDiffuserData>& links, const LinkedAirDiffuserData& link) {
  return std::ranges::find(links, link) != links.end();
}

// Without this check a link listed twice would be applied twice by the reaction.
void addOnce(std::vector<LinkedAirDiffuserData>& links, const LinkedAirDiffuserData& link) {
  if (!contains(links, link)) links.push_back(link);
}

// The element of a link, open for read, unless it is gone.
KyBaseNetworkElementEntityPtr openElement(const LinkedAirDiffuserData& link) {
  return link.diffuserId.openAs<KyBaseNetworkElementEntity>();
}

// How far a diffuser reaches into the rooms around its outlet: half the diagonal of its extents.
double reachOf(const KyBaseEntity& element) {
  // Extents of 300 by 400 by 0 have a diagonal of 500 and give a reach of 250.
  OdGeExtents3d own;
  if (element.getGeomExtents(own) == OdResult::kOk && own.isValidExtents()) {
    return 0.5 * own.minPoint().distanceTo(own.maxPoint());
  }
  // Without valid extents a small reach is still needed: a sphere of radius 0 would share no
  // volume with a room, and the diffuser would never be found.
  return 0.5 * KyThresholds::Cm;
}

// Whether the room holds a part of the diffuser's outlet of the link, whichever room the diffuser names.
bool holdsPartOf(const KyHVACRSysRoomEntity* room, const LinkedAirDiffuserData& link) {
  const KyBaseNetworkElementEntityPtr element = openElement(link);
  if (!element) return false;
  OdGePoint3d outlet;
  if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(element)) {
    outlet = diffuser->diffuserAirLocationLocation();
  } else if (const auto chainDiffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(element)) {
    if (link.slot >= 2) return false;
    outlet = chainDiffuser->diffuserAirOutletLocation(link.slot);
  } else {
    return false;
  }
  // The null id leaves out the comparison with the room that the diffuser names now, so any shared
  // volume is enough here.
  return KyHVACRSysRoomsManager::isAirDiffuserPointOwnedByRoom(room, outlet, reachOf(*element), OdDbObjectId());
}

}  // namespace

// Works from up to four lists: the current links, those added and removed since the previous
// state, and those found by a new search. Without a previous state, as for an appended room, the
// body counts as changed and the added and removed lists stay empty, so the search alone decides.
void KyHVACRSysRoomsManager::dbReactorRoomAppendModified(KyDbDatabase* database, const KyHVACRSysRoomEntity* room,
                                                         bool appended) const {
  // Declared outside the try block so that the loop at the end also releases the diffusers written
  // before an exception.
  KyHeldEntities changed;
  try {
    if (room->isUndoing() || room->isNotifyEnabled() || room->isErased()) return;
    const std::vector<LinkedAirDiffuserData> current = room->linkedAirDiffusers();
    bool reshaped = true;
    std::vector<LinkedAirDiffuserData> removed;
    std::vector<LinkedAirDiffuserData> added;
    const KyDocument* document = database->document();
    const auto* before = appended || !document ? nullptr : document->previousStateOf<KyHVACRSysRoomEntityState>(room);
    if (before) {
      reshaped = bodyChanged(before->profile(), room->profile());
      const std::vector<LinkedAirDiffuserData> previous = before->linkedAirDiffusers();
      for (const auto& link : previous) {
        if (!room->isLinkedTo(link.diffuserId, link.slot)) addOnce(removed, link);
      }
      for (const auto& link : current) {
        if (!contains(previous, link)) addOnce(added, link);
      }
      // A change that touches neither body nor links, such as one to another property of the room,
      // ends here and is spared the search.
      if (!reshaped && removed.empty() && added.empty()) return;
    }
    // A diffuser that can no longer be opened is passed over. One that already has the wanted
    // state is not kept in changed, as nothing was written to it.
    const auto apply = [&](const LinkedAirDiffuserData& link, bool link_) {
      const KyBaseNetworkElementEntityPtr element = openElement(link);
      if (!element) return;
      const bool done = link_ ? addAirDiffuserRoomRelationships(element.get(), link.slot, room->objectId())
                              : resetAirDiffuserRoomRelationships(element.get(), link.slot, room->objectId());
      if (done) changed.append(element);
    };
    // With current links A and B, nothing added or removed, and B and C found, C is linked, B is
    // left alone and A is reset.
    if (reshaped) {
      const std::vector<LinkedAirDiffuserData> found = searchAirDiffusersNearRoom(database, room);
      // A link that a diffuser added in the same change is still to be written on the diffuser's side.
      for (const auto& link : found) {
        if (!contains(current, link) || contains(added, link)) apply(link, true);
      }
      for (const auto& link : removed) {
        // A removed link that the search found again was linked by the loop above; resetting it
        // here would undo that.
        if (!contains(found, link)) apply(link, false);
      }
      // A diffuser that chose this room in the same change, sharing itself equally with the room it had, is not
      // found again (a tie keeps a diffuser where it is) and names that room still: it is told of its choice, or the
      // room would name it alone.
      for (const auto& link : current) {
        if (contains(found, link)) continue;
        apply(link, contains(added, link) && holdsPartOf(room, link));
      }
    } else {
      // With the same body no outlet can have changed sides because of this room, so the changes
      // to its list are carried over without a search.
      for (const auto& link : removed) apply(link, false);
      for (const auto& link : added) apply(link, true);
    }
  } catch (...) {
    // A reaction never stops the edit that caused it.
  }
  while (!changed.isEmpty()) changed.pop_back();
}

// Does nothing when the erasing is taken back, which arrives here with erasing false. Diffusers
// that name another room by now are left as they are, because the reset checks the room id first.
void KyHVACRSysRoomsManager::dbReactorRoomErased(const KyHVACRSysRoomEntity* room, bool erasing) const {
  KyHeldEntities changed;
  try {
    if (room->isUndoing() || !erasing) return;
    for (const LinkedAirDiffuserData& link : room->linkedAirDiffusers()) {
      const KyBaseNetworkElementEntityPtr element = openElement(link);
      if (element && resetAirDiffuserRoomRelationships(element.get(), link.slot, room->objectId())) {
        changed.append(element);
      }
    }
  } catch (...) {
    // As above.
  }
  while (!changed.isEmpty()) changed.pop_back();
}

// Compares before upgrading, so a diffuser that already names the room is not opened for write and
// the result is false. An air diffuser has a single room and ignores the slot; a chain diffuser
// has one for each slot.
bool KyHVACRSysRoomsManager::addAirDiffuserRoomRelationships(KyBaseNetworkElementEntity* element, std::uint64_t slot,
                                                             const OdDbObjectId& roomId) const {
  if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(element)) {
    if (diffuser->linkedRoomId() == roomId) return false;
    ductnet::writable(diffuser.get())->linkRoomId(roomId);
    return true;
  }
  if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(element)) {
    if (slot >= 2 || diffuser->linkedRoomId(slot) == roomId) return false;
    ductnet::writable(diffuser.get())->linkRoomId(slot, roomId);
    return true;
  }
  return false;
}

// Clears the link only while it still names this room. If a diffuser has gone from room 1 to room
// 2, a late reset for room 1 returns false and the link to room 2 survives.
bool KyHVACRSysRoomsManager::resetAirDiffuserRoomRelationships(KyBaseNetworkElementEntity* element, std::uint64_t slot,
                                                               const OdDbObjectId& roomId) const {
  if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(element)) {
    if (diffuser->linkedRoomId() != roomId) return false;
    ductnet::writable(diffuser.get())->unlinkRoomId();
    return true;
  }
  if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(element)) {
    if (slot >= 2 || diffuser->linkedRoomId(slot) != roomId) return false;
    ductnet::writable(diffuser.get())->unlinkRoomId(slot);
    return true;
  }
  return false;
}

// Narrows the candidates by the room's extents, then tests each outlet by volume. The result
// depends on the link a diffuser holds at the moment, so it has to be read before the caller
// writes new links. A room without valid extents finds nothing.
std::vector<LinkedAirDiffuserData> KyHVACRSysRoomsManager::searchAirDiffusersNearRoom(
    const KyDbDatabase* database, const KyHVACRSysRoomEntity* room) const {
  std::vector<LinkedAirDiffuserData> found;
  OdGeExtents3d extents;
  if (room->getGeomExtents(extents) != OdResult::kOk || !extents.isValidExtents()) return found;
  const OdDbObjectIdArray candidates = database->searchEntities(
      extents, {}, {KyHVACRSysAirDiffuserEntity::desc(), KyHVACRSysAirDuctChainDiffuserEntity::desc()});
  for (const OdDbObjectId& id : candidates) {
    const auto element = id.openAs<KyBaseEntity>();
    if (!element) continue;
    const double radius = reachOf(*element);
    if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(element)) {
      if (isAirDiffuserPointOwnedByRoom(room, diffuser->diffuserAirLocationLocation(), radius,
                                        diffuser->linkedRoomId())) {
        found.push_back({id, kTerminalSlot});
      }
    } else if (const auto chainDiffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(element)) {
      for (const std::uint64_t slot : kChainDiffuserSlots) {
        // A disabled slot is not reported even if it lies in the room, so the caller treats a link
        // to it as no longer found.
        if (chainDiffuser->diffuserEnabled(slot) &&
            isAirDiffuserPointOwnedByRoom(room, chainDiffuser->diffuserAirOutletLocation(slot), radius,
                                          chainDiffuser->linkedRoomId(slot))) {
          found.push_back({id, slot});
        }
      }
    }
  }
  return found;
}

// If 6 parts of the sphere lie in this room and 4 in the linked one, this room wins; with 5 and 5
// it does not. For a diffuser without a room, or already linked to this one, any share above 0 is
// enough.
bool KyHVACRSysRoomsManager::isAirDiffuserPointOwnedByRoom(const KyHVACRSysRoomEntity* room, const OdGePoint3d& point,
                                                           double radius, const OdDbObjectId& linkedRoomId) {
  const FacetModeler::Body sphere = KyNetElementDrawer::computeSphereBody(point, radius);
  const double here = ductnet::overlapVolume(room->profile(), sphere);
  if (linkedRoomId && linkedRoomId != room->objectId()) {
    const auto present = linkedRoomId.openAs<KyHVACRSysRoomEntity>();
    // A linked room that cannot be opened counts as 0, so a stale link does not keep the diffuser
    // from a room that holds part of it.
    const double there = present ? ductnet::overlapVolume(present->profile(), sphere) : 0.0;
    // A tie keeps the diffuser where it is.
    return here > there;
  }
  return here > 0.0;
}
