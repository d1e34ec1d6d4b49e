/*
 * Closes the end of a duct chain with a body that has two values of its own, a section and a
 * depth. The two arrive by different ways: the section through setSectionData, the depth through a
 * record. fillRecord and applyRecord exchange the state with records, while writeData and readData
 * exchange it with the drawing's filer.
 */
#pragma once

#include <coreentities/entities/network_leaf_node_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/records/blockage_records.h>

/// The cap on the end of a duct chain. The network logic keeps its section that of the duct; a record sets only its
/// depth.
class DUCT_API KyHVACRSysAirDuctChainBlockageEntity
    : public KyHVACREntity<KyBaseNetworkLeafNodeEntity, KyHVACRSysAirDuctChainBlockageEntityDataList,
                           KyHVACRSysAirDuctChainBlockageLiteEditEntityDataList> {
  // Names KyBaseNetworkLeafNodeEntity, the template's first argument, as the parent class,
  // although the direct C++ base is KyHVACREntity.
  DRAWKIT_DECLARE_CLASS(KyHVACRSysAirDuctChainBlockageEntity, KyBaseNetworkLeafNodeEntity);

  static constexpr const char16_t* LAYER_NAME = u"_KYLAYER_[4]_AIRDUCTCHAINBLOCKAGE_KYLAYER_";
  static constexpr KyColor LAYER_COLOR = 0xFF646464;
  static constexpr OdGeVector3d DEFAULT_AXIS = OdGeVector3d::kXAxis;
  static constexpr OdGeVector3d DEFAULT_REF_DIRECTION = OdGeVector3d::kYAxis;
  static constexpr PipeSectionShape DEFAULT_SECTIONSHAPE = PipeSectionShape::Rectangular;
  static constexpr double DEFAULT_SECTIONFIRSTDIMENSION = 0.75;
  static constexpr double DEFAULT_SECTIONSECONDDIMENSION = 0.5;
  static constexpr double DEFAULT_DEPTH = 0.02;
  static constexpr double DEFAULT_OUTLETRADIUS_FACTOR = 0.375;
  static constexpr double DEFAULT_PIPE_DIMENSION_INCREMENT_FACTOR = 1.0625;

  KyHVACRSysAirDuctChainBlockageEntity();

  PipeSectionShape sectionShape() const { return section_.shape; }
  double sectionFirstExternalDimension() const { return section_.first; }
  double sectionSecondExternalDimension() const { return section_.second; }
  // Takes shape and both dimensions in one call, so that a shape is not left with the dimensions
  // of another. The dimensions are external ones.
  void setSectionData(PipeSectionShape shape, double first, double second);
  double depth() const { return depth_; }

  /// Unlinking also gives the outlet the round section that suits the cap.
  void setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint) override;

  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::Blockage; }
  FacetModeler::Body kyGetBodyOCS() const override;
  /// A new record, which the caller frees.
  static KyBaseComponentPropertyForLegendAppObjDataList* kyGetPropertiesForLegend();

 protected:
  void fillRecord(Record& record) const override;
  // The section in a record is not taken over, since it could differ from that of the duct the cap
  // closes.
  void applyRecord(const Record& record) override;
  void writeData(OdDbDwgFiler& filer) const override;
  // The filer is sequential, so fields must be read in the order in which writeData wrote them.
  void readData(OdDbDwgFiler& filer, std::int16_t version) override;
  OdString legendValue(std::uint16_t property, std::uint16_t subPart) const override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

 private:
  /// The diameter, or the shorter side.
  double referenceDimension() const;

  // A new cap is rectangular, 0.75 by 0.5, so its referenceDimension is the shorter side, 0.5.
  KyPipeSection section_{DEFAULT_SECTIONSHAPE, DEFAULT_SECTIONFIRSTDIMENSION, DEFAULT_SECTIONSECONDDIMENSION};
  double depth_ = DEFAULT_DEPTH;
};

using KyHVACRSysAirDuctChainBlockageEntityPtr = OdSmartPtr<KyHVACRSysAirDuctChainBlockageEntity>;
