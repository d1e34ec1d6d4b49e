/*
 * Lays out the data blocks of a duct tool and ties each to a record type through KyRecord, with
 * its base record, module and item type. The full block holds two alternative groups of fields,
 * and a flag between them decides which one counts. The static asserts pin offsets and sizes, so a
 * field that moves stops the build.
 */
#pragma once

#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/fitting_records.h>
#include <ductentities/records/item_types.h>

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t KY_HVACRSYS_AIRDUCTCHAIN_TOOL_ENTITY_DATA_VERSION = kBlockVersion;
inline constexpr std::uint8_t KY_HVACRSYS_AIRDUCTCHAIN_TOOL_LITE_EDIT_ENTITY_DATA_VERSION = kBlockVersion;

struct KyHVACRSysAirDuctChainToolEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainToolEntityData);
  KyText description;
  double depth;  ///< Along the duct.
  // These count for a tool that is included in the material count.
  KyFlag fittingIsUserArchive;
  KyAshraeFittingFields fitting;
  // Read this before either group: when it is set, `fitting` counts and `extraKv` does not.
  KyFlag isIncludedInMaterialCount;
  // These count for any other.
  double lenghtCorrection;
  double extraLosses;
  // The reserved values hold their place: four doubles from 1600 to 1631 put `extraKv` at 1632.
  double reservedValue1;
  double reservedValue2;
  double extraKv;
  KyFlag reservedFlag;
  double extraLocalLossCoefficient;
  KyItemDataList* extraLocalLosses;  ///< At most 127 of `KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList`.
};
static_assert(offsetof(KyHVACRSysAirDuctChainToolEntityData, description) == 6);
// The text fills 512 bytes, from 6 to 517, and two bytes of padding align the double.
static_assert(offsetof(KyHVACRSysAirDuctChainToolEntityData, depth) == 520);
static_assert(offsetof(KyHVACRSysAirDuctChainToolEntityData, fitting) == 536);
static_assert(offsetof(KyHVACRSysAirDuctChainToolEntityData, isIncludedInMaterialCount) == 1592);
static_assert(offsetof(KyHVACRSysAirDuctChainToolEntityData, extraKv) == 1632);
static_assert(offsetof(KyHVACRSysAirDuctChainToolEntityData, extraLocalLosses) == 1656);

struct KyHVACRSysAirDuctChainToolEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainToolEntityDataList, KyBasePipeChainGuestEntityDataList,
               KyHVACRSysAirDuctChainToolEntityData, KyZAMModuleType::HVACRObjects, KyHVACRItemType::Tool,
               &KyHVACRSysAirDuctChainToolEntityData::extraLocalLosses> {};
static_assert(sizeof(KyHVACRSysAirDuctChainToolEntityDataList) == 2416);

// Only the head: a lite edit has no tool fields of its own beyond those of its base record.
struct KyHVACRSysAirDuctChainToolLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainToolLiteEditEntityData);
};

struct KyHVACRSysAirDuctChainToolLiteEditEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainToolLiteEditEntityDataList, KyBasePipeChainGuestLiteEditEntityDataList,
               KyHVACRSysAirDuctChainToolLiteEditEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::ToolLiteEdit> {};
static_assert(sizeof(KyHVACRSysAirDuctChainToolLiteEditEntityDataList) == 80);
