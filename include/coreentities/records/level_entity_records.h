#pragma once

#include <coreentities/records/entity_records.h>
#include <coreentities/records/item_types.h>
#include <coreentities/records/record.h>

#include <cstddef>
#include <cstdint>

// The records of sections and of a level's background.

struct KyBaseSectionEntityData {
  KY_BLOCK_HEAD(KyBaseSectionEntityData);
  KyFlag invertViewDirection;  ///< Filled, never applied.
  KyFlag enableClipping;
  double clipDepth;
  std::uint64_t viewportHandle;  ///< Filled, never applied.
};
static_assert(offsetof(KyBaseSectionEntityData, enableClipping) == 6 &&
              offsetof(KyBaseSectionEntityData, clipDepth) == 8);

struct KyBaseSectionEntityDataList
    : KyRecord<KyBaseSectionEntityDataList, KyBaseEntityDataList, KyBaseSectionEntityData, KyZAMModuleType::BaseObjects,
               KyBaseItemType::Section> {};

/// The point of a background drawing that follows the cursor while it is placed.
enum class KyBackgroundAnchor : std::uint8_t { Center = 0, LowerLeft = 1 };

struct KyBaseBlockRefEntityData {
  KY_BLOCK_HEAD(KyBaseBlockRefEntityData);
  std::uint64_t levelHandle;
  std::uint64_t topLevelHandle;
  KyText filePath;
  double scaleX;
  double scaleY;
  KyBackgroundAnchor anchor;
  KyFlag hostFlag;         ///< For the host's dialog; 1 by default.
  std::int32_t hostValue;  ///< Likewise; -1 by default.
};
static_assert(offsetof(KyBaseBlockRefEntityData, levelHandle) == 8 &&
              offsetof(KyBaseBlockRefEntityData, filePath) == 24);
static_assert(offsetof(KyBaseBlockRefEntityData, scaleX) == 536 && offsetof(KyBaseBlockRefEntityData, anchor) == 552);
static_assert(offsetof(KyBaseBlockRefEntityData, hostValue) == 556);

struct KyBaseBlockRefEntityDataList : KyRecord<KyBaseBlockRefEntityDataList, KyItemDataList, KyBaseBlockRefEntityData,
                                               KyZAMModuleType::BaseObjects, KyBaseItemType::BlockRef> {};

struct KyBaseRasterImageEntityData {
  KY_BLOCK_HEAD(KyBaseRasterImageEntityData);
  std::uint64_t levelHandle;
  std::uint64_t topLevelHandle;
  KyText filePath;
  std::uint8_t brightness;
  std::uint8_t contrast;
  std::uint8_t fade;
  std::uint8_t alpha;
  double refLineLength;  ///< The real length of the reference line. 0 or less: not given.
};
static_assert(offsetof(KyBaseRasterImageEntityData, filePath) == 24 &&
              offsetof(KyBaseRasterImageEntityData, brightness) == 536);
static_assert(offsetof(KyBaseRasterImageEntityData, refLineLength) == 544);

struct KyBaseRasterImageEntityDataList
    : KyRecord<KyBaseRasterImageEntityDataList, KyItemDataList, KyBaseRasterImageEntityData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::RasterImage> {};
