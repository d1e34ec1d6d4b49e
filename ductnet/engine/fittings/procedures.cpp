#include "ductnet/engine/fittings/procedures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <vector>

#include "ductnet/engine/network/section.h"

namespace {

using enum FittingRow::Parameter;
using Rows = std::vector<const FittingRow*>;

// The tables tell parameters apart to two decimals.
constexpr double kResolution = 0.01;

// A column and the value sought in it. Without a value the column takes no part.
struct Match {
  FittingRow::Parameter column;
  std::optional<double> wanted;
};

std::optional<double> degrees(std::optional<double> radians) {
  return radians ? std::optional(*radians * 180 / std::numbers::pi) : std::nullopt;
}

std::optional<double> millimetres(std::optional<double> metres) {
  return metres ? std::optional(*metres * engine::kMillimetresPerMetre) : std::nullopt;
}

// A family that does not use a parameter has 0 in its column.
std::optional<double> ifUsed(bool isUsed, std::optional<double> value) { return isUsed ? value : 0; }

// The distances below this one round to no more than `distance` does. As in SQL's ROUND, a half that falls short only
// by the error of its binary form counts as a half.
long double roundingBound(double distance) {
  constexpr long double kNudge = 1 + 3e-16L;
  return (std::floor(distance * kNudge * 100 + 0.5L) + 0.5L) / 100 / kNudge;
}

// Keeps the rows whose rounded distance is the least. A NULL or NaN leaves none, as there is no telling how near it is.
void keepNearest(Rows& rows, FittingRow::Parameter column, double wanted) {
  const auto distanceOf = [=](const FittingRow* row) { return std::abs(row->Parameters[column] - wanted); };
  double least = std::numeric_limits<double>::infinity();
  for (const FittingRow* row : rows) {
    const double distance = distanceOf(row);
    if (std::isnan(distance)) return rows.clear();
    least = std::min(least, distance);
  }
  const long double bound = roundingBound(least);
  std::erase_if(rows, [&](const FittingRow* row) { return distanceOf(row) > least && distanceOf(row) >= bound; });
}

// The nearest in the first column, of those the nearest in the second, and so on. Of what is left the largest loss,
// to be on the safe side, and then the smallest parameters.
const FittingRow* findNearest(const FittingTable& table, std::initializer_list<Match> matches) {
  Rows rows(table.rows.size());
  std::ranges::transform(table.rows, rows.begin(), [](const FittingRow& row) { return &row; });
  for (const Match& match : matches) {
    if (!match.wanted) continue;
    table.require(match.column);
    keepNearest(rows, match.column, *match.wanted);
  }
  std::erase_if(rows, [](const FittingRow* row) { return std::isnan(row->Value); });

  const auto isBetter = [&](const FittingRow* a, const FittingRow* b) {
    if (a->Value != b->Value) return a->Value > b->Value;
    for (const auto& [column, wanted] : matches) {
      if (wanted && a->Parameters[column] != b->Parameters[column])
        return a->Parameters[column] < b->Parameters[column];
    }
    return false;
  };
  return rows.empty() ? nullptr : *std::ranges::min_element(rows, isBetter);
}

// Among the rows of the same geometry as `nearest`, the one whose flow ratio is closest to `flow` on its other side.
const FittingRow* findAcross(const FittingTable& table, const FittingRow& nearest, FittingRow::Parameter flowColumn,
                             double flow) {
  const double side = nearest.Parameters[flowColumn] > flow ? -1 : 1;
  const auto gapOf = [&](const FittingRow& row) { return side * (row.Parameters[flowColumn] - flow); };
  const FittingRow* best = nullptr;
  for (const FittingRow& row : table.rows) {
    const auto agrees = [&](auto column) {
      return std::abs(row.Parameters[column] - nearest.Parameters[column]) <= kResolution;
    };
    const bool fits = agrees(Phi) && agrees(AsAc) && agrees(AbAc) && gapOf(row) >= 0 && !std::isnan(row.Value);
    if (fits && (!best || gapOf(row) < gapOf(*best))) best = &row;
  }
  return best;
}

const FittingRow* findInTee(FittingDatabase& database, const FittingFamilyRow& family, double phi, double asAc,
                            double abAc, FittingRow::Parameter flowColumn, double flow) {
  const FittingTable& table = database.tableOf(family);
  const FittingRow* row = findNearest(table, {{Phi, ifUsed(family.UsePhi, degrees(phi))},
                                              {AsAc, ifUsed(family.UseAsAc, asAc)},
                                              {AbAc, ifUsed(family.UseAbAc, abAc)},
                                              {flowColumn, flow}});
  if (!row) return nullptr;

  // Only straight passages know rows that hold downwards.
  const double rowFlow = row->Parameters[flowColumn];
  const bool startsAbove = row->ComparisonCondition == FittingRow::kAndAbove && rowFlow > flow;
  const bool endsBelow = flowColumn == QsQc && row->ComparisonCondition == FittingRow::kAndBelow && rowFlow < flow;
  return startsAbove || endsBelow ? findAcross(table, *row, flowColumn, flow) : row;
}

const FittingRow* findInCross(FittingDatabase& database, const FittingFamilyRow& family, double phi, double abAc,
                              double qb2Qb1, const Match& flow) {
  return findNearest(database.tableOf(family), {{Phi, ifUsed(family.UsePhi, degrees(phi))},
                                                {AbAc, ifUsed(family.UseAbAc, abAc)},
                                                {Qb2Qb1, ifUsed(family.UseQb2Qb1, qb2Qb1)},
                                                flow});
}

}  // namespace

const FittingRow* FindFittingProcedure1(FittingDatabase& database, const FittingFamilyRow& family,
                                        std::optional<double> diameter, std::optional<double> radiusRatio) {
  return findNearest(database.tableOf(family), {{D, millimetres(diameter)}, {RD, radiusRatio}});
}

const FittingRow* FindFittingProcedure2(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        std::optional<double> heightToWidth, std::optional<double> radiusRatio) {
  return findNearest(database.tableOf(family),
                     {{Phi, degrees(phi)}, {HW, family.UseHW ? heightToWidth : std::nullopt}, {RD, radiusRatio}});
}

const FittingRow* FindFittingProcedure3(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double asAc, double abAc, double qbQc) {
  return findInTee(database, family, phi, asAc, abAc, QbQc, qbQc);
}

const FittingRow* FindFittingProcedure4(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double asAc, double abAc, double qsQc) {
  return findInTee(database, family, phi, asAc, abAc, QsQc, qsQc);
}

const FittingRow* FindFittingProcedure5(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double abAc, double qbQc) {
  return findNearest(database.tableOf(family), {{Phi, ifUsed(family.UsePhi, degrees(phi))},
                                                {AbAc, ifUsed(family.UseAbAc, abAc)},
                                                {QbQc, ifUsed(family.UseQbQc, qbQc)}});
}

const FittingRow* FindFittingProcedure6(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        std::optional<double> diameter, std::optional<double> radiusRatio) {
  return findNearest(database.tableOf(family), {{Phi, degrees(phi)}, {D, millimetres(diameter)}, {RD, radiusRatio}});
}

const FittingRow* FindFittingProcedure7(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double abAc, double qbQc, double qb2Qb1) {
  return findInCross(database, family, phi, abAc, qb2Qb1, {QbQc, ifUsed(family.UseQbQc, qbQc)});
}

const FittingRow* FindFittingProcedure8(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double abAc, double qsQc, double qb2Qb1) {
  return findInCross(database, family, phi, abAc, qb2Qb1, {QsQc, qsQc});
}

const FittingRow* FindFittingProcedure9(FittingDatabase& database, const FittingFamilyRow& family, double asAc,
                                        std::optional<double> theta) {
  return findNearest(database.tableOf(family),
                     {{Theta, family.UseTheta ? degrees(theta) : std::nullopt}, {AsAc, ifUsed(family.UseAsAc, asAc)}});
}
