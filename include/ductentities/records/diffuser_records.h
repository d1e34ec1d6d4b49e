#pragma once

#include <coreentities/records/app_object_records.h>
#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/item_types.h>

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t KY_HVACR_AIR_DIFFUSER_APPOBJ_STRUCT_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_AIR_DIFFUSER_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_AIR_DIFFUSER_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;

/// The first dimension of a circle is its diameter. Any other code is drawn as a square of the first dimension.
enum class DiffuserGridShape : std::uint8_t { Unknown = 0, Circular = 1, Rectangular = 2 };

/// The height of its body by which a diffuser's elevation is told.
enum class DiffuserReferenceElevation : std::uint8_t { Unknown = 0, Top = 1, Middle = 2, Bottom = 3 };

/// A product of the diffuser catalogue.
struct KyHVACRAirDiffuserAppObjData {
  KY_BLOCK_HEAD(KyHVACRAirDiffuserAppObjData);
  KyFlag isUserArchive;
  std::int64_t archiveId;
  KyText brandSeriesModel;
  DiffuserGridShape outletShape;
  double outletFirstDimension;
  double outletSecondDimension;
  double nominalFlowRate;
  double nominalPressureDrop;
  KyText imagePath;
};
static_assert(offsetof(KyHVACRAirDiffuserAppObjData, isUserArchive) == 5);
static_assert(offsetof(KyHVACRAirDiffuserAppObjData, outletShape) == 528);
static_assert(offsetof(KyHVACRAirDiffuserAppObjData, imagePath) == 568);

struct KyHVACRAirDiffuserAppObjDataList
    : KyRecord<KyHVACRAirDiffuserAppObjDataList, KyBaseAppObjDataList, KyHVACRAirDiffuserAppObjData,
               KyZAMModuleType::HVACRObjects, KyHVACRItemType::AirDiffuserAppObj> {
  /// Its readers take the stated part of an older, shorter block that a host may send.
  static constexpr bool KY_TAKES_STATED_PART = true;
};
static_assert(sizeof(KyHVACRAirDiffuserAppObjDataList) == 2168);

/// A terminal diffuser. Flow rates are in m³/h and pressures in Pa.
struct KyHVACRSysAirDiffuserEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDiffuserEntityData);
  std::int64_t componentKey;
  DiffuserGridShape shape;
  double firstDimension;
  double secondDimension;
  double depth;
  DiffuserReferenceElevation referenceElevation;
  std::uint64_t roomHandle;  ///< out; 0 without a room
  std::int64_t appRoomKey;   ///< out; -1 without a room
  double roomNetVolume;      ///< out
  KyFlag editFlowRate;
  double flowRate;  ///< The user's while the flag is set, else the diffuser's share of its room's.
  KyFlag editShutterPressureDrop;
  double shutterPressureDropUser;
  // out, from here on
  KyFlag hasResults;
  double pressure;
  double diffuserPressureDrop;
  double shutterLossPressureDrop;
  std::uint8_t reserved[8];
  double totalPressureDrop;
  double adjustedFlowRate;
  double averageFluidDensity;
};
static_assert(offsetof(KyHVACRSysAirDiffuserEntityData, roomHandle) == 56);
static_assert(offsetof(KyHVACRSysAirDiffuserEntityData, flowRate) == 88);
static_assert(offsetof(KyHVACRSysAirDiffuserEntityData, hasResults) == 112);
static_assert(offsetof(KyHVACRSysAirDiffuserEntityData, totalPressureDrop) == 152);

struct KyHVACRSysAirDiffuserEntityDataList
    : KyRecord<KyHVACRSysAirDiffuserEntityDataList, KyBaseNetworkLeafNodeEntityDataList,
               KyHVACRSysAirDiffuserEntityData, KyZAMModuleType::HVACRObjects, KyHVACRItemType::AirDiffuser> {};
static_assert(sizeof(KyHVACRSysAirDiffuserEntityDataList) == 904);

struct KyHVACRSysAirDiffuserLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDiffuserLiteEditEntityData);
  std::int64_t componentKey;
};

struct KyHVACRSysAirDiffuserLiteEditEntityDataList
    : KyRecord<KyHVACRSysAirDiffuserLiteEditEntityDataList, KyBaseNetworkLeafNodeLiteEditEntityDataList,
               KyHVACRSysAirDiffuserLiteEditEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::AirDiffuserLiteEdit> {};
static_assert(sizeof(KyHVACRSysAirDiffuserLiteEditEntityDataList) == 88);
