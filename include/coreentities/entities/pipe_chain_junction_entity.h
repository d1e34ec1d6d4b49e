#pragma once

#include <coreentities/entities/linked_segment_outlet.h>
#include <coreentities/entities/network_node_entity.h>

#include <cstddef>
#include <vector>

/// A node at which the ends of chains meet, with one outlet per chain. Its body is the fitting that fills their
/// cut-backs. Moving the junction leaves the outlets where they are; each follows its own level.
class DUCT_API KyBasePipeChainJunctionEntity : public KyBaseNetworkNodeEntity {
  DRAWKIT_DECLARE_CLASS(KyBasePipeChainJunctionEntity, KyBaseNetworkNodeEntity);

  /// In the order of linking.
  OdDbObjectIdArray linkedPipeChainIds() const;
  std::size_t nr_linkedPipeChains() const;
  bool isLinkedTo(const OdDbObjectId& chainId) const;
  /// An invalid outlet for a chain that is not linked.
  KyBaseLinkedPipeChainSegmentOutlet getLinkOf(const OdDbObjectId& chainId) const;

  /// False for a null chain and for one that is linked already.
  virtual bool addLink(const OdDbObjectId& chainId, const KyBaseLinkedPipeChainSegmentOutlet& outlet);
  /// These two give false for a chain that is not linked.
  virtual bool updateLinkOf(const OdDbObjectId& chainId, const KyBaseLinkedPipeChainSegmentOutlet& outlet);
  virtual bool removeLinkOf(const OdDbObjectId& chainId);
  virtual void removeLinks();

  /// A bonded junction exists only through its chains, any number of them. One that is not, such as a fan, stands by
  /// itself and takes at most bondedPipesMaxNr chains; the network logic sees to that limit.
  bool isBondedToPipes() const;
  void setIsBondedToPipes(bool bonded);
  std::size_t bondedPipesMaxNr() const;
  void setBondedPipesMaxNr(std::size_t count);
  /// Bonded, with fewer than two chains.
  bool isDegenerate() const;

  virtual double ratioCurvatureRadius() const;
  virtual double transitionLength() const;
  /// The length that the fitting takes from that chain.
  virtual double computePipeChainJunctionOffsetFor(const OdDbObjectId& chainId, const OdGeTol& tol) const;

  FacetModeler::Body kyGetBodyOCS() const override;
  FacetModeler::Body kyGetBodyWCS(const OdDbObjectId& viewportId = {}) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  struct Link {
    OdDbObjectId chainId;
    bool onFirstPoint = false;
    KyLevelRelativeAxis2Placement3D placement;

    static auto filedFields(auto& self) { return std::tie(self.chainId, self.onFirstPoint, self.placement); }
  };

  static Link linkFrom(const OdDbObjectId& chainId, const KyBaseLinkedPipeChainSegmentOutlet& outlet);

  std::vector<Link> links_;
  bool bonded_ = true;
  std::size_t maxChains_ = kNoIndex;
};

using KyBasePipeChainJunctionEntityPtr = OdSmartPtr<KyBasePipeChainJunctionEntity>;
