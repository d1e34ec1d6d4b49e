#pragma once

#include <base/export.h>
#include <drawkit/database/database.h>
#include <drawkit/files/audit_info.h>

/// Keeps a recovery quiet.
class DUCT_API KyAuditInfo : public OdDbAuditInfo {
 public:
  void printError(const OdString& /*text*/) override {}
  void printInfo(const OdString& /*text*/) override {}
};

/// False for the empty path, a missing file and a file of no bytes; true for anything else that is there, a folder or a
/// pipe too, so that reading it says what it is. Throws std::filesystem::filesystem_error when the path cannot be
/// looked up.
DUCT_API bool fileHasContent(const OdString& path);

/// Reads a drawing or DXF file into a database of the service's current class, through recovery if need be.
/// Throws OdError.
DUCT_API OdDbDatabasePtr readDatabaseFromFile(const OdString& path);

/// Replaces the file in one step. Throws OdError, and then the old file is whole.
DUCT_API void saveDatabaseToFile(OdDbDatabase* database, const OdString& path, OdDb::SaveType type,
                                 OdDb::DwgVersion version);
