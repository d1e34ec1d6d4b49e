/*
 * Lays out the full and the lite-edit record of a duct junction. The full block describes the
 * meeting as a whole, by its type and bend geometry, while the losses of the single ducts sit in
 * child records, one chain of them per junction.
 */
#pragma once

#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/fitting_records.h>

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t KY_HVACRSYS_AIRDUCTCHAIN_JUNCTION_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_AIRDUCTCHAIN_JUNCTION_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;

struct KyHVACRSysAirDuctChainJunctionEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainJunctionEntityData);
  JunctionFittingType fittingType;
  double bendValue;  ///< out; half the angle of an elbow
  double ratioCurvatureRadius;
  double transitionLength;
  // Each child names its duct by chainHandle, so match the fittings by that handle; position 0
  // marks the common duct.
  KyItemDataList* ductFittings;  ///< A chain of `KyHVACRAshraeDuctFittingDataList`. Applying it adds and removes none.
};
static_assert(offsetof(KyHVACRSysAirDuctChainJunctionEntityData, fittingType) == 5);
static_assert(offsetof(KyHVACRSysAirDuctChainJunctionEntityData, ductFittings) == 32);

// The last argument hands KyRecord the member that holds the children. Records without a child
// chain, such as the lite-edit one below, leave it out.
struct KyHVACRSysAirDuctChainJunctionEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainJunctionEntityDataList, KyBasePipeChainJunctionEntityDataList,
               KyHVACRSysAirDuctChainJunctionEntityData, KyZAMModuleType::HVACRObjects, KyHVACRItemType::Junction,
               &KyHVACRSysAirDuctChainJunctionEntityData::ductFittings> {};
// The block adds 40 bytes to the 736 of the base, the last eight being the pointer to the
// children.
static_assert(sizeof(KyHVACRSysAirDuctChainJunctionEntityDataList) == 776);

struct KyHVACRSysAirDuctChainJunctionLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainJunctionLiteEditEntityData);
};

struct KyHVACRSysAirDuctChainJunctionLiteEditEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainJunctionLiteEditEntityDataList, KyBasePipeChainJunctionLiteEditEntityDataList,
               KyHVACRSysAirDuctChainJunctionLiteEditEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::JunctionLiteEdit> {};
static_assert(sizeof(KyHVACRSysAirDuctChainJunctionLiteEditEntityDataList) == 80);
