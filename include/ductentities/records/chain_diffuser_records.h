#pragma once

#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fitting_records.h>

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t KY_HVACRSYS_AIRDUCTCHAIN_DIFFUSER_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_AIRDUCTCHAIN_DIFFUSER_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;

inline constexpr std::size_t kChainDiffuserSlotCount = 2;

/// The face of the duct that carries a grid. Left is along the diffuser's cross direction.
enum class DiffuserGridPosition : std::uint8_t { Unknown = 0, Top = 1, Left = 2, Bottom = 3, Right = 4 };

/// One grid of a chain diffuser. Flow rates are in m³/h and pressures in Pa.
struct KyChainDiffuserSlotFields {
  KyFlag isEnabled;
  std::int64_t componentKey;
  DiffuserGridPosition position;
  DiffuserGridShape shape;
  double firstDimension;
  double secondDimension;
  double depth;
  DiffuserReferenceElevation referenceElevation;
  std::int32_t nodeNumber;   ///< out
  std::uint64_t roomHandle;  ///< out; 0 without a room
  std::int64_t appRoomKey;   ///< out; -1 without a room
  double roomNetVolume;      ///< out
  KyFlag editFlowRate;
  double flowRate;  ///< The user's while the flag is set, else the grid's share of its room's.
  KyFlag editShutterPressureDrop;
  double shutterPressureDropUser;
  double pressure;                 ///< out
  double diffuserPressureDrop;     ///< out
  double shutterLossPressureDrop;  ///< out
  std::uint8_t reserved[8];
  double totalPressureDrop;    ///< out
  double adjustedFlowRate;     ///< out
  double averageFluidDensity;  ///< out
  DuctFittingRole branchRole;  ///< out
  KyAshraeFittingFlags branchFlags;
  KyAshraeFittingFields branchFitting;
  double branchPressureDrop;  ///< out
};
static_assert(sizeof(KyChainDiffuserSlotFields) == 1240 && offsetof(KyChainDiffuserSlotFields, nodeNumber) == 52);
static_assert(offsetof(KyChainDiffuserSlotFields, pressure) == 112 &&
              offsetof(KyChainDiffuserSlotFields, branchRole) == 168);

struct KyHVACRSysAirDuctChainDiffuserEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainDiffuserEntityData);
  KyChainDiffuserSlotFields slots[kChainDiffuserSlotCount];
  // The run of duct that passes the grids.
  DuctFittingRole straightRole;
  KyAshraeFittingFlags straightFlags;
  KyAshraeFittingFields straightFitting;
  KyFlag hasResults;  ///< out; for at least one slot
};
static_assert(offsetof(KyHVACRSysAirDuctChainDiffuserEntityData, straightRole) == 2488);
static_assert(offsetof(KyHVACRSysAirDuctChainDiffuserEntityData, hasResults) == 3552);

struct KyHVACRSysAirDuctChainDiffuserEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainDiffuserEntityDataList, KyBasePipeChainGuestEntityDataList,
               KyHVACRSysAirDuctChainDiffuserEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::ChainDiffuser> {};
static_assert(sizeof(KyHVACRSysAirDuctChainDiffuserEntityDataList) == 4312);

struct KyHVACRSysAirDuctChainDiffuserLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainDiffuserLiteEditEntityData);
  /// For the second slot; the guest's block has the first one's. -1, which the fill writes, changes nothing.
  std::int64_t componentKey;
};

struct KyHVACRSysAirDuctChainDiffuserLiteEditEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainDiffuserLiteEditEntityDataList, KyBasePipeChainGuestLiteEditEntityDataList,
               KyHVACRSysAirDuctChainDiffuserLiteEditEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::ChainDiffuserLiteEdit> {};
static_assert(sizeof(KyHVACRSysAirDuctChainDiffuserLiteEditEntityDataList) == 88);
