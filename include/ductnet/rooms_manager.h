#pragma once

#include <base/export.h>
#include <cadhost/network/network_types.h>
#include <cadhost/rooms/rooms_manager.h>
#include <cadhost/states/entity_states.h>
#include <ductentities/air/room_entity.h>

#include <cstdint>
#include <memory>
#include <vector>

class KyBaseLevelObject;
class KyBaseNetworkElementEntity;

/// A room as it was before a change, with the diffusers it was linked to.
class DUCT_API KyHVACRSysRoomEntityState : public KyRoomEntityState {
 public:
  explicit KyHVACRSysRoomEntityState(const KyHVACRSysRoomEntity* room);

  std::vector<LinkedAirDiffuserData> linkedAirDiffusers() const { return links_; }

 private:
  std::vector<LinkedAirDiffuserData> links_;
};

/// The rooms of the HVACR module. Whenever a room's body or links change, it finds the diffusers whose air outlet lies
/// in it and gives them the room; the diffusers' own reactions then write the room's side of the link.
class DUCT_API KyHVACRSysRoomsManager : public KyBaseRoomsManager {
 public:
  explicit KyHVACRSysRoomsManager(KyLogicDocument* logicDocument) : KyBaseRoomsManager(logicDocument) {}
  ~KyHVACRSysRoomsManager() override;

  /// A new room record with its defaults for item type 28, which the caller frees; null for any other type.
  static KyItemDataList* getDefaultEntityData(std::uint16_t itemType, const KyDbDatabase* database);
  /// The room command's options for item type 28; plain command options for any other.
  static KyItemDataList* getDefaultOptions(std::uint16_t itemType, const KyDbDatabase* database);

  /// A new room, not yet appended. A null record gives the defaults.
  KyHVACRSysRoomEntityPtr CreateHVARCSysRoom(const KyItemDataList* record) const;
  std::unique_ptr<KyObjectState> getObjectState(const KyHVACRSysRoomEntity* room) const;

  /// A change of a level's heights opens and closes an empty transaction; the rooms follow by their own events.
  void DbReactorLevelObjectModified(KyDbDatabase* database, const KyBaseLevelObject* level);
  /// Erases the rooms of an erased level.
  void DbReactorLevelObjectErased(KyDbDatabase* database, const KyBaseLevelObject* level, bool erasing);

  void DbReactorRoomAppend(KyDbDatabase* database, const KyBaseRoomEntity* room, const OdGeTol& pointTol,
                           const OdGeTol& vectorTol, double length) override;
  void DbReactorRoomModified(KyDbDatabase* database, const KyBaseRoomEntity* room, const OdGeTol& pointTol,
                             const OdGeTol& vectorTol, double length) override;
  void DbReactorRoomErased(KyDbDatabase* database, const KyBaseRoomEntity* room, bool erasing) override;

  /// The diffuser's side of a link to a room. True when it changed the diffuser, which is then open for write.
  bool addAirDiffuserRoomRelationships(KyBaseNetworkElementEntity* element, std::uint64_t slot,
                                       const OdDbObjectId& roomId) const;
  bool resetAirDiffuserRoomRelationships(KyBaseNetworkElementEntity* element, std::uint64_t slot,
                                         const OdDbObjectId& roomId) const;
  /// The diffuser outlets that lie in the room, in the order of the search.
  std::vector<LinkedAirDiffuserData> searchAirDiffusersNearRoom(const KyDbDatabase* database,
                                                                const KyHVACRSysRoomEntity* room) const;
  /// Whether the room holds more of a sphere of radius r around the point than the room the diffuser has now. Ties
  /// keep the diffuser where it is.
  static bool isAirDiffuserPointOwnedByRoom(const KyHVACRSysRoomEntity* room, const OdGePoint3d& point, double radius,
                                            const OdDbObjectId& linkedRoomId);

 private:
  void dbReactorRoomAppendModified(KyDbDatabase* database, const KyHVACRSysRoomEntity* room, bool appended) const;
  void dbReactorRoomErased(const KyHVACRSysRoomEntity* room, bool erasing) const;
};
