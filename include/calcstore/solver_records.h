#pragma once

// What the network solver is given and what it finds.

#include <base/export.h>
#include <base/numbers.h>
#include <calcstore/codes.h>

#include <cstdint>
#include <vector>

// A network as a whole.
struct DUCT_API NSLNetworkInput {
  std::uint64_t ID = 0;
  std::int8_t FlowDirection = 0;  // KY_FLOW_DIRECTION_*
  double SupplyTemperature = 0.0;

  bool operator==(const NSLNetworkInput&) const = default;
};

// The fluid of the network with this ID. NTP is at normal conditions, TFC at the temperature of the calculation.
struct DUCT_API NSLFluidInput {
  std::uint64_t ID = 0;
  std::int8_t Type = 0;  // KY_FLUID_TYPE_*
  double AirDensityNTP = 0.0;
  double AirDensityTFC = 0.0;
  double DynamicViscosityTFC = 0.0;
  double MolecularWeight = 0.0;
  double DynamicViscosity1Value = 0.0;
  double DynamicViscosity2Value = 0.0;
  double DynamicViscosity1Temperature = 0.0;
  double DynamicViscosity2Temperature = 0.0;

  bool operator==(const NSLFluidInput&) const = default;
};

// A duct product as the solver sees it.
struct DUCT_API NSLLinkComponentInput {
  std::uint64_t ID = 0;
  bool IsPreInsulated = false;

  bool operator==(const NSLLinkComponentInput&) const = default;
};

// One size in which a duct product is made, with its wall thickness.
struct DUCT_API NSLLinkComponentDimensionInput {
  std::uint64_t LinkComponentID = 0;
  std::uint64_t ID = 0;
  double Dimension = 0.0;
  double Thickness = 0.0;

  bool operator==(const NSLLinkComponentDimensionInput&) const = default;
};

// One straight piece of a duct chain.
struct DUCT_API NSLLinkInput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ChainID = 0;
  std::uint64_t ID = 0;
  std::int8_t PowerlawID = 0;         // KY_LINK_POWERLAWS_AIRDUCT_*
  std::uint64_t LinkComponentID = 0;  // Or KY_LINK_NO_COMPONENT_KEY.
  std::uint64_t Node0ID = 0;
  std::uint64_t Node1ID = 0;
  std::int8_t Shape = 0;             // KY_LINK_SHAPE_*
  std::int8_t SizingConstraint = 0;  // KY_LINK_SIZING_CONSTRAINTS_*
  bool HasAirDuctChainDiffuser = false;
  double Dimension1 = 0.0;
  double Dimension2 = 0.0;
  double Dimension1Min = 0.0;
  double Dimension1Max = 0.0;
  double Dimension2Min = 0.0;
  double Dimension2Max = 0.0;
  double Roughness = 0.0;
  double Length = 0.0;
  double OutgoingAirTemperature = 0.0;
  double InsulationThermalConductivity = 0.0;
  double InsulationThickness = 0.0;
  double LocalLossCoefficient = 0.0;
  double ExtraLocalLossCoefficient = 0.0;
  std::vector<double> ExtraKvCoefficients;
  double ExtraLosses = 0.0;

  bool operator==(const NSLLinkInput&) const = default;
};

// A duct chain as a whole.
struct DUCT_API NSLLinkChainInput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::vector<std::uint8_t> SubSegmentsCounts;  // One per segment, 0 for an undivided one. Must not be empty.
  bool HasAirDuctChainDiffuser = false;
  std::int8_t PowerlawID = 0;         // KY_LINK_POWERLAWS_AIRDUCT_*
  std::uint64_t LinkComponentID = 0;  // Or KY_LINK_NO_COMPONENT_KEY.
  std::uint64_t Node0ID = 0;
  std::uint64_t Node1ID = 0;
  std::int8_t Shape = 0;             // KY_LINK_SHAPE_*
  std::int8_t SizingConstraint = 0;  // KY_LINK_SIZING_CONSTRAINTS_*
  double Dimension1 = 0.0;
  double Dimension2 = 0.0;
  double Dimension1Min = 0.0;
  double Dimension1Max = 0.0;
  double Dimension2Min = 0.0;
  double Dimension2Max = 0.0;
  double Roughness = 0.0;
  double Length = 0.0;
  double OutgoingAirTemperature = 0.0;
  double InsulationThermalConductivity = 0.0;
  double InsulationThickness = 0.0;
  double LocalLossCoefficient = 0.0;
  double ExtraLocalLossCoefficient = 0.0;
  std::vector<double> ExtraKvCoefficients;
  double ExtraLosses = 0.0;

  bool operator==(const NSLLinkChainInput&) const = default;
};

// A point where links meet or end.
struct DUCT_API NSLNodeInput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::int8_t NodeType = 0;  // KY_NODE_TYPE_*
  double Elevation = 0.0;
  double Pressure = 0.0;
  double FlowRateValue = 0.0;
  std::int8_t FlowRateUM = KY_FLOWRATE_UM_M3_H;  // KY_FLOWRATE_UM_*
  double DiffuserNominalFlowRateValue = 0.0;
  std::int8_t DiffuserNominalFlowRateUM = KY_FLOWRATE_UM_M3_H;  // KY_FLOWRATE_UM_*
  double DiffuserNominalPressureDrop = 0.0;
  double ShutterLossPressureDrop = base::kNotSet;

  bool operator==(const NSLNodeInput&) const = default;
};

// The solved state of a node.
struct DUCT_API NSLNodeOutput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  double Pressure = 0.0;
  double DiffuserPressureDrop = 0.0;
  double ShutterLossPressureDrop = 0.0;
  double AdjustedFlowRateValue = 0.0;
  double AverageFluidDensity = 0.0;
  double IncomingMassFlowRate = 0.0;
  double OutgoingMassFlowRate = 0.0;

  bool operator==(const NSLNodeOutput&) const = default;
};

// The solved state of a link or of a whole chain, under the key of its input. LinkDirection values are measured from
// node 0 to node 1, FlowDirection values the way the air moves.
struct DUCT_API NSLLinkOutput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  double Dim1Sized = 0.0;
  double Dim2Sized = 0.0;
  double CrossSectionArea = 0.0;
  double AverageFluidDensity = 0.0;
  double LocalLossCoefficient = 0.0;
  double EquivalentExtraKvCoefficient = 0.0;
  double MassFlowRateLinkDirection = 0.0;
  double FlowVelocityLinkDirection = 0.0;
  double ReynoldsNumber = 0.0;
  double TotalPressureDropLinkDirection = 0.0;
  double LinearLossesPressureDropLinkDirection = 0.0;
  double LocalizedLossesPressureDropLinkDirection = 0.0;
  double ExtraLocalizedLossesPressureDropLinkDirection = 0.0;
  double DiffuserPressureDropLinkDirection = 0.0;
  double ExtraKvPressureDropLinkDirection = 0.0;
  double ExtraLossesPressureDropLinkDirection = 0.0;
  double ShutterLossPressureDropLinkDirection = 0.0;
  double ThermalGravityPressureDropLinkDirection = 0.0;
  double Temperature0LinkDirection = 0.0;
  double Temperature1LinkDirection = 0.0;
  double MassFlowRateFlowDirection = 0.0;
  double FlowVelocityFlowDirection = 0.0;
  double FlowVelocityLimit = 0.0;
  double TotalPressureDropFlowDirection = 0.0;
  double LinearLossesPressureDropFlowDirection = 0.0;
  double LocalizedLossesPressureDropFlowDirection = 0.0;
  double ExtraLocalizedLossesPressureDropFlowDirection = 0.0;
  double DiffuserPressureDropFlowDirection = 0.0;
  double ExtraKvPressureDropFlowDirection = 0.0;
  double ExtraLossesPressureDropFlowDirection = 0.0;
  double ShutterLossPressureDropFlowDirection = 0.0;
  double ThermalGravityPressureDropFlowDirection = 0.0;
  double Temperature0FlowDirection = 0.0;
  double Temperature1FlowDirection = 0.0;
  double ThermalTransmittance = 0.0;
  double ThermalPowerLoss = 0.0;
  double MaterialThickness = 0.0;

  bool operator==(const NSLLinkOutput&) const = default;
};

// How a network is to be sized, solved and balanced.
struct DUCT_API NSLCalculatorInput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::uint64_t FluidID = 0;
  std::int8_t SizingMode = 0;  // KY_AIR_DUCT_SIZING_MODE_*
  double MaximumAllowedFlowVelocity = 0.0;
  double MaximumAllowedFlowVelocityEndLinks = 0.0;
  double ReferenceUnitLinearLossesPressureDrop = 0.0;
  std::int8_t RoundingMode = 0;  // KY_AIR_DUCT_ROUNDING_MODE_*
  double ConvergenceMagnitureError = 0.0;
  std::int32_t ConvergenceMaxIterationCount = 0;
  double FixedAccelerationRatio = 0.0;
  std::int8_t BalancingMode = 0;  // KY_AIR_DUCT_BALANCING_MODE_*
  double ImposedPressureDropFlowRateBalancing = 0.0;

  bool operator==(const NSLCalculatorInput&) const = default;
};

// How a run of the calculator ended.
struct DUCT_API NSLCalculatorOutput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::int32_t Result = 0;
  std::int64_t Elapsed = 0;  // Microseconds.
  std::int32_t ConvergenceIterationCount = 0;
  std::int32_t AirDuctFullStaticRecovery = 0;
  std::int64_t ExecutionDateTime = 0;  // Seconds since 1970, UTC.

  bool operator==(const NSLCalculatorOutput&) const = default;
};
