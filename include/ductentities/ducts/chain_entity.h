#pragma once

#include <base/numbers.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/ducts/legend_label.h>
#include <ductentities/fittings/ashrae_fitting.h>
#include <ductentities/records/chain_records.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class KyHVACRAirDuctAppObj;
class KyHVACRSysNetworkPlenumEntity;
struct KyBasePipeAppObjData;
struct KyPipeChainElbow;

/// A run of air duct: the base's geometry, with the user's sizing limits and a fitting at every vertex.
///
/// The fitting operations number the inner vertices from 0: inner index j is point j + 1. Those that change a fitting
/// ignore any other index. The results of a calculation are read from the store at each request.
class DUCT_API KyHVACRSysAirDuctChainEntity
    : public KyHVACREntity<KyBasePipeChainEntity, KyHVACRSysAirDuctChainEntityDataList,
                           KyHVACRSysAirDuctChainLiteEditEntityDataList, 2> {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysAirDuctChainEntity, KyBasePipeChainEntity);

  using VertexFitting = KyHVACRAshraeAirDuctChainInternalJunctionObj;

  static constexpr const char16_t* RECTANGULAR_LAYER_NAME = u"_KYLAYER_[4]_AIRDUCTCHAINRECTANGULAR_KYLAYER_";
  static constexpr KyColor RECTANGULAR_LAYER_COLOR = 0xFFC8C8C8;
  static constexpr const char16_t* CIRCULAR_LAYER_NAME = u"_KYLAYER_[4]_AIRDUCTCHAINCIRCULAR_KYLAYER_";
  static constexpr KyColor CIRCULAR_LAYER_COLOR = 0xFFC8C0C0;
  static constexpr double DEFAULT_INTERNALPIPECURVE_RATIOCURVETURERADIUS = VertexFitting::kDefaultRatio;

  /// Null unless the chain's component is a duct product. It holds until the project data changes.
  KyHVACRAirDuctAppObj* appComponentHVACR() const;
  PipeSizingConstraints pipeSizingConstraints() const { return sizingConstraints_; }

  // The user's value if there is one, else the product's.
  double sectionFirstDimensionMin() const;
  double sectionFirstDimensionMax() const;
  double sectionSecondDimensionMin() const;
  double sectionSecondDimensionMax() const;
  double insulatorThickness() const;
  /// The user's value if there is one, else the project's, once the chain is in a network.
  double outgoingAirTemperature() const;

  /// The plenum that has an end of the chain on one of its branch outlets; empty when there is none.
  OdSmartPtr<KyHVACRSysNetworkPlenumEntity> getConnectedPlenumAsBranch() const;
  /// That plenum's unless the user has overridden it here; 0 without such a plenum.
  double getPlenumBranchLocalLossCoefficient() const;

  /// One per point, ends included.
  const std::vector<VertexFitting>& internalJunctions() const { return vertexFittings_; }
  /// Throws std::out_of_range beyond the last point.
  const VertexFitting& getInternalJunction(std::size_t innerIndex) const;
  void setInternalJunction(std::size_t innerIndex, const VertexFitting& fitting);
  void setInternalJunction(std::size_t innerIndex, double ratio, bool enabled, bool manualOverride);
  /// Drops the type, the ratio, the coefficient and the user's two switches; the database entry stays.
  void resetInternalJunctionAshraeFittingData(std::size_t innerIndex);
  /// Under a manual override only the junction type is taken.
  void setInternalJunctionAshraeFittingData(std::size_t innerIndex, JunctionFittingType junctionType,
                                            std::int64_t familyID, std::int64_t fittingID, std::uint8_t fittingType,
                                            const std::u16string& code, const std::u16string& description,
                                            double value);

  double getRatioCurvatureRadiusAt(std::size_t innerIndex) const override;
  double computePipeChainPointJunctionOffset(std::size_t pointIndex, const OdGeTol& tol) const override;
  void GetComputedDimensions(double& first, double& second) const override;

  /// The sizing limits are the two minima. "All" also drops the insulation and the temperature, but never the maxima.
  void resetProperties(KyResetPropertyCategory category) override;
  /// A product with insulation of its own replaces the user's thickness.
  void kyNotifyAppObjDocumentChanges() override;
  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::DuctChain; }

  // The chain has one label per level.

  static KyBaseComponentPropertyForLegendAppObjDataList* kyGetPropertiesForLegend();
  OdDbObjectIdArray kyGetLegendLabelIds() const override;
  OdDbObjectId kyGetLegendLabelId(const OdDbObjectId& levelId, std::uint16_t subPart) const override;
  LegendLabelStatus kyGetLegendLabelStatus(const OdDbObjectId& levelId, std::uint16_t subPart) const override;
  void kyCreateLegendLabel(const OdDbObjectId& labelId, const OdDbObjectId& levelId, std::uint16_t subPart) override;
  void kyRemoveLegendLabel(const OdDbObjectId& levelId, std::uint16_t subPart) override;
  void kyEraseLegendLabel(const OdDbObjectId& levelId, std::uint16_t subPart) override;

 protected:
  void onPointAdded(std::size_t index, const KyLevelRelativeAxis2Placement3D& point) override;
  void onPointRemoved(std::size_t index) override;
  void onPointsRemoved(std::size_t first, std::size_t last) override;

  void fillRecord(Record& record) const override;
  void applyRecord(const Record& record) override;
  void writeData(OdDbDwgFiler& filer) const override;
  void readData(OdDbDwgFiler& filer, std::int16_t version) override;
  OdString legendValue(std::uint16_t property, std::uint16_t subPart) const override;

 private:
  struct UserValue {
    double value = base::kNotSet;
    bool isUserSet = false;

    void fill(KyUserValueFields& fields) const;
    void apply(const KyUserValueFields& fields);
    static auto filedFields(auto& self) { return std::tie(self.value, self.isUserSet); }
  };

  double userOrProductValue(const UserValue& own, double KyBasePipeAppObjData::*productValue) const;
  bool isInnerIndex(std::size_t innerIndex) const;
  void eraseVertexFittings(std::size_t first, std::size_t last);
  /// False when no elbow fits at that inner point.
  bool computeElbowAt(std::size_t pointIndex, KyPipeChainElbow& elbow, const OdGeTol& tol) const;
  KyLegendLabel labelOn(const OdDbObjectId& levelId) const;

  void fillVertexFittings(KyItemDataList*& slot) const;
  void fillBranchFitting(KyHVACRSysAirDuctChainEntityData& data) const;
  void fillResults(Record& record) const;

  UserValue firstDimensionMin_;
  UserValue firstDimensionMax_;
  UserValue secondDimensionMin_;
  UserValue secondDimensionMax_;
  UserValue insulationThickness_;
  UserValue outgoingAirTemperature_;
  std::vector<VertexFitting> vertexFittings_;
  bool overridesBranchFitting_ = false;
  KyAshraeFitting branchFitting_;
  PipeSizingConstraints sizingConstraints_ = PipeSizingConstraints::Unknown;
  std::map<OdDbObjectId, KyLegendLabel> labels_;  // by level
};

using KyHVACRSysAirDuctChainEntityPtr = OdSmartPtr<KyHVACRSysAirDuctChainEntity>;
