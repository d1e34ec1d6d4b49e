/*
 * Carries a run through the post-analysis in three stages: solver records are turned into
 * post-analysis inputs, registry elements are created from those inputs, and the networks are
 * analysed and read back into output records. The stages share the run's records and the
 * process-wide element registry, and elements are found again by network id and element id.
 * Between the first two stages the input records can still be completed, because the elements copy
 * their values only when they are created. An element that cannot be found still gets an output
 * record, filled with not-set values, so the output lists keep their positions.
 */
#include "ductnet/compute/post_analysis_run.h"

#include <base/numbers.h>

#include "ductnet/compute/chain_members.h"
#include "ductnet/engine/post_analysis/registry.h"

namespace compute {
namespace {

// Marks a result that does not exist, so that it cannot be taken for a computed zero.
constexpr double nan = base::kNotSet;

// Fills the totals only; ID and Result are set by runPostAnalysis before this is called and are
// left alone, so a missing network still reports why it has no totals.
void fillPostAnalysisNetworkOutput(PSANetworkOutput& out, const PSANetwork* network) {
  // Pointers to members let the missing-network case clear the totals in one loop. A new total has
  // to be added both here and to the copies below, or it keeps its default value when the network
  // is missing.
  double PSANetworkOutput::*const columns[] = {
      &PSANetworkOutput::TotalThermalPowerLoss,
      &PSANetworkOutput::TotalVolumetricLeakageAirflowRate,
      &PSANetworkOutput::TotalVolumetricEarningsAirflowRate,
      &PSANetworkOutput::TotalMaterialInternalSurface,
      &PSANetworkOutput::TotalMaterialExternalSurface,
      &PSANetworkOutput::TotalMaterialVolume,
      &PSANetworkOutput::TotalMaterialMass,
      &PSANetworkOutput::TotalInsulationInternalSurface,
      &PSANetworkOutput::TotalInsulationExternalSurface,
      &PSANetworkOutput::TotalInsulationVolume,
      &PSANetworkOutput::FanVelocity,
      &PSANetworkOutput::FanDynamicPressure,
      &PSANetworkOutput::FanStaticPressure,
      &PSANetworkOutput::VolumetricFlowRate,
      &PSANetworkOutput::TotalNetPressure,
      &PSANetworkOutput::TotalPressure,
      &PSANetworkOutput::ElectricPower,
      &PSANetworkOutput::FanShaftPower,
      &PSANetworkOutput::AnnualAmortizationCost,
      &PSANetworkOutput::AnnualOperatingCost,
  };
  if (!network) {
    for (const auto column : columns) out.*column = nan;
    return;
  }
  out.TotalThermalPowerLoss = network->TotalThermalPowerLoss;
  out.TotalVolumetricLeakageAirflowRate = network->TotalVolumetricLeakageAirflowRate;
  out.TotalVolumetricEarningsAirflowRate = network->TotalVolumetricEarningsAirflowRate;
  out.TotalMaterialInternalSurface = network->TotalMaterialInternalSurface;
  out.TotalMaterialExternalSurface = network->TotalMaterialExternalSurface;
  out.TotalMaterialVolume = network->TotalMaterialVolume;
  out.TotalMaterialMass = network->TotalMaterialMass;
  out.TotalInsulationInternalSurface = network->TotalInsulationInternalSurface;
  out.TotalInsulationExternalSurface = network->TotalInsulationExternalSurface;
  out.TotalInsulationVolume = network->TotalInsulationVolume;
  out.FanVelocity = network->FanVelocity;
  out.FanDynamicPressure = network->FanDynamicPressure;
  out.FanStaticPressure = network->FanStaticPressure;
  out.VolumetricFlowRate = network->VolumetricFlowRate;
  out.TotalNetPressure = network->TotalNetPressure;
  out.TotalPressure = network->TotalPressure;
  out.ElectricPower = network->ElectricPower;
  out.FanShaftPower = network->FanShaftPower;
  out.AnnualAmortizationCost = network->AnnualAmortizationCost;
  out.AnnualOperatingCost = network->AnnualOperatingCost;
}

// Serves links and chains alike, since both are PSADuct elements. The ids come from the input
// record and not from the element, so the record can be identified even when there is no element.
// `network` may be null only when `duct` is null too, because it is dereferenced once a duct is
// present.
PSADuctOutput ductOutput(std::uint64_t networkId, std::uint64_t id, const PSANetwork* network, const PSADuct* duct) {
  PSADuctOutput out;
  out.NetworkID = networkId;
  out.ID = id;
  if (!duct) {
    // The fan position and the link number are not doubles, so they have marker values of their
    // own instead of the not-set value.
    out.FanPosition = engine::kNotReached;
    for (double* column :
         {&out.EndNodeTotalPressure, &out.EndNodeTotalPressureDrop, &out.UnitLinearLossesPressureDrop,
          &out.VelocityPressure, &out.StaticPressure, &out.AverageStaticPressure, &out.VolumetricLeakageAirflowRate,
          &out.MaterialInternalSurface, &out.MaterialExternalSurface, &out.MaterialVolume, &out.MaterialMass,
          &out.InsulationInternalSurface, &out.InsulationExternalSurface, &out.InsulationVolume}) {
      *column = nan;
    }
    out.LinkNumber = engine::kNoNumber;
    return out;
  }
  out.FanPosition = duct->FanPosition;
  // The end node follows the flow, not the drawn direction, and it may be absent from the network;
  // then only the two end-node pressures are not set and the rest of the record is still filled.
  const PSANode* end = network->GetNode(duct->FlowEndNodeID);
  out.EndNodeTotalPressure = end ? end->TotalPressure : nan;
  out.EndNodeTotalPressureDrop = end ? end->TotalPressureDrop : nan;
  // Loss per unit of length: a drop of 12 over a length of 4 gives 3. A length of exactly zero
  // gives the not-set value instead of a division by zero.
  out.UnitLinearLossesPressureDrop = duct->Length == 0 ? nan : duct->LinearLossesPressureDrop / duct->Length;
  out.VelocityPressure = duct->VelocityPressure;
  out.StaticPressure = duct->StaticPressure;
  out.AverageStaticPressure = duct->AverageStaticPressure;
  out.VolumetricLeakageAirflowRate = duct->VolumetricLeakageAirflowRate;
  out.MaterialInternalSurface = duct->MaterialInternalSurface;
  out.MaterialExternalSurface = duct->MaterialExternalSurface;
  out.MaterialVolume = duct->MaterialVolume;
  out.MaterialMass = duct->MaterialMass;
  out.InsulationInternalSurface = duct->InsulationInternalSurface;
  out.InsulationExternalSurface = duct->InsulationExternalSurface;
  out.InsulationVolume = duct->InsulationVolume;
  out.LinkNumber = duct->LinkNumber;
  return out;
}

// Sizes the outputs from the inputs first, so output i always belongs to input i, whether or not
// its network or node is found.
void collectPostAnalysisNodeOutputs(RunRecords& records) {
  records.postNodeOutputs.assign(records.postNodeInputs.size(), PSANodeOutput{});
  for (std::size_t i = 0; i < records.postNodeInputs.size(); ++i) {
    const PSANodeInput& input = records.postNodeInputs[i];
    PSANodeOutput& output = records.postNodeOutputs[i];
    output.NetworkID = input.NetworkID;
    output.ID = input.ID;
    const PSANetwork* network = PSAElementRegistry::GetNetwork(input.NetworkID);
    const PSANode* node = network ? network->GetNode(input.ID) : nullptr;
    // The braces make both branches the same type and let the compiler reject a marker that does
    // not fit in eight bits.
    output.FanPosition = node ? node->FanPosition : std::int8_t{engine::kNotReached};
    output.TotalPressure = node ? node->TotalPressure : nan;
    output.TotalPressureDrop = node ? node->TotalPressureDrop : nan;
    output.NodeNumber = node ? node->NodeNumber : engine::kNoNumber;
  }
}

// Those of the links, then those of the chains.
void collectPostAnalysisDuctOutputs(RunRecords& records) {
  // This list is appended to, unlike the node outputs, so it must be emptied first or a second
  // call would add to the earlier results.
  records.postDuctOutputs.clear();
  records.postDuctOutputs.reserve(records.postDuctInputs.size() + records.linkChainInputs.size());
  for (const PSADuctInput& input : records.postDuctInputs) {
    const PSANetwork* network = PSAElementRegistry::GetNetwork(input.NetworkID);
    records.postDuctOutputs.push_back(
        ductOutput(input.NetworkID, input.ID, network, network ? network->GetDuct(input.ID) : nullptr));
  }
  // Chains are looked up with GetDuctChain, apart from the links. With 5 duct inputs and 2 chains,
  // the chains land at positions 5 and 6; when no duct inputs were built they start at 0.
  for (const NSLLinkChainInput& input : records.linkChainInputs) {
    const PSANetwork* network = PSAElementRegistry::GetNetwork(input.NetworkID);
    records.postDuctOutputs.push_back(
        ductOutput(input.NetworkID, input.ID, network, network ? network->GetDuctChain(input.ID) : nullptr));
  }
}

}  // namespace

void buildPostAnalysisInputs(RunRecords& records, bool withDucts) {
  // Only the number of records is set here. Their fields keep the defaults, ID included, and the
  // later steps find networks by that ID, so it has to be filled in before the elements are
  // created.
  records.postNetworkInputs.assign(records.networkInputs.size(), PSANetworkInput{});
  records.postNodeInputs.assign(records.nodeInputs.size(), PSANodeInput{});
  for (std::size_t i = 0; i < records.nodeInputs.size(); ++i) {
    const NSLNodeInput& node = records.nodeInputs[i];
    PSANodeInput& input = records.postNodeInputs[i];
    input.NetworkID = node.NetworkID;
    input.ID = node.ID;
    input.NodeType = node.NodeType;
    // The solver's outputs may be fewer than its inputs; a node without one keeps the default
    // pressures.
    if (i < records.nodeOutputs.size()) {
      input.Pressure = records.nodeOutputs[i].Pressure;
      input.DiffuserPressureDrop = records.nodeOutputs[i].DiffuserPressureDrop;
      input.ShutterLossPressureDrop = records.nodeOutputs[i].ShutterLossPressureDrop;
    }
  }
  // Cleared before the early return, so that a run without ducts does not keep the duct inputs of
  // an earlier build.
  records.postDuctInputs.clear();
  if (!withDucts) return;
  records.postDuctInputs.assign(records.linkInputs.size(), PSADuctInput{});
  for (std::size_t i = 0; i < records.linkInputs.size(); ++i) {
    const NSLLinkInput& link = records.linkInputs[i];
    PSADuctInput& input = records.postDuctInputs[i];
    input.NetworkID = link.NetworkID;
    input.ID = link.ID;
    input.Node0ID = link.Node0ID;
    input.Node1ID = link.Node1ID;
    input.Length = link.Length;
    input.Shape = link.Shape;
    input.InsulationThickness = link.InsulationThickness;
    // The link outputs hold the links first and the chains after them, so the same index is right
    // for links. With 3 links and 2 chains, positions 0 to 2 are read here and 3 and 4 are never
    // reached.
    if (i < records.linkOutputs.size()) {
      const NSLLinkOutput& result = records.linkOutputs[i];
      // The sized dimensions are taken from the solver's result, whereas length, shape and
      // insulation come from the link input. Material density and pre-insulation are not set here
      // and keep their defaults.
      input.Dimension1 = result.Dim1Sized;
      input.Dimension2 = result.Dim2Sized;
      input.MaterialThickness = result.MaterialThickness;
      input.LinearLossesPressureDrop = result.LinearLossesPressureDropLinkDirection;
      input.AverageFluidDensity = result.AverageFluidDensity;
      input.MassFlowRate = result.MassFlowRateLinkDirection;
      input.ThermalPowerLoss = result.ThermalPowerLoss;
    }
  }
}

// Networks have to be created first, because ducts, chains and nodes are added through the network
// found by their NetworkID.
void createPostAnalysisElements(const RunRecords& records) {
  PSAElementRegistry& registry = PSAElementRegistry::Instance();
  for (const PSANetworkInput& record : records.postNetworkInputs) {
    PSANetwork* network = registry.AddNetwork(record.ID);
    // No element was added for this record, so its values are dropped and do not overwrite those
    // of an existing network.
    if (!network) continue;
    network->FlowDirection = record.FlowDirection;
    network->MassIncreaseCoefficient = record.MassIncreaseCoefficient;
    network->AirLeakageCoefficient = record.AirLeakageCoefficient;
    network->ExtraPressureDrop = record.ExtraPressureDrop;
    network->PressureDropIncreaseCoefficient = record.PressureDropIncreaseCoefficient;
    network->DuctCost = record.DuctCost;
    network->ElectricEnergyCost = record.ElectricEnergyCost;
    network->InstalledElectricPowerCost = record.InstalledElectricPowerCost;
    network->OtherInitialCost = record.OtherInitialCost;
    network->WorkingTime = record.WorkingTime;
    network->SystemLifetime = record.SystemLifetime;
    network->FanOutletShape = record.FanOutletShape;
    network->FanOutletDimension1 = record.FanOutletDimension1;
    network->FanOutletDimension2 = record.FanOutletDimension2;
    network->FanVolumetricFlowRate = record.FanVolumetricFlowRate;
    network->FanTotalPressure = record.FanTotalPressure;
    network->FanElectricPower = record.FanElectricPower;
    network->FanEfficiency = record.FanEfficiency;
    network->FanElectricMotorEfficiency = record.FanElectricMotorEfficiency;
  }
  for (const PSADuctInput& record : records.postDuctInputs) {
    PSANetwork* network = PSAElementRegistry::GetNetwork(record.NetworkID);
    PSADuct* duct = network ? network->AddDuct(record.ID) : nullptr;
    if (!duct) continue;
    duct->Node0ID = record.Node0ID;
    duct->Node1ID = record.Node1ID;
    duct->Length = record.Length;
    duct->Shape = record.Shape;
    duct->Dimension1 = record.Dimension1;
    duct->Dimension2 = record.Dimension2;
    duct->MaterialThickness = record.MaterialThickness;
    duct->MaterialDensity = record.MaterialDensity;
    duct->IsPreInsulated = record.IsPreInsulated;
    duct->InsulationThickness = record.InsulationThickness;
    duct->LinearLossesPressureDrop = record.LinearLossesPressureDrop;
    duct->AverageFluidDensity = record.AverageFluidDensity;
    duct->MassFlowRate = record.MassFlowRate;
    duct->ThermalPowerLoss = record.ThermalPowerLoss;
  }
  for (const NSLLinkChainInput& record : records.linkChainInputs) {
    PSANetwork* network = PSAElementRegistry::GetNetwork(record.NetworkID);
    // A chain gets only the ids of its member links; its lengths and dimensions are not copied
    // from any record.
    if (PSADuct* chain = network ? network->AddDuctChain(record.ID) : nullptr)
      chain->SubLinkIDs = memberLinkIds(record);
  }
  for (const PSANodeInput& record : records.postNodeInputs) {
    PSANetwork* network = PSAElementRegistry::GetNetwork(record.NetworkID);
    PSANode* node = network ? network->AddNode(record.ID) : nullptr;
    if (!node) continue;
    node->NodeType = record.NodeType;
    node->Pressure = record.Pressure;
    node->DiffuserPressureDrop = record.DiffuserPressureDrop;
    node->ShutterLossPressureDrop = record.ShutterLossPressureDrop;
    node->IsAFan = record.IsAFan;
    node->ShouldBeNumbered = record.ShouldBeNumbered;
  }
}

// Expects the elements to exist in the registry already. The output list is rebuilt in the order
// of the network inputs.
void runPostAnalysis(RunRecords& records) {
  records.postNetworkOutputs.assign(records.postNetworkInputs.size(), PSANetworkOutput{});
  for (std::size_t i = 0; i < records.postNetworkInputs.size(); ++i) {
    PSANetworkOutput& output = records.postNetworkOutputs[i];
    output.ID = records.postNetworkInputs[i].ID;
    PSANetwork* network = PSAElementRegistry::GetNetwork(output.ID);
    // A network that is not in the registry is reported with the same code as one without a start
    // node, so callers cannot tell the two apart by Result.
    output.Result = network ? static_cast<std::int8_t>(network->PostAnalyse()) : std::int8_t{PSANetwork::kNoStartNode};
  }
  for (PSANetworkOutput& output : records.postNetworkOutputs) {
    fillPostAnalysisNetworkOutput(output, PSAElementRegistry::GetNetwork(output.ID));
  }

  // Nodes and ducts are read only after every network has been through PostAnalyse, since the
  // values are taken straight from the elements.
  collectPostAnalysisNodeOutputs(records);
  collectPostAnalysisDuctOutputs(records);
}

}  // namespace compute
