/*
 * Supplies the defaults of the fluid interface by routing them through its two virtual state
 * functions, and an air calculator that answers from fields of its fluid. As that one ignores the
 * state, its densities at 15 °C and 20 °C equal GetDensity(), and only 0 °C has a field of its
 * own. Flow rates turn into kg/s with the density the calculator gives for the requested state.
 */
#include "ductnet/engine/network/fluid_calculator.h"

#include <stdexcept>

#include "ductnet/engine/network/elements.h"

namespace {

constexpr double kStandardPressure = 101325;

}  // namespace

double FluidCalculator::GetDensityAt0C() const { return GetDensityAt(kStandardPressure, 273.15); }
double FluidCalculator::GetDensityAt15C() const { return GetDensityAt(kStandardPressure, 288.15); }
double FluidCalculator::GetDensityAt20C() const { return GetDensityAt(kStandardPressure, 293.15); }

double FluidCalculator::GetKinematicViscosityAt(double pressure, double temperature) const {
  const double density = GetDensityAt(pressure, temperature);
  // Only an exact zero is caught; a NaN density passes and makes the result NaN.
  if (density == 0) throw std::overflow_error("Density must be non-zero!");
  return GetDynamicViscosityAt(pressure, temperature) / density;
}

double DryAirCalculator::GetDensity() const { return fluid_->AirDensityTFC; }
double DryAirCalculator::GetDynamicViscosity() const { return fluid_->DynamicViscosityTFC; }
double DryAirCalculator::GetDensityAt(double, double) const { return GetDensity(); }
double DryAirCalculator::GetDensityAt0C() const { return fluid_->AirDensityNTP; }
double DryAirCalculator::GetDynamicViscosityAt(double, double) const { return GetDynamicViscosity(); }

void engine::throwUnknownFlowRateUnit() {
  throw std::invalid_argument("Invalid unit of measurement provided: outputUM");
}

double ToMassFlowRate(double value, std::int8_t unit, const FluidCalculator& fluid, double pressure,
                      double temperature) {
  if (unit == KY_FLOWRATE_UM_KG_S) return value;
  return engine::toMassFlowRate(value, unit, fluid.GetDensityAt(pressure, temperature));
}
