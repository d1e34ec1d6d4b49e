#include <coreentities/modules/interfaces.h>

// Defined here, so that every library casts with this library's type information.
KyZAMModuleObjectInterface::~KyZAMModuleObjectInterface() = default;
KyItemInterface::~KyItemInterface() = default;
KyLevelEntityInterface::~KyLevelEntityInterface() = default;
KyOSnapEntityInterface::~KyOSnapEntityInterface() = default;
KyNotifyAppObjDocumentChanges::~KyNotifyAppObjDocumentChanges() = default;
KyIFCInterface::~KyIFCInterface() = default;
KyLegendEntityInterface::~KyLegendEntityInterface() = default;

namespace {

bool isRecordOf(const KyItemDataList* record, KyZAMModuleType module, std::uint16_t itemType) {
  return record && itemType != kNoItemType && record->isOfType(module, itemType);
}

}  // namespace

std::uint16_t KyItemInterface::kyLiteEditItemType() const { return kNoItemType; }

bool KyItemInterface::kyIsFullRecord(const KyItemDataList* record) const {
  return isRecordOf(record, kyModuleId(), kyItemType());
}

bool KyItemInterface::kyIsLiteEditRecord(const KyItemDataList* record) const {
  return isRecordOf(record, kyModuleId(), kyLiteEditItemType());
}
