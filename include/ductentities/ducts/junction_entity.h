#pragma once

#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/fittings/ashrae_fitting.h>
#include <ductentities/records/junction_records.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

/// Where air ducts meet: a straight joint, an elbow, a tee or a cross.
///
/// It holds at most one fitting per chain. Only a calculation adds them and only a reset removes them, so the fitting
/// of a chain that has left stays until then. Several threads may read a junction at once.
class DUCT_API KyHVACRSysAirDuctChainJunctionEntity
    : public KyHVACREntity<KyBasePipeChainJunctionEntity, KyHVACRSysAirDuctChainJunctionEntityDataList,
                           KyHVACRSysAirDuctChainJunctionLiteEditEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysAirDuctChainJunctionEntity, KyBasePipeChainJunctionEntity);

  static constexpr const char16_t* LAYER_NAME = u"_KYLAYER_[4]_AIRDUCTCHAINJUNCTION_KYLAYER_";
  static constexpr KyColor LAYER_COLOR = 0xFFC8C832;
  static constexpr double DEFAULT_FITTING_RATIOCURVETURERADIUS = 0.5;
  static constexpr double DEFAULT_FITTING_TRANSITIONLENGTH = KyThresholds::Dm;

  JunctionFittingType fittingType() const { return fittingType_; }
  void setFittingType(JunctionFittingType type);
  double ratioCurvatureRadius() const override { return ratioCurvatureRadius_; }
  double transitionLength() const override { return transitionLength_; }

  /// Null for a chain without a fitting. Call assertWriteEnabled before changing one.
  const KyHVACRAshraeDuctFittingObj* ductFittingObj(const OdDbObjectId& chainId) const;
  KyHVACRAshraeDuctFittingObj* ductFittingObj(const OdDbObjectId& chainId);
  /// Back to a new junction's type, ratio and length, without fittings.
  void kyResetAshraeFittingData();
  /// Adds the chain's fitting if need be. One that the user has overridden stays as it is.
  void kyUpdateAshraeFittingData(const OdDbObjectId& chainId, DuctFittingRole role, std::int64_t familyID,
                                 std::int64_t fittingID, std::uint8_t fittingType, const std::u16string& code,
                                 const std::u16string& description, double value);

  /// The same for every chain.
  double computePipeChainJunctionOffsetFor(const OdDbObjectId& chainId, const OdGeTol& tol) const override;

  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::Junction; }
  static KyBaseComponentPropertyForLegendAppObjDataList* kyGetPropertiesForLegend();

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;

  void fillRecord(Record& record) const override;
  void applyRecord(const Record& record) override;
  void writeData(OdDbDwgFiler& filer) const override;
  void readData(OdDbDwgFiler& filer, std::int16_t version) override;
  OdString legendValue(std::uint16_t property, std::uint16_t subPart) const override;

 private:
  double largestChainDimension() const;

  void schematicShapeDrawing(OdGiViewportDraw* draw, double symbolSize) const;
  void bodyShapeDrawing(OdGiViewportDraw* draw, KyColor color) const;
  void drawRoleLabels(OdGiViewportDraw* draw, KyColor color) const;
  void drawChainLabel(OdGiViewportDraw* draw, const OdDbObjectId& chainId, const OdString& text, KyColor color) const;

  JunctionFittingType fittingType_ = JunctionFittingType::None;
  double ratioCurvatureRadius_ = DEFAULT_FITTING_RATIOCURVETURERADIUS;
  double transitionLength_ = DEFAULT_FITTING_TRANSITIONLENGTH;
  std::vector<KyHVACRAshraeDuctFittingObj> fittings_;
  /// Left by the last cut-back that found an elbow, for the record. Not filed.
  mutable std::atomic<double> bendValue_ = 0.0;
};

using KyHVACRSysAirDuctChainJunctionEntityPtr = OdSmartPtr<KyHVACRSysAirDuctChainJunctionEntity>;
