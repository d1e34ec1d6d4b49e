/*
 * Finds a table's records by name, without regard to case. bearers_ maps an upper-case name to the
 * records that bear it or once did, so getAt has to compare the present name too. A record enters
 * through ownedObjectAdded once it has an owner, and is indexed again whenever setName or
 * dwgInFields gives it a name.
 */
#include <base/text.h>
#include <drawkit/database/database.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/symbol_table.h>

#include <algorithm>

#include "platform/drawkit/database/stub.h"

using drawkit::peek;

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbSymbolTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbSymbolTable);

void OdDbSymbolTableRecord::setName(const OdString& name) {
  auto* table = peek<OdDbSymbolTable>(ownerId());
  // A record without a table takes any name here; add checks it later.
  if (table) table->checkName(name, objectId());
  assertWriteEnabled();
  name_ = name;
  if (table) table->indexName(*this);
}

void OdDbSymbolTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->writeFields(kVersion, name_);
}

OdResult OdDbSymbolTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult result = filer->readFields(OdDbObject::dwgInFields(filer), kVersion, name_);
  // Needed for undo and redo, which change the name without setName.
  if (auto* table = peek<OdDbSymbolTable>(ownerId())) table->indexName(*this);
  return result;
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name) const {
  const auto found = bearers_.find(name.toUpper());
  if (found == bearers_.end()) return {};
  // A record renamed from Wall to Door is still listed under WALL, but is passed over because its
  // name no longer matches.
  for (const OdDbObjectId id : found->second) {
    if (id.isValid() && base::equalsIgnoreCase(peek<OdDbSymbolTableRecord>(id)->getName(), name)) return id;
  }
  return {};
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
  if (!record) throw OdError(OdResult::kInvalidInput);
  if (!isPersistent()) throw OdError(OdResult::kNoDatabase);
  if (!record->isKindOf(recordClass())) throw OdError_NotThatKindOfClass();
  checkName(record->getName(), record->objectId());
  // records_ is left to ownedObjectAdded, so that records read from a file take the same path.
  return database()->addOdDbObject(record, objectId());
}

OdDbObjectIdArray OdDbSymbolTable::ids() const { return drawkit::withoutErased(records_); }

OdDbObjectIterator OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const {
  return {records_, atBeginning, skipErased};
}

void OdDbSymbolTable::ownedObjectAdded(const OdDbObject& object) {
  if (!object.isKindOf(recordClass())) return;
  records_.push_back(object.objectId());
  indexName(static_cast<const OdDbSymbolTableRecord&>(object));
}

void OdDbSymbolTable::checkName(const OdString& name, OdDbObjectId bearer) const {
  if (name.empty()) throw OdError(OdResult::kInvalidInput, u"A table record needs a name.");
  // Excepting the bearer lets a record keep its name or change just its case.
  if (const OdDbObjectId other = getAt(name); other && other != bearer && !mayBeShared(name)) {
    throw OdError(OdResult::kDuplicateKey, u"The name \"" + name + u"\" is already in use.");
  }
}

void OdDbSymbolTable::indexName(const OdDbSymbolTableRecord& record) {
  OdDbObjectIdArray& bearers = bearers_[record.getName().toUpper()];
  // The list stays sorted by handle and free of duplicates, so of several records sharing a name
  // the lowest handle is tried first.
  const auto place = std::ranges::lower_bound(bearers, record.objectId());
  if (place == bearers.end() || *place != record.objectId()) bearers.insert(place, record.objectId());
}
