// What legends show of a chain diffuser, slot by slot, and the label of each slot.
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/ducts/chain_diffuser_entity.h>

#include "ductentities/common/stored_results.h"

namespace {

// Property numbers handed to makeLegendProperties and switched on in legendValue; a new one has to
// be added in all three places.
enum DiffuserProperty : std::uint16_t {
  kProductName = 1,
  kProductDescription = 2,
  kOutletSize = 3,
  kNetworkKind = 4,
  kNetworkName = 5,
  kFlowRate = 6,
  kNodeNumber = 7,
  kShutterPressureDrop = 8,
};

OdString outletSizeText(const KyHVACRAirDiffuserAppObj& product) {
  switch (product.kyOutletShape()) {
    case DiffuserGridShape::Circular:
      // A circle has one dimension, so 0 is passed as the second.
      return ductentities::sectionText(PipeSectionShape::Circular, product.kyOutletFirstDimension(), 0.0);
    case DiffuserGridShape::Rectangular:
      return ductentities::sectionText(PipeSectionShape::Rectangular, product.kyOutletFirstDimension(),
                                       product.kyOutletSecondDimension());
    // An outlet of another shape has no size to show.
    default: return ductentities::kNoValueText;
  }
}

}  // namespace

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysAirDuctChainDiffuserEntity::kyGetPropertiesForLegend() {
  return ductentities::makeLegendProperties(KY_ITEMTYPE, {kProductName, kProductDescription, kOutletSize, kNetworkKind,
                                                          kNetworkName, kFlowRate, kNodeNumber, kShutterPressureDrop});
}

// Rows about the product show the no-value text when the slot has none. Network, flow rate, node
// number and pressure drop belong to the diffuser itself and are shown even then.
OdString KyHVACRSysAirDuctChainDiffuserEntity::legendValue(std::uint16_t property, std::uint16_t slot) const {
  const KyHVACRAirDiffuserAppObj* product = appComponent(slot);
  switch (property) {
    case kProductName: return product ? product->kyName() : OdString(ductentities::kNoValueText);
    case kProductDescription: return product ? product->kyDescription() : OdString(ductentities::kNoValueText);
    case kOutletSize: return product ? outletSizeText(*product) : OdString(ductentities::kNoValueText);
    case kNetworkKind: return ductentities::networkTypeText(networkType());
    case kNetworkName: return networkName();
    case kFlowRate: return ductentities::flowRateText(diffuserFlowRate(slot));
    case kNodeNumber: return ductentities::nodeNumberText(getNodeNumer(slot));
    case kShutterPressureDrop: return ductentities::pressureText(diffuserShutterPressureDrop(slot));
    default: return ductentities::kNoValueText;
  }
}

// Also those of slots that are off, so that they follow the diffuser and go with it.
OdDbObjectIdArray KyHVACRSysAirDuctChainDiffuserEntity::kyGetLegendLabelIds() const {
  assertReadEnabled();
  OdDbObjectIdArray ids;
  for (const Slot& grid : slots_) {
    // Skips slots that never got a label and lists a shared id once.
    if (grid.label.id && !ids.contains(grid.label.id)) ids.append(grid.label.id);
  }
  // The base class may report the same labels again. If the slots hold A and B and the base gives
  // B and C, the result is A, B, C.
  for (const OdDbObjectId& id : KyBasePipeChainGuestEntity::kyGetLegendLabelIds()) {
    if (!ids.contains(id)) ids.append(id);
  }
  return ids;
}

// The label is found by slot alone; the unnamed id plays no part here or in the label methods
// below.
OdDbObjectId KyHVACRSysAirDuctChainDiffuserEntity::kyGetLegendLabelId(const OdDbObjectId&, std::uint16_t slot) const {
  assertReadEnabled();
  return slots_.at(slot).label.id;
}

LegendLabelStatus KyHVACRSysAirDuctChainDiffuserEntity::kyGetLegendLabelStatus(const OdDbObjectId&,
                                                                               std::uint16_t slot) const {
  assertReadEnabled();
  return slots_.at(slot).label.status;
}

std::vector<bool> KyHVACRSysAirDuctChainDiffuserEntity::kyGetSubpartLabelEligibility(const OdDbObjectId&) const {
  assertReadEnabled();
  // The position in the result is the slot number. A slot that is off gets no new label, though
  // kyGetLegendLabelIds still lists one it already has.
  return {slots_[0].isEnabled, slots_[1].isEnabled};
}

void KyHVACRSysAirDuctChainDiffuserEntity::kyCreateLegendLabel(const OdDbObjectId& labelId, const OdDbObjectId&,
                                                               std::uint16_t slot) {
  assertWriteEnabled();
  // Overwrites id and status together. A label the slot held before is only forgotten, not erased.
  slots_.at(slot).label = {labelId, LegendLabelStatus::Created};
  recordGraphicsModified();
}

void KyHVACRSysAirDuctChainDiffuserEntity::kyRemoveLegendLabel(const OdDbObjectId&, std::uint16_t slot) {
  assertWriteEnabled();
  // Lets go of the id but records that the user took the label away. The label object itself is
  // not erased here, unlike in kyEraseLegendLabel.
  slots_.at(slot).label = {OdDbObjectId(), LegendLabelStatus::RemovedByUser};
}

void KyHVACRSysAirDuctChainDiffuserEntity::kyEraseLegendLabel(const OdDbObjectId&, std::uint16_t slot) {
  assertWriteEnabled();
  KyLegendLabel& label = slots_.at(slot).label;
  // A slot without a label has nothing to erase, yet the graphics are still marked as modified.
  if (label.id) label.erase();
  recordGraphicsModified();
}
