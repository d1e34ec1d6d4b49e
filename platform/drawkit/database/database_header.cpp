/*
 * Builds the minimal content of a new drawing and files the header that holds its standard ids and
 * variables. The header is appended first as the root, the tables and the named objects dictionary
 * go under it, and the standard records go into the tables. Later steps use ids stored by earlier
 * ones, so the order matters.
 */
#include "platform/drawkit/database/database_header.h"

#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/database/reg_app_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/database/viewport_table.h>

#include "platform/drawkit/database/object_store.h"

namespace drawkit {
namespace {

constexpr std::int16_t kVersion = 1;

// The record gets its name before the table takes it, since tables find their records by name.
template <class Record>
OdDbObjectId addRecord(OdDbObjectId tableId, const OdString& name) {
  const OdSmartPtr<Record> record = create<Record>();
  record->setName(name);
  return peek<OdDbSymbolTable>(tableId)->add(record);
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(DatabaseHeader);

bool StandardIds::contains(OdDbObjectId id) const {
  // Compares against each field listed in filedFields(), so an id added there is covered here and
  // in filing alike. A null id matches if some field is still null.
  return std::apply([id](auto... ids) { return ((ids == id) || ...); }, filedFields(*this));
}

// Written out by hand because each id has its own class to be checked against. A new standard id
// needs a line here as well as its place in filedFields().
bool StandardIds::areSound() const {
  return peek<OdDbBlockTable>(blockTable) && peek<OdDbLayerTable>(layerTable) &&
         peek<OdDbLinetypeTable>(linetypeTable) && peek<OdDbTextStyleTable>(textStyleTable) &&
         peek<OdDbDimStyleTable>(dimStyleTable) && peek<OdDbViewportTable>(viewportTable) &&
         peek<OdDbRegAppTable>(regAppTable) && peek<OdDbDictionary>(namedObjects) &&
         peek<OdDbBlockTableRecord>(modelSpace) && peek<OdDbBlockTableRecord>(paperSpace) &&
         peek<OdDbLayerTableRecord>(layerZero) && peek<OdDbLinetypeTableRecord>(continuous) &&
         peek<OdDbLinetypeTableRecord>(byBlock) && peek<OdDbTextStyleTableRecord>(textStyle) &&
         peek<OdDbDimStyleTableRecord>(dimStyle);
}

void DatabaseHeader::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  // The order here is the filed format and must match dwgInFields().
  filer->writeFields(kVersion, standard, measurement, currentTextStyle, limitsChecked, limitsMin, limitsMax, angleBase);
}

OdResult DatabaseHeader::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbObject::dwgInFields(filer), kVersion, standard, measurement, currentTextStyle,
                           limitsChecked, limitsMin, limitsMax, angleBase);
}

void buildDefaultDrawing(OdDbDatabase& database, OdDb::MeasurementValue measurement) {
  ObjectStore& store = ObjectStore::of(database);
  const auto header = create<DatabaseHeader>();
  // The header has no owner, which is why it goes straight to the store: addOdDbObject() refuses
  // an object without one. It must come before the tables, which need its id as theirs.
  store.append(store.reserve(nullptr), *header);
  header->measurement = measurement;

  StandardIds& ids = header->standard;
  const auto addRoot = [&](const OdDbObjectPtr& object) { return database.addOdDbObject(object, header->objectId()); };
  ids.blockTable = addRoot(create<OdDbBlockTable>());
  ids.layerTable = addRoot(create<OdDbLayerTable>());
  ids.linetypeTable = addRoot(create<OdDbLinetypeTable>());
  ids.textStyleTable = addRoot(create<OdDbTextStyleTable>());
  ids.dimStyleTable = addRoot(create<OdDbDimStyleTable>());
  ids.viewportTable = addRoot(create<OdDbViewportTable>());
  ids.regAppTable = addRoot(create<OdDbRegAppTable>());
  ids.namedObjects = addRoot(create<OdDbDictionary>());

  // addRecord() looks the table up through its id, so the tables above must already be in the
  // database.
  ids.modelSpace = addRecord<OdDbBlockTableRecord>(ids.blockTable, u"*Model_Space");
  ids.paperSpace = addRecord<OdDbBlockTableRecord>(ids.blockTable, u"*Paper_Space");
  ids.layerZero = addRecord<OdDbLayerTableRecord>(ids.layerTable, u"0");
  ids.continuous = addRecord<OdDbLinetypeTableRecord>(ids.linetypeTable, u"CONTINUOUS");
  ids.byBlock = addRecord<OdDbLinetypeTableRecord>(ids.linetypeTable, u"ByBlock");
  ids.textStyle = addRecord<OdDbTextStyleTableRecord>(ids.textStyleTable, u"Standard");
  ids.dimStyle = addRecord<OdDbDimStyleTableRecord>(ids.dimStyleTable, u"Standard");
  header->currentTextStyle = ids.textStyle;

  // The dimension style needs the id of the text style, and the layer that of the linetype, so
  // these links wait until the records exist. The records are opened again because their setters
  // require write access.
  OdDbDimVariables dimensions;
  dimensions.dimtxsty = ids.textStyle;
  ids.dimStyle.openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite)->setVariables(dimensions);
  ids.layerZero.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setLinetypeObjectId(ids.continuous);

  // This record is not among the standard ids. It is reached through the table's active viewport,
  // which activeViewportId() reads.
  const OdDbObjectId viewport = addRecord<OdDbViewportTableRecord>(ids.viewportTable, viewportActiveNameStr);
  ids.viewportTable.openAs<OdDbViewportTable>(OdDb::kForWrite)->setActiveViewport(viewport);
}

}  // namespace drawkit
