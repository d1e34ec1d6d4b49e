/*
 * Adds a node number to a network element and carries it through the data record and the drawing
 * file. Each override lets the base class do its part first and then handles the number.
 */
#include <coreentities/entities/network_node_entity.h>
#include <drawkit/database/filer.h>

#include "platform/coreentities/entities/record_filling.h"

namespace {
// Goes with the fields of this class alone; the base class files its own part separately.
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_CLASS(KyBaseNetworkNodeEntity);

std::int32_t KyBaseNetworkNodeEntity::getNodeNumber() const { return nodeNumber_; }

void KyBaseNetworkNodeEntity::setNodeNumber(std::int32_t number) { setField(nodeNumber_, number); }

void* KyBaseNetworkNodeEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  KyBaseNetworkElementEntity::kyFillItemDataInternal(record);
  return coreentities::fillOwnBlock<KyBaseNetworkNodeEntityDataList, KyBaseNetworkNodeLiteEditEntityDataList>(
      *this, record, [this](KyBaseNetworkNodeEntityData& data) { data.nodeNumber = nodeNumber_; });
}

void KyBaseNetworkNodeEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseNetworkElementEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, nodeNumber_);
}

OdResult KyBaseNetworkNodeEntity::dwgInFields(OdDbDwgFiler* filer) {
  // The call in the argument list reads the base part first, as it was written first.
  return filer->readFields(KyBaseNetworkElementEntity::dwgInFields(filer), kVersion, nodeNumber_);
}
