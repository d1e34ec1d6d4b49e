#pragma once

// The file of loss coefficients; docs/fitting-database.md describes it.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace SQLite {
class Database;
}

struct FittingFamilyRow {
  std::int64_t ID = 0;
  std::u16string Name;
  std::int32_t Shape = 0;
  std::int32_t FittingType = 0;
  std::int64_t IDSecondaryFittingFamily = 0;
  bool Merging = false;
  std::int32_t ProcedureID = 0;
  bool UsePreliminaryProcedure = false;
  bool UsePhi = false;
  bool UseTheta = false;
  bool UseHW = false;
  bool UseAsAc = false;
  bool UseAbAc = false;
  bool UseQbQc = false;
  bool UseQb2Qb1 = false;
};

struct FittingRow {
  // The columns by which a row is chosen.
  enum Parameter { D, RD, Phi, Theta, HW, AsAc, AbAc, QbQc, QsQc, Qb2Qb1, kParameterCount };

  // For which flow ratios a row holds, beside its own.
  enum Condition : std::int32_t { kNearest = 0, kAndAbove = 1, kAndBelow = 2 };

  std::int64_t ID = 0;
  std::int64_t FittingFamilyID = 0;
  std::u16string Code;
  std::u16string Description;
  double Value = 0;                                  // NaN for NULL.
  std::array<double, kParameterCount> Parameters{};  // In the file's millimetres and degrees; NaN for NULL.
  std::int32_t ComparisonCondition = kNearest;
};

// The rows of one family, in the file's order.
struct FittingTable {
  // Throws SQLite::Exception when the file lacks the column.
  void require(FittingRow::Parameter parameter) const;

  std::vector<FittingRow> rows;
  std::bitset<FittingRow::kParameterCount> columns;
};

// A read-only connection. It reads each family and its rows once, when they are first asked for: a run makes thousands
// of lookups in a handful of families. Whatever SQLite refuses throws SQLite::Exception. For one thread at a time.
class FittingDatabase {
 public:
  explicit FittingDatabase(std::u16string_view path);
  ~FittingDatabase();

  // Null when there is no such family. What these return lives as long as the connection.
  const FittingFamilyRow* LoadFittingFamily(std::int32_t id);
  const FittingTable& tableOf(const FittingFamilyRow& family);

 private:
  std::unique_ptr<SQLite::Database> connection_;
  std::unordered_map<std::int32_t, std::optional<FittingFamilyRow>> families_;
  std::unordered_map<std::int64_t, FittingTable> tables_;
};
