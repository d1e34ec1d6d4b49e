#pragma once

#include <cstdint>

#include "ductnet/engine/network/elements.h"

class NSLCalculator;

// Recomputes the fitting losses for the current flows and sizes into the LocalLossCoefficient of links and chains.
// Called on the thread of the run, never from a parallel loop.
using NSLCalculatorCallback = void (*)(NSLCalculator* calculator, NSLNetwork* network, void* userData);

// The order to size, solve and balance one network.
class NSLCalculator : public NSLBaseElem {
 public:
  enum Result : std::int8_t { kCalculated = 0, kFailed = 1, kNotConverged = 2, kInvalidInput = 3 };

  using NSLBaseElem::NSLBaseElem;

  // Leaves its results in the network's elements. Passes on what the callback throws; throws std::out_of_range for a
  // start node without chains and std::invalid_argument for an unknown flow-rate unit.
  Result Run();

  void updateFittingLosses(NSLNetwork& network) {
    if (Callback) Callback(this, &network, UserData);
  }

  std::uint64_t NetworkID = 0;
  std::uint64_t FluidID = 0;
  NSLCalculatorCallback Callback = nullptr;
  void* UserData = nullptr;
  std::int8_t SizingMode = KY_AIR_DUCT_SIZING_MODE_UNKNOWN;
  std::int8_t RoundingMode = KY_AIR_DUCT_ROUNDING_MODE_UNKNOWN;
  double MaximumAllowedFlowVelocity = base::kNotSet;
  double MaximumAllowedFlowVelocityEndLinks = base::kNotSet;
  double ReferenceUnitLinearLossesPressureDrop = base::kNotSet;  // Pa/m
  bool AirDuctFullStaticRecovery = true;                         // A result.
  double ConvergenceMagnitureError = 0.0001;                     // Pa
  std::int32_t ConvergenceMaxIterationCount = 1000;
  double FixedAccelerationRatio = 0.7;
  std::int32_t ConvergenceIterationCount = 0;  // A result: of the last solve.
  std::int64_t Elapsed = 0;                    // A result, in microseconds.
  std::int8_t BalancingMode = KY_AIR_DUCT_BALANCING_MODE_UNKNOWN;
  double ImposedPressureDropFlowRateBalancing = base::kNotSet;
};
