#pragma once

#include <base/numbers.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/fittings/ashrae_fitting.h>
#include <ductentities/records/tool_records.h>

#include <cstdint>
#include <string>
#include <vector>

/// A damper, silencer, filter or other piece that sits in a duct and adds to its losses.
///
/// A tool that is included in the material count is one fitting of the fitting database; any other carries extra
/// losses. It stores the values of both kinds, but its getters give zeros for the kind that it is not, so the tools of
/// a duct can be added up without asking. Only a record changes these values.
class DUCT_API KyHVACRSysAirDuctChainToolEntity
    : public KyHVACREntity<KyBasePipeChainGuestEntity, KyHVACRSysAirDuctChainToolEntityDataList,
                           KyHVACRSysAirDuctChainToolLiteEditEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysAirDuctChainToolEntity, KyBasePipeChainGuestEntity);

  static constexpr const char16_t* LAYER_NAME = u"_KYLAYER_[4]_AIRDUCTCHAINTOOL_KYLAYER_";
  static constexpr KyColor LAYER_COLOR = 0xFFC8C830;
  static constexpr OdGeVector3d DEFAULT_AXIS = OdGeVector3d::kXAxis;
  static constexpr OdGeVector3d DEFAULT_REF_DIRECTION = OdGeVector3d::kYAxis;
  static constexpr double DEFAULT_DEPTH = 1.0;
  static constexpr const char16_t* DEFAULT_DESCRIPTION = u"";
  /// The count is filed in a signed byte. A record with more is refused with OdError(kInvalidInput).
  static constexpr std::size_t kMaxExtraLocalLosses = 127;

  using LocalLoss = KyHVACRAshraeAirDuctChainAdditionalLocalLossesObj;

  double depth() const { return depth_; }
  OdString description() const { return description_; }
  void setDescription(const OdString& description) { setField(description_, description); }
  bool isIncludedInMaterialCount() const { return isMaterial_; }

  // As a fitting.

  /// For either kind.
  bool fittingIsUserArchive() const { return fitting_.isUserArchive; }
  std::int64_t fittingFamilyID() const { return countedFitting().familyID; }
  std::int64_t fittingID() const { return countedFitting().fittingID; }
  std::uint8_t fittingType() const { return countedFitting().fittingType; }
  std::u16string fittingCode() const { return countedFitting().code; }
  std::u16string fittingDescription() const { return countedFitting().description; }
  double localLossCoefficient() const { return countedFitting().value; }

  // As a carrier of extra losses. The first three are NaN until a record sets them.

  double extraKv() const { return isMaterial_ ? 0.0 : extras_.kv; }
  double extraLosses() const { return isMaterial_ ? 0.0 : extras_.losses; }
  double lenghtCorrection() const { return isMaterial_ ? 0.0 : extras_.lengthCorrection; }
  double extraLocalLossCoefficient() const { return isMaterial_ ? 0.0 : extras_.localLossCoefficient; }
  /// For either kind.
  const std::vector<LocalLoss>& extraLocalLosses() const { return localLosses_; }
  /// The fitting's coefficient, or the sum over that list.
  double extraLocalLossSumCoefficient() const;

  /// Refuses a record of more losses than can be filed, before anything changes.
  void kySetItemData(const KyItemDataList* record) override;

  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::InLineTool; }
  std::int16_t kySelectionPriority() const override;
  FacetModeler::Body kyGetBodyOCS() const override;
  /// A new record, which the caller frees.
  static KyBaseComponentPropertyForLegendAppObjDataList* kyGetPropertiesForLegend();

 protected:
  void fillRecord(Record& record) const override;
  void applyRecord(const Record& record) override;
  void writeData(OdDbDwgFiler& filer) const override;
  void readData(OdDbDwgFiler& filer, std::int16_t version) override;
  OdString legendValue(std::uint16_t property, std::uint16_t subPart) const override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& snapPoints) const override;

 private:
  struct Extras {
    double lengthCorrection = base::kNotSet;
    double losses = base::kNotSet;
    double reserved1 = base::kNotSet;
    double reserved2 = base::kNotSet;
    double kv = base::kNotSet;
    bool reservedFlag = false;
    double localLossCoefficient = 0.0;

    static auto filedFields(auto& self) {
      return std::tie(self.lengthCorrection, self.losses, self.reserved1, self.reserved2, self.kv, self.reservedFlag,
                      self.localLossCoefficient);
    }
  };

  KyAshraeFitting countedFitting() const { return isMaterial_ ? fitting_ : KyAshraeFitting(); }

  OdString description_;
  double depth_ = DEFAULT_DEPTH;
  KyAshraeFitting fitting_;
  bool isMaterial_ = false;
  Extras extras_;
  std::vector<LocalLoss> localLosses_;
};

using KyHVACRSysAirDuctChainToolEntityPtr = OdSmartPtr<KyHVACRSysAirDuctChainToolEntity>;
