#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>

// An open store file that is known to hold the schema of this build.
class EngineModelConnection {
 public:
  // Gives the schema to a file that has none. Throws, leaving the file as it was, when it has another.
  explicit EngineModelConnection(const std::filesystem::path& file);

  SQLite::Database& database() { return database_; }

 private:
  // A stored version below this one means that the file has no schema yet.
  static constexpr std::int32_t MinimumVersion = 1;
  static constexpr std::int32_t CurrentVersion = 1;

  // 0 when none can be read.
  std::int32_t ReadVersion();
  // The version it made, or -1.
  std::int32_t CreateSchema();

  SQLite::Database database_;
};
