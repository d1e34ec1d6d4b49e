/*
 * Opens or creates a store file and checks its schema version in one transaction, first giving the
 * schema to a file that has none.
 */
#include "calcstore/connection.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <stdexcept>

#include "calcstore/schema/schema.h"

// The path is made absolute because SQLite may take a name that begins with "file:" for a URI.
EngineModelConnection::EngineModelConnection(const std::filesystem::path& file)
    : database_(std::filesystem::absolute(file).string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                /*aBusyTimeoutMs=*/0) {
  SQLite::Transaction transaction(database_);
  std::int32_t version = ReadVersion();
  if (version < MinimumVersion) version = CreateSchema();
  // Throwing skips the commit, so the transaction's destructor rolls back whatever CreateSchema
  // did.
  if (version != CurrentVersion) throw std::runtime_error("Failed to initialize or upgrade database");
  transaction.commit();
}

std::int32_t EngineModelConnection::ReadVersion() {
  try {
    SQLite::Statement query(database_, "SELECT * FROM Version");
    return query.executeStep() ? query.getColumn("Version").getInt() : 0;
  } catch (const std::exception&) {
    // A new file has no Version table, so the query throws and the version counts as 0.
    return 0;
  }
}

std::int32_t EngineModelConnection::CreateSchema() {
  return database_.tryExec(calcstore::creationScript()) == SQLite::OK ? MinimumVersion : -1;
}
