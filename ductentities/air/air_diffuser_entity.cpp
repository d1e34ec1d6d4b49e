/*
 * Keeps a diffuser's own settings and works out the values that depend on other objects: the
 * product from the project document, the air flow from the room, the pressure loss from stored
 * results. For flow rate and shutter loss, an edit flag chooses between the user's number and the
 * derived one. Records carry the settings out and back in together with reported values, while the
 * drawing filer and the legend have their own paths at the end.
 */
#include <coreentities/database/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/flow_rate_calculation.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/catalogue/project_document.h>

#include "ductentities/common/entity_class.h"
#include "ductentities/common/stored_results.h"

HVACR_DEFINE_CLASS(KyHVACRSysAirDiffuserEntity, u"KYHVACRSYSAIRDIFFUSERENTITY");

KyHVACRSysAirDiffuserEntity::KyHVACRSysAirDiffuserEntity() = default;

KyHVACRAirDiffuserAppObj* KyHVACRSysAirDiffuserEntity::appComponent() const {
  assertReadEnabled();
  const KyHVACRSysAppObjDocument* project = KyHVACRSysAppObjDocument::of(kyDatabase());
  // Null without a project document as well as for a key that finds no product, so callers must
  // check.
  return project ? project->AirDiffuserComponentStorage().kyGetAirDiffuserComponent(componentKey_).get() : nullptr;
}

void KyHVACRSysAirDiffuserEntity::kyNotifyAppObjDocumentChanges() {
  // -1 is the key of a diffuser without a product, so there is nothing to lose.
  if (componentKey_ == -1) return;
  const KyHVACRSysAppObjDocument* project = KyHVACRSysAppObjDocument::of(kyDatabase());
  // Without a document it cannot be told whether the product is gone, so the key is kept.
  if (!project || project->AirDiffuserComponentStorage().kyGetAirDiffuserComponent(componentKey_)) return;
  // Only a change is a write: an opened drawing must be the one that was saved.
  assertWriteEnabled();
  componentKey_ = -1;
}

OdGePoint3d KyHVACRSysAirDiffuserEntity::diffuserAirLocationLocation() const {
  assertReadEnabled();
  const Axis2Placement3D frame = placement();
  // The far end of the face, where the air leaves. The axis is normalised so that depth_ is a true
  // distance.
  return frame.location() + frame.axis().normal() * depth_;
}

double KyHVACRSysAirDiffuserEntity::kyFlowRate() const {
  assertReadEnabled();
  if (editFlowRate_) return userFlowRate_;
  const double share = KyFlowRateCalculationUtilities::ComputeRoomDependentAirDiffusersFlowRate(roomId_, networkType());
  // The share is worked out anew at each call and the last one is kept here, from a const method.
  // Relaxed order is enough for a lone number that announces no other data.
  derivedFlowRate_.store(share, std::memory_order_relaxed);
  return share;
}

double KyHVACRSysAirDiffuserEntity::kyShutterPressureDrop() const {
  assertReadEnabled();
  if (editShutterPressureDrop_) return userShutterPressureDrop_;
  const std::optional<NSLNodeOutput> node = ductentities::StoredResults(*this).ofElement<NSLNodeOutput>();
  // Without stored results the loss reads as 0.0, the same as a real loss of zero.
  return node ? node->ShutterLossPressureDrop : 0.0;
}

void KyHVACRSysAirDiffuserEntity::setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint) {
  assertWriteEnabled();
  // Unlinking passes a null chain, which has no first point, so the flag is forced to false.
  KyBaseNetworkLeafNodeEntity::setLinkedPipeChain(chainId, chainId.isNull() ? false : onFirstPoint);
}

void KyHVACRSysAirDiffuserEntity::resetProperties(KyResetPropertyCategory category) {
  KyBaseNetworkLeafNodeEntity::resetProperties(category);
  // Clears the flag but not the number: the user's shutter loss comes back into force if the flag
  // is set again. The flow rate's flag is not touched here.
  if (category == KyResetPropertyCategory::All) setField(editShutterPressureDrop_, false);
}

double KyHVACRSysAirDiffuserEntity::largestDimension() const {
  // second_ may hold a value for other shapes too, so it counts for a rectangle alone.
  return shape_ == DiffuserGridShape::Rectangular ? std::max(first_, second_) : first_;
}

// Records.

void KyHVACRSysAirDiffuserEntity::fillRecord(Record& record) const {
  KyHVACRSysAirDiffuserEntityData& own = record.data;
  own.componentKey = componentKey_;
  own.shape = shape_;
  own.firstDimension = first_;
  own.secondDimension = second_;
  own.depth = depth_;
  own.referenceElevation = referenceElevation_;
  own.roomHandle = roomId_.getHandle();
  const auto room = roomId_.openAs<KyHVACRSysRoomEntity>();
  // No room, or one that cannot be opened, is reported as key -1 and volume 0.0.
  own.appRoomKey = room ? room->appRoomKey() : -1;
  own.roomNetVolume = room ? room->netVolume() : 0.0;
  own.editFlowRate = editFlowRate_;
  // The rate in force, which is the room's share unless the user has set one; the shutter loss
  // below is the user's own number whatever its flag says.
  own.flowRate = kyFlowRate();
  own.editShutterPressureDrop = editShutterPressureDrop_;
  own.shutterPressureDropUser = userShutterPressureDrop_;

  const ductentities::StoredResults results(*this);
  const std::optional<NSLNodeOutput> node = results.ofElement<NSLNodeOutput>();
  const std::optional<PSANodeOutput> analysis = results.ofElement<PSANodeOutput>();
  own.hasResults = node && analysis;
  // The result fields then keep whatever the record already held, so a reader must look at
  // hasResults first.
  if (!own.hasResults) return;
  own.pressure = node->Pressure;
  own.diffuserPressureDrop = node->DiffuserPressureDrop;
  own.shutterLossPressureDrop = node->ShutterLossPressureDrop;
  own.totalPressureDrop = analysis->TotalPressureDrop;
  own.adjustedFlowRate = node->AdjustedFlowRateValue;
  own.averageFluidDensity = node->AverageFluidDensity;
}

/// The room, its data and the results in the record are the entity's to report, not to take.
void KyHVACRSysAirDiffuserEntity::applyRecord(const Record& record) {
  const KyHVACRSysAirDiffuserEntityData& own = record.data;
  shape_ = own.shape;
  first_ = own.firstDimension;
  second_ = own.secondDimension;
  depth_ = own.depth;
  referenceElevation_ = own.referenceElevation;
  componentKey_ = own.componentKey;
  editFlowRate_ = own.editFlowRate;
  // With the flag off, a record from fillRecord() brings the derived rate: a share of 120 is
  // stored here but has no effect until editFlowRate_ is set.
  userFlowRate_ = own.flowRate;
  editShutterPressureDrop_ = own.editShutterPressureDrop;
  userShutterPressureDrop_ = own.shutterPressureDropUser;
}

void KyHVACRSysAirDiffuserEntity::fillLiteEditRecord(LiteEditRecord& record) const {
  record.data.componentKey = componentKey_;
}

void KyHVACRSysAirDiffuserEntity::applyLiteEditRecord(const LiteEditRecord& record) {
  componentKey_ = record.data.componentKey;
}

void KyHVACRSysAirDiffuserEntity::writeData(OdDbDwgFiler& filer) const {
  // Writing and reading both take their fields from filedData(), which keeps their order the same.
  // Reordering, adding or retyping a field there changes the layout of saved drawings.
  std::apply([&](const auto&... fields) { filer.write(fields...); }, filedData(*this));
}

void KyHVACRSysAirDiffuserEntity::readData(OdDbDwgFiler& filer, std::int16_t) {
  std::apply([&](auto&... fields) { filer.read(fields...); }, filedData(*this));
}

// Legend.

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysAirDiffuserEntity::kyGetPropertiesForLegend() {
  // These numbers are the cases of legendValue(), so a new property has to be added in both
  // places.
  return ductentities::makeLegendProperties(KY_ITEMTYPE, {1, 2, 3, 4, 5, 6, 7, 8});
}

OdString KyHVACRSysAirDiffuserEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  // Properties 1 to 3 come from the product; the lookup is skipped for the rest. A new product
  // property with a higher number would need this bound changed.
  const KyHVACRAirDiffuserAppObj* product = property <= 3 ? appComponent() : nullptr;
  switch (property) {
    case 1: return product ? product->kyName() : OdString(ductentities::kNoValueText);
    case 2: return product ? product->kyDescription() : OdString(ductentities::kNoValueText);
    case 3: {
      if (!product) return ductentities::kNoValueText;
      switch (product->kyOutletShape()) {
        case DiffuserGridShape::Circular:
          // A circle has one dimension, its diameter, so the second is passed as 0.0.
          return ductentities::sectionText(PipeSectionShape::Circular, product->kyOutletFirstDimension(), 0.0);
        case DiffuserGridShape::Rectangular:
          return ductentities::sectionText(PipeSectionShape::Rectangular, product->kyOutletFirstDimension(),
                                           product->kyOutletSecondDimension());
        default: return ductentities::kNoValueText;
      }
    }
    case 4: return ductentities::networkTypeText(networkType());
    case 5: return networkName();
    // Goes through the getter, as the shutter loss does, so the legend shows the value in force,
    // whether set by the user or derived.
    case 6: return ductentities::flowRateText(kyFlowRate());
    case 7: return ductentities::nodeNumberText(getNodeNumber());
    case 8: return ductentities::pressureText(kyShutterPressureDrop());
    default: return ductentities::kNoValueText;
  }
}
