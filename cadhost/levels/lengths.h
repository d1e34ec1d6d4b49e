#pragma once

#include <coreentities/common/thresholds.h>

#include <cmath>

namespace cadhost {

/// Whether two elevations or widths of levels count as different.
inline bool lengthsDiffer(double a, double b) { return std::abs(a - b) > KyThresholds::Micron; }

}  // namespace cadhost
