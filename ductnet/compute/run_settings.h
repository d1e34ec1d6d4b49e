#pragma once

// What a compute run reads of the host's compute settings record. The driver copies it from the record once, at the
// start of the run; the steps never read the host's record themselves.

#include <base/text.h>

#include <cstdint>
#include <string>

namespace compute {

struct RunSettings {
  std::uint64_t networkHandle = 0;  // 0: every network; else the handle of the one network's start node.
  std::uint8_t balancingMode = 0;   // 1 shutter, 2 flow rate, 3 none.
  double imposedPressureDropFlowRateBalancing = 0;
  std::uint8_t roundingMode = 0;        // 1 up, 2 down, 3 nearest.
  std::uint8_t shutterResetOption = 0;  // 1 reset the user's shutter drops, 2 pass them to the solver.
  std::uint8_t computeResetOption = 0;  // 3 keeps the dimensions of the last run.
  std::u16string fittingDatabasePath;

  bool namesOneNetwork() const { return networkHandle != 0; }
  bool keepsDimensions() const { return computeResetOption == 3; }
};

// The run's copy of the host's compute settings record, read by its field names. The path ends at its first zero,
// and within the field when it has none.
template <class HostSettings>
RunSettings runSettingsFrom(const HostSettings& host) {
  RunSettings settings;
  settings.networkHandle = host.NetworkHandle;
  settings.balancingMode = host.BalancingMode;
  settings.imposedPressureDropFlowRateBalancing = host.ImposedPressureDropFlowRateBalancing;
  settings.roundingMode = host.RoundingMode;
  settings.shutterResetOption = host.ShutterResetOption;
  settings.computeResetOption = host.ComputeResetOption;
  settings.fittingDatabasePath = std::u16string(base::textOf(host.FittingDatabasePath));
  return settings;
}

}  // namespace compute
