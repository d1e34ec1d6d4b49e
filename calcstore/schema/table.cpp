/*
 * Turns a Table description into SQL text for creating, filling, reading and clearing that table.
 * Nothing here runs a statement or keeps state; the methods walk the columns and return strings.
 * The Column modifiers return changed copies, so a description can chain them. Names go into the
 * text as written and must already be valid SQL.
 */
#include "calcstore/schema/table.h"

#include <fmt/format.h>

namespace calcstore {

Column Column::key() const {
  Column changed = *this;
  changed.isKey = true;
  return changed;
}

Column Column::notNull() const {
  Column changed = *this;
  // Appends, so chained calls add up: notNull().ownedBy("T") gives NOT NULL REFERENCES T (ID) ON
  // DELETE CASCADE.
  changed.constraints += " NOT NULL";
  return changed;
}

Column Column::storedAs(const std::string& type) const {
  Column changed = *this;
  changed.sqlType = type;
  return changed;
}

Column Column::ownedBy(const std::string& table) const {
  Column changed = *this;
  changed.constraints += " REFERENCES " + table + " (ID) ON DELETE CASCADE";
  return changed;
}

std::string Table::createSql() const {
  std::vector<std::string> key;
  for (const Column& column : columns) {
    if (column.isKey) key.push_back(column.name);
  }

  std::vector<std::string> lines;
  for (const Column& column : columns) {
    // SQLite accepts one PRIMARY KEY per table, so a lone key column carries it inline, while
    // NetworkID and ID together need the separate line below.
    const bool isWholeKey = column.isKey && key.size() == 1;
    lines.push_back(column.name + " " + column.sqlType + (isWholeKey ? " PRIMARY KEY" : "") + column.constraints);
  }
  if (key.size() > 1) lines.push_back(fmt::format("PRIMARY KEY ({})", fmt::join(key, ", ")));
  for (const std::string& foreignKey : foreignKeys) lines.push_back("FOREIGN KEY " + foreignKey);

  // WITHOUT ROWID requires a primary key, so at least one column must be marked as key.
  return fmt::format("CREATE TABLE {} (\n  {}\n) WITHOUT ROWID, STRICT;\n", name, fmt::join(lines, ",\n  "));
}

std::string Table::insertSql() const {
  std::vector<std::string_view> names;
  for (const Column& column : columns) {
    if (column.field) names.push_back(column.name);
  }
  // Columns A and B give (A, B) VALUES (:A, :B); the format supplies the first colon.
  return fmt::format("INSERT INTO {} ({}) VALUES (:{})", name, fmt::join(names, ", "), fmt::join(names, ", :"));
}

std::string Table::selectAllSql() const { return "SELECT * FROM " + name; }

std::string Table::selectByKeySql() const {
  std::vector<std::string> conditions;
  for (const Column& column : columns) {
    if (column.isKey) conditions.push_back(column.name + " = " + column.parameter());
  }
  return fmt::format("{} WHERE {}", selectAllSql(), fmt::join(conditions, " AND "));
}

std::string Table::selectNetworkSql() const {
  return selectAllSql() + " WHERE " + networkColumn + " = " + networkParameter();
}

// A condition on ID alone would scan the table, and the file format has no index for it. So this hops along the key
// from one network to the next and seeks the range in each.
std::string Table::selectIdRangeSql() const {
  // With networks 3 and 7, Networks yields 3, 7 and NULL; the NULL stops the recursion and matches
  // no row.
  return fmt::format(R"(
WITH RECURSIVE Networks (Current) AS (
  SELECT min(NetworkID) FROM {0}
  UNION ALL
  SELECT (SELECT min(NetworkID) FROM {0} WHERE NetworkID > Current) FROM Networks WHERE Current IS NOT NULL)
SELECT * FROM {0} WHERE NetworkID IN Networks AND ID BETWEEN :FirstID AND :LastID)",
                     name);
}

std::string Table::deleteAllSql() const { return "DELETE FROM " + name + ";"; }

std::string Table::deleteNetworkSql() const {
  return isShared() ? deleteAllSql() : "DELETE FROM " + name + " WHERE " + networkColumn + " = :NetworkID;";
}

}  // namespace calcstore
