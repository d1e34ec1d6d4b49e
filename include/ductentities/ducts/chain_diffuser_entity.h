#pragma once

#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/ducts/legend_label.h>
#include <ductentities/fittings/ashrae_fitting.h>
#include <ductentities/records/chain_diffuser_records.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

class KyHVACRAirDiffuserAppObj;

/// Up to two air grids in the walls of a duct, in slots 0 and 1. In its own frame X runs along the duct and Z is up.
///
/// It keeps nothing that it derives, so several threads may read it at once.
class DUCT_API KyHVACRSysAirDuctChainDiffuserEntity
    : public KyHVACREntity<KyBasePipeChainGuestEntity, KyHVACRSysAirDuctChainDiffuserEntityDataList,
                           KyHVACRSysAirDuctChainDiffuserLiteEditEntityDataList>,
      public KyNotifyAppObjDocumentChanges {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysAirDuctChainDiffuserEntity, KyBasePipeChainGuestEntity);

  static constexpr const char16_t* LAYER_NAME = u"_KYLAYER_[4]_AIRDUCTCHAINDIFFUSER_KYLAYER_";
  static constexpr KyColor LAYER_COLOR = 0xFFC8C830;
  static constexpr OdGeVector3d DEFAULT_AXIS = OdGeVector3d::kZAxis;
  static constexpr OdGeVector3d DEFAULT_REF_DIRECTION = OdGeVector3d::kXAxis;
  static constexpr DiffuserGridShape DEFAULT_SHAPE = DiffuserGridShape::Rectangular;
  static constexpr double DEFAULT_FIRSTDIMENSION = 0.25;
  static constexpr double DEFAULT_SECONDDIMENSION = 0.2;
  static constexpr double DEFAULT_DEPTH = 0.01;
  static constexpr double DEFAULT_OUTLET_FACTOR = 0.0625;
  static constexpr DiffuserReferenceElevation DEFAULT_DIFFUSER_REFERENCE_ELEVATION = DiffuserReferenceElevation::Middle;
  // For the record of a new diffuser. The constructor itself leaves both slots off, on the left.
  static constexpr DiffuserGridPosition DEFAULT_POSITION_0 = DiffuserGridPosition::Left;
  static constexpr DiffuserGridPosition DEFAULT_POSITION_1 = DiffuserGridPosition::Right;
  static constexpr bool DEFAULT_DIFFUSER_ENABLED_0 = true;
  static constexpr bool DEFAULT_DIFFUSER_ENABLED_1 = false;

  KyHVACRSysAirDuctChainDiffuserEntity();

  // These throw std::out_of_range for a slot that does not exist.

  bool diffuserEnabled(std::uint64_t slot) const { return slots_.at(slot).isEnabled; }
  DiffuserGridPosition diffuserGridPosition(std::uint64_t slot) const { return slots_.at(slot).position; }
  /// A rectangular grid lies with its longer side along the duct. Both are 0 for a slot that is off.
  double diffuserDimensionAlongPipe(std::uint64_t slot) const;
  double diffuserDimensionAcrossPipe(std::uint64_t slot) const;
  /// From the grid's frame, in which it lies in the XY plane, to the entity's.
  OdGeMatrix3d diffuserMatrixTransform(std::uint64_t slot) const;
  std::int64_t diffuserAppComponentKey(std::uint64_t slot) const { return slots_.at(slot).componentKey; }
  /// Null when the catalogue has no such product. It holds until the project data changes.
  KyHVACRAirDiffuserAppObj* appComponent(std::uint64_t slot) const;
  std::int32_t getNodeNumer(std::uint64_t slot) const { return slots_.at(slot).nodeNumber; }
  void setNodeNumber(std::uint64_t slot, std::int32_t number) { setField(slots_.at(slot).nodeNumber, number); }
  /// A fitting that the user has overridden stays as it is.
  void updateBranchAshraeFittingData(std::uint64_t slot, DuctFittingRole role, std::int64_t familyID,
                                     std::int64_t fittingID, std::uint8_t fittingType, const std::u16string& code,
                                     const std::u16string& description, double value);

  // For a slot that does not exist these give nothing (0, false, -1, null, the invalid point) and change nothing.

  OdDbObjectId linkedRoomId(std::uint64_t slot) const { return slotOrBlank(slot).roomId; }
  void linkRoomId(std::uint64_t slot, const OdDbObjectId& roomId);
  void unlinkRoomId(std::uint64_t slot) { linkRoomId(slot, {}); }
  std::int64_t diffuserLinkedAppRoomKey(std::uint64_t slot) const;
  /// The middle of the grid, in the world.
  OdGePoint3d diffuserAirOutletLocation(std::uint64_t slot) const;

  /// 1 when the user has set the flow rate, else 0.
  double diffuserEditFlowRate(std::uint64_t slot) const { return slotOrBlank(slot).editFlowRate ? 1.0 : 0.0; }
  /// In m³/h: the user's, or else the grid's share of its room's.
  double diffuserFlowRate(std::uint64_t slot) const;

  bool diffuserEditShutterPressureDrop(std::uint64_t slot) const { return slotOrBlank(slot).editShutterPressureDrop; }
  double diffuserShutterPressureDropUser(std::uint64_t slot) const { return slotOrBlank(slot).shutterPressureDrop; }
  void diffuserResetUserShutterPressureDrop(std::uint64_t slot);
  /// The user's, or else that of the last calculation, or 0.
  double diffuserShutterPressureDrop(std::uint64_t slot) const;

  /// The fitting of the branch from the duct to a grid, whole and field by field.
  const KyAshraeDuctFitting& branchFitting(std::uint64_t slot) const { return slotOrBlank(slot).branch; }
  bool diffuserDuctFittingEnable(std::uint64_t slot) const {
    return slot < slots_.size() && branchFitting(slot).isEnabled;
  }
  bool diffuserDuctFittingIsManualOverride(std::uint64_t slot) const { return branchFitting(slot).isManualOverride; }
  bool diffuserDuctFittingIsUserArchive(std::uint64_t slot) const { return branchFitting(slot).isUserArchive; }
  std::int64_t diffuserDuctFittingFamilyID(std::uint64_t slot) const { return branchFitting(slot).familyID; }
  std::int64_t diffuserDuctFittingID(std::uint64_t slot) const { return branchFitting(slot).fittingID; }
  std::uint8_t diffuserDuctFittingFittingType(std::uint64_t slot) const { return branchFitting(slot).fittingType; }
  std::u16string diffuserDuctFittingCode(std::uint64_t slot) const { return branchFitting(slot).code; }
  std::u16string diffuserDuctFittingDescription(std::uint64_t slot) const { return branchFitting(slot).description; }
  double diffuserDuctFittingValue(std::uint64_t slot) const { return branchFitting(slot).value; }

  // The fitting of the run of duct that passes the grids.

  const KyAshraeDuctFitting& straightFitting() const { return straight_; }
  bool straightDuctFittingEnable() const { return straight_.isEnabled; }
  bool straightDuctFittingIsManualOverride() const { return straight_.isManualOverride; }
  bool straightDuctFittingIsUserArchive() const { return straight_.isUserArchive; }
  std::int64_t straightDuctFittingFamilyID() const { return straight_.familyID; }
  std::int64_t straightDuctFittingID() const { return straight_.fittingID; }
  std::uint8_t straightDuctFittingFittingType() const { return straight_.fittingType; }
  std::u16string straightDuctFittingCode() const { return straight_.code; }
  std::u16string straightDuctFittingDescription() const { return straight_.description; }
  double straightDuctFittingValue() const { return straight_.value; }
  void updateStraightAshraeFittingData(DuctFittingRole role, std::int64_t familyID, std::int64_t fittingID,
                                       std::uint8_t fittingType, const std::u16string& code,
                                       const std::u16string& description, double value);

  JunctionFittingType fittingType() const { return fittingType_; }
  void setFittingType(JunctionFittingType type) { setField(fittingType_, type); }
  /// Clears the type and all three fittings, manual overrides too.
  void resetAshraeFittingData();

  /// "All" drops the user's shutter pressure drops.
  void resetProperties(KyResetPropertyCategory category) override;
  /// A slot whose product has left the catalogue loses its key.
  void kyNotifyAppObjDocumentChanges() override;
  std::int16_t kySelectionPriority() const override { return 2; }
  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::ChainDiffuser; }

  /// Each grid in its own frame; a preview's have no bars. Null for a slot that is off.
  std::array<FacetModeler::Body, kChainDiffuserSlotCount> computeDiffuserShapes() const;
  FacetModeler::Body kyGetBodyOCS() const override;

  // Each slot has one label, whatever the level. A slot that does not exist throws std::out_of_range.

  static KyBaseComponentPropertyForLegendAppObjDataList* kyGetPropertiesForLegend();
  OdDbObjectIdArray kyGetLegendLabelIds() const override;
  OdDbObjectId kyGetLegendLabelId(const OdDbObjectId& levelId, std::uint16_t slot) const override;
  LegendLabelStatus kyGetLegendLabelStatus(const OdDbObjectId& levelId, std::uint16_t slot) const override;
  std::vector<bool> kyGetSubpartLabelEligibility(const OdDbObjectId& levelId) const override;
  void kyCreateLegendLabel(const OdDbObjectId& labelId, const OdDbObjectId& levelId, std::uint16_t slot) override;
  void kyRemoveLegendLabel(const OdDbObjectId& levelId, std::uint16_t slot) override;
  /// A slot without a label keeps its status.
  void kyEraseLegendLabel(const OdDbObjectId& levelId, std::uint16_t slot) override;

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& snapPoints) const override;

  void fillRecord(Record& record) const override;
  void applyRecord(const Record& record) override;
  void fillLiteEditRecord(LiteEditRecord& record) const override;
  void applyLiteEditRecord(const LiteEditRecord& record) override;
  void writeData(OdDbDwgFiler& filer) const override;
  void readData(OdDbDwgFiler& filer, std::int16_t version) override;
  OdString legendValue(std::uint16_t property, std::uint16_t slot) const override;

 private:
  struct Slot {
    bool isEnabled = false;
    std::int64_t componentKey = 0;
    DiffuserGridPosition position = DEFAULT_POSITION_0;
    DiffuserGridShape shape = DEFAULT_SHAPE;
    double firstDimension = DEFAULT_FIRSTDIMENSION;
    double secondDimension = DEFAULT_SECONDDIMENSION;
    double depth = DEFAULT_DEPTH;
    DiffuserReferenceElevation referenceElevation = DEFAULT_DIFFUSER_REFERENCE_ELEVATION;
    std::int32_t nodeNumber = -1;
    OdDbObjectId roomId;
    bool editFlowRate = false;
    double flowRate = 0.0;
    bool editShutterPressureDrop = false;
    double shutterPressureDrop = 0.0;
    KyAshraeDuctFitting branch;
    KyLegendLabel label;

    void fill(KyChainDiffuserSlotFields& fields) const;
    void apply(const KyChainDiffuserSlotFields& fields);

    static auto filedFields(auto& self) {
      return std::tie(self.isEnabled, self.componentKey, self.position, self.shape, self.firstDimension,
                      self.secondDimension, self.depth, self.referenceElevation, self.nodeNumber, self.roomId,
                      self.editFlowRate, self.flowRate, self.editShutterPressureDrop, self.shutterPressureDrop,
                      self.branch, self.label);
    }
  };

  const Slot& slotOrBlank(std::uint64_t slot) const;
  std::vector<std::uint64_t> enabledSlots() const;

  void bodyShapeDrawing(OdGiViewportDraw* draw) const;
  void drawSlotNumber(OdGiViewportDraw* draw, std::uint64_t slot) const;
  void schematicShapeDrawing(OdGiViewportDraw* draw, double symbolSize) const;
  void gridDrawing(OdGiViewportDraw* draw, double symbolSize) const;

  std::array<Slot, kChainDiffuserSlotCount> slots_;
  JunctionFittingType fittingType_ = JunctionFittingType::None;
  KyAshraeDuctFitting straight_;
};

using KyHVACRSysAirDuctChainDiffuserEntityPtr = OdSmartPtr<KyHVACRSysAirDuctChainDiffuserEntity>;
