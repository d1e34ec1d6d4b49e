/*
 * Turns the stored input records into elements of the two engine registries, runs the network
 * calculators and copies the results into output records. The steps build on one another:
 * loadNetworkInputs, createCalculationElements, runNetworkCalculators, then the two collect
 * methods. While a calculator runs, it calls fittingLossesCallback, which finds its EngineRun
 * through the user data and has the fitting losses recomputed. Records and elements are matched by
 * id, so a record whose element could not be made still gets an output row, marked as not
 * computed.
 */
#include "ductnet/compute/engine_run.h"

#include <base/numbers.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "ductnet/compute/chain_members.h"
#include "ductnet/compute/store_steps.h"
#include "ductnet/engine/fittings/registry.h"
#include "ductnet/engine/network/registry.h"

namespace compute {
namespace {

using Store = KyHVACREngineModelDatabase;

// The tolerances of a fitting calculator: 5° for the three angles, 1 mm for dimensions, 10 mm² for areas.
constexpr double kAngleTolerance = std::numbers::pi / 36;
constexpr double kDimensionTolerance = 0.001;
constexpr double kAreaTolerance = 1e-5;

// The same members in a link record and a link-chain record.
template <class Record>
void setLinkFields(NSLLink& link, const Record& record) {
  // Both record types spell these members alike, which is what lets one template serve them; a
  // member added here must exist in both. The id is left out because AddLink and AddLinkChain have
  // already taken it, and a chain's SubLinkIDs are set by the caller.
  link.PowerlawID = record.PowerlawID;
  link.LinkComponentID = record.LinkComponentID;
  link.Node0ID = record.Node0ID;
  link.Node1ID = record.Node1ID;
  link.Shape = record.Shape;
  link.SizingConstraint = record.SizingConstraint;
  link.Dimension1 = record.Dimension1;
  link.Dimension2 = record.Dimension2;
  link.Dimension1Min = record.Dimension1Min;
  link.Dimension1Max = record.Dimension1Max;
  link.Dimension2Min = record.Dimension2Min;
  link.Dimension2Max = record.Dimension2Max;
  link.Roughness = record.Roughness;
  link.Length = record.Length;
  link.OutgoingAirTemperature = record.OutgoingAirTemperature;
  link.InsulationThermalConductivity = record.InsulationThermalConductivity;
  link.InsulationThickness = record.InsulationThickness;
  link.LocalLossCoefficient = record.LocalLossCoefficient;
  link.ExtraLocalLossCoefficient = record.ExtraLocalLossCoefficient;
  link.ExtraKvCoefficients = record.ExtraKvCoefficients;
  link.ExtraLosses = record.ExtraLosses;
}

// Scales a vector to length 1: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). A zero vector is
// returned as it is, since dividing by its length would turn it into NaN; a NaN length fails the
// comparison and takes the same way.
engine::Vector3 unitOrAsGiven(const engine::Vector3& v) {
  const double size = v.length();
  return size > 0 ? v * (1 / size) : v;
}

// Gives 0 for zero and also for NaN, because NaN fails both comparisons.
double signOf(double value) { return value > 0 ? 1.0 : value < 0 ? -1.0 : 0.0; }

std::int64_t secondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Fills one output from a solved link or link chain, or marks it as not computed when link is
// null. The caller must have set NetworkID and ID beforehand, as they are not read from the link.
void fillLinkOutput(NSLLinkOutput& out, const NSLLink* link) {
  constexpr double nan = base::kNotSet;
  if (!link) {
    // The ids are saved first because the next assignment resets the whole record; without them
    // the row could no longer be matched to its input.
    const std::uint64_t networkId = out.NetworkID, id = out.ID;
    out = NSLLinkOutput{};
    out.NetworkID = networkId;
    out.ID = id;
    // Defaults could be taken for results, so these columns get the not-set value instead. A
    // computed double added to NSLLinkOutput belongs in this list too, or it keeps its default for
    // a missing link.
    for (double* column : {&out.Dim1Sized,
                           &out.Dim2Sized,
                           &out.CrossSectionArea,
                           &out.AverageFluidDensity,
                           &out.LocalLossCoefficient,
                           &out.EquivalentExtraKvCoefficient,
                           &out.MassFlowRateLinkDirection,
                           &out.FlowVelocityLinkDirection,
                           &out.ReynoldsNumber,
                           &out.TotalPressureDropLinkDirection,
                           &out.LinearLossesPressureDropLinkDirection,
                           &out.LocalizedLossesPressureDropLinkDirection,
                           &out.ExtraLocalizedLossesPressureDropLinkDirection,
                           &out.DiffuserPressureDropLinkDirection,
                           &out.ExtraKvPressureDropLinkDirection,
                           &out.ExtraLossesPressureDropLinkDirection,
                           &out.ShutterLossPressureDropLinkDirection,
                           &out.ThermalGravityPressureDropLinkDirection,
                           &out.Temperature0LinkDirection,
                           &out.Temperature1LinkDirection,
                           &out.MassFlowRateFlowDirection,
                           &out.FlowVelocityFlowDirection,
                           &out.FlowVelocityLimit,
                           &out.TotalPressureDropFlowDirection,
                           &out.LinearLossesPressureDropFlowDirection,
                           &out.LocalizedLossesPressureDropFlowDirection,
                           &out.ExtraLocalizedLossesPressureDropFlowDirection,
                           &out.DiffuserPressureDropFlowDirection,
                           &out.ExtraKvPressureDropFlowDirection,
                           &out.ExtraLossesPressureDropFlowDirection,
                           &out.ShutterLossPressureDropFlowDirection,
                           &out.ThermalGravityPressureDropFlowDirection,
                           &out.Temperature0FlowDirection,
                           &out.Temperature1FlowDirection,
                           &out.ThermalTransmittance,
                           &out.ThermalPowerLoss,
                           &out.MaterialThickness}) {
      *column = nan;
    }
    return;
  }
  out.Dim1Sized = link->Dimension1;
  out.Dim2Sized = link->Dimension2;
  // With Dimension1 0.2 a circular link gets about 0.0314, and a rectangular one of 0.4 by 0.2
  // gets 0.08. Another shape has no formula here and gets the not-set value, which can't be
  // confused with a true area of 0.
  out.CrossSectionArea = link->Shape == KY_LINK_SHAPE_CIRCULAR      ? out.Dim1Sized * out.Dim1Sized * 0.7853981633974483
                         : link->Shape == KY_LINK_SHAPE_RECTANGULAR ? out.Dim1Sized * out.Dim2Sized
                                                                    : nan;
  out.FlowVelocityLimit = link->FlowVelocityLimit;
  out.AverageFluidDensity = link->AverageFluidDensity;
  out.LocalLossCoefficient = link->LocalLossCoefficient;
  out.EquivalentExtraKvCoefficient = link->EquivalentExtraKvCoefficient;
  out.ReynoldsNumber = link->ReynoldsNumber;
  out.ThermalTransmittance = link->ThermalTransmittance;
  out.ThermalPowerLoss = link->ThermalPowerLoss;
  out.MaterialThickness = link->MaterialThickness;

  const double flow = link->MassFlowRateLinkDirection;
  // The sign relates the link direction to the flow direction: 1 when they agree, -1 when the air
  // runs against the link and 0 when it stands still.
  const double sign = signOf(flow);
  out.MassFlowRateLinkDirection = flow;
  out.FlowVelocityLinkDirection = link->FlowVelocityLinkDirection;
  out.TotalPressureDropLinkDirection = link->TotalPressureDropLinkDirection;
  out.LinearLossesPressureDropLinkDirection = link->LinearLossesPressureDropLinkDirection;
  out.LocalizedLossesPressureDropLinkDirection = link->LocalizedLossesPressureDropLinkDirection;
  out.ExtraLocalizedLossesPressureDropLinkDirection = link->ExtraLocalizedLossesPressureDropLinkDirection;
  out.DiffuserPressureDropLinkDirection = link->DiffuserPressureDropLinkDirection;
  out.ExtraKvPressureDropLinkDirection = link->ExtraKvPressureDropLinkDirection;
  // The engine keeps the flow-independent drop as an input; the solver counts it against the flow.
  out.ExtraLossesPressureDropLinkDirection = sign * link->ExtraLosses;
  out.ShutterLossPressureDropLinkDirection = link->ShutterLossPressureDropLinkDirection;
  out.ThermalGravityPressureDropLinkDirection = link->ThermalGravityPressureDropLinkDirection;
  out.Temperature0LinkDirection = link->Temperature0LinkDirection;
  out.Temperature1LinkDirection = link->Temperature1LinkDirection;

  // Along the flow, rate and speed can't be negative. A rate of -0.5 in link direction becomes 0.5
  // here, and a total drop of -12 then becomes 12 through the sign; at zero flow a finite total
  // drop becomes 0.
  out.MassFlowRateFlowDirection = std::abs(flow);
  out.FlowVelocityFlowDirection = std::abs(out.FlowVelocityLinkDirection);
  out.TotalPressureDropFlowDirection = sign * out.TotalPressureDropLinkDirection;
  out.ThermalGravityPressureDropFlowDirection = sign * out.ThermalGravityPressureDropLinkDirection;
  // When the air runs against the link it enters at end 1, so the two temperatures change places:
  // 20 and 18 in link direction read 18 and 20 along the flow. Zero flow counts as not reversed.
  const bool reversed = flow < 0;
  out.Temperature0FlowDirection = reversed ? out.Temperature1LinkDirection : out.Temperature0LinkDirection;
  out.Temperature1FlowDirection = reversed ? out.Temperature0LinkDirection : out.Temperature1LinkDirection;
  out.LinearLossesPressureDropFlowDirection = out.LinearLossesPressureDropLinkDirection;
  out.LocalizedLossesPressureDropFlowDirection = out.LocalizedLossesPressureDropLinkDirection;
  out.ExtraLocalizedLossesPressureDropFlowDirection = out.ExtraLocalizedLossesPressureDropLinkDirection;
  out.DiffuserPressureDropFlowDirection = out.DiffuserPressureDropLinkDirection;
  out.ExtraKvPressureDropFlowDirection = out.ExtraKvPressureDropLinkDirection;
  out.ExtraLossesPressureDropFlowDirection = out.ExtraLossesPressureDropLinkDirection;
  out.ShutterLossPressureDropFlowDirection = out.ShutterLossPressureDropLinkDirection;
}

}  // namespace

// Nothing is read here: the index is built by loadNetworkInputs and the fitting database is opened
// by runNetworkCalculators.
EngineRun::EngineRun(RunRecords& records, const RunSettings& settings, KyHVACREngineModelDatabase& store)
    : records_(records), settings_(settings), store_(store) {}

void EngineRun::loadNetworkInputs() {
  RunRecords& r = records_;
  r.nodeOutputs.clear();
  r.linkOutputs.clear();
  r.calculatorOutputs.clear();
  r.fittingOutputs.clear();
  r.fittingComputed.clear();
  r.ductOutputs.clear();

  // The component tables are read whole, without the run settings that reload takes for the other
  // lists. This matches InputBuilder, which takes in the duct catalogue whichever networks are
  // computed.
  r.linkComponentInputs.clear();
  r.linkComponentDimensionInputs.clear();
  store_.LoadAll(r.linkComponentInputs);
  store_.LoadAll(r.linkComponentDimensionInputs);
  reload(store_, settings_, r.fluidInputs);
  reload(store_, settings_, r.networkInputs);
  reload(store_, settings_, r.nodeInputs);
  reload(store_, settings_, r.linkChainInputs);
  reload(store_, settings_, r.linkInputs);
  reload(store_, settings_, r.calculatorInputs);
  reload(store_, settings_, r.fittingTypesInputs);
  reload(store_, settings_, r.fittingInputs);
  reload(store_, settings_, r.ductInputs);

  // Fitting and duct outputs run parallel to their inputs: row i of one belongs to row i of the
  // other, so neither list may be sorted or shortened by itself afterwards. The ids are copied
  // now, so a row that is never computed can still be identified.
  r.fittingOutputs.resize(r.fittingInputs.size());
  r.fittingComputed.assign(r.fittingInputs.size(), false);
  for (std::size_t i = 0; i < r.fittingInputs.size(); ++i) {
    r.fittingOutputs[i].NetworkID = r.fittingInputs[i].NetworkID;
    r.fittingOutputs[i].ID = r.fittingInputs[i].ID;
  }
  r.ductOutputs.resize(r.ductInputs.size());
  for (std::size_t i = 0; i < r.ductInputs.size(); ++i) {
    r.ductOutputs[i].NetworkID = r.ductInputs[i].NetworkID;
    r.ductOutputs[i].FittingID = r.ductInputs[i].FittingID;
    r.ductOutputs[i].ID = r.ductInputs[i].ID;
  }
  // Last, because the index is built from the lists and has to see them loaded and sized.
  index_.build(r);
}

// Creates owners before their members: component before dimension, network before node, link and
// chain, fitting before duct. A member looks its owner up by id and is dropped when the lookup
// gives null, so moving a loop ahead of its owner's loop would silently lose those elements. The
// registries are shared instances, not members of this object, so elements still in them from
// before can make an id count as taken.
void EngineRun::createCalculationElements() {
  NSLElementRegistry& solver = NSLElementRegistry::Instance();
  for (const NSLFluidInput& record : records_.fluidInputs) {
    NSLFluid* fluid = solver.AddFluid(record.ID);
    if (!fluid) continue;
    fluid->Type = record.Type;
    fluid->AirDensityNTP = record.AirDensityNTP;
    fluid->AirDensityTFC = record.AirDensityTFC;
    fluid->DynamicViscosityTFC = record.DynamicViscosityTFC;
    fluid->MolecularWeight = record.MolecularWeight;
    fluid->DynamicViscosity1Value = record.DynamicViscosity1Value;
    fluid->DynamicViscosity1Temperature = record.DynamicViscosity1Temperature;
    fluid->DynamicViscosity2Value = record.DynamicViscosity2Value;
    fluid->DynamicViscosity2Temperature = record.DynamicViscosity2Temperature;
  }
  for (const NSLLinkComponentInput& record : records_.linkComponentInputs) {
    if (NSLLinkComponent* component = solver.AddLinkComponent(record.ID))
      component->IsPreInsulated = record.IsPreInsulated;
  }
  for (const NSLLinkComponentDimensionInput& record : records_.linkComponentDimensionInputs) {
    NSLLinkComponent* component = solver.GetLinkComponent(record.LinkComponentID);
    NSLLinkComponentDimensions* size = component ? component->AddDimensions(record.ID) : nullptr;
    if (!size) continue;
    size->Dimension = record.Dimension;
    size->Thickness = record.Thickness;
  }
  for (const NSLNetworkInput& record : records_.networkInputs) {
    NSLNetwork* network = solver.AddNetwork(record.ID);
    if (!network) continue;
    network->FlowDirection = record.FlowDirection;
    network->SupplyTemperature = record.SupplyTemperature;
  }
  for (const NSLNodeInput& record : records_.nodeInputs) {
    NSLNetwork* network = NSLElementRegistry::GetNetwork(record.NetworkID);
    NSLNode* node = network ? network->AddNode(record.ID) : nullptr;
    if (!node) continue;
    node->NodeType = record.NodeType;
    node->Elevation = record.Elevation;
    node->Pressure = record.Pressure;
    node->FlowRateValue = record.FlowRateValue;
    node->FlowRateUM = record.FlowRateUM;
    node->DiffuserNominalFlowRateValue = record.DiffuserNominalFlowRateValue;
    node->DiffuserNominalFlowRateUM = record.DiffuserNominalFlowRateUM;
    node->DiffuserNominalPressureDrop = record.DiffuserNominalPressureDrop;
    node->ShutterLossPressureDrop = record.ShutterLossPressureDrop;
  }
  for (const NSLLinkInput& record : records_.linkInputs) {
    NSLNetwork* network = NSLElementRegistry::GetNetwork(record.NetworkID);
    if (NSLLink* link = network ? network->AddLink(record.ID) : nullptr) setLinkFields(*link, record);
  }
  for (const NSLLinkChainInput& record : records_.linkChainInputs) {
    NSLNetwork* network = NSLElementRegistry::GetNetwork(record.NetworkID);
    NSLLink* chain = network ? network->AddLinkChain(record.ID) : nullptr;
    if (!chain) continue;
    setLinkFields(*chain, record);
    chain->SubLinkIDs = memberLinkIds(record);
  }
  for (const NSLCalculatorInput& record : records_.calculatorInputs) {
    NSLCalculator* order = solver.AddCalculator(record.ID);
    if (!order) continue;
    order->NetworkID = record.NetworkID;
    order->FluidID = record.FluidID;
    order->SizingMode = record.SizingMode;
    order->RoundingMode = record.RoundingMode;
    order->MaximumAllowedFlowVelocity = record.MaximumAllowedFlowVelocity;
    order->MaximumAllowedFlowVelocityEndLinks = record.MaximumAllowedFlowVelocityEndLinks;
    order->ReferenceUnitLinearLossesPressureDrop = record.ReferenceUnitLinearLossesPressureDrop;
    order->ConvergenceMagnitureError = record.ConvergenceMagnitureError;
    order->ConvergenceMaxIterationCount = record.ConvergenceMaxIterationCount;
    order->FixedAccelerationRatio = record.FixedAccelerationRatio;
    order->BalancingMode = record.BalancingMode;
    order->ImposedPressureDropFlowRateBalancing = record.ImposedPressureDropFlowRateBalancing;
    // The calculator keeps a raw pointer to this object and hands it back while it runs, so the
    // EngineRun must stay alive and at the same address until the last Run has returned.
    order->Callback = fittingLossesCallback;
    order->UserData = this;
  }

  FTGElementRegistry& fittings = FTGElementRegistry::Instance();
  for (const FTGFittingTypesInput& record : records_.fittingTypesInputs) {
    FTGFittingTypes* types = fittings.AddFittingTypes(record.ID);
    if (!types) continue;
    // Undoes the cast made in InputBuilder::addFittingTypes, which stores signed ids as unsigned:
    // -1 is written as 18446744073709551615 and becomes -1 again.
    const auto family = [](std::uint64_t id) { return static_cast<std::int64_t>(id); };
    types->SupplyElbow = family(record.SupplyElbow);
    types->SupplyTJunctionBranch = family(record.SupplyTJunctionBranch);
    types->SupplyTJunctionDivergences = family(record.SupplyTJunctionDivergences);
    types->SupplyXJunction = family(record.SupplyXJunction);
    types->SupplyReduction = family(record.SupplyReduction);
    types->SupplyEnlargement = family(record.SupplyEnlargement);
    types->ExtractionElbow = family(record.ExtractionElbow);
    types->ExtractionTJunctionBranch = family(record.ExtractionTJunctionBranch);
    types->ExtractionTJunctionDivergences = family(record.ExtractionTJunctionDivergences);
    types->ExtractionXJunction = family(record.ExtractionXJunction);
    types->ExtractionReduction = family(record.ExtractionReduction);
    types->ExtractionEnlargement = family(record.ExtractionEnlargement);
  }
  for (const FTGFittingInput& record : records_.fittingInputs) {
    FTGFitting* fitting = fittings.AddFitting(record.ID);
    if (!fitting) continue;
    fitting->NetworkType = static_cast<std::int8_t>(record.NetworkType);
    fitting->RatioCurvatureRadius = record.RatioCurvatureRadius;
    fitting->TransitionLength = record.TransitionLength;
  }
  for (const FTGDuctInput& record : records_.ductInputs) {
    FTGFitting* fitting = FTGElementRegistry::GetFitting(record.FittingID);
    FTGDuct* duct = fitting ? fitting->AddDuct(record.ID) : nullptr;
    if (!duct) continue;
    // Both vectors are brought to length 1 here, since setDirection in the input builder copies
    // them unscaled.
    duct->Direction = unitOrAsGiven({record.DirectionX, record.DirectionY, record.DirectionZ});
    duct->ShapeReference = unitOrAsGiven({record.ShapeReferenceX, record.ShapeReferenceY, record.ShapeReferenceZ});
    duct->Orientation = record.Orientation;
  }
  // One calculator per fitting, under the fitting's own id. The fitting types were filed under
  // their network's id, so the fitting's NetworkID serves as FittingTypesID and the fittings of a
  // network share one choice of families.
  for (const FTGFittingInput& record : records_.fittingInputs) {
    FTGCalculator* order = fittings.AddCalculator(record.ID);
    if (!order) continue;
    order->FittingID = record.ID;
    order->FittingTypesID = record.NetworkID;
    order->CollinearityTolerance = order->SectionAlignmentTolerance = order->CoplanarityTolerance = kAngleTolerance;
    order->DimensionTolerance = kDimensionTolerance;
    order->AreaTolerance = kAreaTolerance;
  }
}

// Runs the calculators one after the other and writes one row per calculator record, in the same
// order. A result code that reports a failure is stored and does not end the loop, so the networks
// after it are still computed.
void EngineRun::runNetworkCalculators() {
  // Opened before the first Run, because the callback computes fittings while a calculator
  // iterates. The flag records the outcome, and the run goes on either way.
  fittingDatabaseOpen_ = FTGElementRegistry::Instance().OpenFittingDatabase(settings_.fittingDatabasePath);
  records_.calculatorOutputs.assign(records_.calculatorInputs.size(), NSLCalculatorOutput{});
  for (std::size_t i = 0; i < records_.calculatorInputs.size(); ++i) {
    const NSLCalculatorInput& input = records_.calculatorInputs[i];
    NSLCalculatorOutput& output = records_.calculatorOutputs[i];
    output.NetworkID = input.NetworkID;
    output.ID = input.ID;
    // The lookup gives null when createCalculationElements could not add the calculator; the row
    // then carries kInvalidInput, with the iteration count and elapsed time left at their
    // defaults.
    if (NSLCalculator* order = NSLElementRegistry::Instance().GetCalculator(input.ID)) {
      output.Result = order->Run();
      output.ConvergenceIterationCount = order->ConvergenceIterationCount;
      output.Elapsed = order->Elapsed;
      output.AirDuctFullStaticRecovery = order->AirDuctFullStaticRecovery ? 1 : 0;
    } else {
      output.Result = NSLCalculator::kInvalidInput;
    }
    // Taken after the run, so it is the time of completion; a calculator that was not found gets a
    // time too.
    output.ExecutionDateTime = secondsSince1970();
  }
}

// Puts links and chains in one list, links first: with 5 links and 2 chains the chains take rows 5
// and 6. Code that reads chain rows by position needs the link count as an offset, as the second
// loop does.
void EngineRun::collectLinkOutputs() {
  const std::size_t links = records_.linkInputs.size();
  records_.linkOutputs.assign(links + records_.linkChainInputs.size(), NSLLinkOutput{});
  for (std::size_t i = 0; i < links; ++i) {
    const NSLLinkInput& input = records_.linkInputs[i];
    NSLLinkOutput& output = records_.linkOutputs[i];
    output.NetworkID = input.NetworkID;
    output.ID = input.ID;
    const NSLNetwork* network = NSLElementRegistry::GetNetwork(input.NetworkID);
    fillLinkOutput(output, network ? network->GetLink(input.ID) : nullptr);
  }
  for (std::size_t i = 0; i < records_.linkChainInputs.size(); ++i) {
    const NSLLinkChainInput& input = records_.linkChainInputs[i];
    NSLLinkOutput& output = records_.linkOutputs[links + i];
    output.NetworkID = input.NetworkID;
    output.ID = input.ID;
    fillLinkOutput(output, NSLNetwork::GetLinkChain(input.ID, NSLElementRegistry::GetNetwork(input.NetworkID)));
  }
}

void EngineRun::collectNodeOutputs() {
  constexpr double nan = base::kNotSet;
  records_.nodeOutputs.assign(records_.nodeInputs.size(), NSLNodeOutput{});
  for (std::size_t i = 0; i < records_.nodeInputs.size(); ++i) {
    const NSLNodeInput& input = records_.nodeInputs[i];
    NSLNodeOutput& output = records_.nodeOutputs[i];
    output.NetworkID = input.NetworkID;
    output.ID = input.ID;
    const NSLNetwork* network = NSLElementRegistry::GetNetwork(input.NetworkID);
    const NSLNode* node = network ? network->GetNode(input.ID) : nullptr;
    if (!node) {
      // A node that the solver does not have is marked as not set, except for its shutter drop,
      // which is 0. That column therefore holds 0 for "no shutter loss" here as well as for a node
      // that was found.
      output.Pressure = output.DiffuserPressureDrop = output.AdjustedFlowRateValue = output.AverageFluidDensity =
          output.IncomingMassFlowRate = output.OutgoingMassFlowRate = nan;
      output.ShutterLossPressureDrop = 0;
      continue;
    }
    output.Pressure = node->Pressure;
    output.DiffuserPressureDrop = node->DiffuserPressureDrop;
    // The input may be NaN, meaning that no shutter drop was given. If it is still NaN after the
    // run, it is reported as 0.
    output.ShutterLossPressureDrop = std::isnan(node->ShutterLossPressureDrop) ? 0 : node->ShutterLossPressureDrop;
    // createCalculationElements wrote the requested flow rate into this same member; what it holds
    // after the run is reported as the adjusted one.
    output.AdjustedFlowRateValue = node->FlowRateValue;
    output.AverageFluidDensity = node->AverageFluidDensity;
    output.IncomingMassFlowRate = node->IncomingMassFlowRate;
    output.OutgoingMassFlowRate = node->OutgoingMassFlowRate;
  }
}

// Leads from the solver's plain function callback to the object: userData was set to the EngineRun
// in createCalculationElements, and the cast is valid for nothing else. A null network or null
// user data makes it return without computing. The calculator argument isn't needed, since the
// losses are worked out per network.
void fittingLossesCallback(NSLCalculator*, NSLNetwork* network, void* userData) {
  if (network && userData) static_cast<EngineRun*>(userData)->computeFittingLosses(*network);
}

}  // namespace compute
