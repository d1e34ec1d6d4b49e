// What a duct chain shows of the last calculation, and its legend labels. Nothing of it is kept: every request reads
// the store anew.
#include <coreentities/app_objects/app_object.h>
#include <coreentities/entities/network_node_entity.h>
#include <ductentities/ducts/chain_entity.h>

#include "ductentities/common/stored_results.h"

namespace {

using ductentities::StoredResults;

// Any stored value other than the two known link shapes gives the zero-valued enumerator of
// PipeSectionShape, so an unexpected byte does not raise an error here.
PipeSectionShape shapeOf(std::int8_t storedShape) {
  if (storedShape == KY_LINK_SHAPE_CIRCULAR) return PipeSectionShape::Circular;
  if (storedShape == KY_LINK_SHAPE_RECTANGULAR) return PipeSectionShape::Rectangular;
  return PipeSectionShape{};
}

// Fills the results from three records of the same chain: the entered length and shape from input,
// most hydraulic and thermal values from link, and the pressures at the end node, the static
// pressures and the leakage from duct. Values are copied as stored, without conversion. The caller
// must have checked that all three records exist, since they arrive as plain references.
void copyResults(const NSLLinkChainInput& input, const NSLLinkOutput& link, const PSADuctOutput& duct,
                 KyAirDuctChainResults& results) {
  results.length = input.Length;
  results.sectionShape = shapeOf(input.Shape);
  results.firstDimension = link.Dim1Sized;
  results.secondDimension = link.Dim2Sized;
  results.materialThickness = link.MaterialThickness;
  results.crossSectionArea = link.CrossSectionArea;
  results.massFlowRate = link.MassFlowRateFlowDirection;
  results.averageFluidDensity = link.AverageFluidDensity;
  results.shutterLossPressureDrop = link.ShutterLossPressureDropFlowDirection;
  results.linearLossesPressureDrop = link.LinearLossesPressureDropFlowDirection;
  results.localizedLossesPressureDrop = link.LocalizedLossesPressureDropFlowDirection;
  results.extraLocalizedLossesPressureDrop = link.ExtraLocalizedLossesPressureDropFlowDirection;
  results.thermalGravityPressureDrop = link.ThermalGravityPressureDropFlowDirection;
  results.extraKvPressureDrop = link.ExtraKvPressureDropFlowDirection;
  results.extraLossesPressureDrop = link.ExtraLossesPressureDropFlowDirection;
  results.diffuserPressureDrop = link.DiffuserPressureDropFlowDirection;
  results.totalPressureDrop = link.TotalPressureDropFlowDirection;
  results.startTemperature = link.Temperature0FlowDirection;
  results.endTemperature = link.Temperature1FlowDirection;
  results.thermalTransmittance = link.ThermalTransmittance;
  results.thermalPowerLoss = link.ThermalPowerLoss;
  results.endNodeTotalPressure = duct.EndNodeTotalPressure;
  results.endNodeTotalPressureDrop = duct.EndNodeTotalPressureDrop;
  results.unitLinearLossesPressureDrop = duct.UnitLinearLossesPressureDrop;
  results.velocityPressure = duct.VelocityPressure;
  results.staticPressure = duct.StaticPressure;
  results.averageStaticPressure = duct.AverageStaticPressure;
  results.volumetricLeakageAirflowRate = duct.VolumetricLeakageAirflowRate;
  // The one value that is worked out here: the coefficient in the link's output plus the extra one
  // from the input. With 0.35 calculated and 0.15 entered, the chain shows 0.5.
  results.totalLocalLossCoefficient = link.LocalLossCoefficient + input.ExtraLocalLossCoefficient;
  results.flowVelocity = link.FlowVelocityFlowDirection;
  results.flowVelocityLimit = link.FlowVelocityLimit;
}

// A node without a stored output record gets number 0, so a chain can still show its other results
// when a node's record is absent.
std::int32_t nodeNumberOf(const StoredResults& stored, std::uint64_t nodeId) {
  const auto node = stored.inNetwork<PSANodeOutput>(nodeId);
  return node ? node->NodeNumber : 0;
}

// Takes the numbers from the node entities in the drawing, unlike nodeNumberOf, which asks the
// store. Both ends must open as network nodes. If one does not, the whole text becomes the
// no-value text, not half a pair. Nodes 3 and 7 give "3 - 7".
OdString nodeNumbersText(const OdDbObjectId& startId, const OdDbObjectId& endId) {
  const auto start = KyBaseNetworkNodeEntity::cast(startId.openObject().get());
  const auto end = KyBaseNetworkNodeEntity::cast(endId.openObject().get());
  if (!start || !end) return ductentities::kNoValueText;
  return OdString::format(u"%d - %d", start->getNodeNumber(), end->getNodeNumber());
}

}  // namespace

// All or nothing: the chain has results only when its input, link output and duct output are all
// stored. With one of them absent, hasResults is false and the method leaves before anything is
// dereferenced, so the node numbers and the results block stay as the caller passed them.
void KyHVACRSysAirDuctChainEntity::fillResults(Record& record) const {
  const StoredResults stored(*this);
  const auto input = stored.ofElement<NSLLinkChainInput>();
  const auto link = stored.ofElement<NSLLinkOutput>();
  const auto duct = stored.ofElement<PSADuctOutput>();
  record.data.hasResults = input && link && duct;
  if (!record.data.hasResults) return;
  auto& chain = record.block<KyBasePipeChainEntityData>();
  // The end nodes are the ones named by the stored input, not those the entity is linked to now,
  // so the numbers belong to the same calculation as the other results.
  chain.startNodeNumber = nodeNumberOf(stored, input->Node0ID);
  chain.endNodeNumber = nodeNumberOf(stored, input->Node1ID);
  copyResults(*input, *link, *duct, record.data.results);
}

// The base runs first, so both outputs already hold its answer when the store has no link output
// for the chain. A stored record then replaces both dimensions together, and the two never come
// from different sources.
void KyHVACRSysAirDuctChainEntity::GetComputedDimensions(double& first, double& second) const {
  KyBasePipeChainEntity::GetComputedDimensions(first, second);
  if (const auto link = StoredResults(*this).ofWholeChain(objectId().getHandle())) {
    first = link->Dim1Sized;
    second = link->Dim2Sized;
  }
}

// Legend.

namespace {

// These numbers name the properties in the list built by kyGetPropertiesForLegend and are matched
// again in the switch of legendValue. A new property needs an entry in all three places, or it
// ends in the default case and shows the no-value text.
enum ChainProperty : std::uint16_t {
  kComponentName = 1,
  kComponentDescription = 2,
  kSupportMaterial = 3,
  kInsulation = 4,
  kComputedSection = 5,
  kNetworkKind = 6,
  kNetworkName = 7,
  kComputedFlowRate = 8,
  kNodeNumbers = 9,
};

}  // namespace

// The order of this list is independent of the numeric values: the node numbers come second here
// although their property is 9.
KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysAirDuctChainEntity::kyGetPropertiesForLegend() {
  return ductentities::makeLegendProperties(
      KY_ITEMTYPE, {kComponentName, kNodeNumbers, kComponentDescription, kSupportMaterial, kInsulation,
                    kComputedSection, kNetworkKind, kNetworkName, kComputedFlowRate});
}

// Text for one property. Name, description, material and insulation come from the component, the
// section and flow rate from stored results, and the rest from the entity and its nodes. Whatever
// lacks its source shows the no-value text.
OdString KyHVACRSysAirDuctChainEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  assertReadEnabled();
  const auto component = appComponent();
  // Calls the given function only when there is a component, so the small lambdas below may take
  // it by reference without a test of their own. Both branches are turned into OdString because
  // the conditional needs one common type.
  const auto componentText = [&](auto text) -> OdString {
    return component ? OdString(text(*component)) : OdString(ductentities::kNoValueText);
  };
  switch (property) {
    case kComponentName: return componentText([](const KyBasePipeAppObj& c) { return c.kyName(); });
    case kComponentDescription: return componentText([](const KyBasePipeAppObj& c) { return c.kyDescription(); });
    case kSupportMaterial:
      return componentText([](const KyBasePipeAppObj& c) { return base::textOf(c.kyPipeData().materialName); });
    case kInsulation:
      return componentText([](const KyBasePipeAppObj& c) { return base::textOf(c.kyPipeData().insulationName); });
    case kComputedSection: {
      // The shape comes from the entity and the dimensions from the stored link output, so this
      // text follows a change of shape at once, while the sizes wait for new results.
      const auto link = StoredResults(*this).ofWholeChain(objectId().getHandle());
      return link ? ductentities::sectionText(sectionShape(), link->Dim1Sized, link->Dim2Sized)
                  : OdString(ductentities::kNoValueText);
    }
    case kNetworkKind: return ductentities::networkTypeText(networkType());
    case kNetworkName: return networkName();
    case kComputedFlowRate: {
      const auto link = StoredResults(*this).ofWholeChain(objectId().getHandle());
      // The store holds a mass flow, so the volume flow is derived from it with the average
      // density of the same record.
      return link ? ductentities::flowRateText(
                        ductentities::volumeFlowRate(link->MassFlowRateFlowDirection, link->AverageFluidDensity))
                  : OdString(ductentities::kNoValueText);
    }
    case kNodeNumbers: return nodeNumbersText(nodeIdOnStartPoint(), nodeIdOnEndPoint());
    default: return ductentities::kNoValueText;
  }
}

// Labels, one per level.

KyLegendLabel KyHVACRSysAirDuctChainEntity::labelOn(const OdDbObjectId& levelId) const {
  // Returns a copy, so a caller can't change the map through it. A level without an entry gives a
  // default KyLegendLabel, which lets the id and status getters do without a test for absence.
  assertReadEnabled();
  const auto found = labels_.find(levelId);
  return found == labels_.end() ? KyLegendLabel() : found->second;
}

// Also those on levels that the chain no longer reaches, so that they follow it and go with it.
OdDbObjectIdArray KyHVACRSysAirDuctChainEntity::kyGetLegendLabelIds() const {
  assertReadEnabled();
  OdDbObjectIdArray ids;
  for (const auto& [levelId, label] : labels_) {
    // An entry for a label removed by the user stays in the map with a null id, so null ids must
    // be skipped here.
    if (label.id && !ids.contains(label.id)) ids.append(label.id);
  }
  // The base's labels come after the chain's own, and an id known to both is listed once.
  for (const OdDbObjectId& id : KyBasePipeChainEntity::kyGetLegendLabelIds()) {
    if (!ids.contains(id)) ids.append(id);
  }
  return ids;
}

OdDbObjectId KyHVACRSysAirDuctChainEntity::kyGetLegendLabelId(const OdDbObjectId& levelId, std::uint16_t) const {
  return labelOn(levelId).id;
}

LegendLabelStatus KyHVACRSysAirDuctChainEntity::kyGetLegendLabelStatus(const OdDbObjectId& levelId,
                                                                       std::uint16_t) const {
  return labelOn(levelId).status;
}

// Replaces whatever the level had, including the RemovedByUser mark, so creating a label anew ends
// that state. The label's own id is stored here, but the entity behind it is not opened.
void KyHVACRSysAirDuctChainEntity::kyCreateLegendLabel(const OdDbObjectId& labelId, const OdDbObjectId& levelId,
                                                       std::uint16_t) {
  assertWriteEnabled();
  labels_[levelId] = {labelId, LegendLabelStatus::Created};
  recordGraphicsModified();
}

// Keeps the entry with a null id and the status RemovedByUser, so that a level whose label the
// user took away can be told from one that had none. A level without an entry stays without one.
void KyHVACRSysAirDuctChainEntity::kyRemoveLegendLabel(const OdDbObjectId& levelId, std::uint16_t) {
  assertWriteEnabled();
  if (const auto found = labels_.find(levelId); found != labels_.end())
    found->second = {OdDbObjectId(), LegendLabelStatus::RemovedByUser};
}

// In contrast to kyRemoveLegendLabel, this drops the entry itself, so the level afterwards reads
// as one without a label, and the label entity is erased too.
void KyHVACRSysAirDuctChainEntity::kyEraseLegendLabel(const OdDbObjectId& levelId, std::uint16_t) {
  assertWriteEnabled();
  if (const auto found = labels_.find(levelId); found != labels_.end()) {
    // The entry goes first: whoever hears of the erasure must not take it for the user's.
    KyLegendLabel label = found->second;
    // The label was copied just before because erasing the entry makes the iterator, and
    // everything reached through it, invalid.
    labels_.erase(found);
    label.erase();
  }
  recordGraphicsModified();
}
