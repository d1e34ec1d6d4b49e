#include <cadhost/document/document.h>
#include <cadhost/legends/legend_manager.h>
#include <cadhost/modules/logic_module.h>
#include <coreentities/database/database.h>
#include <coreentities/legends/legend_layout.h>
#include <coreentities/legends/legend_resources.h>
#include <coreentities/modules/interfaces.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/entities/table.h>
#include <drawkit/geometry/extents.h>

#include <algorithm>
#include <array>

#include "cadhost/document/model_space.h"
#include "cadhost/legends/legend_records.h"

using cadhost::legends::findOrAddEntry;
using cadhost::legends::findOrAddRecord;

namespace {

constexpr double kCellMargin = 0.05;
constexpr double kTableGap = 1.0;
constexpr int kPitchAndFamily = 34;

using Row = std::vector<OdString>;

// The rows that the elements of one component give, in the order of the model space.
std::vector<Row> componentRows(const OdDbDatabase& database, const KyLegendTableEntry& entry,
                               const OdDbObjectId& levelId, KyTableData& data, bool& collectHeaders) {
  std::vector<Row> rows;
  cadhost::forEachEntity(database, [&](const OdDbEntity& entity) {
    const auto* item = dynamic_cast<const KyItemInterface*>(&entity);
    if (!item || item->kyModuleId() != entry.moduleType || item->kyItemType() != entry.componentType) return;
    const KyZAMLogicModule* owner = KyZAMLogicModule::kyGetLogicModule(&entity);
    if (!owner || owner->kyCanHaveTableLegend(&entity, levelId) != OdResult::kOk) return;
    const auto* legend = dynamic_cast<const KyLegendEntityInterface*>(&entity);
    if (!legend) return;
    const std::vector<bool> eligibility = legend->kyGetSubpartLabelEligibility(levelId);
    for (std::uint16_t subPart = 0; subPart < eligibility.size(); ++subPart) {
      if (!eligibility[subPart]) continue;
      Row row;
      for (const std::uint16_t property : entry.properties) {
        auto [name, value] = legend->kyGetLegendPropertyValue(LegendEntityType::Table, property, levelId, subPart);
        if (collectHeaders) data.headers.push_back(std::move(name));
        row.push_back(std::move(value));
      }
      if (row.empty()) continue;
      collectHeaders = false;
      rows.push_back(std::move(row));
    }
  });
  return rows;
}

// What the tables stand beside. The tables of other levels are left out: each rebuild would otherwise put this
// level's tables right of theirs, and the tables of every level would move further right on each rebuild.
OdGeExtents3d extentsApartFromTables(const OdDbDatabase& database) {
  OdGeExtents3d extents;
  cadhost::forEachEntity(database, [&](const OdDbEntity& entity) {
    if (!KyBaseTableLegendEntity::cast(&entity)) entity.getGeomExtents(extents);
  });
  return extents;
}

OdDbTableRowStyle rowStyleOf(OdDbObjectId textStyleId, double textSize, const OdCmColor& textColor,
                             const OdCmColor& backColor, OdDb::CellAlignment alignment, bool borderOn) {
  OdDbTableRowStyle row;
  row.textStyle = textStyleId;
  row.textHeight = textSize;
  row.textColor = textColor;
  row.backgroundColor = backColor;
  row.alignment = alignment;
  row.visibleGridLines = borderOn ? OdDb::kAllGridLines : 0;
  return row;
}

}  // namespace

void KyBaseLegendManager::CreateOrUpdateTableLegends(const KyDocument& document, bool /*recreate*/) {
  DeleteTableLegends(document);
  KyDbDatabase& database = *document.Database();
  const KyBaseLegendLayoutAppObj* layout = database.kyGetCurrentLegendLayout();
  const OdDbObjectId levelId = database.kyGetCurrentLevelId();
  if (!layout) return;
  const OdDbBlockTableRecordPtr modelSpace = database.getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
  const OdDbObjectId layerId = KyLayerHelper::GetLegendTableLayerId(&database);
  const OdGeExtents3d extents = extentsApartFromTables(database);
  // One unit right of everything in model space, at its top.
  OdGePoint3d position = extents.isValidExtents() ? OdGePoint3d(extents.maxPoint().x + 1.0, extents.maxPoint().y, 0.0)
                                                  : OdGePoint3d::kOrigin;
  const std::vector<KyBaseLegendTableStyleAppObj>& styles = layout->tableStyles();
  for (std::size_t i = 0; i < styles.size(); ++i) {
    const KyBaseLegendTableStyleAppObj& style = styles[i];
    if (!style.hasComponentProperties()) continue;
    const KyTableData data = GetLegendTableData(style.title(), style.componentProperties(), levelId);
    if (data.headers.empty() || data.rows.empty()) continue;
    const auto tableId = static_cast<std::int32_t>(i);
    const KyBaseTableLegendEntityPtr table = KyBaseTableLegendEntity::createObject();
    table->setDatabaseDefaults(&database);
    modelSpace->appendOdDbEntity(table.get());
    table->setLayer(layerId, true, false);
    table->setOwnedLevelId(levelId);
    table->setTableId(tableId);
    table->setTableStyle(CreateOrUpdateTableStyle(&database, tableId, style));
    table->setPosition(position);
    table->setTableData(data, style.showHeaders());
    position.x += table->width() + kTableGap;
  }
}

void KyBaseLegendManager::DeleteTableLegends(const KyDocument& document) {
  const KyDbDatabase& database = *document.Database();
  const OdDbObjectId levelId = database.kyGetCurrentLevelId();
  OdDbObjectIdArray doomed;
  cadhost::forEachEntity(database, [&](const OdDbEntity& entity) {
    const auto table = KyBaseTableLegendEntity::cast(&entity);
    if (table && table->ownedLevelId() == levelId) doomed.append(entity.objectId());
  });
  for (const OdDbObjectId& id : doomed) id.openObject(OdDb::kForWrite)->erase();
}

KyTableData KyBaseLegendManager::GetLegendTableData(const OdString& title,
                                                    const std::vector<KyLegendTableEntry>& entries,
                                                    const OdDbObjectId& levelId) {
  KyTableData data;
  data.title = title;
  const OdDbDatabase* database = levelId.database();
  if (!database) return data;
  bool collectHeaders = true;
  for (const KyLegendTableEntry& entry : entries) {
    if (!KyZAMLogicModule::kyGetLogicModuleById(entry.moduleType)) continue;
    std::vector<Row> rows = componentRows(*database, entry, levelId, data, collectHeaders);
    std::sort(rows.begin(), rows.end(), CompareLegendTableRows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    data.rows.insert(data.rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  }
  return data;
}

bool KyBaseLegendManager::CompareLegendTableRows(const std::vector<OdString>& left,
                                                 const std::vector<OdString>& right) {
  // u16string compares by code units, and a beginning is the smaller.
  return std::lexicographical_compare(
      left.begin(), left.end(), right.begin(), right.end(),
      [](const OdString& a, const OdString& b) { return static_cast<const std::u16string&>(a) < b; });
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateTableStyle(OdDbDatabase* database, std::int32_t tableId,
                                                           const KyBaseLegendTableStyleAppObj& style) {
  const auto tableStyle = findOrAddEntry<OdDbTableStyle>(
      database->getTableStyleDictionaryId(), KyTableStyleHelper::GetLegendTableStyleName(tableId),
      [] { return OdDbTableStylePtr(OdDbTableStyle::createObject()); });
  const OdString font = style.fontName();
  const OdDbObjectId title =
      CreateOrUpdateLegendTableTextStyle(database, tableId, LegendTablePart::Title, font, style.titleTextSize());
  const OdDbObjectId header =
      CreateOrUpdateLegendTableTextStyle(database, tableId, LegendTablePart::Header, font, style.headerTextSize());
  const OdDbObjectId data =
      CreateOrUpdateLegendTableTextStyle(database, tableId, LegendTablePart::Data, font, style.dataTextSize());
  const bool border = style.borderOn();
  tableStyle->setRowStyle(OdDb::kTitleRow, rowStyleOf(title, style.titleTextSize(), style.titleTextColor(),
                                                      style.titleBackColor(), style.titleTextAlignment(), border));
  tableStyle->setRowStyle(OdDb::kHeaderRow, rowStyleOf(header, style.headerTextSize(), style.headerTextColor(),
                                                       style.headerBackColor(), style.headerTextAlignment(), border));
  tableStyle->setRowStyle(OdDb::kDataRow, rowStyleOf(data, style.dataTextSize(), style.dataTextColor(),
                                                     style.dataBackColor(), style.dataTextAlignment(), border));
  tableStyle->setHorzCellMargin(kCellMargin);
  tableStyle->setVertCellMargin(kCellMargin);
  return tableStyle->objectId();
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateLegendTableTextStyle(OdDbDatabase* database, std::int32_t tableId,
                                                                     LegendTablePart part, const OdString& fontName,
                                                                     double textHeight) {
  const auto textStyle = findOrAddRecord<OdDbTextStyleTableRecord>(
      *database, &OdDbDatabase::getTextStyleTableId, KyTextStyleHelper::GetLegendTableTextStyleName(tableId, part));
  textStyle->setFont(fontName, false, false, 0, kPitchAndFamily);
  textStyle->setTextSize(textHeight);
  return textStyle->objectId();
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateLegendTableLayer(OdDbDatabase* database) {
  if (const OdDbObjectId id = KyLayerHelper::GetLegendTableLayerId(database)) return id;
  return findOrAddRecord<OdDbLayerTableRecord>(*database, &OdDbDatabase::getLayerTableId,
                                               KyLayerHelper::GetLegendTableLayerName())
      ->objectId();
}
