#include <coreentities/modules/interfaces.h>
#include <coreentities/modules/module.h>

#include "platform/coreentities/records/record_owner.h"

// Defined here, so that every library casts with this library's type information.
KyZAMModuleObjectInterface::~KyZAMModuleObjectInterface() = default;
KyItemInterface::~KyItemInterface() = default;
KyLevelEntityInterface::~KyLevelEntityInterface() = default;
KyOSnapEntityInterface::~KyOSnapEntityInterface() = default;
KyNotifyAppObjDocumentChanges::~KyNotifyAppObjDocumentChanges() = default;
KyIFCInterface::~KyIFCInterface() = default;
KyLegendEntityInterface::~KyLegendEntityInterface() = default;

namespace {

// A record from a host is trusted by neither its type nor its length: its module must find that it states the sizes
// of its type before any class reads a block of it.
bool isRecordOf(const KyItemDataList* record, KyZAMModuleType module, std::uint16_t itemType) {
  if (!record || itemType == kNoItemType || !record->isOfType(module, itemType)) return false;
  const KyZAMModule* owner = recordOwner(module);
  return owner && owner->kyAcceptsItemData(record);
}

}  // namespace

std::uint16_t KyItemInterface::kyLiteEditItemType() const { return kNoItemType; }

bool KyItemInterface::kyIsFullRecord(const KyItemDataList* record) const {
  return isRecordOf(record, kyModuleId(), kyItemType());
}

bool KyItemInterface::kyIsLiteEditRecord(const KyItemDataList* record) const {
  return isRecordOf(record, kyModuleId(), kyLiteEditItemType());
}
