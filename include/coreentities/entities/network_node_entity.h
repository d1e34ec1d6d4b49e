#pragma once

#include <coreentities/entities/network_element_entity.h>

#include <cstdint>

/// What a chain can end on: a junction, an advanced node or a leaf node.
class DUCT_API KyBaseNetworkNodeEntity : public KyBaseNetworkElementEntity {
  DRAWKIT_DECLARE_CLASS(KyBaseNetworkNodeEntity, KyBaseNetworkElementEntity);

  static constexpr std::int32_t kNoNodeNumber = -1;

  /// The number that the last calculation gave the node.
  std::int32_t getNodeNumber() const;
  void setNodeNumber(std::int32_t number);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;

 private:
  std::int32_t nodeNumber_ = kNoNodeNumber;
};

using KyBaseNetworkNodeEntityPtr = OdSmartPtr<KyBaseNetworkNodeEntity>;
