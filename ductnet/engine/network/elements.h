#pragma once

// The network as the solver and the sizers see it. An element holds the inputs of its store record and the results of
// a run; a run also changes inputs in place (dimensions, flow rates, losses), so one filling serves one run.
// Units are m, Pa, K, kg/s, m/s and kg/m³. NaN means "not set". Codes are those of <calcstore/codes.h>.

#include <base/numbers.h>
#include <calcstore/codes.h>

#include <cstddef>
#include <cstdint>

#include "ductnet/engine/network/compact_list.h"
#include "ductnet/engine/network/element_store.h"

class NSLNetwork;

class NSLBaseElem : public engine::Element {
 public:
  using Element::Element;
};

class NSLFluid : public NSLBaseElem {
 public:
  using NSLBaseElem::NSLBaseElem;

  double DynamicViscosity1Value = 0;
  double DynamicViscosity1Temperature = 0;
  double DynamicViscosity2Value = 0;
  double DynamicViscosity2Temperature = 0;
  std::int8_t Type = KY_FLUID_TYPE_UNKNOWN;
  double AirDensityTFC = 0;        // At the reference state.
  double AirDensityNTP = 0;        // At 0 °C and 101325 Pa.
  double DynamicViscosityTFC = 0;  // Pa·s, at the reference state.
  double MolecularWeight = 0;
};

class NSLNode : public NSLBaseElem {
 public:
  NSLNode(std::uint64_t id, NSLNetwork* network) : NSLBaseElem(id), Network(network) {}

  bool isStartNode() const { return NodeType == KY_NODE_TYPE_START_NODE; }
  bool isEndNode() const { return NodeType == KY_NODE_TYPE_END_NODE; }

  // The codes side by side, so that padding does not follow each of them in every node.
  NSLNetwork* const Network;
  std::int8_t NodeType = KY_NODE_TYPE_UNKNOWN;
  std::int8_t FlowRateUM = KY_FLOWRATE_UM_KG_S;
  std::int8_t DiffuserNominalFlowRateUM = KY_FLOWRATE_UM_UNKNOWN;
  double Elevation = 0;
  double Pressure = 0;       // Given at a start node, a result elsewhere.
  double FlowRateValue = 0;  // What leaves the network here; negative in extraction.
  double IncomingMassFlowRate = 0;
  double OutgoingMassFlowRate = 0;
  double DiffuserNominalFlowRateValue = 0;
  double DiffuserNominalPressureDrop = 0;
  double DiffuserPressureDrop = 0;
  double ShutterLossPressureDrop = base::kNotSet;  // Shutter balancing fills it where it is not set.
  double AverageFluidDensity = base::kNotSet;

  // The solver's working values.
  double DemandMassFlowRate = 0;
  std::int64_t EquationIndex = 0;
};

// One straight piece of duct, or a chain of them. "Link direction" runs from Node0ID to Node1ID.
class NSLLink : public NSLBaseElem {
 public:
  NSLLink(std::uint64_t id, NSLNetwork* network) : NSLBaseElem(id), Network(network) {}

  // Does nothing for a null link; null coefficients empty the list.
  static void SetExtraKvCoefficients(NSLLink* link, const double* coefficients, std::size_t count);

  // Takes the two dimensions and the wall thickness.
  void copySectionFrom(const NSLLink& other);

  // The codes side by side, so that padding does not follow each of them in every link.
  NSLNetwork* const Network;
  std::uint64_t LinkComponentID = 0;
  std::int8_t Shape = KY_LINK_SHAPE_UNKNOWN;
  std::int8_t SizingConstraint = KY_LINK_SIZING_CONSTRAINTS_UNKNOWN;
  std::int8_t PowerlawID = KY_LINK_POWERLAWS_AIRDUCT_UNKNOWN;
  double Dimension1 = base::kNotSet;
  double Dimension2 = base::kNotSet;
  double Dimension1Min = base::kNotSet;
  double Dimension1Max = base::kNotSet;
  double Dimension2Min = base::kNotSet;
  double Dimension2Max = base::kNotSet;
  double Roughness = 0;
  double Length = 0;
  std::uint64_t Node0ID = 0;
  std::uint64_t Node1ID = 0;
  engine::CompactList<std::uint64_t> SubLinkIDs;  // Of a chain: its links, from Node0ID to Node1ID.
  double AverageFluidDensity = 0;
  double LocalLossCoefficient = 0;  // On the link's own velocity pressure. The callback of a run rewrites it.
  double ExtraLocalLossCoefficient = 0;
  engine::CompactList<double> ExtraKvCoefficients;  // m³/h at a drop of 1 bar.
  double ExtraLosses = 0;                           // A drop that does not depend on the flow.
  double InsulationThickness = 0;
  double InsulationThermalConductivity = 0;  // W/(m·K); NaN turns the heat loss off.
  double OutgoingAirTemperature = 0;         // Of the air around the duct.
  double MaterialThickness = 0;

  // Results. Flow, velocity, total drop and thermal gravity are signed in link direction. The other drops are
  // counted along the flow.
  double MassFlowRateLinkDirection = 0;
  double FlowVelocityLinkDirection = 0;
  double ReynoldsNumber = 0;
  double TotalPressureDropLinkDirection = 0;
  double EquivalentExtraKvCoefficient = 0;
  double LinearLossesPressureDropLinkDirection = 0;
  double LocalizedLossesPressureDropLinkDirection = 0;
  double ExtraLocalizedLossesPressureDropLinkDirection = 0;
  double DiffuserPressureDropLinkDirection = 0;
  double ExtraKvPressureDropLinkDirection = 0;
  double ShutterLossPressureDropLinkDirection = 0;
  double ThermalGravityPressureDropLinkDirection = 0;
  double Temperature0LinkDirection = 0;
  double Temperature1LinkDirection = 0;
  double ThermalTransmittance = 0;  // W/(m²·K)
  double ThermalPowerLoss = 0;      // W
  double FlowVelocityLimit = 0;

  // The static-regain sizer's working value.
  double SectionVelocity = 0;
};

// Owns its nodes, links and chains. Add gives null for an id that is taken, Get for one that is unknown.
class NSLNetwork : public NSLBaseElem {
 public:
  using NSLBaseElem::NSLBaseElem;

  NSLNode* AddNode(std::uint64_t id) { return Nodes.add(id, this); }
  NSLLink* AddLink(std::uint64_t id) { return Links.add(id, this); }
  NSLLink* AddLinkChain(std::uint64_t id) { return LinkChains.add(id, this); }
  NSLNode* GetNode(std::uint64_t id) const { return Nodes.find(id); }
  NSLLink* GetLink(std::uint64_t id) const { return Links.find(id); }
  static NSLLink* GetLinkChain(std::uint64_t id, const NSLNetwork* network);

  // Whether every end node and every link that the links and chains name is there.
  bool allIdsResolve() const;
  void rebuildNodeLinkChains();

  engine::ElementList<NSLLink> Links;
  engine::ElementList<NSLLink> LinkChains;
  engine::ElementList<NSLNode> Nodes;
  engine::ElementsByNode<NSLLink> NodeLinkChains;
  std::int8_t FlowDirection = KY_FLOW_DIRECTION_UNKNOWN;
  double SupplyTemperature = 0;
};
