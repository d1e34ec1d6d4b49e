/*
 * Lays out the two records of a duct blockage: a full one with its section and depth, and a
 * lite-edit one whose block holds nothing beyond its head. KyRecord ties each block to a base
 * record and an item type, and the assertions stop the build when a checked offset or total size
 * moves.
 */
#pragma once

#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>
#include <ductentities/records/item_types.h>

#include <cstddef>
#include <cstdint>

struct KyHVACRSysAirDuctChainBlockageEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainBlockageEntityData);
  PipeSectionShape sectionShape;  ///< out, like both dimensions: the section follows the duct
  double sectionFirstExternalDimension;
  double sectionSecondExternalDimension;
  double depth;
};
// The head takes five bytes and the shape follows without padding; two doubles from offset 8 then
// put depth at 24.
static_assert(offsetof(KyHVACRSysAirDuctChainBlockageEntityData, sectionShape) == 5);
static_assert(offsetof(KyHVACRSysAirDuctChainBlockageEntityData, depth) == 24);

struct KyHVACRSysAirDuctChainBlockageEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainBlockageEntityDataList, KyBaseNetworkLeafNodeEntityDataList,
               KyHVACRSysAirDuctChainBlockageEntityData, KyZAMModuleType::HVACRObjects, KyHVACRItemType::Blockage> {};
static_assert(sizeof(KyHVACRSysAirDuctChainBlockageEntityDataList) == 760);

struct KyHVACRSysAirDuctChainBlockageLiteEditEntityData {
  KY_BLOCK_HEAD(KyHVACRSysAirDuctChainBlockageLiteEditEntityData);
};

struct KyHVACRSysAirDuctChainBlockageLiteEditEntityDataList
    : KyRecord<KyHVACRSysAirDuctChainBlockageLiteEditEntityDataList, KyBaseNetworkLeafNodeLiteEditEntityDataList,
               KyHVACRSysAirDuctChainBlockageLiteEditEntityData, KyZAMModuleType::HVACRObjects,
               KyHVACRItemType::BlockageLiteEdit> {};
static_assert(sizeof(KyHVACRSysAirDuctChainBlockageLiteEditEntityDataList) == 80);
