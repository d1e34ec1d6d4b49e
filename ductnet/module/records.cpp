#include <ductnet/ductnet_module.h>
#include <ductnet/records.h>

#include <coreentities/records/record_types.h>

namespace {

// Each of these is refused for a record of another module or item type, the copy also when the target's type differs.
using Records =
    KyRecordTypes<KyHVACRSysLogicDocumentDataList, KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList,
                  KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList, KyHVACRSysNetworkMistakeDataList,
                  KyHVACRSysTestEntityCommandOptionsEntityDataList>;

}  // namespace

KyItemDataList* ductnetModule::kyAllocItemData(std::uint16_t itemType) const { return Records::alloc(itemType); }

void ductnetModule::kyFreeItemData(KyItemDataList* record) const { Records::free(record); }

KyItemDataList* ductnetModule::kyCloneItemData(const KyItemDataList* record) const { return Records::clone(record); }

bool ductnetModule::kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const {
  return Records::copy(source, target);
}
