#pragma once

#include <ostream>
#include <string>

namespace script {

/// What a calculation left in the store that a designer must hear of.
struct CalculationTrouble {
  int networks = 0;
  int unsolved = 0;         ///< Networks whose solver did not end in convergence.
  int failedFittings = 0;   ///< Fittings whose loss could not be found.
  int missingAnalysis = 0;  ///< Networks without fan duty: no post-analysis result.

  bool any() const { return unsolved + failedFittings + missingAnalysis > 0; }
};

/// Prints, for each network of the store in `directory`, its flow, fan pressure and power, and a table of its ducts;
/// says plainly which networks did not converge and which fittings failed. A missing store is said and counted as a
/// network without results. Throws std::runtime_error when the store cannot be read.
CalculationTrouble printResults(const std::u16string& directory, std::ostream& out);

}  // namespace script
