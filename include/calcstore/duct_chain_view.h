#pragma once

#include <base/export.h>
#include <calcstore/codes.h>

#include <cstdint>
#include <string>
#include <vector>

// Everything known about one calculated duct chain: a row of the view DuctChainsView.
struct DUCT_API DuctChainView {
  std::uint64_t NetworkID = 0;
  std::uint64_t ChainID = 0;  // The same as ID.
  std::uint64_t ID = 0;
  std::vector<std::uint8_t> SubSegmentsCounts;
  std::uint64_t AppComponentID = 0;
  std::int32_t Number = 0;
  bool IsUserArchive = false;
  std::uint64_t ArchID = 0;
  std::u16string BrandSeriesModel;
  std::u16string Description;
  std::uint8_t SectionShape = 0;
  double SectionFirstDimensionMinValue = 0.0;
  double SectionFirstDimensionMaxValue = 0.0;
  double SectionSecondDimensionMinValue = 0.0;
  double SectionSecondDimensionMaxValue = 0.0;
  bool IsFlexible = false;
  bool IsSupportMaterialUserArchive = false;
  std::uint64_t SupportMaterialArchID = 0;
  std::u16string SupportMaterialName;
  double SupportMaterialDensity = 0.0;
  double SupportRoughness = 0.0;
  bool IsPreInsulated = false;
  bool IsInsulatorUserArchive = false;
  std::uint64_t InsulatorArchID = 0;
  double InsulatorThickness = 0.0;
  std::u16string InsulatorName;
  double InsulatorConductivity = 0.0;
  std::int32_t LinkNumber = 0;
  std::uint64_t Node0ID = 0;
  std::int32_t Node0Number = 0;
  std::uint64_t Node0LevelID = 0;
  std::u16string Node0LevelName;
  double Node0Elevation = 0.0;
  std::uint64_t Node1ID = 0;
  std::int32_t Node1Number = 0;
  std::uint64_t Node1LevelID = 0;
  std::u16string Node1LevelName;
  double Node1Elevation = 0.0;
  std::int8_t Shape = 0;
  std::int8_t SizingConstraint = 0;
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
  double LocalLossCoefficient = 0.0;  // The chain's input.
  double ExtraLocalLossCoefficient = 0.0;
  std::vector<double> ExtraKvCoefficients;
  double ExtraLosses = 0.0;
  double Dim1Sized = 0.0;
  double Dim2Sized = 0.0;
  double CrossSectionArea = 0.0;
  double AverageFluidDensity = 0.0;
  double FlowVelocityLimit = 0.0;
  double LocalLossCoefficientSum = 0.0;  // The chain's result.
  double MassFlowRateLinkDirection = 0.0;
  double MassFlowRateFlowDirection = 0.0;
  double FlowVelocityFlowDirection = 0.0;
  double ReynoldsNumber = 0.0;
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
  std::int8_t FanPosition = 0;
  double UnitLinearLossesPressureDrop = 0.0;
  double EndNodeTotalPressure = 0.0;
  double EndNodeTotalPressureDrop = 0.0;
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
  std::int8_t NetworkType = 0;  // KY_FLOW_DIRECTION_*

  bool operator==(const DuctChainView&) const = default;
};
