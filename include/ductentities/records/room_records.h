#pragma once

#include <coreentities/records/app_object_records.h>
#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/item_types.h>

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t KY_HVACRSYS_ROOM_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_ROOM_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_ROOM_AIRDIFFUSER_DATA_VERSION = kBlockVersion;

/// The air that an application room needs, in m³/h.
struct KyHVACRSysRoomAppObjData {
  KY_BLOCK_HEAD(KyHVACRSysRoomAppObjData);
  double supplyAirFlowRated;
  double returnAirFlowRated;
};

struct KyHVACRSysRoomAppObjDataList
    : KyRecord<KyHVACRSysRoomAppObjDataList, KyBaseRoomAppObjDataList, KyHVACRSysRoomAppObjData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::RoomAppObj> {
  /// Its readers take the stated part of an older, shorter block that a host may send.
  static constexpr bool KY_TAKES_STATED_PART = true;
};
static_assert(sizeof(KyHVACRSysRoomAppObjDataList) == 1648);

/// One diffuser of a room; all out. The header's handle is a running number from 1.
struct KyHVACRSysRoomAirDiffuserData {
  KY_BLOCK_HEAD(KyHVACRSysRoomAirDiffuserData);
  std::uint64_t diffuserHandle;
  std::uint8_t slot;  ///< 0 or 1 on a chain diffuser, 255 for a terminal one.
  NetworkType networkType;
  KyText description;  ///< Of its catalogue item.
  KyFlag editFlowRate;
  double flowRate;  ///< In m³/h.
  double share;     ///< Of the room's rated flow, in percent.
};
static_assert(offsetof(KyHVACRSysRoomAirDiffuserData, description) == 18);
static_assert(offsetof(KyHVACRSysRoomAirDiffuserData, editFlowRate) == 530);
static_assert(offsetof(KyHVACRSysRoomAirDiffuserData, share) == 544);

struct KyHVACRSysRoomAirDiffuserDataList
    : KyRecord<KyHVACRSysRoomAirDiffuserDataList, KyItemDataList, KyHVACRSysRoomAirDiffuserData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::RoomAirDiffuser> {};
static_assert(sizeof(KyHVACRSysRoomAirDiffuserDataList) == 592);

struct KyHVACRSysRoomEntityData {
  KY_BLOCK_HEAD(KyHVACRSysRoomEntityData);
  std::uint8_t state;            ///< The host's own. The room keeps it in memory and does not file it.
  KyItemDataList* airDiffusers;  ///< out; of `KyHVACRSysRoomAirDiffuserDataList`
};
static_assert(offsetof(KyHVACRSysRoomEntityData, state) == 5);
static_assert(offsetof(KyHVACRSysRoomEntityData, airDiffusers) == 8);

struct KyHVACRSysRoomEntityDataList
    : KyRecord<KyHVACRSysRoomEntityDataList, KyBaseRoomEntityDataList, KyHVACRSysRoomEntityData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::Room, &KyHVACRSysRoomEntityData::airDiffusers> {};
static_assert(sizeof(KyHVACRSysRoomEntityDataList) == 240);

struct KyHVACRSysRoomLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysRoomLiteEditEntityData);
};

struct KyHVACRSysRoomLiteEditEntityDataList
    : KyRecord<KyHVACRSysRoomLiteEditEntityDataList, KyBaseRoomLiteEditEntityDataList, KyHVACRSysRoomLiteEditEntityData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::RoomLiteEdit> {};
static_assert(sizeof(KyHVACRSysRoomLiteEditEntityDataList) == 72);
