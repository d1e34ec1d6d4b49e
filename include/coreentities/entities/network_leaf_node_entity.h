#pragma once

#include <coreentities/ducts/pipe_section.h>
#include <coreentities/entities/network_node_entity.h>

/// A node that ends one chain. Its location is the end of the chain's axis.
class DUCT_API KyBaseNetworkLeafNodeEntity : public KyBaseNetworkNodeEntity {
  DRAWKIT_DECLARE_CLASS(KyBaseNetworkLeafNodeEntity, KyBaseNetworkNodeEntity);

  OdDbObjectId linkedPipeChainId() const;
  bool linkedOnFirstPipeChainPoint() const;
  /// False for a null chain.
  bool isLinkedTo(const OdDbObjectId& chainId) const;
  /// A null chain unlinks.
  virtual void setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint);

  PipeSectionShape outletSectionShape() const;
  double outletSectionFirstDimension() const;
  double outletSectionSecondDimension() const;
  virtual void setOutletSectionData(PipeSectionShape shape, double first, double second);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  OdDbObjectId chainId_;
  bool onFirstPoint_ = true;
  KyPipeSection outletSection_{PipeSectionShape::Circular, 0.2, 0.2};
};

using KyBaseNetworkLeafNodeEntityPtr = OdSmartPtr<KyBaseNetworkLeafNodeEntity>;
