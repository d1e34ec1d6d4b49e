#pragma once

#include <base/numbers.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace calcstore {

// The address of a record's member, of any kind that can be stored.
using Field = std::variant<std::uint64_t*, std::int64_t*, std::int32_t*, std::uint16_t*, std::uint8_t*, std::int8_t*,
                           bool*, double*, std::u16string*, std::vector<double>*, std::vector<std::uint8_t>*>;

struct Column {
  std::string name;
  std::string sqlType;
  Field (*field)(void* record) = nullptr;  // Null for a column that no member goes with.
  bool isKey = false;
  std::string constraints{};

  std::string parameter() const { return ":" + name; }

  // Each gives a copy with that one change.
  Column key() const;
  Column notNull() const;
  Column storedAs(const std::string& type) const;
  Column ownedBy(const std::string& table) const;
};

// Which stored integers read as a set flag.
enum class Flags { kTrueIfNotZero, kTrueIfOne };

// The one description of a table or view, from which all its statements and conversions are derived.
struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::string> foreignKeys{};
  double nullReal = base::kNotSet;  // What NULL in a REAL column reads as.
  Flags flags = Flags::kTrueIfNotZero;
  std::string networkColumn{};  // Empty when all networks share the rows.

  bool isShared() const { return networkColumn.empty(); }

  std::string createSql() const;
  // One parameter for each column that has a member, in the order of the columns.
  std::string insertSql() const;

  std::string selectAllSql() const;
  // One parameter for each column of the key.
  std::string selectByKeySql() const;
  // Takes the network's id as the parameter of its network column: :ID where that is the key, else :NetworkID.
  std::string selectNetworkSql() const;
  std::string networkParameter() const { return ":" + networkColumn; }
  // The rows from :FirstID to :LastID of every network, for a table whose key is (NetworkID, ID).
  std::string selectIdRangeSql() const;

  // Each ends in a semicolon.
  std::string deleteAllSql() const;
  // Takes :NetworkID, unless the table is shared: then it deletes all.
  std::string deleteNetworkSql() const;
};

// Specialised for each record, in the file of its group.
template <class Record>
Table describe();

}  // namespace calcstore
