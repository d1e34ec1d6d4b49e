#pragma once

#include <coreentities/ducts/pipe_section.h>
#include <coreentities/entities/network_node_entity.h>

#include <cstdint>
#include <optional>
#include <vector>

/// A place on an advanced node that takes the axis end of one chain.
class KyBaseNetworkNodeOutlet {
 public:
  KyBaseNetworkNodeOutlet() = default;
  KyBaseNetworkNodeOutlet(const Axis2Placement3D& relativePlacement, const OdDbObjectId& chainId, bool onFirstPoint,
                          PipeSectionShape shape, double first, double second, bool enabledToBeLinked)
      : placement_(relativePlacement),
        chainId_(chainId),
        onFirstPoint_(onFirstPoint),
        section_{shape, first, second},
        enabled_(enabledToBeLinked) {}

  /// In the frame of the node.
  const Axis2Placement3D& relativePlacement() const { return placement_; }

  const OdDbObjectId& linkedPipeChainId() const { return chainId_; }
  bool linkedOnFirstPipeChainPoint() const { return onFirstPoint_; }
  bool isLinked() const { return !chainId_.isNull(); }
  void setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint) {
    chainId_ = chainId;
    onFirstPoint_ = onFirstPoint;
  }

  const KyPipeSection& section() const { return section_; }
  PipeSectionShape sectionShape() const { return section_.shape; }
  double sectionFirstDimension() const { return section_.first; }
  double sectionSecondDimension() const { return section_.second; }
  void setSectionData(PipeSectionShape shape, double first, double second) { section_ = {shape, first, second}; }

  bool isEnabledToBeLinked() const { return enabled_; }
  void setEnabledToBeLinked(bool enabled) { enabled_ = enabled; }

  static auto filedFields(auto& self) {
    return std::tie(self.placement_, self.chainId_, self.onFirstPoint_, self.section_, self.enabled_);
  }

 private:
  Axis2Placement3D placement_;
  OdDbObjectId chainId_;
  bool onFirstPoint_ = true;
  KyPipeSection section_;
  bool enabled_ = true;
};

/// A node with numbered outlets that move with it. For an index out of range the getters give nothing, false, null or
/// an invalid value, and the setters do nothing.
class DUCT_API KyBaseNetworkAdvancedNodeEntity : public KyBaseNetworkNodeEntity {
  DRAWKIT_DECLARE_CLASS(KyBaseNetworkAdvancedNodeEntity, KyBaseNetworkNodeEntity);

  std::uint64_t nr_outlets() const;
  std::optional<KyBaseNetworkNodeOutlet> getOutlet(std::uint64_t index) const;
  /// Keeps the link that the outlet carries.
  void addOutlet(const KyBaseNetworkNodeOutlet& outlet);
  /// Absolute.
  Axis2Placement3D placementOfOutlet(std::uint64_t index) const;
  OdGePoint3d locationOfOutlet(std::uint64_t index) const;

  bool isEnabledToBeLinked(std::uint64_t index) const;
  bool isLinked(std::uint64_t index) const;
  bool isLinkedTo(std::uint64_t index, const OdDbObjectId& chainId) const;
  OdDbObjectId linkedPipeChainIdOfOutlet(std::uint64_t index) const;
  OdDbObjectId linkedPipeChainIdOfOutlet(std::uint64_t index, bool& onFirstPoint) const;
  /// In outlet order. A chain with both ends on the node comes twice.
  OdDbObjectIdArray linkedPipeChainIds() const;
  std::uint64_t nr_linkedPipeChains() const;
  /// All ones when no outlet holds that end of the chain.
  std::uint64_t getOutletLinkedTo(const OdDbObjectId& chainId, bool onFirstPoint) const;
  /// The index of the only linked outlet; -1 unless exactly one is linked.
  std::int64_t isLinkedToOnePipeChain() const;

  /// False unless the outlet is enabled and free.
  virtual bool addLinkTo(std::uint64_t index, const OdDbObjectId& chainId, bool onFirstPoint);
  /// Overwrites the link; a null chain frees the outlet.
  virtual bool updateLinkOf(std::uint64_t index, const OdDbObjectId& chainId, bool onFirstPoint);
  virtual bool removeLinkOf(std::uint64_t index);
  virtual bool setOutletSectionData(std::uint64_t index, PipeSectionShape shape, double first, double second);
  /// Empties the list of outlets.
  virtual void removeLinks();

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;
  /// The outlets keep their places on the node. So in a mirror it is turned to where they match their images, if it is
  /// symmetric about any of its axes, and each link goes to the outlet that now lies at its chain's image.
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& snapPoints) const override;

 private:
  const KyBaseNetworkNodeOutlet* outletAt(std::uint64_t index) const;

  std::vector<KyBaseNetworkNodeOutlet> outlets_;
};

using KyBaseNetworkAdvancedNodeEntityPtr = OdSmartPtr<KyBaseNetworkAdvancedNodeEntity>;
