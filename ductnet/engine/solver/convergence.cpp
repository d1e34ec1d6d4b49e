/*
 * Judges a step by its corrections first and its iteration number second.
 */
#include "ductnet/engine/solver/convergence.h"

#include <algorithm>
#include <cmath>

ConvergenceCriteria::Verdict MaxMagnitudePressureCorrectionConvergenceCriteria::Check(
    const std::vector<double>& corrections, std::uint64_t iteration) const {
  const auto isSmall = [this](double correction) { return std::abs(correction) <= Tolerance; };
  // Holds for an empty list too.
  if (std::ranges::all_of(corrections, isSmall)) return Verdict::kConverged;
  // With a limit of 1000, iteration 1000 still goes on.
  return iteration > MaximumIterations ? Verdict::kLimitPassed : Verdict::kGoOn;
}
