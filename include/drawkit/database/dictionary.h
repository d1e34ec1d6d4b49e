#pragma once

#include <base/export.h>
#include <drawkit/database/object.h>
#include <drawkit/runtime/string.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

/// Owns objects under keys, which are compared ignoring case. The entry of an erased object counts as absent, and is
/// back when the object is.
class DUCT_API OdDbDictionary : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(OdDbDictionary, OdDbObject);

  struct Entry {
    OdString key;
    OdDbObjectId id;
  };

  bool has(const OdString& key) const { return !getAt(key).isNull(); }
  /// Null when there is none.
  OdDbObjectId getAt(const OdString& key) const;
  OdDbObjectPtr getAt(const OdString& key, OdDb::OpenMode mode) const { return getAt(key).openObject(mode); }
  /// The key of an entry; empty when there is none.
  OdString nameAt(OdDbObjectId id) const;
  /// In the order in which their keys were first set.
  std::vector<Entry> entries() const;
  OdDbObjectIdArray ids() const;

  /// Appends a new object to the database under `key`, and erases any that was there. The dictionary must be in a
  /// database and open for write. Throws OdError(kInvalidInput) for an empty key or no object.
  OdDbObjectId setAt(const OdString& key, OdDbObject* object);
  /// Erases the object under `key` and forgets the key. Gives its id, or null when there was none.
  OdDbObjectId remove(const OdString& key);

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  void indexEntries();

  std::vector<Entry> entries_;
  std::unordered_map<OdString, std::size_t> positions_;  // by the key in upper case
};

using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;
