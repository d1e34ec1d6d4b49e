#pragma once

// Moves records to and from rows as their table's description says. `record` is always one of that table's type.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calcstore/schema/table.h"

namespace calcstore {

// Commits what `work` did, or rolls it back and returns false when it or the commit throws.
// Only a transaction that cannot be started is thrown on.
bool inTransaction(SQLite::Database& database, const std::function<void()>& work);

// SQLite's integers are signed, so an id is stored as the one with the same bits.
void bindId(SQLite::Statement& statement, const char* parameter, std::uint64_t id);

// A prepared INSERT, for any number of records.
class RowWriter {
 public:
  RowWriter(SQLite::Database& database, const Table& table);

  bool insert(const void* record);

 private:
  void BindRecord(const void* record);

  const Table& table_;
  SQLite::Statement statement_;
};

// A prepared SELECT of whole rows.
class RowReader {
 public:
  RowReader(const SQLite::Database& database, const Table& table, const std::string& sql);

  void bindId(const char* parameter, std::uint64_t id) { calcstore::bindId(statement_, parameter, id); }
  void bindKeyOf(const void* record);

  // Fills `record` from the next row. False, with the record untouched, when there is none.
  bool next(void* record);

 private:
  void ReadRecord(void* record);

  struct Source {
    const Column* column;
    int index;
  };

  const Table& table_;
  SQLite::Statement statement_;
  std::vector<Source> sources_;
};

}  // namespace calcstore
