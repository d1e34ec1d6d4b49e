/*
 * Carries data between the drawing and the post-analysis records, in both directions. Before the
 * analysis, stored element IDs are turned back into drawing objects, and the class of each object
 * decides what it adds: start nodes give system and cost figures, fans give outlet and electrical
 * data. Duct materials come from the base catalogue by way of the link records. Afterwards the
 * resulting node numbers go back into the drawing's elements. Some records are paired by index
 * alone, so the lists must keep their order until they are described here.
 */
#include "ductnet/compute/entity_post_analysis.h"

#include <base/numbers.h>
#include <calcstore/database.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <coreentities/entities/network_node_entity.h>
#include <drawkit/database/database.h>
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <algorithm>

namespace compute {
namespace {

using Store = KyHVACREngineModelDatabase;

// A record ID holds more than the drawing handle, so the handle part is taken out before the
// lookup. An ID that the drawing does not resolve gives a null pointer, which the callers' casts
// turn into a skipped element.
OdDbObjectPtr openOf(OdDbDatabase& database, std::uint64_t elementId, OdDb::OpenMode mode) {
  const OdDbObjectId id = database.getOdDbObjectId(OdDbHandle(Store::GetObjectId(elementId)));
  return id.isValid() ? id.openObject(mode) : OdDbObjectPtr();
}

void describeNetwork(PSANetworkInput& input, const NSLNetworkInput& network,
                     const KyHVACRSysNetworkStartNodeEntity& start) {
  // The fan search in describePostAnalysisNodes compares this ID with a node's NetworkID, which is
  // why the networks are filled before the nodes are walked.
  input.ID = network.ID;
  input.FlowDirection = network.FlowDirection;
  input.MassIncreaseCoefficient = start.massIncreaseCoefficient();
  input.AirLeakageCoefficient = start.airLeakageCoefficient();
  input.ExtraPressureDrop = start.extraPressureDrop();
  input.PressureDropIncreaseCoefficient = start.pressureDropIncreaseCoefficient();
  input.DuctCost = start.ductCost();
  input.ElectricEnergyCost = start.electricEnergyCost();
  input.InstalledElectricPowerCost = start.installedElectricPowerCost();
  input.OtherInitialCost = start.otherInitialCost();
  input.WorkingTime = start.workingTime();
  input.SystemLifetime = start.systemLlifetime();
}

void describeFan(PSANetworkInput& input, const KyHVACRSysNetworkFanEntity& fan) {
  input.FanOutletShape = fan.outletShape() == FanOutletShape::Circular      ? PSA_SHAPE_CIRCULAR
                         : fan.outletShape() == FanOutletShape::Rectangular ? PSA_SHAPE_RECTANGULAR
                                                                            : PSA_SHAPE_UNKNOWN;
  input.FanOutletDimension1 = fan.outletFirstDimension();
  input.FanOutletDimension2 = fan.outletSecondDimension();
  // A user value counts only while its own edit switch is on. A fan with just the total pressure
  // edited passes that pressure and leaves flow rate and electric power at kNotSet.
  input.FanVolumetricFlowRate = fan.editVolumetricFlowRate() ? fan.volumetricFlowRateUser() : base::kNotSet;
  input.FanTotalPressure = fan.editTotalPressure() ? fan.totalPressureUser() : base::kNotSet;
  input.FanElectricPower = fan.editElectricPower() ? fan.electricPowerUser() : base::kNotSet;
  input.FanEfficiency = fan.efficiency();
  input.FanElectricMotorEfficiency = fan.electricMotorEfficiency();
}

// Opened for write only when it takes a number: a chain's vertices leave the chain untouched.
void updateNodeNumber(OdDbDatabase& database, const PSANodeOutput& node) {
  const OdDbObjectPtr object = openOf(database, node.ID, OdDb::kForRead);
  if (const auto element = KyBaseNetworkNodeEntity::cast(object)) {
    element->upgradeOpen();
    element->setNodeNumber(node.NodeNumber);
  } else if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(object)) {
    // An aggregate ID names no single outlet. Returning before upgradeOpen leaves the diffuser
    // open for read only.
    if (Store::IsAggregateElement(node.ID)) return;
    diffuser->upgradeOpen();
    // One diffuser entity keeps the numbers of its outlets, so records with the same handle but
    // different sub-IDs all write to the same object.
    diffuser->setNodeNumber(Store::GetSubId(node.ID), node.NodeNumber);
  }
}

}  // namespace

void describePostAnalysisNodes(OdDbDatabase& database, RunRecords& records) {
  // Both lists are paired by position, and the walk ends with the shorter one.
  for (std::size_t i = 0; i < records.networkInputs.size() && i < records.postNetworkInputs.size(); ++i) {
    const NSLNetworkInput& network = records.networkInputs[i];
    const OdDbObjectPtr object = openOf(database, network.ID, OdDb::kForRead);
    if (const auto start = KyHVACRSysNetworkStartNodeEntity::cast(object)) {
      describeNetwork(records.postNetworkInputs[i], network, *start);
    }
  }
  for (PSANodeInput& node : records.postNodeInputs) {
    const OdDbObjectPtr object = openOf(database, node.ID, OdDb::kForRead);
    const auto fan = KyHVACRSysNetworkFanEntity::cast(object);
    node.IsAFan = static_cast<bool>(fan);
    node.ShouldBeNumbered = static_cast<bool>(KyBaseNetworkNodeEntity::cast(object)) ||
                            (KyHVACRSysAirDuctChainDiffuserEntity::cast(object) && !Store::IsAggregateElement(node.ID));
    // Both flags are already set here, so nodes that are not fans get them too.
    if (!fan) continue;
    // A fan whose NetworkID matches no network record is dropped without an error.
    const auto network = std::ranges::find(records.postNetworkInputs, node.NetworkID, &PSANetworkInput::ID);
    if (network != records.postNetworkInputs.end()) describeFan(*network, *fan);
  }
}

void describePostAnalysisDucts(KyDbDatabase& database, RunRecords& records) {
  const auto* base =
      dynamic_cast<const KyBaseAppObjDocument*>(database.kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects));
  if (!base) return;
  // The duct inputs are still parallel to the links they were built from.
  for (std::size_t i = 0; i < records.postDuctInputs.size() && i < records.linkInputs.size(); ++i) {
    PSADuctInput& duct = records.postDuctInputs[i];
    // Duct i takes the product of link i: the duct at index 5 reads LinkComponentID from
    // linkInputs[5]. Reordering or removing entries in just one list would give ducts the wrong
    // material.
    const OdSharedPtr<KyBasePipeAppObj> product = base->kyPipeComponentStorage().kyGetPipeComponent(
        static_cast<std::int64_t>(records.linkInputs[i].LinkComponentID));
    if (!product) continue;
    duct.MaterialDensity = product->kyPipeData().materialDensity;
    // Density applies to whatever pipe product is found, while the pre-insulated flag exists only
    // on air ducts.
    if (const auto* airDuct = dynamic_cast<const KyHVACRAirDuctAppObj*>(product.get())) {
      duct.IsPreInsulated = airDuct->kyIsPreInsulated();
    }
  }
}

void writeNodeNumbers(OdDbDatabase& database, const RunRecords& records) {
  for (const PSANodeOutput& node : records.postNodeOutputs) updateNodeNumber(database, node);
}

}  // namespace compute
