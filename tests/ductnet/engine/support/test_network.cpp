/*
 * Puts a Blueprint into the engine's global registries and copies results out again. The
 * TestNetwork constructor adds the fluid, the catalogue, the nodes and the ducts; addFittings()
 * may follow, and from then on the order's callback feeds fitting losses into the links.
 * toPostAnalysis() copies what nodes and links hold at that moment, so it belongs after a
 * calculation. The references in a TestNetwork point into the registries, which its RegistryScope
 * member empties at the end.
 */
#include "tests/ductnet/engine/support/test_network.h"

#include <base/files.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "tests/support/paths.h"

namespace support {

RegistryScope::~RegistryScope() {
  NSLElementRegistry::DestroyInstance();
  FTGElementRegistry::DestroyInstance();
  PSAElementRegistry::DestroyInstance();
}

std::u16string sampleFittingsPath() { return base::fromPath(buildDir() / "share/sample_fittings.sqlite3"); }

FTGCalculator& addFittingCalculator(std::uint64_t fittingId, std::uint64_t fittingTypesId) {
  // The calculator is filed under the fitting's id, by which updateFittingLosses() finds it again.
  FTGCalculator& order = *FTGElementRegistry::Instance().AddCalculator(fittingId);
  order.FittingID = fittingId;
  order.FittingTypesID = fittingTypesId;
  // π / 36 is 5°.
  order.SectionAlignmentTolerance = order.CoplanarityTolerance = std::numbers::pi / 36;
  order.AreaTolerance = 1e-5;
  return order;
}

FTGFittingTypes& addSampleFamilies(std::uint64_t id) {
  if (!FTGElementRegistry::Instance().OpenFittingDatabase(sampleFittingsPath())) {
    throw std::runtime_error("The sample fitting database has not been built");
  }
  FTGFittingTypes& types = *FTGElementRegistry::Instance().AddFittingTypes(id);
  // Each extraction family has the id of its supply family plus 100: elbows are 101 and 201.
  types.ExtractionElbow = (types.SupplyElbow = 101) + 100;
  types.ExtractionTJunctionBranch = (types.SupplyTJunctionBranch = 104) + 100;
  types.ExtractionTJunctionDivergences = (types.SupplyTJunctionDivergences = 106) + 100;
  types.ExtractionXJunction = (types.SupplyXJunction = 107) + 100;
  types.ExtractionReduction = (types.SupplyReduction = 109) + 100;
  types.ExtractionEnlargement = (types.SupplyEnlargement = 110) + 100;
  return types;
}

TestNetwork::TestNetwork(Blueprint plan, const std::vector<double>& catalogue)
    : fluid(*NSLElementRegistry::Instance().AddFluid(kId)),
      network(*NSLElementRegistry::Instance().AddNetwork(kId)),
      order(*NSLElementRegistry::Instance().AddCalculator(kId)),
      plan_(std::move(plan)) {
  fluid.Type = KY_FLUID_TYPE_DRY_AIR;
  fluid.AirDensityTFC = 1.2;
  fluid.AirDensityNTP = 1.293;
  fluid.DynamicViscosityTFC = 1.8072e-5;

  NSLLinkComponent& component = *NSLElementRegistry::Instance().AddLinkComponent(kId);
  for (const double size : catalogue) {
    // The id is the entry's position. A catalogue size of 200 becomes 0.2 m with a wall of 0.8 mm.
    NSLLinkComponentDimensions& entry = *component.AddDimensions(component.Catalogue.size());
    entry.Dimension = size / 1000;
    entry.Thickness = entry.Dimension / 250;
  }

  order.NetworkID = order.FluidID = kId;
  order.SizingMode = KY_AIR_DUCT_SIZING_MODE_FIXED_DIMENSIONS;
  order.RoundingMode = KY_AIR_DUCT_ROUNDING_MODE_NEAREST;
  order.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_NONE;
  order.MaximumAllowedFlowVelocity = order.MaximumAllowedFlowVelocityEndLinks = 10;
  order.ReferenceUnitLinearLossesPressureDrop = 1;

  network.FlowDirection = plan_.direction;
  network.SupplyTemperature = plan_.supplyTemperature;
  for (const NodePlan& node : plan_.nodes) addNode(node);
  for (const DuctPlan& duct : plan_.ducts) addDuct(duct);
}

void TestNetwork::addNode(const NodePlan& plan) {
  NSLNode& node = *network.AddNode(plan.id);
  node.NodeType = plan.type;
  node.Elevation = plan.at.z;
  // Plans hold flows without a sign, so 360 becomes -360 in an extraction network.
  node.FlowRateValue = plan_.direction == KY_FLOW_DIRECTION_EXTRACTION ? -plan.flowRate : plan.flowRate;
  node.FlowRateUM = node.DiffuserNominalFlowRateUM = KY_FLOWRATE_UM_M3_H;
  // Nominal flow and drop go together: 360 m³/h with 30 Pa for a usual diffuser, or both 0.
  node.DiffuserNominalFlowRateValue = plan.nominalDrop == 0 ? 0 : 360;
  node.DiffuserNominalPressureDrop = plan.nominalDrop;
  // Only for ends, as the plan of a start node or an inner node has a flow of 0 too.
  if (node.isEndNode() && plan.flowRate == 0) node.ShutterLossPressureDrop = 0;
}

void TestNetwork::addDuct(const DuctPlan& plan) {
  for (NSLLink* duct : {network.AddLink(plan.id), network.AddLinkChain(plan.id)}) {
    duct->Node0ID = plan.from;
    duct->Node1ID = plan.to;
    duct->LinkComponentID = kId;
    duct->PowerlawID = KY_LINK_POWERLAWS_AIRDUCT_COLEBROOK;
    duct->Shape = plan.size2 == 0 ? KY_LINK_SHAPE_CIRCULAR : KY_LINK_SHAPE_RECTANGULAR;
    duct->SizingConstraint = plan.constraint;
    duct->Dimension1 = plan.size1;
    duct->Dimension2 = plan.size2;
    duct->Dimension1Min = duct->Dimension2Min = 0.1;
    duct->Dimension1Max = duct->Dimension2Max = 1.25;
    duct->Length = plan.length;
    duct->Roughness = 0.00015;
    duct->LocalLossCoefficient = plan.lossCoefficient;
    duct->ExtraLosses = plan.extraLosses;
    // A kv of 0 stands for none, so the count is 0 then, rather than one coefficient of 0.
    NSLLink::SetExtraKvCoefficients(duct, &plan.kv, plan.kv == 0 ? 0 : 1);
    duct->InsulationThermalConductivity = plan.conductivity;
    duct->OutgoingAirTemperature = kRoomTemperature;
  }
  chain(plan.id).SubLinkIDs = {plan.id};
}

void TestNetwork::addFittings() {
  addSampleFamilies(kId);
  std::unordered_map<std::uint64_t, engine::Vector3> places;
  // All fittings have to exist before ducts are added to them, as the second loop looks them up by
  // node id.
  for (const NodePlan& node : plan_.nodes) {
    places[node.id] = node.at;
    if (node.type != KY_NODE_TYPE_COMPUTATIONAL_NODE) continue;
    FTGFitting& fitting = *fittings_.emplace_back(FTGElementRegistry::Instance().AddFitting(node.id));
    fitting.NetworkType = plan_.direction;
    fitting.RatioCurvatureRadius = 1.5;
    fitting.TransitionLength = 0.3;
    addFittingCalculator(node.id, kId);
  }

  for (const DuctPlan& plan : plan_.ducts) {
    for (const std::uint64_t end : {plan.from, plan.to}) {
      FTGFitting* fitting = FTGElementRegistry::GetFitting(end);
      if (!fitting) continue;
      FTGDuct& duct = *fitting->AddDuct(plan.id);
      // Points the way the duct was drawn, at both of its fittings. Orientation then tells whether
      // it was drawn towards this one.
      duct.Direction = (places[plan.to] + -places[plan.from]).normalized();
      duct.Orientation = end == plan.to;
      // The reference must not lie along the duct: a riser with direction (0, 0, 1) takes X, a
      // level duct Z.
      duct.ShapeReference = std::abs(duct.Direction.z) < 0.5 ? engine::Vector3{0, 0, 1} : engine::Vector3{1, 0, 0};
    }
  }
  order.UserData = this;
  // The lambda captures nothing, so the object comes in through UserData. That is a plain `this`,
  // so the TestNetwork must stay at its address while the order can call back.
  order.Callback = [](NSLCalculator*, NSLNetwork*, void* self) {
    static_cast<TestNetwork*>(self)->updateFittingLosses();
  };
}

void TestNetwork::updateFittingLosses() {
  // Back to the plan's own loss first, because the fittings add to it below; otherwise every call
  // would pile its losses on those of the last. A plan value of 0.5 between fittings that give 0.2
  // and 0.3 comes to 1.0 after each call.
  for (const DuctPlan& plan : plan_.ducts) link(plan.id).LocalLossCoefficient = plan.lossCoefficient;
  for (FTGFitting* fitting : fittings_) {
    for (FTGDuct& duct : fitting->Ducts) {
      // Sizes are copied anew on each call, so the fittings follow a run that changes them.
      const NSLLink& source = link(duct.ID);
      duct.Shape = source.Shape;
      duct.Dimension1 = source.Dimension1;
      duct.Dimension2 = source.Dimension2;
      duct.FlowRate = source.MassFlowRateLinkDirection;
    }
    if (FTGCalculator::Calculate(FTGElementRegistry::Instance().GetCalculator(fitting->ID)) != FTGCalculator::kDone) {
      throw std::runtime_error("A fitting failed");
    }
    for (const FTGDuct& duct : fitting->Ducts) link(duct.ID).LocalLossCoefficient += duct.CValue;
  }
  // A chain holds just the link of its own id, so it takes over that link's total.
  for (NSLLink& each : network.LinkChains) each.LocalLossCoefficient = link(each.ID).LocalLossCoefficient;
}

PSANetwork& TestNetwork::toPostAnalysis() const {
  // The copy lives in the post-analysis registry and goes when that is emptied. Chains are not
  // copied.
  PSANetwork& copy = *PSAElementRegistry::Instance().AddNetwork(kId);
  copy.FlowDirection = network.FlowDirection;
  for (const NSLNode& source : network.Nodes) {
    PSANode& node = *copy.AddNode(source.ID);
    node.NodeType = source.NodeType;
    node.Pressure = source.Pressure;
    node.DiffuserPressureDrop = source.DiffuserPressureDrop;
    node.ShouldBeNumbered = true;
  }
  for (const NSLLink& source : network.Links) {
    PSADuct& duct = *copy.AddDuct(source.ID);
    duct.Node0ID = source.Node0ID;
    duct.Node1ID = source.Node1ID;
    duct.Shape = source.Shape;
    duct.Dimension1 = source.Dimension1;
    duct.Dimension2 = source.Dimension2;
    duct.Length = source.Length;
    duct.MaterialThickness = source.MaterialThickness;
    duct.AverageFluidDensity = source.AverageFluidDensity;
    // Flow and linear loss are both taken in the link's own direction, so their signs belong
    // together.
    duct.MassFlowRate = source.MassFlowRateLinkDirection;
    duct.LinearLossesPressureDrop = source.LinearLossesPressureDropLinkDirection;
  }
  return copy;
}

}  // namespace support
