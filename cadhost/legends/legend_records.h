#pragma once

#include <coreentities/legends/legend_resources.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/symbol_table.h>
#include <drawkit/runtime/string.h>

#include <utility>

namespace cadhost::legends {

/// The record of this name in a symbol table of `database`, opened for write; a new one is added when there is none.
template <class Record>
OdSmartPtr<Record> findOrAddRecord(OdDbDatabase& database, OdDbObjectId (OdDbDatabase::*table)() const,
                                   const OdString& name) {
  const OdDbSymbolTablePtr records = (database.*table)().safeOpenObject();
  if (const OdDbObjectId id = records->getAt(name)) return id.openAs<Record>(OdDb::kForWrite);
  OdSmartPtr<Record> record = Record::createObject();
  record->setName(name);
  records->upgradeOpen();
  records->add(record.get());
  return record;
}

/// The object under `key` in a dictionary, opened for write; `make()` gives a new one when there is none.
template <class Object, class Make>
OdSmartPtr<Object> findOrAddEntry(const OdDbObjectId& dictionaryId, const OdString& key, Make make) {
  const OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject();
  if (const OdDbObjectId id = dictionary->getAt(key)) {
    if (OdSmartPtr<Object> object = id.openAs<Object>(OdDb::kForWrite)) return object;
  }
  OdSmartPtr<Object> object = make();
  dictionary->upgradeOpen();
  dictionary->setAt(key, object.get());
  return object;
}

/// The first entity of this class in a block, opened for write; a new one, with the database's defaults, when there is
/// none. `isNew` tells which.
template <class Entity>
OdSmartPtr<Entity> firstOrNewEntity(const OdDbObjectId& blockId, bool* isNew = nullptr) {
  if (const OdDbObjectId id = GetFirstObjectIdOfKind(blockId, Entity::desc())) {
    if (isNew) *isNew = false;
    return id.openAs<Entity>(OdDb::kForWrite);
  }
  const OdDbBlockTableRecordPtr block = blockId.openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
  OdSmartPtr<Entity> entity = Entity::createObject();
  entity->setDatabaseDefaults(blockId.database());
  block->appendOdDbEntity(entity.get());
  if (isNew) *isNew = true;
  return entity;
}

}  // namespace cadhost::legends
