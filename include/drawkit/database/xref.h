#pragma once

#include <base/export.h>
#include <drawkit/database/block_table.h>

/// Loads and drops the content of external references. Each call makes the block writable, and can be undone.
/// The references of a referenced drawing are not followed, so files that refer to each other do no harm.
class DUCT_API OdDbXRefMan {
 public:
  /// Reads the file, unless the block has done so before. Gives the reason when that fails, and throws nothing.
  static OdResult load(OdDbBlockTableRecord* block);
  static void unload(OdDbBlockTableRecord* block);
  /// Leaves an ordinary block without entities.
  static void detach(OdDbBlockTableRecord* block);
};

class DUCT_API OdDbXRefManExt {
 public:
  /// Adds a block, not yet loaded, for the file at `path` (see OdDbDatabase::resolvePath). Null when the path or the
  /// name is empty, or the name is taken. Files have no passwords and the block always gets the next handle.
  static OdDbBlockTableRecordPtr addNewXRefDefBlock(OdDbDatabase* database, const OdString& path, const OdString& name,
                                                    bool overlaid = false, const OdString& password = {},
                                                    OdDbHandle handle = {});
};
