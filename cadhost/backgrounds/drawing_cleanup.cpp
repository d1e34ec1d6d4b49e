// Flattening and purging of a background drawing, in a database of its own.

#include <cadhost/document/drawing_files.h>
#include <cadhost/service/service.h>
#include <coreentities/common/thresholds.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/database/object_id_graph.h>
#include <drawkit/database/reg_app_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/splines.h>
#include <drawkit/entities/text.h>

#include <cmath>

#include "cadhost/backgrounds/drawing_cleanup.h"

namespace {

const OdString kLayerStates = u"ACAD_LAYERSTATES";
const OdString kScaleList = u"ACAD_SCALELIST";
const OdString kLineStyleComponents = u"ACAD_DGNLINESTYLECOMP";

bool reachesOffPlane(const OdDbEntity& entity) {
  OdGeExtents3d extents;
  if (entity.getGeomExtents(extents) != OdResult::kOk || !extents.isValidExtents()) return false;
  return std::abs(extents.minPoint().z) > KyThresholds::Mm || std::abs(extents.maxPoint().z) > KyThresholds::Mm;
}

// Brings one entity down to z = 0 in the way that keeps its kind of geometry.
void flatten(OdDbEntity& entity) {
  if (const auto text = OdDbText::cast(&entity)) {
    OdGePoint3d position = text->position();
    position.z = 0.0;
    text->setPosition(position);
  } else if (const auto mtext = OdDbMText::cast(&entity)) {
    OdGePoint3d location = mtext->location();
    location.z = 0.0;
    mtext->setLocation(location);
    return;
  } else if (const auto helix = OdDbHelix::cast(&entity)) {
    helix->setHeight(0.0);
    OdGeExtents3d extents;
    if (helix->getGeomExtents(extents) == OdResult::kOk && extents.isValidExtents()) {
      helix->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, -extents.minPoint().z)));
    }
    return;
  } else if (const auto polyline = OdDbPolyline::cast(&entity)) {
    polyline->setElevation(0.0);
    return;
  }
  entity.transformBy(OdGeMatrix3d().setToScaling(OdGeScale3d(1.0, 1.0, 0.0), OdGePoint3d::kOrigin));
}

// Whatever cannot be brought onto the plane leaves the background.
void flattenEntitiesOf(const OdDbBlockTableRecord& block) {
  for (OdDbObjectIterator it = block.newIterator(); !it.done(); it.step()) {
    const OdDbObjectPtr object = it.open(OdDb::kForWrite);
    if (!object) continue;
    const OdDbEntityPtr entity = object;  // Throws for an object that is no entity.
    try {
      flatten(*entity);
      if (reachesOffPlane(*entity)) entity->erase(true);
    } catch (...) {
      entity->erase(true);
    }
  }
}

void flattenBlocks(OdDbDatabase& database) {
  const OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId modelSpace = database.getModelSpaceId();
  for (OdDbObjectIterator it = table->newIterator(); !it.done(); it.step()) {
    if (it.objectId() == modelSpace) continue;
    const OdDbBlockTableRecordPtr block = it.open(OdDb::kForWrite);
    if (!block) continue;
    flattenEntitiesOf(*block);
    OdGePoint3d origin = block->origin();
    origin.z = 0.0;
    block->setOrigin(origin);
  }
  if (const OdDbBlockTableRecordPtr model = modelSpace.openAs<OdDbBlockTableRecord>()) flattenEntitiesOf(*model);
}

void eraseLayerStates(OdDbDatabase& database) {
  const OdDbObjectPtr layers = database.getLayerTableId().openObject(OdDb::kForWrite);
  if (!layers) return;
  const OdDbDictionaryPtr extension = layers->extensionDictionary().openAs<OdDbDictionary>(OdDb::kForWrite);
  if (!extension) return;
  if (const OdDbObjectPtr states = extension->getAt(kLayerStates, OdDb::kForWrite)) states->erase(true);
}

void addRecordsOf(const OdDbObjectId& tableId, OdDbObjectIdArray& ids) {
  const OdDbSymbolTablePtr table = tableId.openAs<OdDbSymbolTable>();
  if (!table) return;
  for (OdDbObjectIterator it = table->newIterator(); !it.done(); it.step()) ids.push_back(it.objectId());
}

void addEntriesOf(const OdDbObjectId& dictionaryId, OdDbObjectIdArray& ids) {
  const OdDbDictionaryPtr dictionary = dictionaryId.openAs<OdDbDictionary>();
  if (!dictionary) return;
  for (const OdDbObjectId& id : dictionary->ids()) ids.push_back(id);
}

OdDbObjectId namedDictionary(const OdDbDatabase& database, const OdString& key) {
  const OdDbDictionaryPtr named = database.getNamedObjectsDictionaryId().openAs<OdDbDictionary>();
  return named ? named->getAt(key) : OdDbObjectId();
}

OdDbObjectIdArray purgeCandidates(OdDbDatabase& database) {
  OdDbObjectIdArray ids;
  if (const OdDbBlockTablePtr blocks = database.getBlockTableId().openAs<OdDbBlockTable>()) {
    for (OdDbObjectIterator it = blocks->newIterator(); !it.done(); it.step()) {
      const OdDbBlockTableRecordPtr block = it.open();
      if (block && !block->isLayout()) ids.push_back(it.objectId());
    }
  }
  addEntriesOf(database.getDetailViewStyleDictionaryId(false), ids);
  addRecordsOf(database.getDimStyleTableId(), ids);
  addEntriesOf(database.getGroupDictionaryId(false), ids);
  addRecordsOf(database.getLayerTableId(), ids);
  addRecordsOf(database.getLinetypeTableId(), ids);
  addEntriesOf(database.getMaterialDictionaryId(false), ids);
  addEntriesOf(database.getMLeaderStyleDictionaryId(false), ids);
  addEntriesOf(database.getPlotStyleNameDictionaryId(false), ids);
  addRecordsOf(database.getTextStyleTableId(), ids);
  addEntriesOf(database.getMLStyleDictionaryId(false), ids);
  addEntriesOf(database.getSectionViewStyleDictionaryId(false), ids);
  addEntriesOf(database.getTableStyleDictionaryId(false), ids);
  addEntriesOf(database.getVisualStyleDictionaryId(false), ids);
  addRecordsOf(database.getRegAppTableId(), ids);
  addEntriesOf(namedDictionary(database, kScaleList), ids);
  const OdDbObjectId lineStyleComponents = namedDictionary(database, kLineStyleComponents);
  addEntriesOf(lineStyleComponents, ids);
  if (lineStyleComponents.isValid()) ids.push_back(lineStyleComponents);
  return ids;
}

// One pass: what becomes unused by these erasures stays until the next import.
void purge(OdDbDatabase& database) {
  eraseLayerStates(database);
  OdDbObjectIdGraph graph;
  for (const OdDbObjectId& id : purgeCandidates(database)) graph.addNode(id);
  database.purge(graph);
  // The dictionary of line style components stays even when empty; its entries need not.
  graph.delNode(namedDictionary(database, kLineStyleComponents));
  for (const OdDbObjectIdGraphNode& node : graph) {
    if (const OdDbObjectPtr object = node.id.openObject(OdDb::kForWrite)) object->erase(true);
  }
}

}  // namespace

namespace cadhost {

bool cleanBackgroundDrawing(const OdString& path) {
  const OdDbDatabasePtr database = g_KyZAMBaseService.readFile(path, true, true, Oda::kShareDenyNo, OdString::kEmpty);
  if (!database) return false;
  flattenBlocks(*database);
  purge(*database);
  saveDatabaseToFile(database.get(), path, OdDb::kDwg, OdDb::kDrawingVersion);
  return true;
}

}  // namespace cadhost
