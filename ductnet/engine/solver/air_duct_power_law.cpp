/*
 * Treats a duct as flow = conductance · signed root of the driving pressure, and keeps the
 * conductance in step with the flow. After SetSolver, each link's data are created and then
 * initialised; ComputeFlows can then turn node pressures into flows, pass after pass. In supply
 * networks PrepareHeatLoss, ComputeHeatLoss and FinishHeatLoss turn those flows into temperatures
 * and into the buoyancy that the next ComputeFlows reads. StoreResults writes the outcome to the
 * elements in their own direction. All passes share arrays indexed by a link's place in the
 * solver's list.
 */
#include "ductnet/engine/solver/air_duct_power_law.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "ductnet/engine/network/fluid_calculator.h"
#include "ductnet/engine/network/registry.h"
#include "ductnet/engine/network/section.h"
#include "ductnet/engine/solver/network_solver.h"
#include "ductnet/engine/solver/prefetch.h"

namespace {

constexpr double kTiny = 1e-10;
// Below this Reynolds number a link counts as closed; from here up to kTurbulentReynolds the flow
// is laminar.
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

double square(double x) { return x * x; }

double signedRoot(double x) { return std::copysign(std::sqrt(std::abs(x)), x); }

double signOrZero(double x) { return x == 0 ? 0 : std::copysign(1.0, x); }

// Keeps roots that are later divided by away from zero: the smallest root is 1e-5. Zero itself
// goes to the positive side, and NaN passes through unchanged.
double awayFromZero(double x) {
  if (!(std::abs(x) < kTiny)) return x;
  return x < 0 ? -kTiny : kTiny;
}

// Scales the nominal drop with the square of the flow: 20 Pa at a nominal 0.1 kg/s gives a factor
// of 2000, hence 5 Pa at 0.05 kg/s. No end node, or a nominal flow that is zero, negative or NaN,
// means no loss.
double diffuserLossFactor(const NSLNode* end, double density) {
  if (!end) return 0;
  const double nominalFlow =
      engine::toMassFlowRate(end->DiffuserNominalFlowRateValue, end->DiffuserNominalFlowRateUM, density);
  return nominalFlow > 0 ? end->DiffuserNominalPressureDrop / square(nominalFlow) : 0;
}

bool isEndNode(const NetworkSolver& solver, std::uint32_t equation) {
  return solver.NodeTypes[equation] == KY_NODE_TYPE_END_NODE;
}

// Of the two ends, the first that is an end node. Only its element is read.
NSLNode* endNodeOf(const NetworkSolver& solver, const SolverLink& link, const SolverLinkSource& source) {
  if (isEndNode(solver, link.Equation0)) return source.Node0;
  return isEndNode(solver, link.Equation1) ? source.Node1 : nullptr;
}

// A NaN at the first end node means no value there, and the second end is then asked. An end node
// must have its element in the source, since the pointer is read unchecked.
double shutterLoss(const NetworkSolver& solver, const SolverLink& link, const SolverLinkSource& source) {
  if (isEndNode(solver, link.Equation0) && !std::isnan(source.Node0->ShutterLossPressureDrop)) {
    return source.Node0->ShutterLossPressureDrop;
  }
  if (isEndNode(solver, link.Equation1) && !std::isnan(source.Node1->ShutterLossPressureDrop)) {
    return source.Node1->ShutterLossPressureDrop;
  }
  return 0;
}

// A positive length is needed because initLink divides by it. A conductivity of 0 still counts as
// losing heat: transmittance then leaves out the layer.
bool losesHeat(const engine::AirDuctHeatLoss& data) { return !std::isnan(data.Conductivity) && data.Length > 0; }

// From the air inside to the air around, in W/(m²·K).
double transmittance(const engine::AirDuctHeatLoss& data, double reynolds) {
  // PrepareHeatLoss takes a result of 0 as no cooling.
  if (reynolds == kTurbulentReynolds) return 0;
  const double root = std::sqrt(reynolds);
  const double nusselt = (root * std::sqrt(root) - 180) * 0.039;
  const double innerCoefficient = nusselt * kAirConductivity / data.HydraulicDiameter;
  const double layerResistance = data.Conductivity == 0 ? 0 : data.LayerThickness / data.Conductivity;
  // Resistances in series: inner air film, outer surface, insulation. At a Reynolds number of
  // 50000 and a diameter of 0.3 m the inner coefficient is about 10.3, which gives 3.4 W/(m²·K)
  // bare and 1.1 with 25 mm of a layer of 0.04 W/(m·K).
  return 1 / (1 / innerCoefficient + kOuterSurfaceResistance + layerResistance);
}

// The signed root of what drives the flow. The constant losses oppose the flow. Buoyancy can turn the pressure
// difference against the flow, and the iterated flow's sign does not settle, so the demands decide wherever they can.
double drivingRoot(const SolverLink& link, const engine::AirDuctFlowState& state, const double* pressures) {
  const double difference = pressures[link.Equation0] - pressures[link.Equation1];
  const double extraLosses = link.HasImposedFlow ? state.ExtraLosses : signOrZero(difference) * state.ExtraLosses;
  // Each term is signed from the end of Equation0 to that of Equation1, so a positive result
  // drives the flow forward.
  const double driving = difference - state.ThermalGravity - extraLosses - state.FixedPressureDrop;
  return signedRoot(awayFromZero(driving));
}

}  // namespace

// Expects RootPressureDifference to be set for the current pressures and not to be zero. The first
// pass works with the conductance that initLink estimated and only derives a Reynolds number from
// it; later passes work out the friction again, but only for a flow that has changed.
inline LinkPowerLaw::Status AirDuctPowerLaw::computeFriction(SolverLink& link, std::size_t place,
                                                             bool firstPass) const {
  engine::AirDuctFlowState& state = states_[place];
  if (firstPass) {
    state.ReynoldsNumber = reynoldsNumber(resistances_[place], link.Conductance * link.RootPressureDifference);
  } else if (state.FrictionFlow != link.MassFlowRate) {
    // FrictionFlow starts as NaN, which differs from every flow, so the first pass that gets here
    // does the update. On failure the flow stays as it was.
    if (const Status status = updateResistance(link); status != Status::kOk) return status;
    state.FrictionFlow = link.MassFlowRate;
  }
  link.MassFlowRate = state.LawFlow = link.Conductance * link.RootPressureDifference;
  // The derivative of C·√Δp by Δp. With C = 0.05 and Δp = 100 the flow is 0.5 and the derivative
  // 0.0025.
  link.FlowDerivative = 0.5 * link.Conductance / std::abs(link.RootPressureDifference);
  return Status::kOk;
}

// The component of the last link asked about, which the next one mostly shares. The registry does not change during a
// solve.
class engine::LastComponent {
 public:
  const NSLLinkComponent* of(const NSLLink& link) {
    if (link.LinkComponentID != id_) {
      id_ = link.LinkComponentID;
      component_ = NSLElementRegistry::componentOf(link);
    }
    return component_;
  }

 private:
  // Starting from the key for no component, links without one get null without a search in the
  // registry.
  std::uint64_t id_ = KY_LINK_NO_COMPONENT_KEY;
  const NSLLinkComponent* component_ = nullptr;
};

namespace {

double insulatingThickness(const NSLLink& link, engine::LastComponent& components) {
  const NSLLinkComponent* component = components.of(link);
  if (!component) return 0;
  // In a pre-insulated component the wall itself is the insulating layer.
  return component->IsPreInsulated ? link.MaterialThickness : link.InsulationThickness;
}

}  // namespace

// The tests guard the logarithm and the divisions. For a Reynolds number of 100000, a roughness of
// 0.00015 and a diameter of 0.3, x is about 16.93, the inverse root 7.01 and the factor 0.0203.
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

// Copies the fluid's values and the supply temperature, so a later change to them needs another
// call. Outside supply networks the two heat arrays stay empty, so the three heat-loss passes must
// not be given links there.
void AirDuctPowerLaw::SetSolver(const NetworkSolver* solver) {
  solver_ = solver;
  states_.resize(solver->Network->Links.size());
  resistances_.resize(solver->Network->Links.size());
  isSupply_ = solver->Network->FlowDirection == KY_FLOW_DIRECTION_SUPPLY;
  heatLosses_.resize(isSupply_ ? solver->Network->Links.size() : 0);
  temperatures_.resize(heatLosses_.size());
  supplyTemperature_ = solver->Network->SupplyTemperature;
  density_ = solver->FluidCalculator->workingDensity();
  densityAt0C_ = solver->FluidCalculator->GetDensityAt0C();
  viscosity_ = solver->FluidCalculator->workingViscosity();
}

// Fills the data only. InitLink must follow before the link has a conductance; the call for many
// links does both.
LinkPowerLaw::Status AirDuctPowerLaw::CreateLinkData(SolverLink& link) {
  engine::LastComponent components;
  return createLinkData(placeOf(link), components);
}

LinkPowerLaw::Status AirDuctPowerLaw::InitLink(SolverLink& link) const { return initLink(link, placeOf(link)); }

LinkPowerLaw::Status AirDuctPowerLaw::createLinkData(std::size_t place, engine::LastComponent& components) {
  const SolverLink& link = solver_->Links[place];
  const SolverLinkSource& source = solver_->Sources[place];
  NSLLink& duct = *source.Link;

  const bool isCircular = duct.Shape == KY_LINK_SHAPE_CIRCULAR;
  const bool hasSection = isCircular || duct.Shape == KY_LINK_SHAPE_RECTANGULAR;
  engine::AirDuctPowerLawData resistance;
  double perimeter = 0;
  if (hasSection) {
    resistance.Area = engine::sectionArea(duct);
    perimeter = engine::sectionPerimeter(duct.Shape, duct.Dimension1, duct.Dimension2);
    // The rectangle takes 4·A/P: 0.4 by 0.2 gives 4 · 0.08 / 1.2 = 0.267. A section without a
    // perimeter keeps a diameter of 0 and avoids the division.
    if (perimeter != 0) resistance.HydraulicDiameter = isCircular ? duct.Dimension1 : 4 * resistance.Area / perimeter;
  }
  duct.AverageFluidDensity = density_;
  resistance.EndNode = endNodeOf(*solver_, link, source);
  resistance.DiffuserLossFactor = diffuserLossFactor(resistance.EndNode, density_);

  // A shutter works against the flow: towards the end node in supply, away from it in extraction.
  const double shutter = duct.ShutterLossPressureDropLinkDirection = shutterLoss(*solver_, link, source);
  const bool isExtraction = solver_->Network->FlowDirection == KY_FLOW_DIRECTION_EXTRACTION;
  // Positive where the flow is expected from Equation0 to Equation1: supply with the end node at
  // Equation1, or extraction with it at Equation0. The two other cases give -1.
  const double flowSign = isExtraction == isEndNode(*solver_, link.Equation0) ? 1 : -1;

  for (const double kv : duct.ExtraKvCoefficients) {
    // Valves in series add their losses. A coefficient that is zero, negative or NaN is passed
    // over.
    if (kv > 0) resistance.ExtraKvLossFactor += engine::kKvFactor / square(kv * density_);
  }
  // The single valve that loses as much as all together: two of Kv 100 count as one of 70.7.
  // Without a loss the element's value is left as it is.
  if (resistance.ExtraKvLossFactor != 0) {
    duct.EquivalentExtraKvCoefficient =
        std::sqrt(engine::kKvFactor / (square(density_) * resistance.ExtraKvLossFactor));
  }

  resistance.Length = duct.Length;
  resistance.Roughness = duct.Roughness;
  resistances_[place] = resistance;
  // Against the imposed flow, which stays through the solve; without one, signed in each step.
  const double extraLosses = link.HasImposedFlow ? signOrZero(link.ImposedFlow) * duct.ExtraLosses : duct.ExtraLosses;
  // FrictionFlow is left at NaN to force a fresh friction. The Reynolds number comes from the
  // element's last stored result, because initLink needs one for the buoyancy before any flow is
  // known.
  states_[place] = {
      .ExtraLosses = extraLosses, .FixedPressureDrop = flowSign * shutter, .ReynoldsNumber = duct.ReynoldsNumber};
  if (isSupply_) {
    engine::AirDuctHeatLoss heat = {.Area = resistance.Area,
                                    .Perimeter = perimeter,
                                    .HydraulicDiameter = resistance.HydraulicDiameter,
                                    .Length = duct.Length,
                                    .Conductivity = duct.InsulationThermalConductivity,
                                    .Rise = solver_->Elevations[link.Equation1] - solver_->Elevations[link.Equation0]};
    if (losesHeat(heat)) heat.LayerThickness = insulatingThickness(duct, components);
    // Replacing the whole entry also sets the prepared values back to NaN, so the next
    // PrepareHeatLoss cannot skip this link.
    heatLosses_[place] = heat;
    temperatures_[place] = {.Surrounding = duct.OutgoingAirTemperature};
  }
  return hasSection ? Status::kOk : Status::kUnknownShape;
}

// Needs the section and lengths that createLinkData stored. The local factors depend on the
// section alone, so they are worked out once here, and before setResistance, which adds them up.
LinkPowerLaw::Status AirDuctPowerLaw::initLink(SolverLink& link, std::size_t place) const {
  engine::AirDuctPowerLawData& resistance = resistances_[place];
  const NSLLink& duct = *solver_->Sources[place].Link;
  resistance.LocalLossFactor = duct.LocalLossCoefficient * velocityPressureFactor(resistance);
  resistance.ExtraLocalLossFactor = duct.ExtraLocalLossCoefficient * velocityPressureFactor(resistance);
  setResistance(link, kEstimateFrictionFactor);
  if (!isSupply_) return Status::kOk;

  engine::AirDuctHeatLoss& heat = heatLosses_[place];
  // Before thermalGravity, which reads these temperatures. They also serve as the entering
  // temperature while no air has reached the link.
  temperatures_[place].Temperature0 = temperatures_[place].Temperature1 = supplyTemperature_;
  states_[place].ThermalGravity = thermalGravity(link);
  if (!losesHeat(heat)) return Status::kOk;
  switch (duct.Shape) {
    case KY_LINK_SHAPE_CIRCULAR:
      // For a circle, area over perimeter is a quarter of the diameter, hence the factor of about
      // a quarter of the rectangular one.
      heat.ThermalFactor = heat.HydraulicDiameter * kCircularHeatFactor * density_ / duct.Length;
      return Status::kOk;
    case KY_LINK_SHAPE_RECTANGULAR:
      heat.ThermalFactor = heat.Area * kRectangularHeatFactor * density_ / (duct.Length * heat.Perimeter);
      return Status::kOk;
    default: return Status::kUnknownThermalShape;
  }
}

// Flattened, so that the work of each link is inlined in the loop.
[[gnu::flatten]] bool AirDuctPowerLaw::CreateLinkData(std::span<SolverLink> links) {
  if (links.empty()) return true;
  // The links must be a consecutive run of the solver's own list, since the places are counted on
  // from the first.
  const std::size_t first = placeOf(links.front());
  engine::LastComponent components;
  bool isReady = true;
  // The elements lie apart in memory, and the links come in an order known beforehand.
  const std::span<const SolverLinkSource> ahead = std::span(solver_->Sources).subspan(first);
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (i + engine::kPrefetchDistance < ahead.size()) {
      engine::prefetchForReading(ahead[i + engine::kPrefetchDistance].Link);
    }
    // A link that fails is not initialised, but the rest are still done; the result only says that
    // not all are ready.
    if (createLinkData(first + i, components) != Status::kOk || initLink(links[i], first + i) != Status::kOk) {
      isReady = false;
    }
  }
  return isReady;
}

LinkPowerLaw::Status AirDuctPowerLaw::ComputeFriction(SolverLink& link, bool firstPass) const {
  return computeFriction(link, placeOf(link), firstPass);
}

// Needs at least one link, because the first gives the place of the run.
[[gnu::flatten]] LinkPowerLaw::Status AirDuctPowerLaw::ComputeFlows(std::span<SolverLink> links, bool firstPass) const {
  Status status = Status::kOk;
  const double* const pressures = solver_->Pressures.data();
  std::size_t place = placeOf(links.front());
  for (SolverLink& link : links) {
    link.RootPressureDifference = drivingRoot(link, states_[place], pressures);
    const Status computed = computeFriction(link, place++, firstPass);
    // Keeps the first failure and still goes through the remaining links.
    if (status == Status::kOk) status = computed;
  }
  return status;
}

void AirDuctPowerLaw::PrepareHeatLoss(std::span<SolverLink> links) const {
  using Cooling = engine::AirDuctTemperatures::Cooling;
  const std::size_t first = links.empty() ? 0 : placeOf(links.front());
  for (std::size_t k = 0; k < links.size(); ++k) {
    const std::size_t place = first + k;
    const double flow = links[k].MassFlowRate;
    engine::AirDuctHeatLoss& data = heatLosses_[place];
    engine::AirDuctTemperatures& ends = temperatures_[place];
    const double reynolds = states_[place].ReynoldsNumber;
    // Set before the early exit below: a flow that only turns round keeps its magnitude and
    // Reynolds number, but its upstream end changes.
    ends.IsForward = flow >= 0;
    // The flow and the Reynolds number of the walk before give what they gave then, and in a tree most links keep
    // them.
    if (reynolds == data.PreparedReynolds && std::abs(flow) == data.PreparedFlow) continue;
    data.PreparedReynolds = reynolds;
    data.PreparedFlow = std::abs(flow);

    // Written as a negation so that a NaN Reynolds number also ends up here.
    if (!(reynolds >= kTurbulentReynolds)) {
      ends.Kind = Cooling::kToSurroundings;
      data.ThermalTransmittance = 0;
      continue;
    }
    const bool isCooled = losesHeat(data);
    data.ThermalTransmittance = isCooled ? transmittance(data, reynolds) : base::kNotSet;
    if (!isCooled || data.ThermalTransmittance == 0) {
      ends.Kind = Cooling::kNone;
      continue;
    }
    ends.Kind = Cooling::kThroughWall;
    const double velocity = std::abs(flow) / (density_ * data.Area);
    // Twice the heat capacity rate over the wall's conductance. The 2 is already in the thermal
    // factor and comes from taking the mean of both end temperatures in the balance.
    ends.CapacityRatio = velocity * data.ThermalFactor / data.ThermalTransmittance;
    data.WallConductance = data.ThermalTransmittance * data.Perimeter * data.Length;
  }
}

// The steps must come in flow order: a mix has to hold all its incoming air before a step reads it
// as From. Adding flows and flow-weighted temperatures makes the mean: 1 kg/s at 30 and 3 kg/s at
// 20 mix to 22.5.
void AirDuctPowerLaw::ComputeHeatLoss(std::span<const HeatStep> steps, std::span<AirMix> mixes, bool finish) const {
  for (const HeatStep& step : steps) {
    const AirMix& mix = mixes[step.From];
    const bool hasEntering = mix.Flow > 0;
    const double leaving =
        computeHeatLoss(step.Link, hasEntering, hasEntering ? mix.FlowTimesTemperature / mix.Flow : 0);
    if (finish) finishHeatLoss(step.Link);
    if (step.To == HeatStep::kNoMix) continue;
    AirMix& next = mixes[step.To];
    next.Flow += step.Flow;
    next.FlowTimesTemperature += step.Flow * leaving;
  }
}

void AirDuctPowerLaw::FinishHeatLoss(std::span<SolverLink> links) const {
  const std::size_t first = links.empty() ? 0 : placeOf(links.front());
  for (std::size_t place = first; place < first + links.size(); ++place) finishHeatLoss(place);
}

// Gives the temperature of the air that leaves.
inline double AirDuctPowerLaw::computeHeatLoss(std::size_t place, bool hasEntering, double entering) const {
  using Cooling = engine::AirDuctTemperatures::Cooling;
  engine::AirDuctTemperatures& ends = temperatures_[place];
  const double around = ends.Surrounding;
  if (ends.Kind == Cooling::kToSurroundings) {
    ends.Temperature0 = ends.Temperature1 = around;
    return around;
  }
  // With no air arriving, the upstream end keeps its last temperature.
  if (!hasEntering) entering = ends.IsForward ? ends.Temperature0 : ends.Temperature1;
  ends.Temperature0 = ends.Temperature1 = entering;
  if (ends.Kind == Cooling::kNone) return entering;

  // Below a ratio of 1 the linear balance would carry the air past the temperature around it, so the air ends there
  // and has given up all it could.
  const double k = ends.CapacityRatio;
  double& downstream = ends.IsForward ? ends.Temperature1 : ends.Temperature0;
  // Solves k · (in - out) = in + out - 2 · around for the leaving air. With k = 9, air entering at
  // 30 and 10 around, it leaves at 26.
  downstream = k < 1 ? around : ((k - 1) * entering + 2 * around) / (k + 1);
  return downstream;
}

// The heat given up and the buoyancy, from the end temperatures.
inline void AirDuctPowerLaw::finishHeatLoss(std::size_t place) const {
  using Cooling = engine::AirDuctTemperatures::Cooling;
  const engine::AirDuctTemperatures& ends = temperatures_[place];
  engine::AirDuctHeatLoss& data = heatLosses_[place];
  const double entering = ends.IsForward ? ends.Temperature0 : ends.Temperature1;
  const double leaving = ends.IsForward ? ends.Temperature1 : ends.Temperature0;
  // Wall conductance times the mean excess temperature. Below a ratio of 1 the air ends at the
  // surrounding temperature, and the factor k cuts the product down to the heat the air really
  // carried in.
  data.ThermalPowerLoss =
      ends.Kind == Cooling::kThroughWall
          ? ((entering + leaving) * 0.5 - ends.Surrounding) * data.WallConductance * std::min(ends.CapacityRatio, 1.0)
          : 0;
  // Laminar air has no buoyancy.
  const double inside = (supplyTemperature_ + leaving) * 0.5;
  // Air density goes with 273.15 / T, so temperatures must be in kelvin. With 313.15 inside,
  // 293.15 around, 1.293 kg/m³ at 0 °C and a rise of 10 m this is about -7.5 Pa; drivingRoot
  // subtracts it, so warm air is helped upwards.
  states_[place].ThermalGravity =
      ends.Kind == Cooling::kToSurroundings
          ? 0
          : (kZeroCelsius / inside - kZeroCelsius / ends.Surrounding) * (densityAt0C_ * kGravity) * data.Rise;
}

// Renews only the root for the present pressures; conductance and flow stay as they are.
void AirDuctPowerLaw::UpdateLink(SolverLink& link) const {
  link.RootPressureDifference = drivingRoot(link, states_[placeOf(link)], solver_->Pressures.data());
}

void AirDuctPowerLaw::StoreResults(const SolverLink& link) const { storeResults(link, placeOf(link)); }

void AirDuctPowerLaw::storeResults(const SolverLink& link, std::size_t place) const {
  const engine::AirDuctFlowState& state = states_[place];
  const engine::AirDuctPowerLawData& resistance = resistances_[place];
  NSLLink& duct = *solver_->Sources[place].Link;
  // The solver may hold a link turned round. This factor brings signed results back to the
  // element's own direction, and the end temperatures are swapped below for the same reason.
  const double direction = link.Reversed ? -1 : 1;
  duct.MassFlowRateLinkDirection = direction * link.MassFlowRate;
  duct.FlowVelocityLinkDirection = duct.MassFlowRateLinkDirection / (density_ * resistance.Area);
  duct.ReynoldsNumber = state.ReynoldsNumber;
  duct.TotalPressureDropLinkDirection = direction * pressureDifference(link);
  duct.ThermalGravityPressureDropLinkDirection = direction * state.ThermalGravity;

  // From the law's own flow, so that the parts add up to the pressure difference exactly.
  const double flowSquared = square(state.LawFlow);
  duct.LinearLossesPressureDropLinkDirection = flowSquared * resistance.LinearLossFactor;
  duct.LocalizedLossesPressureDropLinkDirection = flowSquared * resistance.LocalLossFactor;
  duct.ExtraLocalizedLossesPressureDropLinkDirection = flowSquared * resistance.ExtraLocalLossFactor;
  duct.ExtraKvPressureDropLinkDirection = flowSquared * resistance.ExtraKvLossFactor;
  duct.DiffuserPressureDropLinkDirection = flowSquared * resistance.DiffuserLossFactor;

  // Nothing keeps two links from sharing an end node. Only the last writes to it.
  if (NSLNode* end = resistance.EndNode) {
    const bool isLast = solver_->NodeAdjacency[end->EquationIndex].back() == place;
    if (isLast) end->DiffuserPressureDrop = duct.DiffuserPressureDropLinkDirection;
  }

  // Outside supply networks the element's thermal results are left untouched and the heat arrays
  // have no entries to read.
  if (!isSupply_) return;
  const engine::AirDuctHeatLoss& heat = heatLosses_[place];
  const engine::AirDuctTemperatures& ends = temperatures_[place];
  duct.Temperature0LinkDirection = link.Reversed ? ends.Temperature1 : ends.Temperature0;
  duct.Temperature1LinkDirection = link.Reversed ? ends.Temperature0 : ends.Temperature1;
  duct.ThermalTransmittance = heat.ThermalTransmittance;
  duct.ThermalPowerLoss = heat.ThermalPowerLoss;
}

[[gnu::flatten]] void AirDuctPowerLaw::StoreResults(std::span<const SolverLink> links) const {
  if (links.empty()) return;
  const std::size_t first = placeOf(links.front());
  // The elements lie apart in memory, and the links come in an order known beforehand.
  const std::span<const SolverLinkSource> ahead = std::span(solver_->Sources).subspan(first);
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (i + engine::kPrefetchDistance < ahead.size()) {
      engine::prefetchForWriting(ahead[i + engine::kPrefetchDistance].Link);
    }
    storeResults(links[i], first + i);
  }
}

std::size_t AirDuctPowerLaw::placeOf(const SolverLink& link) const {
  // Works by address, so the link must be the element in the solver's list and not a copy of it.
  return static_cast<std::size_t>(&link - solver_->Links.data());
}

double AirDuctPowerLaw::pressureDifference(const SolverLink& link) const {
  return solver_->Pressures[link.Equation0] - solver_->Pressures[link.Equation1];
}

double AirDuctPowerLaw::reynoldsNumber(const engine::AirDuctPowerLawData& resistance, double massFlowRate) const {
  const double divisor = viscosity_ * resistance.Area;
  // Follows from |ṁ| = density · velocity · area. With 0.12 kg/s in a circle of 0.3 m and a
  // viscosity of 1.8e-5 it is about 28300. A missing area gives 0, which updateResistance treats
  // as stagnant.
  return divisor == 0 ? 0 : std::abs(massFlowRate) * resistance.HydraulicDiameter / divisor;
}

// Times the square of the mass flow, this is the velocity pressure.
double AirDuctPowerLaw::velocityPressureFactor(const engine::AirDuctPowerLawData& resistance) const {
  return 1 / (2 * density_ * square(resistance.Area));
}

// Adds all loss parts into one R and stores 1 / √R, so that conductance times root gives the flow:
// R = 400 gives 0.05. A sum near zero is lifted to kTiny and flagged, which keeps the conductance
// finite.
void AirDuctPowerLaw::setResistance(SolverLink& link, double frictionFactor) const {
  engine::AirDuctPowerLawData& data = resistances_[placeOf(link)];
  data.LinearLossFactor = frictionFactor * data.Length / data.HydraulicDiameter * velocityPressureFactor(data);
  const double resistance = data.LinearLossFactor + data.LocalLossFactor + data.ExtraLocalLossFactor +
                            data.ExtraKvLossFactor + data.DiffuserLossFactor;
  link.ResistanceClamped = std::abs(resistance) < kTiny;
  link.Conductance = 1 / signedRoot(awayFromZero(resistance));
}

LinkPowerLaw::Status AirDuctPowerLaw::updateResistance(SolverLink& link) const {
  const std::size_t place = placeOf(link);
  engine::AirDuctPowerLawData& data = resistances_[place];
  const double reynolds = states_[place].ReynoldsNumber = reynoldsNumber(data, link.MassFlowRate);

  // Also true for NaN. With the closed pair of values, the flow squared times the loss factor
  // gives back the whole driving pressure.
  if (!(reynolds >= kStagnantReynolds)) {
    link.Conductance = kClosedConductance;
    data.LinearLossFactor = kClosedLossFactor;
  } else if (reynolds < kTurbulentReynolds) {
    // Laminar friction does not depend on roughness: a Reynolds number of 1600 gives 0.04.
    setResistance(link, 64 / reynolds);
  } else if (data.Length <= 0) {
    // Without length there is no wall friction, so the turbulent formula is not asked and only the
    // other losses remain.
    setResistance(link, 0);
  } else if (const auto factor = engine::turbulentFrictionFactor(reynolds, data.Roughness, data.HydraulicDiameter)) {
    setResistance(link, *factor);
  } else {
    return Status::kFrictionFailed;
  }
  return Status::kOk;
}

double AirDuctPowerLaw::thermalGravity(const SolverLink& link) const {
  if (!isSupply_) return 0;
  const std::size_t place = placeOf(link);
  const engine::AirDuctHeatLoss& data = heatLosses_[place];
  // The kind of cooling is not yet known when initLink calls this, so laminar flow is told by the
  // Reynolds number itself; NaN counts as laminar too.
  if (!(states_[place].ReynoldsNumber >= kTurbulentReynolds)) return 0;
  const engine::AirDuctTemperatures& ends = temperatures_[place];
  const double downstream = link.MassFlowRate >= 0 ? ends.Temperature1 : ends.Temperature0;
  const double inside = (supplyTemperature_ + downstream) * 0.5;
  return (kZeroCelsius / inside - kZeroCelsius / ends.Surrounding) * (densityAt0C_ * kGravity) * data.Rise;
}
