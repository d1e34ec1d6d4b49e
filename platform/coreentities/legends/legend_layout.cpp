/*
 * Keeps the label and table styles of a legend layout and exchanges them with records. Label
 * styles are found by module and item type, while table styles are a plain sequence. Filling a
 * record turns the styles into two chains, and setting from a record first checks the chain types
 * and then lets each style take its own record.
 */
#include <coreentities/legends/legend_layout.h>

// The pointer leads into labelStyles_, so it must not be kept across kySetItemData, which replaces
// the styles. Null means that there is no style for the pair.
const KyBaseLegendLabelStyleAppObj* KyBaseLegendLayoutAppObj::GetLegendStyleFor(KyZAMModuleType moduleType,
                                                                                std::uint16_t itemType) const {
  const auto found = labelStyles_.find({moduleType, itemType});
  return found == labelStyles_.end() ? nullptr : &found->second;
}

void KyBaseLegendLayoutAppObj::kyFillItemData(KyItemDataList* record) const {
  auto* own = KyBaseLegendLayoutAppObjDataList::cast(record);
  if (!own) return;
  KyChainBuilder labels;
  for (const auto& [component, style] : labelStyles_) labels.add(style.kyGetItemData());
  KyChainBuilder tables;
  for (const KyBaseLegendTableStyleAppObj& style : tableStyles_) tables.add(style.kyGetItemData());
  // Stored after both chains are complete, so an exception while they are built leaves the
  // record's chains alone.
  labels.storeIn(own->data.labelStyles);
  tables.storeIn(own->data.tableStyles);
}

// Looks at the types of the records and not at their values, which the styles check when they take
// them.
bool KyBaseLegendLayoutAppObj::kyTakesRecord(const KyItemDataList* record) {
  const auto* own = KyBaseLegendLayoutAppObjDataList::cast(record);
  return own && isChainOf<KyBaseLegendLabelStyleAppObjDataList>(own->data.labelStyles) &&
         isChainOf<KyBaseLegendTableStyleAppObjDataList>(own->data.tableStyles);
}

void KyBaseLegendLayoutAppObj::kySetItemData(const KyItemDataList* record) {
  if (!kyTakesRecord(record)) return;
  const auto* own = KyBaseLegendLayoutAppObjDataList::cast(record);
  // Built aside, so that a style that is refused leaves the layout as it was.
  KyBaseLegendLayoutAppObj layout;
  for (const auto* style : recordsOf<KyBaseLegendLabelStyleAppObjDataList>(own->data.labelStyles)) {
    // The key comes from the record itself, so of two records for the same pair the later one
    // wins.
    layout.labelStyles_[{style->data.moduleType, style->data.componentType}].kySetItemData(style);
  }
  for (const auto* style : recordsOf<KyBaseLegendTableStyleAppObjDataList>(own->data.tableStyles)) {
    layout.tableStyles_.emplace_back().kySetItemData(style);
  }
  // From here on nothing is read from the record, so the two members change together.
  labelStyles_ = std::move(layout.labelStyles_);
  tableStyles_ = std::move(layout.tableStyles_);
}
