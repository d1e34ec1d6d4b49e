#include <coreentities/records/item_data_list.h>
#include <coreentities/records/list.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/error.h>

#include <cstdlib>

void KyItemDataList::FreeChilds(KyItemDataList* record) {
  if (record) {
    KyList::Free(record->childs);
    std::free(record);
  }
}

void KyItemDataList::CloneChilds(const KyItemDataList* source, KyItemDataList* target) {
  if (source && target) {
    target->childs = KyList::Clone(source->childs);
  }
}

bool KyItemDataList::CopyStructure(const KyItemDataList* source, KyItemDataList* target) {
  if (!source || !target) {
    return source == target;
  }
  target->objectHandle = source->objectHandle;
  return KyList::Copy(source->childs, target->childs);
}

void* KyItemDataList::allocate(std::size_t size) {
  void* memory = std::calloc(1, size);
  if (!memory) {
    throw OdError(OdResult::kOutOfMemory);
  }
  return memory;
}

void KyItemDataList::requireRecord(const KyItemDataList* record) {
  if (!record) {
    throw OdError(OdResult::kInvalidInput);
  }
}

std::uint64_t KyItemDataList::handleOf(const OdDbObjectId& id) { return id.getHandle(); }
