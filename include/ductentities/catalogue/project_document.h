#pragma once

#include <base/export.h>
#include <coreentities/app_objects/document.h>
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/records/project_records.h>

#include <cstdint>

/// The HVACR project data of one drawing: the defaults of its networks and the diffuser catalogue. Everything is zero
/// or empty until the host sets it. It tells nobody of a change; the host commits one through its document.
class DUCT_API KyHVACRSysAppObjDocument : public KyAppObjDocument {
 public:
  static constexpr KyZAMModuleType KY_MODULEID = KyZAMModuleType::HVACRObjects;
  static constexpr std::uint16_t KY_ITEMTYPE = KyHVACRItemType::AppObjDocument;

  explicit KyHVACRSysAppObjDocument(KyDbDatabase* database) : KyAppObjDocument(database, KY_MODULEID) {}

  /// Null without a drawing, and for one that has no such data.
  static const KyHVACRSysAppObjDocument* of(const KyDbDatabase* database);

  double kyOutgoingAirTemperature() const { return data_.outgoingAirTemperature; }
  double kySupplyTemperature() const { return data_.supplyTemperature; }

  bool kyIsSupplyNetworkEnabled() const { return data_.isSupplyNetworkEnabled; }
  AirDuctSizingMode kySupplySizingMode() const { return data_.supplySizingMode; }
  double kySupplyReferenceUnitLinearLossesPressureDrop() const {
    return data_.supplyReferenceUnitLinearLossesPressureDrop;
  }
  double kySupplyFlowVelocityMax() const { return data_.supplyFlowVelocityMax; }
  double kySupplyFlowVelocityMaxEndLinks() const { return data_.supplyFlowVelocityMaxEndLinks; }

  bool kyIsReturnNetworkEnabled() const { return data_.isReturnNetworkEnabled; }
  AirDuctSizingMode kyReturnSizingMode() const { return data_.returnSizingMode; }
  double kyReturnReferenceUnitLinearLossesPressureDrop() const {
    return data_.returnReferenceUnitLinearLossesPressureDrop;
  }
  double kyReturnFlowVelocityMax() const { return data_.returnFlowVelocityMax; }
  double kyReturnFlowVelocityMaxEndLinks() const { return data_.returnFlowVelocityMaxEndLinks; }

  double kyMassIncreaseCoefficient() const { return data_.massIncreaseCoefficient; }
  double kyExtraPressureDrop() const { return data_.extraPressureDrop; }
  double kyPressureDropIncreaseCoefficient() const { return data_.pressureDropIncreaseCoefficient; }
  double kyAirLeakageCoefficient() const { return data_.airLeakageCoefficient; }
  double kyDuctCost() const { return data_.ductCost; }
  double kyElectricEnergyCost() const { return data_.electricEnergyCost; }
  double kyInstalledElectricPowerCost() const { return data_.installedElectricPowerCost; }
  double kyOtherInitialCost() const { return data_.otherInitialCost; }
  double kyWorkingTime() const { return data_.workingTime; }
  double kySystemLlifetime() const { return data_.systemLlifetime; }

  std::int64_t kySupplyElbowFittingId() const { return data_.supplyElbowFittingId; }
  std::int64_t kySupplyTJunctionBranchFittingId() const { return data_.supplyTJunctionBranchFittingId; }
  std::int64_t kySupplyTJunctionDivergencesFittingId() const { return data_.supplyTJunctionDivergencesFittingId; }
  std::int64_t kySupplyXJunctionFittingId() const { return data_.supplyXJunctionFittingId; }
  std::int64_t kySupplyReductionFittingId() const { return data_.supplyReductionFittingId; }
  std::int64_t kySupplyEnlargementFittingId() const { return data_.supplyEnlargementFittingId; }
  std::int64_t kyExtractionElbowFittingId() const { return data_.extractionElbowFittingId; }
  std::int64_t kyExtractionTJunctionBranchFittingId() const { return data_.extractionTJunctionBranchFittingId; }
  std::int64_t kyExtractionTJunctionDivergencesFittingId() const {
    return data_.extractionTJunctionDivergencesFittingId;
  }
  std::int64_t kyExtractionXJunctionFittingId() const { return data_.extractionXJunctionFittingId; }
  std::int64_t kyExtractionReductionFittingId() const { return data_.extractionReductionFittingId; }
  std::int64_t kyExtractionEnlargementFittingId() const { return data_.extractionEnlargementFittingId; }

  const KyHVACRAirDiffuserComponentStorage& AirDiffuserComponentStorage() const { return diffusers_; }
  KyHVACRAirDiffuserComponentStorage& AirDiffuserComponentStorage() { return diffusers_; }

  /// Replaces the values and the catalogue. False, and nothing changed, for a foreign record or a block longer than
  /// ours. Also false for a record without a catalogue, which does set the values and empties the catalogue.
  bool kySetItemData(const KyItemDataList* record) override;
  KyItemDataList* kyGetItemData() const override;

 private:
  KyHVACRSysAppObjDocumentData data_;  // Its child slot is always null.
  KyHVACRAirDiffuserComponentStorage diffusers_;
};
