/*
 * Binds record members to statement parameters and reads cells back into them. A column's field
 * function gives a typed pointer into the record, and std::visit picks the bindValue or readValue
 * overload for that type, so a new member type needs one of each. RowWriter and RowReader go
 * through the table's column list and skip the columns without a field.
 */
#include "calcstore/rows.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <base/text.h>

#include <bit>
#include <concepts>
#include <cstring>

namespace calcstore {
namespace {

static_assert(std::endian::native == std::endian::little, "A list is stored as its bytes, and files are little-endian");

template <std::integral Integer>
void bindValue(SQLite::Statement& statement, int index, Integer value) {
  // An id above the signed range wraps, so 2^64 - 1 is stored as -1, and the cast in readValue
  // turns it back.
  statement.bind(index, static_cast<std::int64_t>(value));
}

// SQLite stores a NaN as NULL.
void bindValue(SQLite::Statement& statement, int index, double value) { statement.bind(index, value); }

void bindValue(SQLite::Statement& statement, int index, const std::u16string& text) {
  statement.bind(index, base::ToUtf8String(text));
}

// A list that never held anything has no storage, and that binds NULL.
template <class Item>
void bindValue(SQLite::Statement& statement, int index, const std::vector<Item>& items) {
  statement.bind(index, static_cast<const void*>(items.data()), static_cast<int>(items.size() * sizeof(Item)));
}

void bindField(SQLite::Statement& statement, int index, const Column& column, const void* record) {
  // The field function takes a mutable pointer because reading rows uses it too; here the record
  // is only read.
  std::visit([&](const auto* value) { bindValue(statement, index, *value); }, column.field(const_cast<void*>(record)));
}

template <std::integral Integer>
void readValue(const SQLite::Column& cell, const Table&, Integer& value) {
  value = static_cast<Integer>(cell.getInt64());
}

void readValue(const SQLite::Column& cell, const Table& table, bool& flag) {
  // A stored 2 reads as false under kTrueIfOne and as true otherwise. NULL reads as 0, and so as
  // false.
  flag = table.flags == Flags::kTrueIfOne ? cell.getInt64() == 1 : cell.getInt64() != 0;
}

void readValue(const SQLite::Column& cell, const Table& table, double& value) {
  // A NaN that was saved as NULL comes back as the table's nullReal.
  value = cell.isNull() ? table.nullReal : cell.getDouble();
}

void readValue(const SQLite::Column& cell, const Table&, std::u16string& text) {
  text = base::ToWideString(cell.getText());
}

template <class Item>
void readValue(const SQLite::Column& cell, const Table&, std::vector<Item>& items) {
  const void* bytes = cell.getBlob();
  // Bytes that do not fill a whole item are dropped: 10 bytes of 4-byte items give 2 items.
  items.resize(static_cast<std::size_t>(cell.getBytes()) / sizeof(Item));
  // A NULL cell gives a null pointer, which memcpy must not get.
  if (!items.empty()) std::memcpy(items.data(), bytes, items.size() * sizeof(Item));
}

}  // namespace

bool inTransaction(SQLite::Database& database, const std::function<void()>& work) {
  SQLite::Transaction transaction(database);
  try {
    work();
    transaction.commit();
    return true;
  } catch (const std::exception&) {
    // The transaction was not committed, so its destructor rolls it back.
    return false;
  }
}

void bindId(SQLite::Statement& statement, const char* parameter, std::uint64_t id) {
  bindValue(statement, statement.getIndex(parameter), id);
}

RowWriter::RowWriter(SQLite::Database& database, const Table& table)
    : table_(table), statement_(database, table.insertSql()) {}

bool RowWriter::insert(const void* record) {
  BindRecord(record);
  const bool inserted = statement_.exec() > 0;
  // Without the reset the statement could not be bound and run again for the next record.
  statement_.reset();
  return inserted;
}

void RowWriter::BindRecord(const void* record) {
  // The statement was made from the same list of columns, so its parameters need no looking up.
  int index = 0;
  for (const Column& column : table_.columns) {
    // The index moves only for columns that have a field: in FTGDucts, FlowRate is passed over and
    // DirectionX is parameter 4.
    if (column.field) bindField(statement_, ++index, column, record);
  }
}

RowReader::RowReader(const SQLite::Database& database, const Table& table, const std::string& sql)
    : table_(table), statement_(database, sql) {
  for (const Column& column : table.columns) {
    // Positions are looked up by name once here, and not again for every row.
    if (column.field) sources_.push_back({&column, statement_.getColumnIndex(column.name.c_str())});
  }
}

void RowReader::bindKeyOf(const void* record) {
  for (const Column& column : table_.columns) {
    if (column.isKey) bindField(statement_, statement_.getIndex(column.parameter().c_str()), column, record);
  }
}

bool RowReader::next(void* record) {
  if (!statement_.executeStep()) return false;
  ReadRecord(record);
  return true;
}

void RowReader::ReadRecord(void* record) {
  for (const Source& source : sources_) {
    const SQLite::Column cell = statement_.getColumn(source.index);
    std::visit([&](auto* value) { readValue(cell, table_, *value); }, source.column->field(record));
  }
}

}  // namespace calcstore
