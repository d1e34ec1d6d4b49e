#pragma once

#include <base/export.h>
#include <coreentities/app_objects/catalogue.h>

#include <cstdint>
#include <memory>

class OdDbObjectId;

/// The application rooms of a project, and which room entity shows each. It is a handle: copies share everything.
/// The links are not filed; each room entity links itself again when a drawing is opened. Any thread may read.
class DUCT_API KyBaseRoomsStorage {
 public:
  using AppRooms = KyAppObjCatalogue<KyBaseRoomAppObj>;

  KyBaseRoomsStorage();

  const AppRooms& kyAppRooms() const;
  /// Rooms whose key stays keep their link.
  void kySetAppRooms(AppRooms rooms);

  bool kyAppRoomExists(std::int64_t key) const;
  /// Empty for an unknown key.
  OdSharedPtr<KyBaseRoomAppObj> kyGetAppRoom(std::int64_t key) const;
  /// The first application room that no entity shows, or 0.
  std::int64_t kyGetFirstAvailableAppRoomKey() const;

  /// Null when no entity shows that room.
  OdDbObjectId kyGetAppRoomLinkedRoomId(std::int64_t key) const;
  /// Both are true only when they changed something.
  bool kyLinkAppRoomTo(std::int64_t key, const OdDbObjectId& roomId);
  bool kyUnlinkAppRoom(std::int64_t key);

  /// Brings the links in line with a room entity that an undo or a redo has changed, erased or brought back.
  void kyRestoreLinksOf(const OdDbObjectId& roomId);

 private:
  struct Shared;

  void publishLink(std::int64_t key);

  std::shared_ptr<Shared> shared_;
};
