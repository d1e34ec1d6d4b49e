#pragma once

#include <base/export.h>
#include <drawkit/database/object.h>
#include <drawkit/database/object_iterator.h>
#include <drawkit/runtime/string.h>

#include <unordered_map>
#include <vector>

/// A named member of a symbol table. Any text but the empty one is a name.
class DUCT_API OdDbSymbolTableRecord : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(OdDbSymbolTableRecord, OdDbObject);

  const OdString& getName() const { return name_; }
  /// In a table, throws as OdDbSymbolTable::add does for the name.
  void setName(const OdString& name);

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  OdString name_;
};

/// Holds the records of one class by name, ignoring case. Erased records count as absent.
class DUCT_API OdDbSymbolTable : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(OdDbSymbolTable, OdDbObject);

  bool has(const OdString& name) const { return !getAt(name).isNull(); }
  /// The first record of that name, or null.
  OdDbObjectId getAt(const OdString& name) const;
  OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const { return getAt(name).openObject(mode); }

  /// Appends a new record, which stays open for write under the caller's pointer. The table itself does not change.
  /// Throws OdError: kInvalidInput for no record or no name, kNotThatKindOfClass, kDuplicateKey.
  OdDbObjectId add(OdDbSymbolTableRecord* record);

  /// The records as they are now, in the order of their addition.
  OdDbObjectIdArray ids() const;
  OdDbObjectIterator newIterator(bool atBeginning = true, bool skipErased = true) const;

 protected:
  virtual OdRxClass* recordClass() const { return OdDbSymbolTableRecord::desc(); }
  virtual bool mayBeShared(const OdString& /*name*/) const { return false; }
  void ownedObjectAdded(const OdDbObject& object) override;

 private:
  friend class OdDbSymbolTableRecord;

  void checkName(const OdString& name, OdDbObjectId bearer) const;
  void indexName(const OdDbSymbolTableRecord& record);

  std::vector<OdDbObjectId> records_;
  // Every name that a record has ever had, in upper case, so that an undo needs no update. Look-ups check what they
  // find.
  std::unordered_map<OdString, OdDbObjectIdArray> bearers_;
};

using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;
using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
