#pragma once

#include <cstdint>
#include <vector>

// Decides when the solver's iteration ends, and how much of each step is taken.
class ConvergenceCriteria {
 public:
  enum class Verdict { kGoOn = 0, kConverged = 1, kLimitPassed = 2 };

  virtual ~ConvergenceCriteria() = default;
  virtual Verdict Check(const std::vector<double>& corrections, std::uint64_t iteration) const = 0;
  virtual double GetRelaxationFactor(std::uint64_t iteration) const = 0;
};

// Converged when no pressure correction exceeds the tolerance or is NaN, even past the limit.
class MaxMagnitudePressureCorrectionConvergenceCriteria : public ConvergenceCriteria {
 public:
  Verdict Check(const std::vector<double>& corrections, std::uint64_t iteration) const override;
  double GetRelaxationFactor(std::uint64_t) const override { return RelaxationFactor; }

  double Tolerance = 1e-4;  // Pa
  std::uint64_t MaximumIterations = 1000;
  double RelaxationFactor = 0.7;
};
