#include "ductnet/compute/write_back_rules.h"

#include <cmath>

namespace compute {
namespace {

double orZero(double thickness) { return std::isnan(thickness) ? 0 : thickness; }

}  // namespace

std::optional<double> outerDimension(double sized, double wallThickness, double insulationThickness) {
  // The sized value decides, not the sum: a round duct's second size is 0, and a wall around it is no size.
  if (!std::isfinite(sized) || sized <= 0) return std::nullopt;
  const double outer = sized + orZero(wallThickness) + orZero(insulationThickness);
  if (!std::isfinite(outer) || outer <= 0) return std::nullopt;
  return outer;
}

bool writesBackFitting(const RunRecords& records, std::size_t fitting) {
  return fitting < records.fittingComputed.size() && records.fittingComputed[fitting];
}

}  // namespace compute
