/*
 * Holds the single link of a leaf node, as a chain id and the end of the chain that meets it,
 * together with the section of its one outlet. Link and section are set by separate calls, and
 * neither changes the other. Both are copied into the data record and filed after the fields of
 * the plain node.
 */
#include <coreentities/entities/network_leaf_node_entity.h>
#include <drawkit/database/filer.h>

#include "platform/coreentities/entities/record_filling.h"

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_CLASS(KyBaseNetworkLeafNodeEntity);

OdDbObjectId KyBaseNetworkLeafNodeEntity::linkedPipeChainId() const { return chainId_; }

bool KyBaseNetworkLeafNodeEntity::linkedOnFirstPipeChainPoint() const { return onFirstPoint_; }

bool KyBaseNetworkLeafNodeEntity::isLinkedTo(const OdDbObjectId& chainId) const {
  // Without the null test an unlinked node would count as linked to a null id.
  return !chainId.isNull() && chainId == chainId_;
}

// Chain and end are replaced together, so the flag always belongs to the stored chain. A null id
// unlinks the node.
void KyBaseNetworkLeafNodeEntity::setLinkedPipeChain(const OdDbObjectId& chainId, bool onFirstPoint) {
  assertWriteEnabled();
  chainId_ = chainId;
  onFirstPoint_ = onFirstPoint;
}

PipeSectionShape KyBaseNetworkLeafNodeEntity::outletSectionShape() const { return outletSection_.shape; }

double KyBaseNetworkLeafNodeEntity::outletSectionFirstDimension() const { return outletSection_.first; }

double KyBaseNetworkLeafNodeEntity::outletSectionSecondDimension() const { return outletSection_.second; }

void KyBaseNetworkLeafNodeEntity::setOutletSectionData(PipeSectionShape shape, double first, double second) {
  assertWriteEnabled();
  // The dimensions are stored as given, with no check against the shape.
  outletSection_ = {shape, first, second};
}

void* KyBaseNetworkLeafNodeEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  KyBaseNetworkNodeEntity::kyFillItemDataInternal(record);
  return coreentities::fillOwnBlock<KyBaseNetworkLeafNodeEntityDataList, KyBaseNetworkLeafNodeLiteEditEntityDataList>(
      *this, record, [this](KyBaseNetworkLeafNodeEntityData& data) {
        data.linkedChainHandle = chainId_.getHandle();
        data.linkedOnFirstPoint = onFirstPoint_;
        data.outletShape = outletSection_.shape;
        data.outletFirstDimension = outletSection_.first;
        data.outletSecondDimension = outletSection_.second;
      });
}

void KyBaseNetworkLeafNodeEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseNetworkNodeEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, chainId_, onFirstPoint_, outletSection_);
}

OdResult KyBaseNetworkLeafNodeEntity::dwgInFields(OdDbDwgFiler* filer) {
  // The three fields must be listed in the order in which dwgOutFields writes them.
  return filer->readFields(KyBaseNetworkNodeEntity::dwgInFields(filer), kVersion, chainId_, onFirstPoint_,
                           outletSection_);
}
