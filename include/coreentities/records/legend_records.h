#pragma once

#include <base/export.h>
#include <coreentities/records/item_types.h>
#include <coreentities/records/record.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The records of legends. Colours are 0x00BBGGRR.

/// The numbers of an element's properties, in the order in which a legend shows them.
struct KyLegendPropertyList {
  static constexpr std::size_t kCapacity = 31;

  std::uint16_t count;
  std::uint16_t numbers[kCapacity];

  /// A count beyond the capacity is cut to it.
  std::vector<std::uint16_t> toVector() const { return {numbers, numbers + std::min<std::size_t>(count, kCapacity)}; }
};
static_assert(sizeof(KyLegendPropertyList) == 64);

/// How the labels of one kind of element look.
struct KyBaseLegendLabelStyleAppObjData {
  KY_BLOCK_HEAD(KyBaseLegendLabelStyleAppObjData);
  KyZAMModuleType moduleType;
  std::uint16_t componentType;  ///< The item type of the elements.
  KyText fontName;
  double textHeight;
  std::int16_t lineWeight;  ///< In hundredths of a millimetre.
  KyLegendBoxShapes boxShape;
  std::uint32_t color;
  double boxSize;
  double labelOffset;  ///< From the element to the near edge of the box.
  KyFlag leaderOn;
  KyFlag showNames;
  KyLegendPropertyList properties;
};
static_assert(sizeof(KyBaseLegendLabelStyleAppObjData) == 624);

struct KyBaseLegendLabelStyleAppObjDataList
    : KyRecord<KyBaseLegendLabelStyleAppObjDataList, KyItemDataList, KyBaseLegendLabelStyleAppObjData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::LegendLabelStyle> {};

/// One kind of element that a table lists, and the columns that it fills.
struct KyBaseLegendTableEntryData {
  KY_BLOCK_HEAD(KyBaseLegendTableEntryData);
  KyZAMModuleType moduleType;
  std::uint16_t componentType;
  KyLegendPropertyList properties;
};
static_assert(sizeof(KyBaseLegendTableEntryData) == 72);

struct KyBaseLegendTableEntryDataList
    : KyRecord<KyBaseLegendTableEntryDataList, KyItemDataList, KyBaseLegendTableEntryData, KyZAMModuleType::BaseObjects,
               KyBaseItemType::LegendTableEntry> {};

/// How the title, the header or the data rows of a table look.
struct KyLegendTablePartData {
  double textSize;
  std::uint32_t textColor;
  std::uint32_t backColor;
  std::int32_t alignment;  ///< 1 to 9, row by row from the top left; anything else is the middle.
  std::uint32_t reserved;
};

struct KyBaseLegendTableStyleAppObjData {
  KY_BLOCK_HEAD(KyBaseLegendTableStyleAppObjData);
  KyFlag showHeaders;
  KyFlag borderOn;
  KyText title;
  KyText fontName;
  KyLegendTablePartData titleRow;
  KyLegendTablePartData headerRow;
  KyLegendTablePartData dataRows;
  KyItemDataList* entries;  ///< A chain of KyBaseLegendTableEntryDataList.
};
static_assert(sizeof(KyBaseLegendTableStyleAppObjData) == 1112);

struct KyBaseLegendTableStyleAppObjDataList
    : KyRecord<KyBaseLegendTableStyleAppObjDataList, KyItemDataList, KyBaseLegendTableStyleAppObjData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::LegendTableStyle,
               &KyBaseLegendTableStyleAppObjData::entries> {};

struct KyBaseLegendLayoutAppObjData {
  KY_BLOCK_HEAD(KyBaseLegendLayoutAppObjData);
  KyItemDataList* labelStyles;  ///< A chain of KyBaseLegendLabelStyleAppObjDataList.
  KyItemDataList* tableStyles;  ///< A chain of KyBaseLegendTableStyleAppObjDataList, in the order of the tables.
};

struct KyBaseLegendLayoutAppObjDataList
    : KyRecord<KyBaseLegendLayoutAppObjDataList, KyItemDataList, KyBaseLegendLayoutAppObjData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::LegendLayout, &KyBaseLegendLayoutAppObjData::labelStyles,
               &KyBaseLegendLayoutAppObjData::tableStyles> {};

struct KyBaseComponentPropertyForLegendAppObjDataList;

/// Tells the host which properties the legends of one kind of element can show.
struct KyBaseComponentPropertyForLegendAppObjData {
  KY_BLOCK_HEAD(KyBaseComponentPropertyForLegendAppObjData);
  KyZAMModuleType moduleType;
  std::uint16_t componentType;
  LegendEntityType legendType;
  KyFlag flag;  ///< For the host; set for rooms, which label themselves.
  KyLegendPropertyList properties;
  KyFlag propertyFlags[KyLegendPropertyList::kCapacity];  ///< Likewise, one for each property.

  /// A new record, which the caller frees. Throws OdError(kOutOfRange) for more properties than it holds.
  DUCT_API static KyBaseComponentPropertyForLegendAppObjDataList* AllocDataList(
      KyZAMModuleType moduleType, std::uint16_t itemType, LegendEntityType legendType,
      const std::vector<std::pair<std::uint16_t, bool>>& properties, bool flag);
};

struct KyBaseComponentPropertyForLegendAppObjDataList
    : KyRecord<KyBaseComponentPropertyForLegendAppObjDataList, KyItemDataList,
               KyBaseComponentPropertyForLegendAppObjData, KyZAMModuleType::BaseObjects,
               KyBaseItemType::ComponentPropertyForLegend> {};

// The records of the legends in a drawing are filled, never applied: legends are made from the layout.

struct KyBaseLabelLegendEntityData {
  KY_BLOCK_HEAD(KyBaseLabelLegendEntityData);
  std::uint16_t subPart;
  std::uint64_t levelHandle;
  std::uint64_t topLevelHandle;
  std::uint64_t hostHandle;
};

struct KyBaseLabelLegendEntityDataList
    : KyRecord<KyBaseLabelLegendEntityDataList, KyItemDataList, KyBaseLabelLegendEntityData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::LabelLegend> {};

struct KyBaseTableLegendEntityData {
  KY_BLOCK_HEAD(KyBaseTableLegendEntityData);
  std::uint64_t levelHandle;
  std::uint64_t topLevelHandle;
  std::int32_t tableId;
};

struct KyBaseTableLegendEntityDataList
    : KyRecord<KyBaseTableLegendEntityDataList, KyItemDataList, KyBaseTableLegendEntityData,
               KyZAMModuleType::BaseObjects, KyBaseItemType::TableLegend> {};
