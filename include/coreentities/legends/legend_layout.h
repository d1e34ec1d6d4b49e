#pragma once

#include <base/export.h>
#include <coreentities/legends/legend_styles.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

/// All label and table styles of a drawing. It starts empty, and a record replaces it whole.
class DUCT_API KyBaseLegendLayoutAppObj : public KyLegendAppObj<KyBaseLegendLayoutAppObjDataList> {
 public:
  /// A kind of element: its module and its item type.
  using Component = std::pair<KyZAMModuleType, std::uint16_t>;

  /// Of two styles for one component, the later one in the record counts.
  const std::map<Component, KyBaseLegendLabelStyleAppObj>& labelStyles() const { return labelStyles_; }
  /// Null when that kind of element gets no labels.
  const KyBaseLegendLabelStyleAppObj* GetLegendStyleFor(KyZAMModuleType moduleType, std::uint16_t itemType) const;
  /// A style's position is its table id.
  const std::vector<KyBaseLegendTableStyleAppObj>& tableStyles() const { return tableStyles_; }

  void kyFillItemData(KyItemDataList* record) const override;
  /// Leaves the layout as it is unless `kyTakesRecord`.
  void kySetItemData(const KyItemDataList* record) override;
  /// Whether the record is a whole layout record whose chains hold whole style records only.
  static bool kyTakesRecord(const KyItemDataList* record);

 private:
  std::map<Component, KyBaseLegendLabelStyleAppObj> labelStyles_;
  std::vector<KyBaseLegendTableStyleAppObj> tableStyles_;
};
