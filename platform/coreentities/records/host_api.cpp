#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/host_api.h>
#include <coreentities/records/list.h>

#include <exception>

#include "platform/coreentities/records/record_owner.h"

KyItemDataList* KyAllocItemData(std::uint8_t moduleType, std::uint16_t itemType) noexcept {
  try {
    const KyZAMModule* module = recordOwner(static_cast<KyZAMModuleType>(moduleType));
    return module ? module->kyAllocItemData(itemType) : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

KyItemDataList* KyCloneItemData(const KyItemDataList* records) noexcept {
  try {
    return KyList::Clone(records);
  } catch (const std::exception&) {
    return nullptr;
  }
}

void KyFreeItemData(const KyItemDataList* records) noexcept { KyList::Free(records); }

void KyFreeItemArray(const void* array) noexcept { coreentitiesModule::kyFreeArray(array); }
