#pragma once

#include <coreentities/entities/base_entity.h>

/// Anything that is part of a duct network. A network is named by its start node.
///
/// Throughout these classes a link is held on both sides, and every setter changes its own object only: the network
/// logic keeps the sides in step. A link whose target is left out of a deep clone is free in the copy.
class DUCT_API KyBaseNetworkElementEntity : public KyBaseEntity {
  DRAWKIT_DECLARE_CLASS(KyBaseNetworkElementEntity, KyBaseEntity);

  /// The start node that owns the element; null when none does.
  virtual OdDbObjectId networkId() const;
  /// The owner's; "none" and empty without an owner. A start node overrides both.
  virtual NetworkType networkType() const;
  virtual OdString networkName() const;
  void getNetworkDetails(OdDbObjectId& id, NetworkType& type) const;

  /// The line type of axes and search extents.
  OdDbObjectId dashedLineTypeId() const;
  void setDashedLineTypeId(const OdDbObjectId& lineTypeId);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  OdSmartPtr<KyBaseNetworkElementEntity> openOwner() const;

  OdDbObjectId dashedLineTypeId_;
};

using KyBaseNetworkElementEntityPtr = OdSmartPtr<KyBaseNetworkElementEntity>;
