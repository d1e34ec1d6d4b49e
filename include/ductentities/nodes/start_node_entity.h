#pragma once

#include <coreentities/entities/network_leaf_node_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/records/project_records.h>
#include <ductentities/records/start_node_records.h>

#include <array>
#include <cstdint>
#include <tuple>

/// Where the air enters a supply network or leaves a return network. It gives the network its kind and its name.
/// Its body lies behind its location, and the duct leaves along its axis.
class DUCT_API KyHVACRSysNetworkStartNodeEntity
    : public KyHVACREntity<KyBaseNetworkLeafNodeEntity, KyHVACRSysNetworkStartNodeEntityDataList,
                           KyHVACRSysNetworkStartNodeLiteEditEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysNetworkStartNodeEntity, KyBaseNetworkLeafNodeEntity);

  static constexpr const char16_t* LAYER_NAME = u"_KYLAYER_[4]_NETWORKSTARTNODE_KYLAYER_";
  static constexpr KyColor LAYER_COLOR = 0xFF7FFF40;
  static constexpr OdGeVector3d DEFAULT_AXIS = OdGeVector3d::kXAxis;
  static constexpr OdGeVector3d DEFAULT_REF_DIRECTION = OdGeVector3d::kYAxis;
  static constexpr double DEFAULT_SIDE = 0.5;
  static constexpr double DEFAULT_OUTLETRADIUS_FACTOR = 0.375;
  static constexpr double DEFAULT_PIPE_DIMENSION_INCREMENT_FACTOR = 1.0625;

  KyHVACRSysNetworkStartNodeEntity();

  NetworkType networkType() const override { return networkType_; }
  OdString networkName() const override { return networkName_; }
  void setNetworkName(const OdString& name) { setField(networkName_, name); }
  double side() const { return side_; }
  void setSide(double side) { setField(side_, side); }

  /// Unlinking also gives the outlet the round section that suits the side.
  void setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint) override;

  // The project's values for this kind of network. Without a project document or a kind: false, none and NaN.

  bool isEnabled() const;
  AirDuctSizingMode sizingMode() const;
  double referenceUnitLinearLossesPressureDrop() const;
  double flowVelocityMax() const;
  /// A supply network has a limit of its own for end links only when it is sized by constant pressure drop.
  double flowVelocityMaxEndLinks() const;

  // The project's values for all networks; 0 without a project document.

  double outgoingAirTemperature() const;
  double supplyTemperature() const;
  double massIncreaseCoefficient() const;
  double extraPressureDrop() const;
  double pressureDropIncreaseCoefficient() const;
  double airLeakageCoefficient() const;
  double ductCost() const;
  double electricEnergyCost() const;
  double installedElectricPowerCost() const;
  double otherInitialCost() const;
  double workingTime() const;
  double systemLlifetime() const;

  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::StartNode; }
  void resetProperties(KyResetPropertyCategory category) override;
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

 private:
  struct UserValue {
    double value = 0.0;
    bool isSet = false;

    static auto filedFields(auto& self) { return std::tie(self.value, self.isSet); }
  };

  NetworkType networkType_ = NetworkType::None;
  OdString networkName_;
  double side_ = DEFAULT_SIDE;
  std::array<UserValue, 7> userValues_;
};

using KyHVACRSysNetworkStartNodeEntityPtr = OdSmartPtr<KyHVACRSysNetworkStartNodeEntity>;
