#pragma once

#include <base/numbers.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ductnet/engine/solver/for_overwrite.h"
#include "ductnet/engine/solver/link_power_law.h"

class NSLNode;

namespace engine {

class LastComponent;

// A valve of coefficient Kv (m³/h at 1 bar) loses kKvFactor / (ρ·Kv)² · ṁ².
inline constexpr double kKvFactor = 3600.0 * 3600.0 * 1e5;

// Darcy's friction factor in turbulent flow, by an explicit approximation of the Colebrook equation.
// Empty where the approximation has no value.
std::optional<double> turbulentFrictionFactor(double reynolds, double roughness, double diameter);

// What the law keeps of a link, split by the passes that read it, so that each pass over the links reads little
// memory. The values repeat those of the elements, which lie too far apart to be read each time.

// Read and written in every pass of the iteration.
struct AirDuctFlowState {
  double FrictionFlow = base::kNotSet;  // The flow that the friction is worked out for. In a tree it soon settles.
  double LawFlow = 0;                   // What the pressures alone give, before the solver imposes the demands.
  double ThermalGravity = 0;
  double ExtraLosses = 0;        // Signed along the imposed flow, where the link has one.
  double FixedPressureDrop = 0;  // Of the shutter, signed as the driving difference.
  double ReynoldsNumber = 0;
};

// The section and the parts of the resistance R in Δp = R·ṁ·|ṁ|, worked out again when the flow changes.
struct AirDuctPowerLawData : LinkPowerLawData {
  double Area = 0;
  double HydraulicDiameter = 0;
  double Length = 0;
  double Roughness = 0;
  double LinearLossFactor = 0;
  double LocalLossFactor = 0;
  double ExtraLocalLossFactor = 0;
  double DiffuserLossFactor = 0;
  double ExtraKvLossFactor = 0;
  NSLNode* EndNode = nullptr;  // Of the two ends, the one with a diffuser.
};

// The heat that the air loses through the wall, in supply networks.
struct AirDuctHeatLoss {
  double Area = 0;
  double Perimeter = 0;
  double HydraulicDiameter = 0;
  double Length = 0;
  double ThermalFactor = 0;   // The air's heat capacity against the wall's surface.
  double LayerThickness = 0;  // Of what insulates.
  double Conductivity = 0;
  double Rise = 0;
  double ThermalTransmittance = 0;
  double ThermalPowerLoss = 0;
  double WallConductance = 0;
  // What the last preparation was for: the same again gives the same.
  double PreparedReynolds = base::kNotSet;
  double PreparedFlow = base::kNotSet;  // Its magnitude.
};

// The temperatures at a link's two ends, and what the walk of the network needs to work them out: apart, so that the
// walk, which meets the links one by one, reads little.
struct AirDuctTemperatures {
  double Surrounding = 0;
  double CapacityRatio = 0;  // Twice the air's capacity rate over the wall's conductance.
  double Temperature0 = 0;   // At the end of Equation0.
  double Temperature1 = 0;
  enum class Cooling : std::int8_t { kNone, kToSurroundings, kThroughWall };
  Cooling Kind = Cooling::kNone;
  bool IsForward = true;  // The air flows from the end of Equation0.
};

}  // namespace engine

// Air in a duct: wall friction, local losses, valves and the diffuser at its end. In supply networks also the heat
// that the air loses through the wall, and its buoyancy. The formulas are in docs/calculation.md.
class AirDuctPowerLaw final : public LinkPowerLaw {
 public:
  std::int8_t GetType() const override;
  void SetSolver(const NetworkSolver* solver) override;

  // Throws std::invalid_argument for a diffuser whose flow-rate unit is unknown.
  Status CreateLinkData(SolverLink& link) override;
  Status InitLink(SolverLink& link) const override;
  bool CreateLinkData(std::span<SolverLink> links) override;
  Status ComputeFriction(SolverLink& link, bool firstPass) const override;
  void PrepareHeatLoss(std::span<SolverLink> links) const override;
  void ComputeHeatLoss(std::span<const HeatStep> steps, std::span<AirMix> mixes, bool finish) const override;
  void FinishHeatLoss(std::span<SolverLink> links) const override;
  void UpdateLink(SolverLink& link) const override;
  Status ComputeFlows(std::span<SolverLink> links, bool firstPass) const override;
  void StoreResults(const SolverLink& link) const override;
  void StoreResults(std::span<const SolverLink> links) const override;

 private:
  // The work of each link, which the calls for one link and those for many share.
  Status createLinkData(std::size_t place, engine::LastComponent& components);
  Status initLink(SolverLink& link, std::size_t place) const;
  void storeResults(const SolverLink& link, std::size_t place) const;

  std::size_t placeOf(const SolverLink& link) const;
  Status computeFriction(SolverLink& link, std::size_t place, bool firstPass) const;
  double pressureDifference(const SolverLink& link) const;
  double reynoldsNumber(const engine::AirDuctPowerLawData& resistance, double massFlowRate) const;
  double velocityPressureFactor(const engine::AirDuctPowerLawData& resistance) const;
  void setResistance(SolverLink& link, double frictionFactor) const;
  Status updateResistance(SolverLink& link) const;
  double thermalGravity(const SolverLink& link) const;
  // Of the link in that place.
  double computeHeatLoss(std::size_t place, bool hasEntering, double entering) const;
  void finishHeatLoss(std::size_t place) const;

  const NetworkSolver* solver_ = nullptr;
  // In the order of the solver's links. Each call writes only the entries of the link it is given; CreateLinkData
  // writes them whole before anything reads them.
  mutable engine::OverwrittenVector<engine::AirDuctFlowState> states_;
  mutable engine::OverwrittenVector<engine::AirDuctPowerLawData> resistances_;
  mutable engine::OverwrittenVector<engine::AirDuctHeatLoss> heatLosses_;
  mutable engine::OverwrittenVector<engine::AirDuctTemperatures> temperatures_;
  bool isSupply_ = false;
  double supplyTemperature_ = 0;
  double density_ = 0;
  double densityAt0C_ = 0;
  double viscosity_ = 0;
};
