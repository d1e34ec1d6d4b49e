/*
 * Gives a network element its network's identity by asking the element that owns the network. The
 * database names the owner, openOwner opens it, and type and name are then taken from it rather
 * than stored here. The dashed line type is the only field that this class files itself.
 */
#include <coreentities/database/database.h>
#include <coreentities/entities/network_element_entity.h>
#include <drawkit/database/filer.h>

#include "platform/coreentities/entities/record_filling.h"

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_CLASS(KyBaseNetworkElementEntity);

OdDbObjectId KyBaseNetworkElementEntity::networkId() const {
  // Only a persistent element is looked up in the database; any other gets a null id.
  const KyDbDatabase* drawing = isPersistent() ? kyDatabase() : nullptr;
  return drawing ? drawing->kyGetNetworkOwnerOf(objectId()) : OdDbObjectId();
}

KyBaseNetworkElementEntityPtr KyBaseNetworkElementEntity::openOwner() const {
  // A start node owns itself, and has nobody to ask.
  const OdDbObjectId ownerId = networkId();
  // Without this test a self-owning element would open itself and ask itself for the type without
  // end. It gets a null pointer instead, and the versions of networkType and networkName below
  // then answer None and an empty name, so a class that owns a network has to answer for itself.
  return ownerId == objectId() ? nullptr : ownerId.openAs<KyBaseNetworkElementEntity>();
}

NetworkType KyBaseNetworkElementEntity::networkType() const {
  const KyBaseNetworkElementEntityPtr owner = openOwner();
  return owner ? owner->networkType() : NetworkType::None;
}

OdString KyBaseNetworkElementEntity::networkName() const {
  const KyBaseNetworkElementEntityPtr owner = openOwner();
  return owner ? owner->networkName() : OdString();
}

void KyBaseNetworkElementEntity::getNetworkDetails(OdDbObjectId& id, NetworkType& type) const {
  id = networkId();
  type = networkType();
}

OdDbObjectId KyBaseNetworkElementEntity::dashedLineTypeId() const { return dashedLineTypeId_; }

void KyBaseNetworkElementEntity::setDashedLineTypeId(const OdDbObjectId& lineTypeId) {
  setField(dashedLineTypeId_, lineTypeId);
}

void* KyBaseNetworkElementEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  KyBaseEntity::kyFillItemDataInternal(record);
  return coreentities::fillOwnBlock<KyBaseNetworkElementEntityDataList, KyBaseNetworkElementLiteEditEntityDataList>(
      *this, record, [this](KyBaseNetworkElementEntityData& data) {
        // Type and name are looked up through the owner at each filling, so the record shows the
        // network as it is at that moment.
        data.networkType = networkType();
        base::copyText(data.networkName, networkName());
      });
}

void KyBaseNetworkElementEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, dashedLineTypeId_);
}

OdResult KyBaseNetworkElementEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(KyBaseEntity::dwgInFields(filer), kVersion, dashedLineTypeId_);
}
