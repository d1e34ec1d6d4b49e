/*
 * Builds the script that creates the views joining network elements with their calculated results.
 * Chains and segments share one template, into which ductChainsView() and ductSegmentsView() put
 * the view's name, its source table, the columns that differ and the condition that finds the
 * chain's row in SDRDucts. The diffuser and network views are fixed text. The template passes
 * through fmt, so a literal brace added to it must be doubled, while one in the fixed texts must
 * not.
 */
#include "calcstore/schema/views.h"

#include <fmt/format.h>

namespace calcstore {
namespace {

// Chains and their segments are reported alike; {duct} is the table of either.
constexpr const char* kDuctView = R"(
CREATE VIEW {view} AS SELECT
  {duct}.NetworkID, {duct}.ID, {chainColumns},
  AppComponentID, Number, IsUserArchive, ArchID, BrandSeriesModel, Description, SectionShape,
  SectionFirstDimensionMinValue, SectionFirstDimensionMaxValue, SectionSecondDimensionMinValue,
  SectionSecondDimensionMaxValue, IsFlexible, IsSupportMaterialUserArchive, SupportMaterialArchID,
  SupportThickness, SupportMaterialName, SupportMaterialDensity, SupportRoughness, IsPreInsulated,
  IsInsulatorUserArchive, InsulatorArchID, InsulatorThickness, InsulatorName, InsulatorConductivity, LinkNumber,
  Node0ID, PSANodesResults0.NodeNumber AS Node0Number, Node0LevelID, SDRNode0Levels.Name AS Node0LevelName,
  NSLNode0.Elevation AS Node0Elevation, Node1ID, PSANodesResults1.NodeNumber AS Node1Number, Node1LevelID,
  SDRNode1Levels.Name AS Node1LevelName, NSLNode1.Elevation AS Node1Elevation, Shape,{forcedColumn}
  SizingConstraint, HasAirDuctChainDiffuser, Dimension1, Dimension2, Dimension1Min, Dimension1Max, Dimension2Min,
  Dimension2Max, Roughness, Length, OutgoingAirTemperature, InsulationThermalConductivity, InsulationThickness,
  {duct}.LocalLossCoefficient, ExtraLocalLossCoefficient, ExtraKvCoefficients, EquivalentExtraKvCoefficient,
  ExtraLosses, Dim1Sized, Dim2Sized, CrossSectionArea, AverageFluidDensity, FlowVelocityLimit,
  NSLLinksResults.LocalLossCoefficient AS LocalLossCoefficientSum, MassFlowRateLinkDirection,
  MassFlowRateFlowDirection, FlowVelocityFlowDirection, ReynoldsNumber, TotalPressureDropFlowDirection,
  LinearLossesPressureDropFlowDirection, LocalizedLossesPressureDropFlowDirection,
  ExtraLocalizedLossesPressureDropFlowDirection, DiffuserPressureDropFlowDirection,
  ExtraKvPressureDropFlowDirection, ExtraLossesPressureDropFlowDirection, ShutterLossPressureDropFlowDirection,
  ThermalGravityPressureDropFlowDirection, Temperature0FlowDirection, Temperature1FlowDirection,
  ThermalTransmittance, ThermalPowerLoss, MaterialThickness, PSADuctsResults.FanPosition AS FanPosition,
  UnitLinearLossesPressureDrop, EndNodeTotalPressure, EndNodeTotalPressureDrop, VelocityPressure, StaticPressure,
  AverageStaticPressure, VolumetricLeakageAirflowRate, MaterialInternalSurface, MaterialExternalSurface,
  MaterialVolume, MaterialMass, InsulationInternalSurface, InsulationExternalSurface, InsulationVolume,
  FlowDirection AS NetworkType
FROM {duct}
  INNER JOIN SDRDucts ON {duct}.NetworkID = SDRDucts.NetworkID AND {isItsChain}
  INNER JOIN NSLLinksResults ON {duct}.NetworkID = NSLLinksResults.NetworkID AND {duct}.ID = NSLLinksResults.ID
  INNER JOIN PSADuctsResults ON {duct}.NetworkID = PSADuctsResults.NetworkID AND {duct}.ID = PSADuctsResults.ID
  INNER JOIN SDRLevels AS SDRNode0Levels ON SDRDucts.Node0LevelID = SDRNode0Levels.ID
  INNER JOIN SDRLevels AS SDRNode1Levels ON SDRDucts.Node1LevelID = SDRNode1Levels.ID
  INNER JOIN NSLNodes AS NSLNode0 ON {duct}.NetworkID = NSLNode0.NetworkID AND {duct}.Node0ID = NSLNode0.ID
  INNER JOIN PSANodesResults AS PSANodesResults0
    ON {duct}.NetworkID = PSANodesResults0.NetworkID AND {duct}.Node0ID = PSANodesResults0.ID
  INNER JOIN NSLNodes AS NSLNode1 ON {duct}.NetworkID = NSLNode1.NetworkID AND {duct}.Node1ID = NSLNode1.ID
  INNER JOIN PSANodesResults AS PSANodesResults1
    ON {duct}.NetworkID = PSANodesResults1.NetworkID AND {duct}.Node1ID = PSANodesResults1.ID
  INNER JOIN SDRDuctComponents ON SDRDucts.AppComponentID = SDRDuctComponents.ID
  INNER JOIN NSLNetworks ON {duct}.NetworkID = NSLNetworks.ID;
)";

// Node data is matched on NetworkID and ID together, while levels, rooms and components are
// matched on ID alone. A diffuser whose RoomID or LevelID finds no row is therefore left out.
// ShutterLossPressureDrop exists both as input and as result, so both are qualified and the result
// is renamed to keep the two apart. A column without a table name must occur in just one of the
// joined tables; SQLite resolves these names when the view is read, not when it is created, so a
// mistake shows up at the first query.
constexpr const char* kDiffusersView = R"(
CREATE VIEW DiffusersView AS SELECT
  SDRDiffusers.NetworkID, SDRDiffusers.ID, NodeNumber, AppComponentID, Number, IsUserArchive, ArchID, OutletShape,
  OutletFirstDimension, OutletSecondDimension, BrandSeriesModel, Description, ImagePath, LevelID,
  SDRLevels.Name AS LevelName, RoomID, SDRRooms.Name AS RoomName, Elevation, FlowRateValue, FlowRateUM,
  DiffuserNominalFlowRateValue, DiffuserNominalFlowRateUM, DiffuserNominalPressureDrop,
  NSLNodes.ShutterLossPressureDrop, NSLNodesResults.Pressure, DiffuserPressureDrop,
  NSLNodesResults.ShutterLossPressureDrop AS BalancedShutterLossPressureDrop, AdjustedFlowRateValue,
  AverageFluidDensity, FanPosition, TotalPressure, TotalPressureDrop, FlowDirection AS NetworkType
FROM SDRDiffusers
  INNER JOIN NSLNodes ON SDRDiffusers.NetworkID = NSLNodes.NetworkID AND SDRDiffusers.ID = NSLNodes.ID
  INNER JOIN NSLNodesResults
    ON SDRDiffusers.NetworkID = NSLNodesResults.NetworkID AND SDRDiffusers.ID = NSLNodesResults.ID
  INNER JOIN PSANodesResults
    ON SDRDiffusers.NetworkID = PSANodesResults.NetworkID AND SDRDiffusers.ID = PSANodesResults.ID
  INNER JOIN SDRLevels ON SDRDiffusers.LevelID = SDRLevels.ID
  INNER JOIN SDRRooms ON SDRDiffusers.RoomID = SDRRooms.ID
  INNER JOIN SDRDiffuserComponents ON SDRDiffusers.AppComponentID = SDRDiffuserComponents.ID
  INNER JOIN NSLNetworks ON SDRDiffusers.NetworkID = NSLNetworks.ID;
)";

// Everything hangs on the network's ID, but the fans and calculator results refer to it through
// their own NetworkID column. Two fans with the same NetworkID would give that network two rows,
// so one row per network depends on there being one of each. Description and Result are renamed
// because, outside their own tables, the bare names would not say what they belong to.
constexpr const char* kNetworksView = R"(
CREATE VIEW NetworksView AS SELECT
  SDRNetworks.ID, Name, FlowDirection, MassIncreaseCoefficient, AirLeakageCoefficient, ExtraPressureDrop,
  PressureDropIncreaseCoefficient, DuctCost, ElectricEnergyCost, InstalledElectricPowerCost, OtherInitialCost,
  WorkingTime, SystemLifetime, SDRFans.Description AS FanDescription, FanOutletShape, FanOutletDimension1,
  FanOutletDimension2, FanVolumetricFlowRate, FanTotalPressure, FanElectricPower, FanEfficiency,
  FanElectricMotorEfficiency, TotalThermalPowerloss, TotalVolumetricLeakageAirflowRate,
  TotalVolumetricEarningsAirflowRate, TotalMaterialInternalSurface, TotalMaterialExternalSurface,
  TotalMaterialVolume, TotalMaterialMass, TotalInsulationInternalSurface, TotalInsulationExternalSurface,
  TotalInsulationVolume, FanVelocity, FanDynamicPressure, FanStaticPressure, VolumetricFlowRate, TotalNetPressure,
  TotalPressure, ElectricPower, FanShaftPower, AnnualAmortizationCost, AnnualOperatingCost,
  NSLCalculatorsResults.Result AS CalculationResult, AirDuctFullStaticRecovery
FROM SDRNetworks
  INNER JOIN PSANetworks ON SDRNetworks.ID = PSANetworks.ID
  INNER JOIN PSANetworksResults ON SDRNetworks.ID = PSANetworksResults.ID
  INNER JOIN NSLCalculatorsResults ON SDRNetworks.ID = NSLCalculatorsResults.NetworkID
  INNER JOIN SDRFans ON SDRNetworks.ID = SDRFans.NetworkID;
)";

// Here the duct is the chain itself, so its ID is given a second time as ChainID, the name under
// which the segments view gives the chain of a segment. SubSegmentsCounts and
// IsUserForcedDimensions appear in this view alone. The forced column brings its own leading space
// and trailing comma, because the template puts it between "Shape," and SizingConstraint; an empty
// argument then still leaves a valid list.
std::string ductChainsView() {
  return fmt::format(kDuctView, fmt::arg("view", "DuctChainsView"), fmt::arg("duct", "NSLLinkChains"),
                     fmt::arg("chainColumns", "NSLLinkChains.ID AS ChainID, SubSegmentsCounts"),
                     fmt::arg("forcedColumn", " IsUserForcedDimensions,"),
                     fmt::arg("isItsChain", "NSLLinkChains.ID = SDRDucts.ID"));
}

// A segment's chain is the one with the same object id. Said as a range, SQLite seeks it in the key; comparing the
// shifted ids would try every chain for every segment.
std::string ductSegmentsView() {
  // The low 16 bits are cleared for the lower bound and set for the upper one: ChainID 0x50003
  // looks for SDRDucts.ID from 0x50000 to 0x5FFFF. The template compares NetworkID first, which
  // lets the range be sought within one network. A network must have a single SDRDucts row in such
  // a block, as a second one would repeat the segment. The empty forcedColumn must still be
  // passed, since fmt rejects a template argument that is not supplied.
  return fmt::format(
      kDuctView, fmt::arg("view", "DuctSegmentsView"), fmt::arg("duct", "NSLLinks"),
      fmt::arg("chainColumns", "NSLLinks.ChainID"), fmt::arg("forcedColumn", ""),
      fmt::arg("isItsChain", "SDRDucts.ID BETWEEN (NSLLinks.ChainID & ~0xFFFF) AND (NSLLinks.ChainID | 0xFFFF)"));
}

}  // namespace

// Each part ends in its own semicolon, so the result is a script of four statements and must be
// run as a whole; preparing it as one statement would compile just the first. No view reads
// another, so their order is free.
std::string createViewsSql() { return ductChainsView() + ductSegmentsView() + kDiffusersView + kNetworksView; }

}  // namespace calcstore
