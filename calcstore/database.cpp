/*
 * Opens the store in a given directory and empties it, wholly or for one network. Both clearing
 * methods run the schema's DELETE scripts through inTransaction, on the one connection that the
 * object owns.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <base/files.h>
#include <calcstore/database.h>

#include <sstream>
#include <string>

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
  bool emptiedAll = false;
  const bool committed = calcstore::inTransaction(connection_->database(), [&] {
    // tryExec returns its error code and does not throw, so the result of inTransaction alone
    // cannot tell whether the whole script ran.
    emptiedAll = connection_->database().tryExec(calcstore::clearAllScript()) == SQLite::OK;
  });
  return committed && emptiedAll;
}

// One statement at a time, since a script cannot take a parameter.
bool KyHVACREngineModelDatabase::ClearDatabaseForNetwork(std::uint64_t networkId) {
  return calcstore::inTransaction(connection_->database(), [&] {
    std::istringstream script(calcstore::clearNetworkScript());
    for (std::string line; std::getline(script, line);) {
      if (line.ends_with('\r')) line.pop_back();
      // The script opens with an empty line and has another between its groups of tables.
      if (line.empty()) continue;
      SQLite::Statement deletion(connection_->database(), line);
      // The DELETEs for tables that all networks share have no :NetworkID, and binding a missing
      // parameter would throw and roll everything back.
      if (deletion.getBindParameterCount() > 0) calcstore::bindId(deletion, ":NetworkID", networkId);
      deletion.exec();
    }
  });
}
