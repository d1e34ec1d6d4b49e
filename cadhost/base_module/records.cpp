// TODO(commands): drop this once the list below is not empty.
#pragma GCC diagnostic ignored "-Wunused-but-set-parameter"

#include <cadhost/base_module/cadhost_module.h>
#include <coreentities/records/record_types.h>

namespace {

// TODO(commands): list the context action record and the two option records.
using Records = KyRecordTypes<>;

}  // namespace

KyItemDataList* cadhostModule::kyAllocItemData(std::uint16_t itemType) const { return Records::alloc(itemType); }

void cadhostModule::kyFreeItemData(KyItemDataList* record) const { Records::free(record); }

KyItemDataList* cadhostModule::kyCloneItemData(const KyItemDataList* record) const { return Records::clone(record); }

bool cadhostModule::kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const {
  return Records::copy(source, target);
}
