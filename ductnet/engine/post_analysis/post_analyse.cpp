/*
 * Turns a solved network into pressures, surfaces, leakage, fan duty and costs. A depth-first walk
 * from the start node records its steps in steps_, and the later passes replay that list, so the
 * node a step leaves has been settled before the step is handled. The order of the passes matters:
 * node pressures need the fan positions, duct data need the node pressures, totals need the duct
 * data, and chains are condensed last from finished ducts.
 */
#include "ductnet/engine/post_analysis/post_analyse.h"

#include <base/parallel.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "ductnet/engine/network/section.h"

namespace {

using Field = double PSADuct::*;

constexpr double kLeakageExponent = 0.65;
constexpr double kCubicMetresPerHourPerLitrePerSecond = 3.6;
constexpr double kKilowattsPerWatt = 0.001;

// What adds up both along a chain and over the network.
struct Quantity {
  Field ofDuct;
  double PSANetwork::*total;
};

constexpr Quantity kQuantities[] = {
    {&PSADuct::ThermalPowerLoss, &PSANetwork::TotalThermalPowerLoss},
    {&PSADuct::MaterialInternalSurface, &PSANetwork::TotalMaterialInternalSurface},
    {&PSADuct::MaterialExternalSurface, &PSANetwork::TotalMaterialExternalSurface},
    {&PSADuct::MaterialVolume, &PSANetwork::TotalMaterialVolume},
    {&PSADuct::MaterialMass, &PSANetwork::TotalMaterialMass},
    {&PSADuct::InsulationInternalSurface, &PSANetwork::TotalInsulationInternalSurface},
    {&PSADuct::InsulationExternalSurface, &PSANetwork::TotalInsulationExternalSurface},
    {&PSADuct::InsulationVolume, &PSANetwork::TotalInsulationVolume},
};

// A chain takes these from its segment nearest the start node, even where later segments differ.
constexpr Field kFromFirstSegment[] = {
    &PSADuct::Dimension1,          &PSADuct::Dimension2,          &PSADuct::MaterialDensity,
    &PSADuct::MaterialThickness,   &PSADuct::InsulationThickness, &PSADuct::MassFlowRate,
    &PSADuct::AverageFluidDensity, &PSADuct::VelocityPressure,    &PSADuct::StaticPressure,
};

// A zero divisor gives NaN rather than infinity, so a fan efficiency of 0 leaves the electric
// power not set.
double quotient(double dividend, double divisor) { return divisor == 0 ? base::kNotSet : dividend / divisor; }

double orElse(double value, double standIn) { return std::isnan(value) ? standIn : value; }

// The surface at a distance outside the duct's inner wall.
double surfaceAt(const PSADuct& duct, double distance) {
  // The layer lies on both sides of the section: a 0.200 m duct with a 0.001 m wall measures 0.202
  // m outside.
  const double growth = 2 * distance;
  return engine::sectionPerimeter(duct.Shape, duct.Dimension1 + growth, duct.Dimension2 + growth) * duct.Length;
}

// The surface grows linearly outwards, so a layer's volume is its thickness times the surface half way through.
double layerVolume(const PSADuct& duct, double from, double thickness) {
  // This is exact for both shapes. A 1 m by 1 m duct, 1 m long, with a 0.1 m layer gives 2 · (1.1
  // + 1.1) · 0.1 = 0.44 m³, the same as 1.2² − 1².
  return surfaceAt(duct, from + thickness / 2) * thickness;
}

void computeQuantities(PSADuct& duct) {
  // A duct of any other shape keeps the surfaces and volume it already holds, and its mass follows
  // from that volume.
  const bool hasSection = duct.Shape == PSA_SHAPE_CIRCULAR || duct.Shape == PSA_SHAPE_RECTANGULAR;
  const double wall = duct.MaterialThickness;
  if (hasSection) {
    duct.MaterialInternalSurface = surfaceAt(duct, 0);
    duct.MaterialExternalSurface = surfaceAt(duct, wall);
    duct.MaterialVolume = layerVolume(duct, 0, wall);
  }
  duct.MaterialMass = duct.MaterialVolume * duct.MaterialDensity * duct.Network->MassIncreaseCoefficient;

  duct.InsulationInternalSurface = duct.InsulationExternalSurface = duct.InsulationVolume = 0;
  // The wall itself counts as the insulation here, and InsulationThickness is ignored.
  if (duct.IsPreInsulated) {
    duct.InsulationInternalSurface = duct.MaterialInternalSurface;
    duct.InsulationExternalSurface = duct.MaterialExternalSurface;
    duct.InsulationVolume = duct.MaterialVolume;
  } else if (hasSection && duct.InsulationThickness > 0) {
    duct.InsulationInternalSurface = duct.MaterialExternalSurface;
    duct.InsulationExternalSurface = surfaceAt(duct, wall + duct.InsulationThickness);
    duct.InsulationVolume = layerVolume(duct, wall, duct.InsulationThickness);
  }
}

struct Segment {
  PSADuct* duct;
  std::uint64_t depth;  // Of its end nearer to the start node.
};

// Empty when an id names nothing.
std::vector<Segment> segmentsOf(const PSADuct& chain) {
  const PSANetwork& network = *chain.Network;
  std::vector<Segment> segments;
  for (const std::uint64_t id : chain.SubLinkIDs) {
    PSADuct* duct = network.GetDuct(id);
    const PSANode* node0 = duct ? network.GetNode(duct->Node0ID) : nullptr;
    const PSANode* node1 = duct ? network.GetNode(duct->Node1ID) : nullptr;
    // One unknown duct or node empties the whole list, and condenseChain then leaves the chain
    // untouched.
    if (!node0 || !node1) return {};
    segments.push_back({duct, std::min(node0->Depth, node1->Depth)});
  }
  return segments;
}

}  // namespace

PSANetwork::Result PSANetwork::PostAnalyse() { return AirDuctPostAnalyse(*this).Run(); }

PSANetwork::Result AirDuctPostAnalyse::Run() {
  // The first start node found is used; further ones are treated like other nodes.
  const auto start = std::ranges::find(network_.Nodes, KY_NODE_TYPE_START_NODE, &PSANode::NodeType);
  if (start == network_.Nodes.end()) return PSANetwork::kNoStartNode;
  network_.StartNode = &*start;
  network_.NetPressure = std::abs(worstEndPressure());

  buildAdjacency();
  walk();
  ComputeNetworkElementsPosition();
  AssignNodeNumbers();
  computeNodePressures();
  ComputeLinkAdditionalData();
  ComputeNetworkTotals();
  base::parallelFor(network_.DuctChains.size(), [this](std::size_t i) { condenseChain(network_.DuctChains[i]); });
  return PSANetwork::kDone;
}

void AirDuctPostAnalyse::buildAdjacency() {
  network_.Adjacency.clear();
  network_.Adjacency.reserve(network_.Nodes.size());
  for (PSADuct& duct : network_.Ducts) {
    // A duct with an unknown end is left out, so the walk never meets a null node.
    if (!network_.GetNode(duct.Node0ID) || !network_.GetNode(duct.Node1ID)) continue;
    network_.Adjacency[duct.Node0ID].push_back(&duct);
    network_.Adjacency[duct.Node1ID].push_back(&duct);
  }
}

// Pressures fall away from the start node in supply and rise in extraction.
double AirDuctPostAnalyse::worstEndPressure() const {
  const bool isExtraction = network_.FlowDirection == KY_FLOW_DIRECTION_EXTRACTION;
  // fmin and fmax ignore a NaN operand, so the first end node replaces this value; without end
  // nodes it stays NaN. In supply, ends at −120 and −80 Pa give −120, and NetPressure becomes 120.
  double worst = base::kNotSet;
  for (const PSANode& node : network_.Nodes) {
    if (node.NodeType != KY_NODE_TYPE_END_NODE) continue;
    worst = isExtraction ? std::fmax(worst, node.Pressure) : std::fmin(worst, node.Pressure);
  }
  return worst;
}

// An explicit stack replaces recursion. Nodes are marked when branched out from, not when pushed,
// so a duct that closes a loop can be recorded from both ends. With ducts AB, BC and CA walked
// from A, the steps are AB, BC, CA from C and CA from A; in the later passes the last step's
// values stand.
void AirDuctPostAnalyse::walk() {
  for (PSANode& node : network_.Nodes) node.Visited = false;

  std::vector<Step> pending;
  const auto branchOut = [&](PSANode* node, const PSADuct* arrivedBy) {
    node->Visited = true;
    const std::vector<PSADuct*>& ducts = engine::elementsAt(network_.Adjacency, node->ID);
    // Pushed in reverse, so that the ducts are popped in adjacency order.
    for (auto duct = ducts.rbegin(); duct != ducts.rend(); ++duct) {
      if (*duct != arrivedBy)
        pending.push_back({*duct, node, network_.GetNode(engine::farNodeId(**duct, node->ID)), false});
    }
  };

  branchOut(network_.StartNode, nullptr);
  while (!pending.empty()) {
    Step& step = steps_.emplace_back(pending.back());
    pending.pop_back();
    // Must be read before branchOut, which marks the node as visited. The reference stays valid
    // because branchOut grows pending, not steps_.
    step.closesLoop = step.to->Visited;
    if (!step.closesLoop) branchOut(step.to, step.duct);
  }
}

void AirDuctPostAnalyse::ComputeNetworkElementsPosition() {
  network_.StartNode->FanPosition = network_.StartNode->IsAFan ? engine::kAtFan : engine::kBeforeFan;
  for (const auto& [duct, from, to, closesLoop] : steps_) {
    // A duct leaving the fan node is already behind the fan, while the duct arriving there is
    // still before it.
    duct->FanPosition = from->FanPosition == engine::kBeforeFan ? engine::kBeforeFan : engine::kAfterFan;
    // The node was settled by the step that first reached it, so its depth and position must not
    // be overwritten.
    if (closesLoop) continue;
    to->Depth = from->Depth + 1;
    to->FanPosition = to->IsAFan ? std::int8_t{engine::kAtFan} : duct->FanPosition;
  }
}

void AirDuctPostAnalyse::AssignNodeNumbers() {
  for (PSANode& node : network_.Nodes) node.NodeNumber = engine::kNoNumber;
  // Numbers follow the walk from 0 without gaps, as nodes that should not be numbered use none up.
  std::int32_t next = 0;
  if (network_.StartNode->ShouldBeNumbered) network_.StartNode->NodeNumber = next++;
  for (const Step& step : steps_) {
    if (!step.closesLoop && step.to->ShouldBeNumbered) step.to->NodeNumber = next++;
  }
}

// The solver knows no fan. Behind one, its rise is added, and an end node is taken before its diffuser.
void AirDuctPostAnalyse::computeNodePressures() {
  base::parallelFor(network_.Nodes.size(), [this](std::size_t i) {
    PSANode& node = network_.Nodes[i];
    node.TotalPressure = node.Pressure;
    // The fan node keeps its pressure before the rise; ComputeLinkAdditionalData adds the rise for
    // the ducts that leave it.
    if (!node.IsAFan && node.FanPosition != engine::kBeforeFan) {
      node.TotalPressure -= (network_.NetPressure + node.DiffuserPressureDrop) * lossSign();
    }
    // Both pressures are the solver's, without the fan's rise. Reading the start node's
    // TotalPressure instead would race with the parallel pass that writes it.
    node.TotalPressureDrop = (node.Pressure - network_.StartNode->Pressure) * lossSign();
  });
}

void AirDuctPostAnalyse::ComputeLinkAdditionalData() {
  for (const Step& step : steps_) {
    PSADuct& duct = *step.duct;
    duct.FlowStartNodeID = step.from->ID;
    duct.FlowEndNodeID = step.to->ID;
    const double area = engine::sectionArea(duct);
    // This is ρv²/2 with v = m/(ρA). For 0.12 kg/s, 1.2 kg/m³ and 0.02 m², v is 5 m/s and the
    // result 15 Pa. A zero area gives NaN.
    duct.VelocityPressure = quotient(duct.MassFlowRate * duct.MassFlowRate, duct.AverageFluidDensity * 2 * area * area);
    const double fanRise = step.from->IsAFan ? network_.NetPressure : 0;
    duct.StaticPressure = step.from->TotalPressure - duct.VelocityPressure - lossSign() * fanRise;
    computeQuantities(duct);
    computeLeakage(duct, *step.to);
  }
}

void AirDuctPostAnalyse::computeLeakage(PSADuct& duct, const PSANode& endNode) const {
  // The mean of the static pressures at both ends, with one velocity pressure for the whole duct.
  // An end total of 90, a velocity pressure of 10 and a start static pressure of 100 give (80 +
  // 100) / 2 = 90 Pa.
  const double pressure = (endNode.TotalPressure - duct.VelocityPressure + duct.StaticPressure) * 0.5;
  duct.AverageStaticPressure = pressure;
  // A negative base with a fractional exponent would give NaN, so the power is taken of the size
  // and the sign put back. At 100 Pa, a coefficient of 0.009 and 10 m² give about 1.8 l/s, or 6.5
  // m³/h.
  duct.VolumetricLeakageAirflowRate = std::copysign(std::pow(std::abs(pressure), kLeakageExponent), pressure) *
                                      network_.AirLeakageCoefficient * duct.MaterialInternalSurface *
                                      kCubicMetresPerHourPerLitrePerSecond;
}

void AirDuctPostAnalyse::ComputeNetworkTotals() {
  for (const Quantity& quantity : kQuantities) network_.*quantity.total = 0;
  network_.TotalVolumetricLeakageAirflowRate = network_.TotalVolumetricEarningsAirflowRate = 0;
  for (const PSADuct& duct : network_.Ducts) {
    for (const Quantity& quantity : kQuantities) network_.*quantity.total += duct.*quantity.ofDuct;
    // Leaks out and in are kept apart: 5 and −2 give totals of 5 and −2, not 3. With 0.0 as the
    // first argument, a NaN leakage counts as zero.
    network_.TotalVolumetricLeakageAirflowRate += std::max(0.0, duct.VolumetricLeakageAirflowRate);
    network_.TotalVolumetricEarningsAirflowRate += std::min(0.0, duct.VolumetricLeakageAirflowRate);
  }
  computeFanDuty();
}

void AirDuctPostAnalyse::computeFanDuty() {
  PSANetwork& net = network_;
  double area = 0;
  double areaTimesDensity = 0;
  double outflow = 0;
  for (const PSADuct* duct : engine::elementsAt(net.Adjacency, net.StartNode->ID)) {
    area += engine::sectionArea(*duct);
    areaTimesDensity += engine::sectionArea(*duct) * duct->AverageFluidDensity;
    // MassFlowRate is signed from Node0ID to Node1ID, so it is flipped for a duct whose flow
    // starts at Node1ID.
    const double massFlow = duct->FlowStartNodeID == duct->Node0ID ? duct->MassFlowRate : -duct->MassFlowRate;
    outflow += quotient(massFlow * engine::kSecondsPerHour, duct->AverageFluidDensity);
  }
  // The mean density weighted by area, used only for the fan's dynamic pressure.
  const double density = area == 0 ? 0 : areaTimesDensity / area;

  net.VolumetricFlowRate = -lossSign() * outflow;
  net.TotalNetPressure = net.NetPressure;
  net.TotalPressure = net.TotalNetPressure * net.PressureDropIncreaseCoefficient + net.ExtraPressureDrop;
  // The flow is in m³/h, so 300 Pa at 3600 m³/h is 300 W. Efficiencies of 0.75 and 0.8 make that
  // 500 W, stored as 0.5 kW.
  const double airPower = net.TotalPressure * net.VolumetricFlowRate / engine::kSecondsPerHour;
  net.ElectricPower = quotient(airPower, net.FanEfficiency * net.FanElectricMotorEfficiency) * kKilowattsPerWatt;

  const double flowRate = orElse(net.FanVolumetricFlowRate, net.VolumetricFlowRate);
  // Shaft power and costs use this value; ElectricPower keeps the computed one even when a fan
  // power is set.
  const double power = orElse(net.FanElectricPower, net.ElectricPower);
  const double outletArea = engine::sectionArea(net.FanOutletShape, net.FanOutletDimension1, net.FanOutletDimension2);
  net.FanVelocity = quotient(flowRate, outletArea * engine::kSecondsPerHour);
  net.FanDynamicPressure = net.FanVelocity * net.FanVelocity * density * 0.5;
  net.FanStaticPressure = orElse(net.FanTotalPressure, net.TotalPressure) - net.FanDynamicPressure;
  net.FanShaftPower = power * net.FanElectricMotorEfficiency;

  const double investment = net.DuctCost * net.TotalMaterialExternalSurface + power * net.OtherInitialCost;
  net.AnnualAmortizationCost = quotient(investment, net.SystemLifetime);
  // At 2000 hours, 0.2 per kWh and 50 per kW, each kW costs 450 a year.
  net.AnnualOperatingCost = (net.WorkingTime * net.ElectricEnergyCost + net.InstalledElectricPowerCost) * power;
}

void AirDuctPostAnalyse::condenseChain(PSADuct& chain) const {
  std::vector<Segment> segments = segmentsOf(chain);
  if (segments.empty()) return;

  // The result holds copies of the two segments, so the reversal further down does not disturb
  // them.
  const auto [first, last] = std::ranges::minmax(segments, {}, &Segment::depth);
  chain.Shape = first.duct->Shape;
  chain.IsPreInsulated = first.duct->IsPreInsulated;
  chain.FanPosition = first.duct->FanPosition;
  for (const Field field : kFromFirstSegment) chain.*field = first.duct->*field;
  chain.Node0ID = chain.FlowStartNodeID = first.duct->FlowStartNodeID;
  chain.Node1ID = chain.FlowEndNodeID = last.duct->FlowEndNodeID;

  const auto sum = [&](Field field) {
    chain.*field = 0;
    for (const Segment& segment : segments) chain.*field += segment.duct->*field;
  };
  sum(&PSADuct::LinearLossesPressureDrop);
  sum(&PSADuct::Length);
  for (const Quantity& quantity : kQuantities) sum(quantity.ofDuct);
  // Leakage is not linear in pressure, so it is computed anew from the chain's own end pressures.
  // It needs the internal surface summed just above.
  if (const PSANode* endNode = network_.GetNode(chain.Node1ID)) computeLeakage(chain, *endNode);

  // The IDs may be listed from the far end. Depths 5, 4, 3 are reversed, so that number 1 goes to
  // the segment nearest the start node.
  if (first.duct != segments.front().duct) std::ranges::reverse(segments);
  std::int32_t number = 0;
  for (const Segment& segment : segments) segment.duct->LinkNumber = ++number;
}
