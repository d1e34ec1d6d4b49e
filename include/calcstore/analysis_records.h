#pragma once

// What the analysis of a solved network is given and what it finds.

#include <base/export.h>
#include <calcstore/codes.h>

#include <cstdint>

// The allowances, costs and fan data of a network.
struct DUCT_API PSANetworkInput {
  std::uint64_t ID = 0;
  std::int8_t FlowDirection = 0;
  double MassIncreaseCoefficient = 0.0;
  double AirLeakageCoefficient = 0.0;
  double ExtraPressureDrop = 0.0;
  double PressureDropIncreaseCoefficient = 0.0;
  double DuctCost = 0.0;
  double ElectricEnergyCost = 0.0;
  double InstalledElectricPowerCost = 0.0;
  double OtherInitialCost = 0.0;
  double WorkingTime = 0.0;
  double SystemLifetime = 0.0;
  std::int8_t FanOutletShape = 0;  // PSA_SHAPE_*
  double FanOutletDimension1 = 0.0;
  double FanOutletDimension2 = 0.0;
  double FanVolumetricFlowRate = 0.0;
  double FanTotalPressure = 0.0;
  double FanElectricPower = 0.0;
  double FanEfficiency = 0.0;
  double FanElectricMotorEfficiency = 0.0;

  bool operator==(const PSANetworkInput&) const = default;
};

// The totals of a network.
struct DUCT_API PSANetworkOutput {
  std::uint64_t ID = 0;
  std::int8_t Result = 0;
  double TotalThermalPowerLoss = 0.0;
  double TotalVolumetricLeakageAirflowRate = 0.0;
  double TotalVolumetricEarningsAirflowRate = 0.0;
  double TotalMaterialInternalSurface = 0.0;
  double TotalMaterialExternalSurface = 0.0;
  double TotalMaterialVolume = 0.0;
  double TotalMaterialMass = 0.0;
  double TotalInsulationInternalSurface = 0.0;
  double TotalInsulationExternalSurface = 0.0;
  double TotalInsulationVolume = 0.0;
  double FanVelocity = 0.0;
  double FanDynamicPressure = 0.0;
  double FanStaticPressure = 0.0;
  double VolumetricFlowRate = 0.0;
  double TotalNetPressure = 0.0;
  double TotalPressure = 0.0;
  double ElectricPower = 0.0;
  double FanShaftPower = 0.0;
  double AnnualAmortizationCost = 0.0;
  double AnnualOperatingCost = 0.0;

  bool operator==(const PSANetworkOutput&) const = default;
};

// A solved link or chain, with what it is made of.
struct DUCT_API PSADuctInput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::uint64_t Node0ID = 0;
  std::uint64_t Node1ID = 0;
  double Length = 0.0;
  std::int8_t Shape = 0;  // PSA_SHAPE_*
  double Dimension1 = 0.0;
  double Dimension2 = 0.0;
  double MaterialThickness = 0.0;
  double MaterialDensity = 0.0;
  bool IsPreInsulated = false;
  double InsulationThickness = 0.0;
  double LinearLossesPressureDrop = 0.0;  // The duct's whole friction drop in Pa, not per metre.
  double AverageFluidDensity = 0.0;
  double MassFlowRate = 0.0;
  double ThermalPowerLoss = 0.0;

  bool operator==(const PSADuctInput&) const = default;
};

// The pressures, leakage and quantities of a link or chain, and its number in the reports.
struct DUCT_API PSADuctOutput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::int8_t FanPosition = 0;
  double EndNodeTotalPressure = 0.0;
  double EndNodeTotalPressureDrop = 0.0;
  double UnitLinearLossesPressureDrop = 0.0;
  double VelocityPressure = 0.0;
  double StaticPressure = 0.0;
  double AverageStaticPressure = 0.0;
  double VolumetricLeakageAirflowRate = 0.0;
  double MaterialInternalSurface = 0.0;
  double MaterialExternalSurface = 0.0;
  double MaterialVolume = 0.0;
  double MaterialMass = 0.0;
  double InsulationInternalSurface = 0.0;
  double InsulationExternalSurface = 0.0;
  double InsulationVolume = 0.0;
  std::int32_t LinkNumber = 0;

  bool operator==(const PSADuctOutput&) const = default;
};

// A solved node.
struct DUCT_API PSANodeInput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::int8_t NodeType = 0;
  double Pressure = 0.0;
  double DiffuserPressureDrop = 0.0;
  double ShutterLossPressureDrop = 0.0;
  bool IsAFan = false;
  bool ShouldBeNumbered = false;

  bool operator==(const PSANodeInput&) const = default;
};

// The total pressure at a node, and its number in the reports.
struct DUCT_API PSANodeOutput {
  std::uint64_t NetworkID = 0;
  std::uint64_t ID = 0;
  std::int8_t FanPosition = 0;
  double TotalPressure = 0.0;
  double TotalPressureDrop = 0.0;
  std::int32_t NodeNumber = 0;

  bool operator==(const PSANodeOutput&) const = default;
};
