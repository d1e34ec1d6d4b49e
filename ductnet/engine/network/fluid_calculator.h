#pragma once

#include <base/numbers.h>
#include <calcstore/codes.h>

#include <cstdint>

#include "ductnet/engine/network/section.h"

class NSLFluid;

// Properties of a fluid: densities in kg/m³, viscosities in Pa·s and m²/s, at an absolute pressure in Pa and a
// temperature in K. Read-only, so any thread may ask.
class FluidCalculator {
 public:
  virtual ~FluidCalculator() = default;

  virtual double GetDensity() const = 0;
  virtual double GetDynamicViscosity() const = 0;
  virtual double GetDensityAt(double pressure, double temperature) const = 0;
  virtual double GetDensityAt0C() const;
  virtual double GetDensityAt15C() const;
  virtual double GetDensityAt20C() const;
  virtual double GetDynamicViscosityAt(double pressure, double temperature) const = 0;

  // Throws std::overflow_error when the density is zero.
  virtual double GetKinematicViscosityAt(double pressure, double temperature) const;

  // What the solver and the sizers work with: they name no state.
  double workingDensity() const { return GetDensityAt(base::kNotSet, base::kNotSet); }
  double workingViscosity() const { return GetDynamicViscosityAt(base::kNotSet, base::kNotSet); }
};

// Air of constant properties: pressure and temperature are ignored. Must not outlive its fluid.
class DryAirCalculator : public FluidCalculator {
 public:
  explicit DryAirCalculator(const NSLFluid* fluid) : fluid_(fluid) {}

  double GetDensity() const override;
  double GetDynamicViscosity() const override;
  double GetDensityAt(double pressure, double temperature) const override;
  double GetDensityAt0C() const override;
  double GetDynamicViscosityAt(double pressure, double temperature) const override;

 private:
  const NSLFluid* fluid_;
};

// A flow rate in kg/s. Throws std::invalid_argument for an unknown unit.
double ToMassFlowRate(double value, std::int8_t unit, const FluidCalculator& fluid, double pressure = base::kNotSet,
                      double temperature = base::kNotSet);

namespace engine {

[[noreturn]] void throwUnknownFlowRateUnit();

// The same for a fluid of the given density, which a loop over many flow rates asks for once.
inline double toMassFlowRate(double value, std::int8_t unit, double density) {
  switch (unit) {
    case KY_FLOWRATE_UM_KG_S: return value;
    case KY_FLOWRATE_UM_M3_S: return value * density;
    case KY_FLOWRATE_UM_M3_H: return value / kSecondsPerHour * density;
    default: throwUnknownFlowRateUnit();
  }
}

}  // namespace engine
