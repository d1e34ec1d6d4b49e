/*
 * Describes the tables of the PSA records: networks, nodes and ducts, each with a second table for
 * results. tableOf calls a describe function once per record type and keeps the Table, which
 * supplies the SQL and through which RowWriter and RowReader reach the members. Column names come
 * from the members' names and SQL types from their C++ types, so renaming or retyping a member
 * changes the stored format. The order of the columns is also the order in which an INSERT binds
 * its parameters.
 */
#include <calcstore/analysis_records.h>

#include "calcstore/schema/describe.h"

namespace calcstore {

template <>
Table describe<PSANetworkInput>() {
  using Record = PSANetworkInput;
  // A row is a network itself, so ID is the column that LoadAllOfNetwork filters on; the node and
  // duct tables have NetworkID for that.
  return {.name = "PSANetworks",
          .columns = {KEY(ID),
                      FIELD(FlowDirection),
                      FIELD(MassIncreaseCoefficient),
                      FIELD(AirLeakageCoefficient),
                      FIELD(ExtraPressureDrop),
                      FIELD(PressureDropIncreaseCoefficient),
                      FIELD(DuctCost),
                      FIELD(ElectricEnergyCost),
                      FIELD(InstalledElectricPowerCost),
                      FIELD(OtherInitialCost),
                      FIELD(WorkingTime),
                      FIELD(SystemLifetime),
                      FIELD(FanOutletShape),
                      FIELD(FanOutletDimension1),
                      FIELD(FanOutletDimension2),
                      FIELD(FanVolumetricFlowRate),
                      FIELD(FanTotalPressure),
                      FIELD(FanElectricPower),
                      FIELD(FanEfficiency),
                      FIELD(FanElectricMotorEfficiency)}};
}

template <>
Table describe<PSANetworkOutput>() {
  using Record = PSANetworkOutput;
  // The result has the same ID as its network in PSANetworks, and that ID is all that has to be
  // set before Load.
  return {.name = "PSANetworksResults",
          .columns = {KEY(ID).ownedBy("PSANetworks"),
                      FIELD(Result),
                      FIELD(TotalThermalPowerLoss),
                      FIELD(TotalVolumetricLeakageAirflowRate),
                      FIELD(TotalVolumetricEarningsAirflowRate),
                      FIELD(TotalMaterialInternalSurface),
                      FIELD(TotalMaterialExternalSurface),
                      FIELD(TotalMaterialVolume),
                      FIELD(TotalMaterialMass),
                      FIELD(TotalInsulationInternalSurface),
                      FIELD(TotalInsulationExternalSurface),
                      FIELD(TotalInsulationVolume),
                      FIELD(FanVelocity),
                      FIELD(FanDynamicPressure),
                      FIELD(FanStaticPressure),
                      FIELD(VolumetricFlowRate),
                      FIELD(TotalNetPressure),
                      FIELD(TotalPressure),
                      FIELD(ElectricPower),
                      FIELD(FanShaftPower),
                      FIELD(AnnualAmortizationCost),
                      FIELD(AnnualOperatingCost)}};
}

template <>
Table describe<PSANodeInput>() {
  using Record = PSANodeInput;
  // The key is a pair, so two networks may each have a node 1. With kTrueIfOne a bool member is
  // true only for a stored 1; a 2 or a -1 reads as false. The initializers have to follow the
  // order in which Table declares its members.
  return {.name = "PSANodes",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(NodeType), FIELD(Pressure), FIELD(DiffuserPressureDrop),
                      FIELD(ShutterLossPressureDrop), FIELD(IsAFan), FIELD(ShouldBeNumbered)},
          .foreignKeys = {"(NetworkID) REFERENCES PSANetworks (ID) ON DELETE CASCADE"},
          .flags = Flags::kTrueIfOne};
}

template <>
Table describe<PSANodeOutput>() {
  using Record = PSANodeOutput;
  // The foreign key names the network and not the node in PSANodes, so by the schema a result row
  // does not depend on an input row with the same ID.
  return {.name = "PSANodesResults",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(FanPosition), FIELD(TotalPressure), FIELD(TotalPressureDrop),
                      FIELD(NodeNumber)},
          .foreignKeys = {"(NetworkID) REFERENCES PSANetworks (ID) ON DELETE CASCADE"}};
}

template <>
Table describe<PSADuctInput>() {
  using Record = PSADuctInput;
  // This foreign key has no ON DELETE action, unlike those of the node tables: where foreign keys
  // are enforced, SQLite refuses to delete a network that still has ducts.
  return {.name = "PSADucts",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(Node0ID), FIELD(Node1ID), FIELD(Length), FIELD(Shape),
                      FIELD(Dimension1), FIELD(Dimension2), FIELD(MaterialThickness), FIELD(MaterialDensity),
                      FIELD(IsPreInsulated), FIELD(InsulationThickness), FIELD(LinearLossesPressureDrop),
                      FIELD(AverageFluidDensity), FIELD(MassFlowRate), FIELD(ThermalPowerLoss)},
          .foreignKeys = {"(NetworkID) REFERENCES PSANetworks (ID)"}};
}

template <>
Table describe<PSADuctOutput>() {
  using Record = PSADuctOutput;
  // Both key columns together point at one duct in PSADucts. LoadAllOfPipeChain also reads this
  // table, so a result is found with its chain only if its ID lies in the range that GetID gives
  // for that chain.
  return {.name = "PSADuctsResults",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(FanPosition), FIELD(UnitLinearLossesPressureDrop),
                      FIELD(EndNodeTotalPressure), FIELD(EndNodeTotalPressureDrop), FIELD(VelocityPressure),
                      FIELD(StaticPressure), FIELD(AverageStaticPressure), FIELD(VolumetricLeakageAirflowRate),
                      FIELD(MaterialInternalSurface), FIELD(MaterialExternalSurface), FIELD(MaterialVolume),
                      FIELD(MaterialMass), FIELD(InsulationInternalSurface), FIELD(InsulationExternalSurface),
                      FIELD(InsulationVolume), FIELD(LinkNumber)},
          .foreignKeys = {"(NetworkID, ID) REFERENCES PSADucts (NetworkID, ID) ON DELETE CASCADE"}};
}

}  // namespace calcstore
