/*
 * Describes the tables of the NSL records: fluids, link components, and networks with their
 * chains, links, nodes and calculators. Links, nodes and calculators have a second table for
 * results, keyed by the same NetworkID and ID as the input. Links and chains share most of their
 * columns, which withDuctColumns appends to the few that differ. No table here sets nullReal or
 * flags, so NULL reals and bools are read by the defaults of Table.
 */
#include <calcstore/solver_records.h>

#include "calcstore/schema/describe.h"

namespace calcstore {
namespace {

// A link and a chain differ only in their first columns.
template <class Record>
std::vector<Column> withDuctColumns(std::vector<Column> columns) {
  // FIELD needs the name Record in scope, and here the template parameter provides it: the one
  // list gives pointers into NSLLinkInput or NSLLinkChainInput, whichever is asked for. Both types
  // must have every member named here, and a column added to the list goes into both tables.
  columns.insert(columns.end(), {FIELD(PowerlawID),
                                 FIELD(LinkComponentID),
                                 FIELD(Node0ID),
                                 FIELD(Node1ID),
                                 FIELD(Shape),
                                 FIELD(SizingConstraint),
                                 FIELD(HasAirDuctChainDiffuser),
                                 FIELD(Dimension1),
                                 FIELD(Dimension2),
                                 FIELD(Dimension1Min),
                                 FIELD(Dimension1Max),
                                 FIELD(Dimension2Min),
                                 FIELD(Dimension2Max),
                                 FIELD(Roughness),
                                 FIELD(Length),
                                 FIELD(OutgoingAirTemperature),
                                 FIELD(InsulationThermalConductivity),
                                 FIELD(InsulationThickness),
                                 FIELD(LocalLossCoefficient),
                                 FIELD(ExtraLocalLossCoefficient),
                                 FIELD(ExtraKvCoefficients),
                                 FIELD(ExtraLosses)});
  return columns;
}

}  // namespace

template <>
Table describe<NSLFluidInput>() {
  using Record = NSLFluidInput;
  // LoadAllOfNetwork is offered for this record although it has no NetworkID: the network's id is
  // compared with ID, so a fluid has to be saved under the id of its network to be found that way.
  return {.name = "NSLFluids",
          .columns = {KEY(ID), FIELD(Type), FIELD(AirDensityNTP), FIELD(AirDensityTFC), FIELD(DynamicViscosityTFC),
                      FIELD(MolecularWeight), FIELD(DynamicViscosity1Value), FIELD(DynamicViscosity2Value),
                      FIELD(DynamicViscosity1Temperature), FIELD(DynamicViscosity2Temperature)}};
}

template <>
Table describe<NSLLinkComponentInput>() {
  using Record = NSLLinkComponentInput;
  // Shared by all networks, so ClearDatabaseForNetwork empties it whole, along with the dimensions
  // below.
  return {.name = "NSLLinkComponents", .columns = {KEY(ID), FIELD(IsPreInsulated)}};
}

template <>
Table describe<NSLLinkComponentDimensionInput>() {
  using Record = NSLLinkComponentDimensionInput;
  // The key starts with the owning component, so ID need only be unique within that component:
  // components 1 and 2 can both have a dimension 1.
  return {.name = "NSLLinkComponentsDimensions",
          .columns = {KEY(LinkComponentID).ownedBy("NSLLinkComponents"), KEY(ID), FIELD(Dimension), FIELD(Thickness)}};
}

template <>
Table describe<NSLNetworkInput>() {
  using Record = NSLNetworkInput;
  // The chain, link, node and calculator tables refer to this one: their NetworkID is the ID here.
  return {.name = "NSLNetworks", .columns = {KEY(ID), FIELD(FlowDirection), FIELD(SupplyTemperature)}};
}

template <>
Table describe<NSLLinkChainInput>() {
  using Record = NSLLinkChainInput;
  // notNull() marks a column that refuses NULL. A member binds NULL when it is a NaN or a list
  // without storage, so a chain has to be saved with a real value in SubSegmentsCounts.
  return {.name = "NSLLinkChains",
          .columns = withDuctColumns<Record>(
              {KEY(NetworkID).ownedBy("NSLNetworks"), KEY(ID), FIELD(SubSegmentsCounts).notNull()})};
}

template <>
Table describe<NSLLinkInput>() {
  using Record = NSLLinkInput;
  // The columns given here come before the shared ones, so a link binds NetworkID, ID and ChainID
  // as parameters 1 to 3 and PowerlawID as 4. LoadAllOfPipeChain selects links by a range of ID
  // and does not look at ChainID, so a link's ID has to belong to its chain as well.
  return {.name = "NSLLinks",
          .columns = withDuctColumns<Record>({KEY(NetworkID).ownedBy("NSLNetworks"), KEY(ID), FIELD(ChainID)})};
}

template <>
Table describe<NSLLinkOutput>() {
  using Record = NSLLinkOutput;
  // Many quantities come twice, once for the link's direction and once for the flow's. Nothing
  // here derives one from the other, so both have to be filled before saving. ReynoldsNumber has a
  // single column. LocalLossCoefficient is also a column of NSLLinks, so a query that joins the
  // two tables has to say which one it means.
  return {.name = "NSLLinksResults",
          .columns = {KEY(NetworkID),
                      KEY(ID),
                      FIELD(Dim1Sized),
                      FIELD(Dim2Sized),
                      FIELD(CrossSectionArea),
                      FIELD(AverageFluidDensity),
                      FIELD(FlowVelocityLimit),
                      FIELD(LocalLossCoefficient),
                      FIELD(EquivalentExtraKvCoefficient),
                      FIELD(MassFlowRateLinkDirection),
                      FIELD(FlowVelocityLinkDirection),
                      FIELD(TotalPressureDropLinkDirection),
                      FIELD(LinearLossesPressureDropLinkDirection),
                      FIELD(LocalizedLossesPressureDropLinkDirection),
                      FIELD(ExtraLocalizedLossesPressureDropLinkDirection),
                      FIELD(DiffuserPressureDropLinkDirection),
                      FIELD(ExtraKvPressureDropLinkDirection),
                      FIELD(ExtraLossesPressureDropLinkDirection),
                      FIELD(ShutterLossPressureDropLinkDirection),
                      FIELD(ThermalGravityPressureDropLinkDirection),
                      FIELD(Temperature0LinkDirection),
                      FIELD(Temperature1LinkDirection),
                      FIELD(MassFlowRateFlowDirection),
                      FIELD(FlowVelocityFlowDirection),
                      FIELD(ReynoldsNumber),
                      FIELD(TotalPressureDropFlowDirection),
                      FIELD(LinearLossesPressureDropFlowDirection),
                      FIELD(LocalizedLossesPressureDropFlowDirection),
                      FIELD(ExtraLocalizedLossesPressureDropFlowDirection),
                      FIELD(DiffuserPressureDropFlowDirection),
                      FIELD(ExtraKvPressureDropFlowDirection),
                      FIELD(ExtraLossesPressureDropFlowDirection),
                      FIELD(ShutterLossPressureDropFlowDirection),
                      FIELD(ThermalGravityPressureDropFlowDirection),
                      FIELD(Temperature0FlowDirection),
                      FIELD(Temperature1FlowDirection),
                      FIELD(ThermalTransmittance),
                      FIELD(ThermalPowerLoss),
                      FIELD(MaterialThickness)},
          .foreignKeys = {"(NetworkID, ID) REFERENCES NSLLinks (NetworkID, ID) ON DELETE CASCADE"}};
}

template <>
Table describe<NSLNodeInput>() {
  using Record = NSLNodeInput;
  // FlowRateValue and DiffuserNominalFlowRateValue each have a UM column beside them. The numbers
  // are stored as given, without conversion, so each has to be read together with its UM.
  return {.name = "NSLNodes",
          .columns = {KEY(NetworkID).ownedBy("NSLNetworks"), KEY(ID), FIELD(NodeType), FIELD(Elevation),
                      FIELD(Pressure), FIELD(FlowRateValue), FIELD(FlowRateUM), FIELD(DiffuserNominalFlowRateValue),
                      FIELD(DiffuserNominalFlowRateUM), FIELD(DiffuserNominalPressureDrop),
                      FIELD(ShutterLossPressureDrop)}};
}

template <>
Table describe<NSLNodeOutput>() {
  using Record = NSLNodeOutput;
  // Pressure and ShutterLossPressureDrop are also columns of NSLNodes, but the values are
  // separate: input there, result here. Saving a result does not touch the node's input row.
  return {.name = "NSLNodesResults",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(Pressure), FIELD(DiffuserPressureDrop),
                      FIELD(ShutterLossPressureDrop), FIELD(AdjustedFlowRateValue), FIELD(AverageFluidDensity),
                      FIELD(IncomingMassFlowRate), FIELD(OutgoingMassFlowRate)},
          .foreignKeys = {"(NetworkID, ID) REFERENCES NSLNodes (NetworkID, ID) ON DELETE CASCADE"}};
}

template <>
Table describe<NSLCalculatorInput>() {
  using Record = NSLCalculatorInput;
  // FluidID points to a row of NSLFluids but is not part of the key, so it need not be set before
  // Load, and several calculators may name the same fluid.
  return {
      .name = "NSLCalculators",
      .columns = {KEY(NetworkID).ownedBy("NSLNetworks"), KEY(ID), FIELD(FluidID).ownedBy("NSLFluids"),
                  FIELD(SizingMode), FIELD(MaximumAllowedFlowVelocity), FIELD(MaximumAllowedFlowVelocityEndLinks),
                  FIELD(ReferenceUnitLinearLossesPressureDrop), FIELD(RoundingMode), FIELD(ConvergenceMagnitureError),
                  FIELD(ConvergenceMaxIterationCount), FIELD(FixedAccelerationRatio), FIELD(BalancingMode),
                  FIELD(ImposedPressureDropFlowRateBalancing)}};
}

template <>
Table describe<NSLCalculatorOutput>() {
  using Record = NSLCalculatorOutput;
  // storedAs gives ExecutionDateTime the SQL type TEXT in place of the one that sqlTypeOf picks
  // from the member's C++ type.
  return {.name = "NSLCalculatorsResults",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(Result), FIELD(ConvergenceIterationCount), FIELD(Elapsed),
                      FIELD(AirDuctFullStaticRecovery), FIELD(ExecutionDateTime).storedAs("TEXT")},
          .foreignKeys = {"(NetworkID, ID) REFERENCES NSLCalculators (NetworkID, ID) ON DELETE CASCADE"}};
}

}  // namespace calcstore
