#pragma once

#include <coreentities/entities/network_advanced_node_entity.h>
#include <ductentities/common/hvacr_entity.h>
#include <ductentities/fittings/ashrae_fitting.h>
#include <ductentities/records/plenum_records.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ductentities {
struct PlenumBox;
}

/// A box in which one common duct meets several branches.
///
/// Its outlets are laid out anew whenever its size or the use of its faces changes, and are numbered face by face. An
/// outlet that stays where it was keeps its chain; one that moves loses it.
class DUCT_API KyHVACRSysNetworkPlenumEntity
    : public KyHVACREntity<KyBaseNetworkAdvancedNodeEntity, KyHVACRSysNetworkPlenumEntityDataList,
                           KyHVACRSysNetworkPlenumLiteEditEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyHVACRSysNetworkPlenumEntity, KyBaseNetworkAdvancedNodeEntity);

  static constexpr const char16_t* LAYER_NAME = u"_KYLAYER_[4]_NETWORKPLENUM_KYLAYER_";
  static constexpr KyColor LAYER_COLOR = 0xFFFB87FF;
  static constexpr OdGeVector3d DEFAULT_AXIS = OdGeVector3d::kZAxis;
  static constexpr OdGeVector3d DEFAULT_REF_DIRECTION = OdGeVector3d::kXAxis;
  static constexpr double DEFAULT_SIDE1 = 0.5;
  static constexpr double DEFAULT_SIDE2 = 0.5;
  static constexpr double DEFAULT_DEPTH = 1.0;
  static constexpr double DEFAULT_OUTLETDEPTH_FACTOR = 0.0625;
  static constexpr double DEFAULT_OUTLETRADIUS_FACTOR = 0.9;
  static constexpr double DEFAULT_OUTLETSYMBOLRADIUS_FACTOR = 0.85;
  static constexpr FaceUsage DEFAULT_TOP_FACE{PlenumFaceUsage::Unused, 0};
  static constexpr FaceUsage DEFAULT_BOTTOM_FACE{PlenumFaceUsage::Unused, 0};
  static constexpr FaceUsage DEFAULT_LATERAL_FACE_1{PlenumFaceUsage::Unused, 0};
  static constexpr FaceUsage DEFAULT_LATERAL_FACE_2{PlenumFaceUsage::Common, 0};
  static constexpr FaceUsage DEFAULT_LATERAL_FACE_3{PlenumFaceUsage::Unused, 0};
  static constexpr FaceUsage DEFAULT_LATERAL_FACE_4{PlenumFaceUsage::Branches, 2};
  static constexpr PlenumFaceUsages kDefaultFaces{DEFAULT_TOP_FACE,       DEFAULT_BOTTOM_FACE,
                                                  DEFAULT_LATERAL_FACE_1, DEFAULT_LATERAL_FACE_2,
                                                  DEFAULT_LATERAL_FACE_3, DEFAULT_LATERAL_FACE_4};

  /// For each face with branches, the indices of its outlets and its own.
  using BranchOutletIndices = std::vector<std::pair<std::vector<std::uint64_t>, std::uint64_t>>;

  KyHVACRSysNetworkPlenumEntity();

  /// Along the plenum's own X, Z and Y.
  double side1() const { return side1_; }
  double side2() const { return side2_; }
  double depth() const { return depth_; }
  OdString description() const { return description_; }
  void setDescription(const OdString& description) { setField(description_, description); }

  // The fitting that the calculation applies to every branch.

  bool branchFittingIsUserArchive() const { return branchFitting_.isUserArchive; }
  std::int64_t branchFittingFamilyID() const { return branchFitting_.familyID; }
  std::int64_t branchFittingID() const { return branchFitting_.fittingID; }
  std::uint8_t branchFittingType() const { return branchFitting_.fittingType; }
  std::u16string branchFittingCode() const { return branchFitting_.code; }
  std::u16string branchFittingDescription() const { return branchFitting_.description; }
  double branchLocalLossCoefficient() const { return branchFitting_.value; }

  // Outlets. Where a query gives false, its indices are all ones.

  int branchesCount() const;
  /// Of the first face with a common outlet.
  bool getCommonOutletIndices(std::uint64_t& outlet, std::uint64_t& face) const;
  bool getBrancesOutletIndices(BranchOutletIndices& indices) const;
  /// `outlet` is the first one of the face that the chain is on, which need not be the chain's own.
  bool isLinkedToPipeChain(const OdDbObjectId& chainId, bool& onFirstPoint, std::uint64_t& outlet, std::uint64_t& face,
                           PlenumFaceUsage& usage) const;

  KyOSnapEntityType osnapEntityType() const override { return KyOSnapEntityType::Plenum; }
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

 private:
  ductentities::PlenumBox box() const;
  /// Replaces the outlets, which were laid out for `previousFaces`. An outlet that stays where it was keeps its link.
  void configureOutlets(const PlenumFaceUsages& previousFaces);
  void drawFaceLabels(OdGiViewportDraw* draw) const;
  void drawOutletSymbols(OdGiViewportDraw* draw) const;

  OdString description_;
  double side1_ = DEFAULT_SIDE1;
  double side2_ = DEFAULT_SIDE2;
  double depth_ = DEFAULT_DEPTH;
  PlenumFaceUsages faces_ = kDefaultFaces;
  KyAshraeFitting branchFitting_;
};

using KyHVACRSysNetworkPlenumEntityPtr = OdSmartPtr<KyHVACRSysNetworkPlenumEntity>;
