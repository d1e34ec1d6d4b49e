/*
 * Draws a sample label or a sample table into the model space of a preview database. The label
 * preview reuses its label, scale bar and origin cross from call to call and only updates them,
 * while the table preview erases the earlier table and builds a new one. Texts come from the
 * sample values of the logic modules, as there is no element to read from. Resources are made
 * before the entities that refer to them.
 */
#include <cadhost/legends/legend_manager.h>
#include <cadhost/modules/logic_module.h>
#include <coreentities/legends/legend_resources.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/table.h>
#include <drawkit/entities/text.h>
#include <drawkit/geometry/extents.h>

#include <utility>

#include "cadhost/legends/legend_records.h"

using cadhost::legends::findOrAddRecord;
using cadhost::legends::firstOrNewEntity;

namespace {

// Each name serves twice: to find the block definition and to find the reference to it in model
// space.
constexpr auto kScaleBlockName = u"_KY_LABEL_LEGEND_SCALE";
constexpr auto kReferenceBlockName = u"_KY_LABEL_LEGEND_REFERENCE";

void appendLine(OdDbBlockTableRecord& block, const OdGePoint3d& start, const OdGePoint3d& end) {
  const OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(block.database());
  line->setStartPoint(start);
  line->setEndPoint(end);
  block.appendOdDbEntity(line.get());
}

// A new block of this name, open for write.
OdDbBlockTableRecordPtr newBlock(OdDbDatabase& database, const OdString& name) {
  return findOrAddRecord<OdDbBlockTableRecord>(database, &OdDbDatabase::getBlockTableId, name);
}

// A null id means that there is no such block, and callers use that as the test for drawing one.
OdDbObjectId existingBlock(OdDbDatabase& database, const OdString& name) {
  return database.getBlockTableId().openAs<OdDbBlockTable>()->getAt(name);
}

// Names and sample values of the properties that the module of a component shows.
template <class Visit>
void forEachSampleProperty(KyZAMModuleType module, std::uint16_t itemType, LegendEntityType legendType,
                           const std::vector<std::uint16_t>& properties, Visit visit) {
  // An unknown module makes no visits, which ends in an empty text or in no table row.
  const KyZAMLogicModule* logic = KyZAMLogicModule::kyGetLogicModuleById(module);
  if (!logic) return;
  for (const std::uint16_t property : properties) {
    auto [name, value] = logic->kyGetLegendPreviewProperty(itemType, legendType, property);
    // A property without a sample value is skipped together with its name, so names and values
    // stay in pairs.
    if (!value.isEmpty()) visit(std::move(name), std::move(value));
  }
}

// The one reference to the named block in model space, open for write; null when there is none.
OdDbBlockReferencePtr previewReference(OdDbDatabase& database, const OdString& name) {
  const OdDbObjectId id = GetFirstBlockReferenceIdOfName(database.getModelSpaceId(), name);
  return id ? id.openAs<OdDbBlockReference>(OdDb::kForWrite) : OdDbBlockReferencePtr();
}

// The reference stays at its default position; the caller moves it if needed, as is done for the
// scale bar.
OdDbBlockReferencePtr appendReference(OdDbDatabase& database, const OdDbObjectId& blockId) {
  const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(&database);
  reference->setBlockTableRecord(blockId);
  database.getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(reference.get());
  return reference;
}

}  // namespace

bool KyBaseLegendManager::PreviewLegendLabel(OdDbDatabase* database, const KyBaseLegendLabelStyleAppObj& style) {
  const KyZAMModuleType module = style.moduleType();
  const std::uint16_t itemType = style.componentType();
  const OdDbObjectId textStyleId =
      CreateOrUpdateLegendLabelTextStyle(database, module, itemType, style.fontName(), style.textHeight());
  const OdDbObjectId layerId =
      CreateOrUpdateLegendLabelLayer(database, module, itemType, style.Color(), style.lineWeight());
  // This call also creates or resizes the box block, so the block lookup for the label below
  // depends on it.
  const OdDbObjectId mleaderStyleId =
      CreateOrUpdateLegendLabelMLeaderStyle(database, module, itemType, style.boxShape(), style.boxSize());

  // The first label in model space is used again, so repeated previews change one label and do not
  // pile up.
  const KyBaseLabelLegendEntityPtr label = firstOrNewEntity<KyBaseLabelLegendEntity>(database->getModelSpaceId());
  label->setLayer(layerId, true, false);
  label->setMLeaderStyle(mleaderStyleId);
  label->setBlockContentId(KyBlockHelper::GetLegendLabelBlockId(database, module, itemType, style.boxShape()));
  // The label is offset by this distance along both axes: a circle of size 2 with an offset of 1
  // gives 2, and so the position (2, 2, 0).
  const double distance = GetLegendBoxHalfSize(style.boxShape(), style.boxSize()) + style.labelOffset();
  label->setBlockPosition(OdGePoint3d(distance, distance, 0.0));
  label->kySetLeaderOn(style.leaderOn());
  label->kyUpdateLegendLabelValue(GetLegendLabelPreviewText(module, itemType, style.showNames(), style.Properties()));

  OdDbBlockReferencePtr scale = previewReference(*database, kScaleBlockName);
  if (scale) {
    // The reference is already there, but the block is still refreshed so that its text takes the
    // current height.
    CreateOrUpdateLegendScaleBlock(database, textStyleId);
  } else {
    scale = appendReference(*database, CreateOrUpdateLegendScaleBlock(database, textStyleId));
  }
  // Measured only after style, position and text are set, since the bar's place depends on the
  // finished label.
  OdGeExtents3d extents;
  // A label with nothing to show has no extents; the bar then goes under its position, not out of sight.
  if (label->getGeomExtents(extents) != OdResult::kOk) {
    extents = OdGeExtents3d(label->getBlockPosition(), label->getBlockPosition());
  }
  // For a label from (1, 1) to (3, 2) the bar is inserted at (3, 0.5): x is the right edge, and y
  // lies half the height of 1 below the lower edge.
  const OdGePoint3d& low = extents.minPoint();
  const OdGePoint3d& high = extents.maxPoint();
  // Its right end under the label's right edge, half the label's height below it.
  scale->setPosition(OdGePoint3d(high.x, low.y - 0.5 * (high.y - low.y), low.z));

  // The cross marks the origin, from which the label is offset. It depends on no style, so one is
  // enough and it is never updated.
  if (!previewReference(*database, kReferenceBlockName)) {
    appendReference(*database, CreateOrUpdateLegendReferenceBlock(database));
  }
  return true;
}

bool KyBaseLegendManager::PreviewLegendTable(OdDbDatabase* database, const KyBaseLegendTableStyleAppObj& style) {
  const OdDbObjectId tableStyleId = CreateOrUpdateTableStyle(database, 0, style);
  // The earlier table goes before the style is checked, so a style without properties leaves an
  // empty preview, not an outdated one. A table that is not a KyBaseTableLegendEntity gives null
  // and is kept.
  if (const OdDbObjectId earlier = GetFirstObjectIdOfKind(database->getModelSpaceId(), OdDbTable::desc())) {
    if (const auto table = earlier.openAs<KyBaseTableLegendEntity>(OdDb::kForWrite)) table->erase();
  }
  if (!style.hasComponentProperties()) return false;
  const KyBaseTableLegendEntityPtr table = KyBaseTableLegendEntity::createObject();
  table->setDatabaseDefaults(database);
  database->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(table.get());
  table->setTableStyle(tableStyleId);
  table->setTableData(GetLegendTablePreviewData(style.title(), style.componentProperties()), style.showHeaders());
  return true;
}

OdString KyBaseLegendManager::GetLegendLabelPreviewText(KyZAMModuleType module, std::uint16_t itemType, bool showNames,
                                                        const std::vector<std::uint16_t>& properties) {
  OdString text;
  forEachSampleProperty(module, itemType, LegendEntityType::Label, properties,
                        [&](const OdString& name, const OdString& value) {
                          // The break goes before each line except the first, so the text has none
                          // at its end. The form matches GetLegendLabelValueText, so that the
                          // preview reads like a real label.
                          if (!text.isEmpty()) text += u"\n";
                          if (showNames) text += name + u" : ";
                          text += value;
                        });
  return text;
}

KyTableData KyBaseLegendManager::GetLegendTablePreviewData(const OdString& title,
                                                           const std::vector<KyLegendTableEntry>& entries) {
  KyTableData data;
  data.title = title;
  for (const KyLegendTableEntry& entry : entries) {
    std::vector<OdString> row;
    // Fixed before the entry is visited, so its headers are taken whole or not at all. If the
    // first entry has no values, no row is added and the next entry supplies the headers; once a
    // row exists, later entries add cells only.
    const bool collectHeaders = data.rows.empty();
    forEachSampleProperty(entry.moduleType, entry.componentType, LegendEntityType::Table, entry.properties,
                          [&](OdString name, OdString value) {
                            if (collectHeaders) data.headers.push_back(std::move(name));
                            row.push_back(std::move(value));
                          });
    if (!row.empty()) data.rows.push_back(std::move(row));
  }
  return data;
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateLegendScaleBlock(OdDbDatabase* database,
                                                                 const OdDbObjectId& textStyleId) {
  const auto textStyle = textStyleId.openAs<OdDbTextStyleTableRecord>();
  // Zero stands in for the height when the text style cannot be opened.
  const double height = textStyle ? textStyle->textSize() : 0.0;
  if (const OdDbObjectId blockId = existingBlock(*database, kScaleBlockName)) {
    // The bar itself has a fixed size, so only the text height is updated. Without a text style
    // the old height stays and is not overwritten with 0.
    if (const OdDbObjectId textId = GetFirstObjectIdOfKind(blockId, OdDbText::desc()); textId && textStyle) {
      textId.openAs<OdDbText>(OdDb::kForWrite)->setHeight(height);
    }
    return blockId;
  }
  const OdDbBlockTableRecordPtr block = newBlock(*database, kScaleBlockName);
  // The bar runs from x = -1 to 0, so the insertion point is its right end, as PreviewLegendLabel
  // expects when placing it. It is one drawing unit long, with end ticks 0.02 high.
  appendLine(*block, {-1.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
  appendLine(*block, {-1.0, 0.01, 0.0}, {-1.0, -0.01, 0.0});
  appendLine(*block, {0.0, 0.01, 0.0}, {0.0, -0.01, 0.0});
  const OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(database);
  text->setTextStyle(textStyleId);
  text->setHeight(height);
  text->setHorizontalMode(OdDb::kTextCenter);
  text->setVerticalMode(OdDb::kTextBottom);
  // The text is centred on the middle of the bar at x = -0.5, and its bottom is level with the
  // tops of the ticks at 0.01.
  text->setAlignmentPoint({-0.5, 0.01, 0.0});
  text->setPosition({-0.5, 0.01, 0.0});
  text->setTextString(u"1 m");
  block->appendOdDbEntity(text.get());
  return block->objectId();
}

OdDbObjectId KyBaseLegendManager::CreateOrUpdateLegendReferenceBlock(OdDbDatabase* database) {
  // An existing block is returned before anything is drawn, because newBlock would hand back the
  // same record and the lines would be added a second time.
  if (const OdDbObjectId blockId = existingBlock(*database, kReferenceBlockName)) return blockId;
  const OdDbBlockTableRecordPtr block = newBlock(*database, kReferenceBlockName);
  appendLine(*block, {0.0, 0.01, 0.0}, {0.0, -0.01, 0.0});
  appendLine(*block, {0.01, 0.0, 0.0}, {-0.01, 0.0, 0.0});
  return block->objectId();
}
