#pragma once

// A solved network as the post-analysis sees it. Lengths are in m, pressures in Pa, mass flows in kg/s, volume flows in
// m³/h and electric power in kW. An element that the walk from the start node does not reach keeps its first values.

#include <base/numbers.h>
#include <calcstore/codes.h>

#include <cstdint>
#include <vector>

#include "ductnet/engine/network/element_store.h"

namespace engine {

// As seen from the start node.
enum FanPosition : std::int8_t { kNotReached = 0, kBeforeFan = 1, kAfterFan = 2, kAtFan = 3 };

inline constexpr std::int32_t kNoNumber = -1;

}  // namespace engine

class PSANetwork;

class PSABaseElem : public engine::Element {
 public:
  using Element::Element;
};

// A link, or a chain of links. Of a chain only SubLinkIDs is an input.
class PSADuct : public PSABaseElem {
 public:
  PSADuct(std::uint64_t id, PSANetwork* network) : PSABaseElem(id), Network(network) {}

  PSANetwork* const Network;
  std::int8_t Shape = PSA_SHAPE_UNKNOWN;
  bool IsPreInsulated = false;
  double Dimension1 = 0;
  double Dimension2 = 0;
  double Length = 0;
  std::uint64_t Node0ID = 0;
  std::uint64_t Node1ID = 0;
  std::vector<std::uint64_t> SubLinkIDs;
  double LinearLossesPressureDrop = 0;
  double AverageFluidDensity = 0;
  double InsulationThickness = 0;
  double MaterialThickness = 0;
  double MaterialDensity = 0;
  double MassFlowRate = 0;  // From Node0ID to Node1ID.
  double ThermalPowerLoss = 0;

  // Results. "Flow" here means away from the start node, also in extraction.
  std::int32_t LinkNumber = engine::kNoNumber;  // Within its chain, from 1.
  std::uint64_t FlowStartNodeID = 0;
  std::uint64_t FlowEndNodeID = 0;
  std::int8_t FanPosition = engine::kNotReached;
  double VelocityPressure = 0;
  double StaticPressure = 0;  // At the flow's start node.
  double AverageStaticPressure = 0;
  double VolumetricLeakageAirflowRate = 0;  // Negative where air leaks in.
  double MaterialInternalSurface = 0;
  double MaterialExternalSurface = 0;
  double MaterialVolume = 0;
  double MaterialMass = 0;
  double InsulationInternalSurface = 0;
  double InsulationExternalSurface = 0;
  double InsulationVolume = 0;
};

class PSANode : public PSABaseElem {
 public:
  PSANode(std::uint64_t id, PSANetwork* network) : PSABaseElem(id), Network(network) {}

  PSANetwork* const Network;
  std::int8_t NodeType = KY_NODE_TYPE_UNKNOWN;
  double Pressure = 0;
  double DiffuserPressureDrop = 0;
  double ShutterLossPressureDrop = 0;
  bool IsAFan = false;
  bool ShouldBeNumbered = false;

  // Results.
  double TotalPressure = 0;
  double TotalPressureDrop = 0;  // From the start node.
  std::int8_t FanPosition = engine::kNotReached;
  std::int32_t NodeNumber = engine::kNoNumber;

  // The walk's working values.
  std::uint64_t Depth = 0;
  bool Visited = false;
};

// Owns its ducts, chains and nodes. Add gives null for an id that is taken, Get for one that is unknown.
class PSANetwork : public PSABaseElem {
 public:
  enum Result : std::int8_t { kNoStartNode = 0, kDone = 1 };

  using PSABaseElem::PSABaseElem;

  PSADuct* AddDuct(std::uint64_t id) { return Ducts.add(id, this); }
  PSADuct* AddDuctChain(std::uint64_t id) { return DuctChains.add(id, this); }
  PSANode* AddNode(std::uint64_t id) { return Nodes.add(id, this); }
  PSADuct* GetDuct(std::uint64_t id) const { return Ducts.find(id); }
  PSADuct* GetDuctChain(std::uint64_t id) const { return DuctChains.find(id); }
  PSANode* GetNode(std::uint64_t id) const { return Nodes.find(id); }

  // Fills in every result. Throws std::out_of_range for a start node without ducts.
  Result PostAnalyse();

  engine::ElementList<PSADuct> Ducts;
  engine::ElementList<PSADuct> DuctChains;
  engine::ElementList<PSANode> Nodes;

  std::int8_t FlowDirection = KY_FLOW_DIRECTION_UNKNOWN;
  double AirLeakageCoefficient = 0;  // l/s per m² of duct at 1 Pa.
  double MassIncreaseCoefficient = 0;
  double ExtraPressureDrop = 0;
  double PressureDropIncreaseCoefficient = 0;
  std::int8_t FanOutletShape = PSA_SHAPE_UNKNOWN;
  double FanOutletDimension1 = 0;
  double FanOutletDimension2 = 0;
  double FanVolumetricFlowRate = base::kNotSet;  // For these three, the computed value stands in when not set.
  double FanTotalPressure = base::kNotSet;
  double FanElectricPower = base::kNotSet;
  double FanEfficiency = 0;
  double FanElectricMotorEfficiency = 0;
  double DuctCost = 0;                    // Per m².
  double ElectricEnergyCost = 0;          // Per kWh.
  double InstalledElectricPowerCost = 0;  // Per kW and year.
  double OtherInitialCost = 0;            // Per kW.
  double WorkingTime = 0;                 // Hours a year.
  double SystemLifetime = 0;              // Years.

  // Results.
  double TotalThermalPowerLoss = 0;
  double TotalVolumetricLeakageAirflowRate = 0;
  double TotalVolumetricEarningsAirflowRate = 0;
  double TotalMaterialInternalSurface = 0;
  double TotalMaterialExternalSurface = 0;
  double TotalMaterialVolume = 0;
  double TotalMaterialMass = 0;
  double TotalInsulationInternalSurface = 0;
  double TotalInsulationExternalSurface = 0;
  double TotalInsulationVolume = 0;
  double VolumetricFlowRate = 0;
  double TotalNetPressure = 0;
  double TotalPressure = 0;  // What the fan has to give.
  double ElectricPower = 0;
  double FanVelocity = 0;
  double FanDynamicPressure = 0;
  double FanStaticPressure = 0;
  double FanShaftPower = 0;
  double AnnualAmortizationCost = 0;
  double AnnualOperatingCost = 0;

  // The run's working values.
  engine::ElementsByNode<PSADuct> Adjacency;
  double NetPressure = 0;  // The size of the pressure at the end node that is hardest to serve.
  PSANode* StartNode = nullptr;
};
