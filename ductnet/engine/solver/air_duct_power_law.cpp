#include "ductnet/engine/solver/air_duct_power_law.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ductnet/engine/network/fluid_calculator.h"
#include "ductnet/engine/network/registry.h"
#include "ductnet/engine/network/section.h"
#include "ductnet/engine/solver/network_solver.h"

namespace {

constexpr double kTiny = 1e-10;
constexpr double kStagnantReynolds = 0.1;
constexpr double kTurbulentReynolds = 2300;
constexpr double kEstimateFrictionFactor = 0.02;

// A link without flow is all but closed. The factor is 1 / conductance².
constexpr double kClosedConductance = 1e-10;
constexpr double kClosedLossFactor = 1e20;

constexpr double kZeroCelsius = 273.15;
constexpr double kGravity = 9.80665;
constexpr double kAirConductivity = 0.025;       // W/(m·K)
constexpr double kOuterSurfaceResistance = 0.2;  // m²·K/W

// Twice the specific heat of air in J/(kg·K). For a circle that would be 502.5 on the diameter; the method takes 500.
constexpr double kRectangularHeatFactor = 2010;
constexpr double kCircularHeatFactor = 500;

AirDuctPowerLawData& dataOf(const SolverLink& link) { return static_cast<AirDuctPowerLawData&>(*link.Data); }

double square(double x) { return x * x; }

double signedRoot(double x) { return std::copysign(std::sqrt(std::abs(x)), x); }

double signOrZero(double x) { return x == 0 ? 0 : std::copysign(1.0, x); }

double awayFromZero(double x) {
  if (!(std::abs(x) < kTiny)) return x;
  return x < 0 ? -kTiny : kTiny;
}

NSLNode* endNodeOf(const SolverLink& link) {
  if (link.Node0->isEndNode()) return link.Node0;
  return link.Node1->isEndNode() ? link.Node1 : nullptr;
}

double diffuserLossFactor(const SolverLink& link, const FluidCalculator& fluid) {
  const NSLNode* end = endNodeOf(link);
  if (!end) return 0;
  const double nominalFlow = ToMassFlowRate(end->DiffuserNominalFlowRateValue, end->DiffuserNominalFlowRateUM, fluid);
  return nominalFlow > 0 ? end->DiffuserNominalPressureDrop / square(nominalFlow) : 0;
}

double shutterLoss(const SolverLink& link) {
  for (const NSLNode* node : {link.Node0, link.Node1}) {
    if (node->isEndNode() && !std::isnan(node->ShutterLossPressureDrop)) return node->ShutterLossPressureDrop;
  }
  return 0;
}

double insulatingThickness(const NSLLink& link) {
  const NSLLinkComponent* component = NSLElementRegistry::componentOf(link);
  if (!component) return 0;
  return component->IsPreInsulated ? link.MaterialThickness : link.InsulationThickness;
}

bool losesHeat(const AirDuctPowerLawData& data) { return !std::isnan(data.Conductivity) && data.Length > 0; }

// From the air inside to the air around, in W/(m²·K).
double transmittance(const AirDuctPowerLawData& data) {
  if (data.ReynoldsNumber == kTurbulentReynolds) return 0;
  const double root = std::sqrt(data.ReynoldsNumber);
  const double nusselt = (root * std::sqrt(root) - 180) * 0.039;
  const double innerCoefficient = nusselt * kAirConductivity / data.HydraulicDiameter;
  const double layerResistance = data.Conductivity == 0 ? 0 : data.LayerThickness / data.Conductivity;
  return 1 / (1 / innerCoefficient + kOuterSurfaceResistance + layerResistance);
}

}  // namespace

std::optional<double> engine::turbulentFrictionFactor(double reynolds, double roughness, double diameter) {
  constexpr double kLn10 = std::numbers::ln10;
  if (diameter == 0) return std::nullopt;
  const double b = std::log(reynolds * (kLn10 / 5.02));
  const double x = reynolds * roughness / (3.7 * 5.02 / kLn10 * diameter) + b;
  if (x <= 0) return std::nullopt;
  const double c = std::log(x);
  const double y = x - 0.5588 * c + 1.2079;
  if (y == 0) return std::nullopt;
  const double inverseRoot = 2 / kLn10 * (c / y + b - c);
  if (inverseRoot == 0) return std::nullopt;
  return 1 / square(inverseRoot);
}

std::int8_t AirDuctPowerLaw::GetType() const { return KY_LINK_POWERLAWS_AIRDUCT_COLEBROOK; }

void AirDuctPowerLaw::SetSolver(const NetworkSolver* solver) {
  solver_ = solver;
  linkData_.resize(solver->Network->Links.size());
  isSupply_ = solver->Network->FlowDirection == KY_FLOW_DIRECTION_SUPPLY;
  supplyTemperature_ = solver->Network->SupplyTemperature;
  density_ = solver->FluidCalculator->workingDensity();
  densityAt0C_ = solver->FluidCalculator->GetDensityAt0C();
  viscosity_ = solver->FluidCalculator->workingViscosity();
}

LinkPowerLaw::Status AirDuctPowerLaw::CreateLinkData(SolverLink& link) {
  NSLLink& duct = *link.Link;
  AirDuctPowerLawData& data = linkData_[&link - solver_->Links.data()] = {};
  link.Data = &data;

  const bool isCircular = duct.Shape == KY_LINK_SHAPE_CIRCULAR;
  const bool hasSection = isCircular || duct.Shape == KY_LINK_SHAPE_RECTANGULAR;
  if (hasSection) {
    data.Area = engine::sectionArea(duct);
    data.Perimeter = engine::sectionPerimeter(duct.Shape, duct.Dimension1, duct.Dimension2);
    if (data.Perimeter != 0) data.HydraulicDiameter = isCircular ? duct.Dimension1 : 4 * data.Area / data.Perimeter;
  }
  duct.AverageFluidDensity = density_;
  data.DiffuserLossFactor = diffuserLossFactor(link, *solver_->FluidCalculator);

  // A shutter works against the flow: towards the end node in supply, away from it in extraction.
  duct.ShutterLossPressureDropLinkDirection = shutterLoss(link);
  const bool isExtraction = solver_->Network->FlowDirection == KY_FLOW_DIRECTION_EXTRACTION;
  const double flowSign = isExtraction == link.Node0->isEndNode() ? 1 : -1;
  link.FixedPressureDrop = flowSign * duct.ShutterLossPressureDropLinkDirection;

  for (const double kv : duct.ExtraKvCoefficients) {
    if (kv > 0) data.ExtraKvLossFactor += engine::kKvFactor / square(kv * density_);
  }
  if (data.ExtraKvLossFactor != 0) {
    duct.EquivalentExtraKvCoefficient = std::sqrt(engine::kKvFactor / (square(density_) * data.ExtraKvLossFactor));
  }

  data.Length = duct.Length;
  data.Roughness = duct.Roughness;
  data.Conductivity = duct.InsulationThermalConductivity;
  if (isSupply_ && losesHeat(data)) data.LayerThickness = insulatingThickness(duct);
  data.ExtraLosses = duct.ExtraLosses;
  data.SurroundingTemperature = duct.OutgoingAirTemperature;
  data.Rise = link.Node1->Elevation - link.Node0->Elevation;
  data.ReynoldsNumber = duct.ReynoldsNumber;
  return hasSection ? Status::kOk : Status::kUnknownShape;
}

LinkPowerLaw::Status AirDuctPowerLaw::InitLink(SolverLink& link) const {
  AirDuctPowerLawData& data = dataOf(link);
  const NSLLink& duct = *link.Link;
  data.LocalLossFactor = duct.LocalLossCoefficient * velocityPressureFactor(data);
  data.ExtraLocalLossFactor = duct.ExtraLocalLossCoefficient * velocityPressureFactor(data);
  setResistance(link, kEstimateFrictionFactor);
  if (!isSupply_) return Status::kOk;

  link.Temperature0 = link.Temperature1 = supplyTemperature_;
  data.ThermalGravity = thermalGravity(link);
  if (!losesHeat(data)) return Status::kOk;
  switch (duct.Shape) {
    case KY_LINK_SHAPE_CIRCULAR:
      data.ThermalFactor = data.HydraulicDiameter * kCircularHeatFactor * density_ / duct.Length;
      return Status::kOk;
    case KY_LINK_SHAPE_RECTANGULAR:
      data.ThermalFactor = data.Area * kRectangularHeatFactor * density_ / (duct.Length * data.Perimeter);
      return Status::kOk;
    default: return Status::kUnknownThermalShape;
  }
}

LinkPowerLaw::Status AirDuctPowerLaw::ComputeFriction(SolverLink& link, bool firstPass) const {
  AirDuctPowerLawData& data = dataOf(link);
  if (firstPass) {
    data.ReynoldsNumber = reynoldsNumber(data, link.Conductance * link.RootPressureDifference);
  } else if (data.FrictionFlow != link.MassFlowRate) {
    if (const Status status = updateResistance(link); status != Status::kOk) return status;
    data.FrictionFlow = link.MassFlowRate;
  }
  link.MassFlowRate = data.LawFlow = link.Conductance * link.RootPressureDifference;
  link.FlowDerivative = 0.5 * link.Conductance / std::abs(link.RootPressureDifference);
  return Status::kOk;
}

void AirDuctPowerLaw::ComputeHeatLoss(SolverLink& link, double upstreamTemperature) const {
  coolDown(link, upstreamTemperature);
  dataOf(link).ThermalGravity = thermalGravity(link);
}

void AirDuctPowerLaw::UpdateLink(SolverLink& link) const {
  const AirDuctPowerLawData& data = dataOf(link);

  // The constant losses oppose the flow. Buoyancy can turn the pressure difference against the flow, and the iterated
  // flow's sign does not settle, so the demands decide wherever they can.
  const double difference = pressureDifference(link);
  const double extraLosses = signOrZero(link.ImposedFlow.value_or(difference)) * data.ExtraLosses;
  const double driving = difference - data.ThermalGravity - extraLosses - link.FixedPressureDrop;
  link.RootPressureDifference = signedRoot(awayFromZero(driving));
}

void AirDuctPowerLaw::StoreResults(const SolverLink& link) const {
  const AirDuctPowerLawData& data = dataOf(link);
  NSLLink& duct = *link.Link;
  const double direction = link.Reversed ? -1 : 1;
  duct.MassFlowRateLinkDirection = direction * link.MassFlowRate;
  duct.FlowVelocityLinkDirection = duct.MassFlowRateLinkDirection / (density_ * data.Area);
  duct.ReynoldsNumber = data.ReynoldsNumber;
  duct.TotalPressureDropLinkDirection = direction * pressureDifference(link);
  duct.ThermalGravityPressureDropLinkDirection = direction * data.ThermalGravity;

  // From the law's own flow, so that the parts add up to the pressure difference exactly.
  const double flowSquared = square(data.LawFlow);
  duct.LinearLossesPressureDropLinkDirection = flowSquared * data.LinearLossFactor;
  duct.LocalizedLossesPressureDropLinkDirection = flowSquared * data.LocalLossFactor;
  duct.ExtraLocalizedLossesPressureDropLinkDirection = flowSquared * data.ExtraLocalLossFactor;
  duct.ExtraKvPressureDropLinkDirection = flowSquared * data.ExtraKvLossFactor;
  duct.DiffuserPressureDropLinkDirection = flowSquared * data.DiffuserLossFactor;

  // Nothing keeps two links from sharing an end node. Only the last writes to it.
  if (NSLNode* end = endNodeOf(link)) {
    const bool isLast = &solver_->Links[solver_->NodeAdjacency[end->EquationIndex].back()] == &link;
    if (isLast) end->DiffuserPressureDrop = duct.DiffuserPressureDropLinkDirection;
  }

  if (!isSupply_) return;
  duct.Temperature0LinkDirection = link.Reversed ? link.Temperature1 : link.Temperature0;
  duct.Temperature1LinkDirection = link.Reversed ? link.Temperature0 : link.Temperature1;
  duct.ThermalTransmittance = data.ThermalTransmittance;
  duct.ThermalPowerLoss = data.ThermalPowerLoss;
}

double AirDuctPowerLaw::pressureDifference(const SolverLink& link) const {
  return solver_->Pressures[link.Equation0] - solver_->Pressures[link.Equation1];
}

double AirDuctPowerLaw::reynoldsNumber(const AirDuctPowerLawData& data, double massFlowRate) const {
  const double divisor = viscosity_ * data.Area;
  return divisor == 0 ? 0 : std::abs(massFlowRate) * data.HydraulicDiameter / divisor;
}

// Times the square of the mass flow, this is the velocity pressure.
double AirDuctPowerLaw::velocityPressureFactor(const AirDuctPowerLawData& data) const {
  return 1 / (2 * density_ * square(data.Area));
}

void AirDuctPowerLaw::setResistance(SolverLink& link, double frictionFactor) const {
  AirDuctPowerLawData& data = dataOf(link);
  data.LinearLossFactor = frictionFactor * data.Length / data.HydraulicDiameter * velocityPressureFactor(data);
  const double resistance = data.LinearLossFactor + data.LocalLossFactor + data.ExtraLocalLossFactor +
                            data.ExtraKvLossFactor + data.DiffuserLossFactor;
  link.ResistanceClamped = std::abs(resistance) < kTiny;
  link.Conductance = 1 / signedRoot(awayFromZero(resistance));
}

LinkPowerLaw::Status AirDuctPowerLaw::updateResistance(SolverLink& link) const {
  AirDuctPowerLawData& data = dataOf(link);
  const double reynolds = data.ReynoldsNumber = reynoldsNumber(data, link.MassFlowRate);

  if (!(reynolds >= kStagnantReynolds)) {
    link.Conductance = kClosedConductance;
    data.LinearLossFactor = kClosedLossFactor;
  } else if (reynolds < kTurbulentReynolds) {
    setResistance(link, 64 / reynolds);
  } else if (data.Length <= 0) {
    setResistance(link, 0);
  } else if (const auto factor = engine::turbulentFrictionFactor(reynolds, data.Roughness, data.HydraulicDiameter)) {
    setResistance(link, *factor);
  } else {
    return Status::kFrictionFailed;
  }
  return Status::kOk;
}

void AirDuctPowerLaw::coolDown(SolverLink& link, double upstreamTemperature) const {
  AirDuctPowerLawData& data = dataOf(link);
  const double around = data.SurroundingTemperature;
  data.ThermalPowerLoss = 0;

  if (!(data.ReynoldsNumber >= kTurbulentReynolds)) {
    data.ThermalTransmittance = 0;
    link.Temperature0 = link.Temperature1 = around;
    return;
  }
  link.Temperature0 = link.Temperature1 = upstreamTemperature;
  data.ThermalTransmittance = losesHeat(data) ? transmittance(data) : base::kNotSet;
  if (!losesHeat(data) || data.ThermalTransmittance == 0) return;

  // k is twice the air's capacity rate over the wall's conductance. Below 1 the linear balance would carry the air
  // past the temperature around it, so the air ends there and has given up all it could.
  const double velocity = std::abs(link.MassFlowRate) / (density_ * data.Area);
  const double k = velocity * data.ThermalFactor / data.ThermalTransmittance;
  const double wallConductance = data.ThermalTransmittance * data.Perimeter * data.Length;
  double& downstream = link.MassFlowRate >= 0 ? link.Temperature1 : link.Temperature0;
  downstream = k < 1 ? around : ((k - 1) * upstreamTemperature + 2 * around) / (k + 1);
  data.ThermalPowerLoss = ((upstreamTemperature + downstream) * 0.5 - around) * wallConductance * std::min(k, 1.0);
}

double AirDuctPowerLaw::thermalGravity(const SolverLink& link) const {
  const AirDuctPowerLawData& data = dataOf(link);
  if (!isSupply_ || !(data.ReynoldsNumber >= kTurbulentReynolds)) return 0;
  const double downstream = link.MassFlowRate >= 0 ? link.Temperature1 : link.Temperature0;
  const double inside = (supplyTemperature_ + downstream) * 0.5;
  return (kZeroCelsius / inside - kZeroCelsius / data.SurroundingTemperature) * (densityAt0C_ * kGravity) * data.Rise;
}
