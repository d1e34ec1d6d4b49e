#include <cadhost/api/command_records.h>
#include <cadhost/base_module/cadhost_module.h>
#include <coreentities/records/record_types.h>

namespace {

using Records = KyRecordTypes<KyBaseCmdCtxActionDataList, KyBaseCommandOptionsDataList,
                              KyBaseCreatePipeChainEntityCommandOptionsEntityDataList>;

}  // namespace

KyItemDataList* cadhostModule::kyAllocItemData(std::uint16_t itemType) const { return Records::alloc(itemType); }

void cadhostModule::kyFreeItemData(KyItemDataList* record) const { Records::free(record); }

KyItemDataList* cadhostModule::kyCloneItemData(const KyItemDataList* record) const { return Records::clone(record); }

bool cadhostModule::kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const {
  return Records::copy(source, target);
}
