#pragma once

#include <base/export.h>
#include <coreentities/levels/level_item.h>
#include <coreentities/records/legend_records.h>
#include <drawkit/entities/mleader.h>
#include <drawkit/entities/table.h>

#include <cstdint>
#include <vector>

/// The label of one sub-element on one level: a box with its values, and a leader to the element.
/// The box is drawn at the height of the leader point, which follows the level. A preview has no host and no level.
class DUCT_API KyBaseLabelLegendEntity : public KyLevelItem<OdDbMLeader, KyBaseLabelLegendEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyBaseLabelLegendEntity, OdDbMLeader);

  OdDbObjectId hostId() const { return hostId_; }
  void setHostId(const OdDbObjectId& id) { setField(hostId_, id); }
  std::uint16_t subPartId() const { return subPartId_; }
  void setSubPartId(std::uint16_t subPart) { setField(subPartId_, subPart); }

  /// In the world. It is stored relative to the owned level, so set that first.
  OdGePoint3d leaderPoint() const override;
  void setLeaderPoint(const OdGePoint3d& point) override;
  void kySetLeaderOn(bool on) { setLeaderVisible(on); }

  /// The text in the box, shown as it stands; a line feed starts a new line.
  const OdString& kyLegendLabelValue() const { return value_; }
  void kyUpdateLegendLabelValue(const OdString& text);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void fillBlock(KyBaseLabelLegendEntityData& block) const override;
  OdGePoint3d shownPosition() const override;

 private:
  OdDbObjectId hostId_;
  std::uint16_t subPartId_ = 0;
  OdString value_;
};

/// What a table legend lists. A row may be longer or shorter than the headers.
struct KyTableData {
  OdString title;
  std::vector<OdString> headers;
  std::vector<std::vector<OdString>> rows;

  bool operator==(const KyTableData&) const = default;
  static auto filedFields(auto& self) { return std::tie(self.title, self.headers, self.rows); }
};

/// A table of the elements on one level. It is drawn at that level's elevation, whatever the z of its position.
class DUCT_API KyBaseTableLegendEntity : public KyLevelItem<OdDbTable, KyBaseTableLegendEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyBaseTableLegendEntity, OdDbTable);

  /// The position of its style in the legend layout.
  std::int32_t tableId() const { return tableId_; }
  void setTableId(std::int32_t id) { setField(tableId_, id); }

  const KyTableData& tableData() const { return data_; }
  /// Makes the rows: the title unless it is empty, the headers if wanted, then the data. Texts show as they stand.
  void setTableData(const KyTableData& data, bool showHeaders);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void fillBlock(KyBaseTableLegendEntityData& block) const override;
  OdGePoint3d shownPosition() const override;

 private:
  std::int32_t tableId_ = 0;
  KyTableData data_;
};

using KyBaseLabelLegendEntityPtr = OdSmartPtr<KyBaseLabelLegendEntity>;
using KyBaseTableLegendEntityPtr = OdSmartPtr<KyBaseTableLegendEntity>;
