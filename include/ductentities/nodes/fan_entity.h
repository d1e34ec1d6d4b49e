/*
 * Models a network's fan as a box with an outlet section, two efficiencies and three quantities
 * that the user may fix: flow rate, total pressure and electric power. Each of the three is a flag
 * and a value stored side by side, and readers have to combine them. The description has a setter
 * of its own; the other values come in through records, the filer or a reset. filedData gathers
 * the fan's own fields into one list for filing.
 */
#pragma once

#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/records/fan_records.h>

/// The fan of a network: a box that stands by itself and joins at most two chains. Its width lies along its own X, its
/// depth along Y and its height along Z.
class DUCT_API KyHVACRSysNetworkFanEntity
    : public KyHVACREntity<KyBasePipeChainJunctionEntity, KyHVACRSysNetworkFanEntityDataList,
                           KyHVACRSysNetworkFanLiteEditEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysNetworkFanEntity, KyBasePipeChainJunctionEntity);

  static constexpr const char16_t* LAYER_NAME = u"_KYLAYER_[4]_NETWORKFAN_KYLAYER_";
  static constexpr KyColor LAYER_COLOR = 0xFF0EC9FF;
  static constexpr OdGeVector3d DEFAULT_AXIS = OdGeVector3d::kXAxis;
  static constexpr OdGeVector3d DEFAULT_REF_DIRECTION = OdGeVector3d::kYAxis;
  static constexpr double DEFAULT_WIDTH = 0.5;
  static constexpr double DEFAULT_DEPTH = 0.5;
  static constexpr double DEFAULT_HEIGHT = 0.5;
  static constexpr FanOutletShape DEFAULT_OUTLET_SHAPE = FanOutletShape::Rectangular;
  // A new fan has an outlet of 0 by 0 and so an area of 0. A velocity cannot be had by dividing a
  // flow by that area, so test the dimensions first.
  static constexpr double DEFAULT_OUTLET_FIRST_DIMENSION = 0.0;
  static constexpr double DEFAULT_OUTLET_SECOND_DIMENSION = 0.0;
  static constexpr double DEFAULT_EFFICIENCY = 0.6;
  static constexpr double DEFAULT_ELECTRIC_MOTOR_EFFICIENCY = 0.85;

  KyHVACRSysNetworkFanEntity();

  double width() const { return size_.x; }
  double depth() const { return size_.y; }
  double height() const { return size_.z; }
  OdString description() const { return description_; }
  void setDescription(const OdString& description) { setField(description_, description); }

  /// The section from which the analysis takes the fan's velocity.
  FanOutletShape outletShape() const { return outletShape_; }
  double outletFirstDimension() const { return outletFirst_; }
  double outletSecondDimension() const { return outletSecond_; }

  // While its flag is set, the user's value replaces the computed one.

  bool editVolumetricFlowRate() const { return editFlowRate_; }
  // Returns the stored number whether or not its flag is set, as do the two getters like it below.
  // Ask editVolumetricFlowRate first: on a new fan the flag is false and the value 0, which means
  // no user value rather than no flow.
  double volumetricFlowRateUser() const { return userFlowRate_; }
  bool editTotalPressure() const { return editTotalPressure_; }
  double totalPressureUser() const { return userTotalPressure_; }
  bool editElectricPower() const { return editElectricPower_; }
  double electricPowerUser() const { return userElectricPower_; }

  // A fraction, not a percentage, like the motor's: the defaults are 0.6 and 0.85, which multiply
  // to 0.51.
  double efficiency() const { return efficiency_; }
  double electricMotorEfficiency() const { return motorEfficiency_; }

  /// From the location to where the chain leaves the box; 0 for a chain that is not linked.
  double computePipeChainJunctionOffsetFor(const OdDbObjectId& chainId, const OdGeTol& tol) const override;

  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::Fan; }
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
  // Ties references to the fields, so one list can serve both directions: a const fan gives
  // read-only references, any other gives writable ones. The order is the filed layout, with the
  // three flags together before the three user values. Moving, adding or removing an entry changes
  // that layout, and drawings filed earlier would then be read into the wrong fields. The
  // references are valid only while the fan exists.
  static auto filedData(auto& self) {
    return std::tie(self.size_.x, self.size_.y, self.size_.z, self.description_, self.outletShape_, self.outletFirst_,
                    self.outletSecond_, self.editFlowRate_, self.editTotalPressure_, self.editElectricPower_,
                    self.userFlowRate_, self.userTotalPressure_, self.userElectricPower_, self.efficiency_,
                    self.motorEfficiency_);
  }

  // Three lengths kept in a vector for convenience, not a direction: x is the width, y the depth
  // and z the height. Normalising or rotating it would spoil the sizes.
  OdGeVector3d size_{DEFAULT_WIDTH, DEFAULT_DEPTH, DEFAULT_HEIGHT};
  OdString description_;
  FanOutletShape outletShape_ = DEFAULT_OUTLET_SHAPE;
  double outletFirst_ = DEFAULT_OUTLET_FIRST_DIMENSION;
  double outletSecond_ = DEFAULT_OUTLET_SECOND_DIMENSION;
  bool editFlowRate_ = false;
  bool editTotalPressure_ = false;
  bool editElectricPower_ = false;
  double userFlowRate_ = 0.0;
  double userTotalPressure_ = 0.0;
  double userElectricPower_ = 0.0;
  // Used until a record, a filed drawing or a reset gives another value.
  double efficiency_ = DEFAULT_EFFICIENCY;
  double motorEfficiency_ = DEFAULT_ELECTRIC_MOTOR_EFFICIENCY;
};

using KyHVACRSysNetworkFanEntityPtr = OdSmartPtr<KyHVACRSysNetworkFanEntity>;
