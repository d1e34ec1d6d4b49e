#pragma once

#include <coreentities/entities/network_leaf_node_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/records/diffuser_records.h>

#include <atomic>
#include <cstdint>

class KyHVACRAirDiffuserAppObj;

/// A terminal diffuser: it ends a duct chain and blows into a room, or draws from it. Its body lies along its axis,
/// which points down by default. Only a record changes its shape, its product and its user values.
class DUCT_API KyHVACRSysAirDiffuserEntity
    : public KyHVACREntity<KyBaseNetworkLeafNodeEntity, KyHVACRSysAirDiffuserEntityDataList,
                           KyHVACRSysAirDiffuserLiteEditEntityDataList>,
      public KyNotifyAppObjDocumentChanges {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysAirDiffuserEntity, KyBaseNetworkLeafNodeEntity);

  static constexpr const char16_t* LAYER_NAME = u"_KYLAYER_[4]_AIRDIFFUSER_KYLAYER_";
  static constexpr KyColor LAYER_COLOR = 0xFF55FDFF;
  static constexpr OdGeVector3d DEFAULT_AXIS{0.0, 0.0, -1.0};
  static constexpr OdGeVector3d DEFAULT_REF_DIRECTION = OdGeVector3d::kXAxis;
  static constexpr DiffuserGridShape DEFAULT_SHAPE = DiffuserGridShape::Rectangular;
  static constexpr double DEFAULT_FIRSTDIMENSION = 0.5;
  static constexpr double DEFAULT_SECONDDIMENSION = 0.4;
  static constexpr double DEFAULT_DEPTH = 0.25;
  static constexpr DiffuserReferenceElevation DEFAULT_DIFFUSER_REFERENCE_ELEVATION = DiffuserReferenceElevation::Middle;
  /// The slot under which a room lists a terminal diffuser.
  static constexpr std::uint64_t AIRDIFFUSER_SIDE = 255;

  KyHVACRSysAirDiffuserEntity();

  std::int64_t appComponentKey() const { return componentKey_; }
  /// Null when the project has no such product. It lasts until the project data is replaced.
  KyHVACRAirDiffuserAppObj* appComponent() const;
  /// Drops a key that the catalogue no longer has.
  void kyNotifyAppObjDocumentChanges() override;

  OdDbObjectId linkedRoomId() const { return roomId_; }
  void linkRoomId(const OdDbObjectId& roomId) { setField(roomId_, roomId); }
  void unlinkRoomId() { linkRoomId({}); }
  /// Where the air leaves: the depth along the axis from the location.
  OdGePoint3d diffuserAirLocationLocation() const;

  bool kyEditFlowRate() const { return editFlowRate_; }
  /// In m³/h: the user's, or else its share of what its room needs. Several threads may ask at once.
  double kyFlowRate() const;

  bool kyEditShutterPressureDrop() const { return editShutterPressureDrop_; }
  /// In Pa: the user's, or else that of the last calculation, or 0.
  double kyShutterPressureDrop() const;
  double kyShutterPressureDropUser() const { return userShutterPressureDrop_; }
  void kyResetUserShutterPressureDrop() { setField(editShutterPressureDrop_, false); }

  void setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint) override;
  /// The world z of the body's top, middle or bottom.
  double computeEntityRelElevation() const override;

  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::AirDiffuser; }
  void resetProperties(KyResetPropertyCategory category) override;
  FacetModeler::Body kyGetBodyOCS() const override;
  /// A new record, which the caller frees.
  static KyBaseComponentPropertyForLegendAppObjDataList* kyGetPropertiesForLegend();

 protected:
  void fillRecord(Record& record) const override;
  void applyRecord(const Record& record) override;
  void fillLiteEditRecord(LiteEditRecord& record) const override;
  void applyLiteEditRecord(const LiteEditRecord& record) override;
  void writeData(OdDbDwgFiler& filer) const override;
  void readData(OdDbDwgFiler& filer, std::int16_t version) override;
  OdString legendValue(std::uint16_t property, std::uint16_t subPart) const override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;
  /// A cube about the location, which need not hold the body: its diagonal is the diffuser's reach for a room.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

 private:
  static auto filedData(auto& self) {
    return std::tie(self.shape_, self.first_, self.second_, self.depth_, self.referenceElevation_, self.componentKey_,
                    self.roomId_, self.editFlowRate_, self.userFlowRate_, self.editShutterPressureDrop_,
                    self.userShutterPressureDrop_);
  }

  double largestDimension() const;
  FacetModeler::Body buildBody(bool withSlats) const;
  void drawSchematicSymbol(OdGiViewportDraw* draw, double size) const;
  /// False when there was no sound body to draw.
  bool drawBody(OdGiViewportDraw* draw) const;
  void drawLinkMarker(OdGiViewportDraw* draw, double size) const;

  DiffuserGridShape shape_ = DEFAULT_SHAPE;
  double first_ = DEFAULT_FIRSTDIMENSION;
  double second_ = DEFAULT_SECONDDIMENSION;
  double depth_ = DEFAULT_DEPTH;
  DiffuserReferenceElevation referenceElevation_ = DEFAULT_DIFFUSER_REFERENCE_ELEVATION;
  std::int64_t componentKey_ = 0;
  OdDbObjectId roomId_;
  bool editFlowRate_ = false;
  double userFlowRate_ = 0.0;
  bool editShutterPressureDrop_ = false;
  double userShutterPressureDrop_ = 0.0;
  /// The last share of the room's flow. Readers on several threads may store it at once; it is not filed.
  mutable std::atomic<double> derivedFlowRate_{0.0};
};

using KyHVACRSysAirDiffuserEntityPtr = OdSmartPtr<KyHVACRSysAirDiffuserEntity>;
