/*
 * Reads and writes whole drawing files through the base service. A read that yields no database is
 * followed by a recovery, and only when that fails too does the caller get an OdError.
 */
#include <base/files.h>
#include <cadhost/document/drawing_files.h>
#include <cadhost/service/service.h>

#include <filesystem>

bool fileHasContent(const OdString& path) {
  if (path.isEmpty()) return false;
  const std::filesystem::path file = base::toPath(path);
  const std::filesystem::file_status status = std::filesystem::status(file);
  if (!exists(status)) return false;
  // A folder or a pipe goes to the reader, which refuses it and says why.
  return !is_regular_file(status) || std::filesystem::file_size(file) > 0;
}

OdDbDatabasePtr readDatabaseFromFile(const OdString& path) {
  OdDbDatabasePtr database = g_KyZAMBaseService.readFile(path);
  if (!database) {
    KyAuditInfo audit;
    database = g_KyZAMBaseService.recoverFile(g_KyZAMBaseService.createFile(path), &audit);
  }
  if (!database) throw OdError(u"Failed to open database!");
  return database;
}

void saveDatabaseToFile(OdDbDatabase* database, const OdString& path, OdDb::SaveType type, OdDb::DwgVersion version) {
  // The database may still be reading from this very path, and kCreateAlways empties the file
  // there, so the input is closed before the file is created.
  database->closeInput();
  const OdStreamBufPtr file =
      g_KyZAMBaseService.createFile(path, Oda::kFileReadWrite, Oda::kShareDenyReadWrite, Oda::kCreateAlways);
  database->writeFile(file, type, version);
}
