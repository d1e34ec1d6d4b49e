/*
 * Keeps application rooms linked to the room entities that show them, and rebuilds a room's body
 * when its shape changes. The append and modify reactors compare the room's key with its earlier
 * one and move the link, while the erase reactor drops or restores it. FinalizeRoomData writes new
 * geometry and always recomputes the body, whereas FinalizeRoomGeometry does so only if the height
 * or outline differs from the saved state.
 */
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/rooms/rooms_manager.h>
#include <cadhost/states/entity_states.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/levels/level_helpers.h>

#include <algorithm>
#include <cmath>

namespace {

// Links the application room to an entity, or to none, and tells the host if that is a change.
void setLink(KyDocument& document, std::int64_t key, const OdDbObjectId& roomId) {
  const KyBaseAppObjDocument* project = document.Database()->kyGetBaseAppObjDocument();
  // Keys that name no application room end here, so callers need not test them.
  if (!project || !namesAppRoom(key)) return;
  KyBaseRoomsStorage storage = project->kyRoomsStorage();
  // An empty room id means unlink. The host is told only when the storage reports success.
  if (roomId ? storage.kyLinkAppRoomTo(key, roomId) : storage.kyUnlinkAppRoom(key)) {
    document.OnKyAppObjChanged(storage.kyGetAppRoom(key).get());
  }
}

void followKey(KyDocument& document, const KyBaseRoomEntity& room, const KyRoomEntityState* before) {
  // A room without an earlier state counts as having had no key, so its present key is linked as
  // new.
  const std::int64_t oldKey = before ? before->appRoomKey() : kInvalidRoomKey;
  if (room.isUndoing() || room.isNotifyEnabled() || oldKey == room.appRoomKey()) return;
  // The old link goes before the new one is made: a change from key 7 to key 9 unlinks 7 and then
  // links 9.
  setLink(document, oldKey, {});
  setLink(document, room.appRoomKey(), room.objectId());
}

// Contours and vertices must match in number and order, so the same loop started at another vertex
// counts as different.
bool haveSameVertices(const FacetModeler::Profile2D& first, const FacetModeler::Profile2D& second) {
  return std::ranges::equal(first, second, [](const FacetModeler::Contour2D& a, const FacetModeler::Contour2D& b) {
    return std::ranges::equal(a.vertices(), b.vertices(),
                              [](const OdGePoint2d& p, const OdGePoint2d& q) { return p.isEqualTo(q); });
  });
}

}  // namespace

KyBaseRoomsManager::~KyBaseRoomsManager() = default;

std::unique_ptr<KyObjectState> KyBaseRoomsManager::getObjectState(const KyBaseRoomEntity* room) const {
  return std::make_unique<KyRoomEntityState>(room);
}

void KyBaseRoomsManager::DbReactorRoomAppend(KyDbDatabase*, const KyBaseRoomEntity* room, const OdGeTol&,
                                             const OdGeTol&, double) {
  followKey(*logicDocument_->kyDocument(), *room, nullptr);
}

void KyBaseRoomsManager::DbReactorRoomModified(KyDbDatabase*, const KyBaseRoomEntity* room, const OdGeTol&,
                                               const OdGeTol&, double) {
  KyDocument& document = *logicDocument_->kyDocument();
  followKey(document, *room, document.previousStateOf<KyRoomEntityState>(room));
}

// Called for erasing and for its reversal, which the flag tells apart.
void KyBaseRoomsManager::DbReactorRoomErased(KyDbDatabase* database, const KyBaseRoomEntity* room, bool erased) {
  const KyBaseAppObjDocument* project = database->kyGetBaseAppObjDocument();
  if (!project || room->isUndoing()) return;
  // An application room that another entity shows is left to that one.
  const OdDbObjectId shownBy = project->kyRoomsStorage().kyGetAppRoomLinkedRoomId(room->appRoomKey());
  if (erased && shownBy == room->objectId()) setLink(*logicDocument_->kyDocument(), room->appRoomKey(), {});
  // A room that comes back takes its link again only if no other entity has taken it meanwhile.
  if (!erased && !shownBy) setLink(*logicDocument_->kyDocument(), room->appRoomKey(), room->objectId());
}

void KyBaseRoomsManager::ComputeRoomProfile(KyBaseRoomEntity* room) const {
  constexpr std::size_t kLeastFaces = 4;
  const auto body = FacetModeler::Body::extrusion(room->footprint(), OdGeVector3d::kZAxis * room->netHeight());
  // No closed solid has fewer than four faces; an extruded triangle has five. If the extrusion
  // fails, the room keeps its earlier body and is not opened for writing.
  if (body.faceCount() < kLeastFaces || !body.isClosed()) return;
  room->upgradeOpen();
  room->setRelativeProfile(body);
}

bool KyBaseRoomsManager::FinalizeRoomData(KyBaseRoomEntity* room, const FacetModeler::Profile2D& footprint,
                                          const OdGePoint2d& location) const {
  room->upgradeOpen();
  // The height comes from the room's level, as the caller gives only a plan position.
  room->setLocation({location, KyLevelHelpers::getLevelElevation(room->ownedLevelId())});
  room->setFootprint(footprint);
  // Has to follow setFootprint, because the body is extruded from the footprint stored in the
  // room.
  ComputeRoomProfile(room);
  return true;
}

void KyBaseRoomsManager::FinalizeRoomGeometry(KyBaseRoomEntity* room) const {
  const auto* before = logicDocument_->kyDocument()->previousStateOf<KyRoomEntityState>(room);
  // Without a saved state there is nothing to compare, so the body is left as it is.
  if (!before) return;
  // Switching the default height on or off counts as a change even if the height stays equal.
  // Moving only the location does not.
  if (room->useDefNetHeight() != before->useDefNetHeight() ||
      std::abs(room->netHeight() - before->netHeight()) > KyThresholds::Micron ||
      !haveSameVertices(room->footprint(), before->footprint())) {
    ComputeRoomProfile(room);
  }
}
