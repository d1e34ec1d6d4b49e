#include <coreentities/modules/module.h>
#include <coreentities/records/list.h>
#include <drawkit/runtime/error.h>

#include "platform/coreentities/records/record_owner.h"

void KyList::Enqueue(KyItemDataList* records) {
  if (!records) {
    return;
  }
  (tail_ ? tail_->next : head_) = records;
  tail_ = records;
  while (tail_->next) {
    tail_ = tail_->next;
  }
}

void KyList::Free(const KyItemDataList* head) {
  auto* rest = const_cast<KyItemDataList*>(head);
  while (rest) {
    KyItemDataList* record = std::exchange(rest, rest->next);
    if (const KyZAMModule* module = recordOwner(record->moduleType)) {
      module->kyFreeItemData(record);
    } else {
      // Its module has stopped, and only it knew the child slots. The rest is allocated alike in all modules.
      KyItemDataList::FreeChilds(record);
    }
  }
}

KyItemDataList* KyList::Clone(const KyItemDataList* head) {
  KyChainBuilder clones;
  for (const KyItemDataList* record : recordsOf(head)) {
    const KyZAMModule* module = recordOwner(record->moduleType);
    if (!module || !clones.add(module->kyCloneItemData(record))) {
      throw OdError(OdResult::kInvalidInput);
    }
  }
  return clones.release();
}

bool KyList::Copy(const KyItemDataList* source, KyItemDataList* target) {
  bool complete = true;
  for (; source && target; source = source->next, target = target->next) {
    const KyZAMModule* module = recordOwner(source->moduleType);
    complete &= module && module->kyCopyItemData(source, target);
  }
  return complete && !source && !target;
}
