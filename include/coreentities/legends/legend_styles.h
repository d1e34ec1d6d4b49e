#pragma once

#include <base/export.h>
#include <coreentities/modules/interfaces.h>
#include <coreentities/records/legend_records.h>
#include <drawkit/entities/alignment.h>
#include <drawkit/graphics/color.h>

#include <cstdint>
#include <vector>

/// An item of the base objects module that is no drawing object. It is not filed or undone, needs no database, and its
/// records carry handle 0.
template <class RecordType>
class KyLegendAppObj : public KyItemInterface {
 public:
  using Record = RecordType;

  KyZAMModuleType kyModuleId() const override { return Record::KY_MODULEID; }
  std::uint16_t kyItemType() const override { return Record::KY_ITEMTYPE; }
  KyItemDataList* kyGetItemData() const override { return kyMakeFilledRecord<Record>(); }
};

/// How the labels of one kind of element look, and what they show. A record with a size that is negative or not
/// finite is refused with OdError(kInvalidInput).
class DUCT_API KyBaseLegendLabelStyleAppObj : public KyLegendAppObj<KyBaseLegendLabelStyleAppObjDataList> {
 public:
  KyZAMModuleType moduleType() const { return data_.moduleType; }
  std::uint16_t componentType() const { return data_.componentType; }
  OdString fontName() const { return base::textOf(data_.fontName); }
  double textHeight() const { return data_.textHeight; }
  OdDb::LineWeight lineWeight() const { return static_cast<OdDb::LineWeight>(data_.lineWeight); }
  KyLegendBoxShapes boxShape() const { return data_.boxShape; }
  double boxSize() const { return data_.boxSize; }
  double labelOffset() const { return data_.labelOffset; }
  bool leaderOn() const { return data_.leaderOn; }
  bool showNames() const { return data_.showNames; }
  OdCmColor Color() const { return OdCmColor::fromRgb(data_.color); }
  std::vector<std::uint16_t> Properties() const { return data_.properties.toVector(); }

  void kyFillItemData(KyItemDataList* record) const override;
  void kySetItemData(const KyItemDataList* record) override;

 private:
  KyBaseLegendLabelStyleAppObjData data_;
};

/// One kind of element that a table lists, and its properties in the order of the columns.
struct KyLegendTableEntry {
  KyZAMModuleType moduleType = KyZAMModuleType::None;
  std::uint16_t componentType = 0;
  std::vector<std::uint16_t> properties;
};

/// How one table looks, and what it lists. Sizes are checked like those of a label style.
class DUCT_API KyBaseLegendTableStyleAppObj : public KyLegendAppObj<KyBaseLegendTableStyleAppObjDataList> {
 public:
  OdString title() const { return base::textOf(data_.title); }
  bool showHeaders() const { return data_.showHeaders; }
  OdString fontName() const { return base::textOf(data_.fontName); }
  bool borderOn() const { return data_.borderOn; }

  const std::vector<KyLegendTableEntry>& componentProperties() const { return entries_; }
  bool hasComponentProperties() const { return !entries_.empty(); }

  double titleTextSize() const { return data_.titleRow.textSize; }
  OdCmColor titleTextColor() const { return OdCmColor::fromRgb(data_.titleRow.textColor); }
  OdCmColor titleBackColor() const { return OdCmColor::fromRgb(data_.titleRow.backColor); }
  OdDb::CellAlignment titleTextAlignment() const { return alignmentOf(data_.titleRow); }

  double headerTextSize() const { return data_.headerRow.textSize; }
  OdCmColor headerTextColor() const { return OdCmColor::fromRgb(data_.headerRow.textColor); }
  OdCmColor headerBackColor() const { return OdCmColor::fromRgb(data_.headerRow.backColor); }
  OdDb::CellAlignment headerTextAlignment() const { return alignmentOf(data_.headerRow); }

  double dataTextSize() const { return data_.dataRows.textSize; }
  OdCmColor dataTextColor() const { return OdCmColor::fromRgb(data_.dataRows.textColor); }
  OdCmColor dataBackColor() const { return OdCmColor::fromRgb(data_.dataRows.backColor); }
  OdDb::CellAlignment dataTextAlignment() const { return alignmentOf(data_.dataRows); }

  void kyFillItemData(KyItemDataList* record) const override;
  void kySetItemData(const KyItemDataList* record) override;

 private:
  static OdDb::CellAlignment alignmentOf(const KyLegendTablePartData& part);

  KyBaseLegendTableStyleAppObjData data_;  ///< Its child slot stays null.
  std::vector<KyLegendTableEntry> entries_;
};
