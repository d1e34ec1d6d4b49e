#pragma once

// The rules by which computed values go back into the drawing, apart from the entities that take them.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ductnet/compute/run_records.h"

namespace compute {

// The outer size of a sized duct: the sized inner size plus one wall and one insulation. A thickness that is not a
// number (a size outside the catalogue) counts as 0. Empty when the sized size or the result is not a finite positive
// length, as a round duct's second size: the drawing then keeps its dimension.
std::optional<double> outerDimension(double sized, double wallThickness, double insulationThickness);

// Whether the n-th fitting output may be written into the drawing: only those that the fitting-loss step computed in
// this run, so that the defaults of a calculator that ended early never replace the drawing's data.
bool writesBackFitting(const RunRecords& records, std::size_t fitting);

// The duct fitting types read by the write-back.
inline constexpr std::int8_t kStraightPassageDuct = 2;
inline constexpr std::int8_t kBranchDuct = 3;

}  // namespace compute
