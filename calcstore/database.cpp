#include <SQLiteCpp/SQLiteCpp.h>
#include <base/files.h>
#include <calcstore/database.h>

#include "calcstore/connection.h"
#include "calcstore/rows.h"
#include "calcstore/schema/schema.h"

namespace {

constexpr const char* kFileName = "DAVUDAvevi.sqlite3";

}  // namespace

KyHVACREngineModelDatabase::KyHVACREngineModelDatabase(const std::u16string& directory)
    : connection_(std::make_unique<EngineModelConnection>(base::toPath(directory) / kFileName)) {}

bool KyHVACREngineModelDatabase::Exists(const std::u16string& directory) {
  return std::filesystem::exists(base::toPath(directory) / kFileName);
}

KyHVACREngineModelDatabase::~KyHVACREngineModelDatabase() = default;

bool KyHVACREngineModelDatabase::ClearDatabase() {
  std::string script;
  for (const calcstore::Table* table : calcstore::tablesToClear()) script += table->deleteAllSql() + ";\n";

  bool emptiedAll = false;
  const bool committed = calcstore::inTransaction(
      connection_->database(), [&] { emptiedAll = connection_->database().tryExec(script) == SQLite::OK; });
  return committed && emptiedAll;
}

bool KyHVACREngineModelDatabase::ClearDatabaseForNetwork(std::uint64_t networkId) {
  return calcstore::inTransaction(connection_->database(), [&] {
    for (const calcstore::Table* table : calcstore::tablesToClear()) {
      SQLite::Statement deletion(connection_->database(), table->deleteNetworkSql());
      if (!table->isShared()) calcstore::bindId(deletion, ":NetworkID", networkId);
      deletion.exec();
    }
  });
}
