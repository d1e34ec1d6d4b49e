/*
 * Converts legend styles between the objects and the records exchanged with a host. Label styles
 * are copied as a block, while table styles also own a list of entries that travels as a chain of
 * records. Setting checks the sizes before it copies. Property lists have a fixed capacity, and a
 * list that is too long raises kOutOfRange.
 */
#include <coreentities/legends/legend_styles.h>

#include <algorithm>

#include "platform/coreentities/records/record_values.h"

namespace {

void store(const std::vector<std::uint16_t>& numbers, KyLegendPropertyList& list) {
  // Checked before the list is touched, so a list that is too long leaves it unchanged and the
  // count fits.
  if (numbers.size() > KyLegendPropertyList::kCapacity) throw OdError(OdResult::kOutOfRange);
  list.count = static_cast<std::uint16_t>(numbers.size());
  std::ranges::copy(numbers, list.numbers);
}

}  // namespace

void KyBaseLegendLabelStyleAppObj::kyFillItemData(KyItemDataList* record) const {
  if (auto* own = KyBaseLegendLabelStyleAppObjDataList::cast(record)) copyBlock(data_, own->data);
}

// The checks come before the copy, so a refused value leaves the style as it was.
void KyBaseLegendLabelStyleAppObj::kySetItemData(const KyItemDataList* record) {
  const auto* own = KyBaseLegendLabelStyleAppObjDataList::cast(record);
  if (!own) return;
  nonNegativeValue(own->data.textHeight, u"label's text height");
  nonNegativeValue(own->data.boxSize, u"label's box size");
  finiteValue(own->data.labelOffset, u"label's offset");
  copyBlock(own->data, data_);
}

// The record holds a plain number, so one outside the range from kTopLeft to kBottomRight is shown
// as middle center. Both ends of the range count as known.
OdDb::CellAlignment KyBaseLegendTableStyleAppObj::alignmentOf(const KyLegendTablePartData& part) {
  const bool known = part.alignment >= OdDb::kTopLeft && part.alignment <= OdDb::kBottomRight;
  return known ? static_cast<OdDb::CellAlignment>(part.alignment) : OdDb::kMiddleCenter;
}

void KyBaseLegendTableStyleAppObj::kyFillItemData(KyItemDataList* record) const {
  auto* own = KyBaseLegendTableStyleAppObjDataList::cast(record);
  if (!own) return;
  KyChainBuilder entries;
  for (const KyLegendTableEntry& entry : entries_) {
    // Entries are built before the record is changed, so an exception from store leaves it as it
    // was.
    KyBaseLegendTableEntryData& block = entries.add(KyBaseLegendTableEntryDataList::AllocStructure())->data;
    block.moduleType = entry.moduleType;
    block.componentType = entry.componentType;
    store(entry.properties, block.properties);
  }
  // The old chain is freed before copyBlock overwrites the pointer to it, as it would leak
  // otherwise. The new chain has to be stored after the copy for the same reason.
  KyList::Free(own->data.entries);
  copyBlock(data_, own->data);
  entries.storeIn(own->data.entries);
}

void KyBaseLegendTableStyleAppObj::kySetItemData(const KyItemDataList* record) {
  const auto* own = KyBaseLegendTableStyleAppObjDataList::cast(record);
  if (!own) return;
  // The three kinds of row have the same layout, so one loop checks their text sizes before
  // anything is copied.
  for (const KyLegendTablePartData& part : {own->data.titleRow, own->data.headerRow, own->data.dataRows}) {
    nonNegativeValue(part.textSize, u"table's text size");
  }
  copyBlock(own->data, data_);
  // The copied pointer still leads to the chain of the record. It is cleared because this object
  // keeps its entries in entries_ and must not refer to memory it does not own.
  data_.entries = nullptr;
  entries_.clear();
  for (const auto* entry : recordsOf<KyBaseLegendTableEntryDataList>(own->data.entries)) {
    entries_.push_back({entry->data.moduleType, entry->data.componentType, entry->data.properties.toVector()});
  }
}

// Returns a newly allocated record that the caller has to take care of.
KyBaseComponentPropertyForLegendAppObjDataList* KyBaseComponentPropertyForLegendAppObjData::AllocDataList(
    KyZAMModuleType moduleType, std::uint16_t itemType, LegendEntityType legendType,
    const std::vector<std::pair<std::uint16_t, bool>>& properties, bool flag) {
  // Tested before the allocation, so the exception cannot leave a record behind.
  if (properties.size() > KyLegendPropertyList::kCapacity) throw OdError(OdResult::kOutOfRange);
  auto* record = KyBaseComponentPropertyForLegendAppObjDataList::AllocStructure();
  KyBaseComponentPropertyForLegendAppObjData& block = record->data;
  block.moduleType = moduleType;
  block.componentType = itemType;
  block.legendType = legendType;
  block.flag = flag;
  for (const auto& [number, propertyFlag] : properties) {
    // The flag has to be written before the next line advances the count, so that a number and its
    // flag share an index.
    block.propertyFlags[block.properties.count] = propertyFlag;
    block.properties.numbers[block.properties.count++] = number;
  }
  return record;
}
