/*
 * Implements the label and table entities that show legends on a level. Both build on KyLevelItem
 * and use the elevation of the owning level to give positions in the drawing. Texts are escaped on
 * their way into the block attribute or the table cells, while the plain value is kept beside them
 * and is what gets filed. Reading and writing handle the base part first and then the same fields
 * in the same order.
 */
#include <coreentities/legends/legend_entities.h>
#include <coreentities/levels/level_helpers.h>
#include <drawkit/entities/mtext.h>

#include <utility>

namespace {

constexpr std::int16_t kVersion = 1;

OdGeVector3d riseTo(const OdDbObjectId& levelId) { return {0.0, 0.0, KyLevelHelpers::getLevelElevation(levelId)}; }

// The texts are made literal so that characters such as a backslash are shown and not taken as
// MText formatting.
OdDbTable::Row rowOf(OdDb::RowType type, const std::vector<OdString>& texts) {
  OdDbTable::Row row{type, {}};
  for (const OdString& text : texts) row.cells.append(OdDbMText::literal(text));
  return row;
}

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseLabelLegendEntity);

OdGePoint3d KyBaseLabelLegendEntity::leaderPoint() const { return KyLevelItem::leaderPoint() + riseTo(ownedLevelId()); }

// The base class holds the point relative to the level, and leaderPoint adds the elevation again.
// On a level at 3, a point with z 4.5 is stored with z 1.5.
void KyBaseLabelLegendEntity::setLeaderPoint(const OdGePoint3d& point) {
  KyLevelItem::setLeaderPoint(point - riseTo(ownedLevelId()));
}

void KyBaseLabelLegendEntity::kyUpdateLegendLabelValue(const OdString& text) {
  setBlockAttributeValue(OdDbMText::literal(text));
  value_ = text;
}

// The block gives the place in plan, while the height comes from the leader point, which includes
// the level's elevation.
OdGePoint3d KyBaseLabelLegendEntity::shownPosition() const { return {getBlockPosition().convert2d(), leaderPoint().z}; }

void KyBaseLabelLegendEntity::fillBlock(KyBaseLabelLegendEntityData& block) const {
  block.hostHandle = hostId_.getHandle();
  block.subPart = subPartId_;
}

// The base fields are read while the arguments are evaluated, so they come before these. A change
// of order here needs the same change in dwgOutFields.
OdResult KyBaseLabelLegendEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(KyLevelItem::dwgInFields(filer), kVersion, hostId_, subPartId_, value_);
}

void KyBaseLabelLegendEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyLevelItem::dwgOutFields(filer);
  filer->writeFields(kVersion, hostId_, subPartId_, value_);
}

DRAWKIT_DEFINE_CLASS(KyBaseTableLegendEntity);

// Rebuilds the rows in the order title, headers, data. An empty title gets no row.
void KyBaseTableLegendEntity::setTableData(const KyTableData& data, bool showHeaders) {
  OdArray<Row> rows;
  if (!data.title.isEmpty()) rows.append(rowOf(OdDb::kTitleRow, {data.title}));
  if (showHeaders && !data.headers.empty()) rows.append(rowOf(OdDb::kHeaderRow, data.headers));
  for (const std::vector<OdString>& cells : data.rows) rows.append(rowOf(OdDb::kDataRow, cells));
  setRows(std::move(rows));
  // Keeps the whole data, so headers that are not shown are still there for a later call.
  data_ = data;
}

OdGePoint3d KyBaseTableLegendEntity::shownPosition() const {
  return {position().convert2d(), KyLevelHelpers::getLevelElevation(ownedLevelId())};
}

void KyBaseTableLegendEntity::fillBlock(KyBaseTableLegendEntityData& block) const { block.tableId = tableId_; }

OdResult KyBaseTableLegendEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(KyLevelItem::dwgInFields(filer), kVersion, tableId_, data_);
}

void KyBaseTableLegendEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyLevelItem::dwgOutFields(filer);
  filer->writeFields(kVersion, tableId_, data_);
}
