#include <coreentities/app_objects/rooms_storage.h>
#include <coreentities/common/constants.h>
#include <coreentities/entities/room_entity.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

/// The key that a room entity carries now; none when it is erased.
std::int64_t keyOf(const OdDbObjectId& roomId) {
  const auto room = roomId.openAs<KyBaseRoomEntity>();
  return room ? room->appRoomKey() : kInvalidRoomKey;
}

struct Link {
  OdDbObjectId roomId;
  /// Every entity that has had the link, the latest last. A copied room takes it from its original, which must get it
  /// back when the copy is undone.
  std::vector<OdDbObjectId> holders;

  OdDbObjectId latestHolderWithKey(std::int64_t key) const {
    const auto found = std::find_if(holders.rbegin(), holders.rend(), [key](auto id) { return keyOf(id) == key; });
    return found == holders.rend() ? OdDbObjectId() : *found;
  }
};

}  // namespace

struct KyBaseRoomsStorage::Shared {
  AppRooms rooms;
  std::map<std::int64_t, Link> links;
};

KyBaseRoomsStorage::KyBaseRoomsStorage() : shared_(std::make_shared<Shared>()) {}

const KyBaseRoomsStorage::AppRooms& KyBaseRoomsStorage::kyAppRooms() const { return shared_->rooms; }

void KyBaseRoomsStorage::kySetAppRooms(AppRooms rooms) {
  shared_->rooms = std::move(rooms);
  std::erase_if(shared_->links, [this](const auto& link) { return !kyAppRoomExists(link.first); });
  for (const auto& [key, link] : shared_->links) publishLink(key);
}

bool KyBaseRoomsStorage::kyAppRoomExists(std::int64_t key) const { return kyGetAppRoom(key) != nullptr; }

OdSharedPtr<KyBaseRoomAppObj> KyBaseRoomsStorage::kyGetAppRoom(std::int64_t key) const {
  return namesAppRoom(key) ? shared_->rooms.find(key) : nullptr;
}

std::int64_t KyBaseRoomsStorage::kyGetFirstAvailableAppRoomKey() const {
  for (const auto& room : shared_->rooms) {
    if (namesAppRoom(room->kyKey()) && kyGetAppRoomLinkedRoomId(room->kyKey()).isNull()) return room->kyKey();
  }
  return kUnassignedRoomKey;
}

OdDbObjectId KyBaseRoomsStorage::kyGetAppRoomLinkedRoomId(std::int64_t key) const {
  const auto found = shared_->links.find(key);
  return found == shared_->links.end() ? OdDbObjectId() : found->second.roomId;
}

bool KyBaseRoomsStorage::kyLinkAppRoomTo(std::int64_t key, const OdDbObjectId& roomId) {
  if (!kyAppRoomExists(key) || kyGetAppRoomLinkedRoomId(key) == roomId) return false;
  Link& link = shared_->links[key];
  link.roomId = roomId;
  std::erase(link.holders, roomId);
  if (roomId) link.holders.push_back(roomId);
  publishLink(key);
  return true;
}

bool KyBaseRoomsStorage::kyUnlinkAppRoom(std::int64_t key) { return kyLinkAppRoomTo(key, OdDbObjectId()); }

void KyBaseRoomsStorage::kyRestoreLinksOf(const OdDbObjectId& roomId) {
  const std::int64_t ownKey = keyOf(roomId);
  for (const auto& [key, link] : shared_->links) {
    if (link.roomId == roomId && key != ownKey) kyLinkAppRoomTo(key, link.latestHolderWithKey(key));
  }
  if (keyOf(kyGetAppRoomLinkedRoomId(ownKey)) != ownKey) kyLinkAppRoomTo(ownKey, roomId);
}

/// An application room's record tells the host which entity shows it.
void KyBaseRoomsStorage::publishLink(std::int64_t key) {
  kyGetAppRoom(key)->roomData_.roomHandle = kyGetAppRoomLinkedRoomId(key).getHandle();
}
