/*
 * Reads fitting families and their coefficient rows from an SQLite file and keeps them in memory.
 * A family is looked up by id first, and the result is then passed to tableOf, which reads all its
 * rows in one query. Both go through maps that are filled on the first request, so a later request
 * for the same id runs no SQL. Parameter columns may be absent from the file; each table records
 * which ones were found, and require turns a missing one into an exception.
 */
#include "ductnet/engine/fittings/database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <base/files.h>
#include <base/numbers.h>
#include <base/text.h>

namespace {

// The order must match FittingRow::Parameter, because the enum value indexes this array,
// Parameters and the columns bitset alike.
constexpr std::array<const char*, FittingRow::kParameterCount> kParameterColumns = {
    "D", "RD", "Phi", "Theta", "HW", "AsAc", "AbAc", "QbQc", "QsQc", "Qb2Qb1"};

std::u16string textOf(const SQLite::Column& column) { return base::ToWideString(column.getString()); }

// SQLite converts NULL to 0 when asked for a double, which would pass for a real coefficient or
// angle, so NULL becomes NaN first.
double realOf(const SQLite::Column& column) { return column.isNull() ? base::kNotSet : column.getDouble(); }

// A file need not have the columns that none of its families use.
std::optional<int> findColumn(const SQLite::Statement& query, std::string_view name) {
  for (int i = 0; i < query.getColumnCount(); ++i) {
    if (base::equalsIgnoreCase(base::ToWideString(query.getColumnName(i)), base::ToWideString(name))) return i;
  }
  return std::nullopt;
}

std::optional<FittingFamilyRow> readFamily(const SQLite::Database& connection, std::int32_t id) {
  SQLite::Statement query(connection, "SELECT * FROM [FittingFamilies] WHERE [ID] = :ID");
  query.bind(":ID", id);
  if (!query.executeStep()) return std::nullopt;

  const auto flag = [&](const char* name) { return query.getColumn(name).getInt() != 0; };
  return FittingFamilyRow{
      .ID = id,
      .Name = textOf(query.getColumn("Name")),
      .Shape = query.getColumn("Shape").getInt(),
      .FittingType = query.getColumn("FittingType").getInt(),
      .IDSecondaryFittingFamily = query.getColumn("IDSecondaryFittingFamily").getInt64(),
      .Merging = flag("Merging"),
      .ProcedureID = query.getColumn("ProcedureID").getInt(),
      .UsePreliminaryProcedure = flag("UsePreliminaryProcedure"),
      .UsePhi = flag("UsePhi"),
      .UseTheta = flag("UseTheta"),
      .UseHW = flag("UseHW"),
      .UseAsAc = flag("UseAsAc"),
      .UseAbAc = flag("UseAbAc"),
      .UseQbQc = flag("UseQbQc"),
      .UseQb2Qb1 = flag("UseQb2Qb1"),
  };
}

FittingTable readTable(const SQLite::Database& connection, std::int64_t familyId) {
  // The four named columns come before the star so that they sit at the fixed indexes 0 to 3 read
  // below, whatever the file's own column order. They are required: SQLite refuses to prepare the
  // statement if one is missing.
  SQLite::Statement query(
      connection, "SELECT [ID], [Code], [Description], [Value], * FROM [Fittings] WHERE [FittingFamilyID] = :ID");
  query.bind(":ID", familyId);

  FittingTable table;
  std::array<std::optional<int>, FittingRow::kParameterCount> parameterColumns;
  for (std::size_t i = 0; i < parameterColumns.size(); ++i) {
    parameterColumns[i] = findColumn(query, kParameterColumns[i]);
    // This bit tells a column that the file lacks from one that is there but NULL; in the rows
    // both appear as NaN.
    table.columns[i] = parameterColumns[i].has_value();
  }
  const std::optional<int> conditionColumn = findColumn(query, "ComparisonCondition");

  while (query.executeStep()) {
    FittingRow& row = table.rows.emplace_back();
    row.ID = query.getColumn(0).getInt64();
    row.FittingFamilyID = familyId;
    row.Code = textOf(query.getColumn(1));
    row.Description = textOf(query.getColumn(2));
    row.Value = realOf(query.getColumn(3));
    for (std::size_t i = 0; i < parameterColumns.size(); ++i) {
      row.Parameters[i] = parameterColumns[i] ? realOf(query.getColumn(*parameterColumns[i])) : base::kNotSet;
    }
    // Without the column the row keeps its default, kNearest.
    if (conditionColumn) row.ComparisonCondition = query.getColumn(*conditionColumn).getInt();
  }
  return table;
}

}  // namespace

void FittingTable::require(FittingRow::Parameter parameter) const {
  if (!columns[parameter]) throw SQLite::Exception(std::string("no such column: ") + kParameterColumns[parameter]);
}

FittingDatabase::FittingDatabase(std::u16string_view path)
    : connection_(std::make_unique<SQLite::Database>(base::toPath(path).string(), SQLite::OPEN_READONLY)) {}

// Defined here because the header only forward-declares SQLite::Database, and unique_ptr needs the
// complete type to delete it.
FittingDatabase::~FittingDatabase() = default;

const FittingFamilyRow* FittingDatabase::LoadFittingFamily(std::int32_t id) {
  auto found = families_.find(id);
  // An id without a family is stored as an empty optional, so it is not queried again either. If
  // the read throws, nothing is stored and the next call tries again. Pointers to the stored rows
  // stay valid as the map grows, since unordered_map does not move its elements when it rehashes.
  if (found == families_.end()) found = families_.emplace(id, readFamily(*connection_, id)).first;
  return found->second ? &*found->second : nullptr;
}

const FittingTable& FittingDatabase::tableOf(const FittingFamilyRow& family) {
  auto found = tables_.find(family.ID);
  if (found == tables_.end()) found = tables_.emplace(family.ID, readTable(*connection_, family.ID)).first;
  return found->second;
}
