// The service's exchange of records between objects and the modules that own them.

#include <cadhost/document/document.h>
#include <cadhost/modules/logic_module.h>
#include <cadhost/service/service.h>
#include <coreentities/entities/base_entity.h>

#include "cadhost/modules/registry.h"

using cadhost::runningModule;
using cadhost::runningModules;

OdDbObjectPtr KyZAMBaseService::CreateObject(KyDocument* document, const KyItemDataList* record) const {
  if (!document || !record) return nullptr;
  auto* module = runningModule<KyZAMObjectsModule>(record->moduleType);
  return module ? module->kyCreateObject(document->Database(), record) : nullptr;
}

KyItemDataList* KyZAMBaseService::GetItemData(const OdDbObject* object) const {
  if (!object) return nullptr;
  if (const auto* item = dynamic_cast<const KyItemInterface*>(object)) return item->kyGetItemData();
  for (const auto* module : runningModules<KyZAMObjectsModule>()) {
    if (KyItemDataList* record = module->kyGetItemData(object)) return record;
  }
  return nullptr;
}

KyItemDataList* KyZAMBaseService::GetItemData(const KyDocument* document, KyZAMModuleType module,
                                              std::uint16_t itemType) const {
  const auto* owner = runningModule<KyZAMObjectsModule>(module);
  return document && owner ? owner->kyGetItemData(document->Database(), itemType) : nullptr;
}

void KyZAMBaseService::FillItemData(const OdDbObject* object, KyItemDataList* record) const {
  if (!object) return;
  if (const auto* item = dynamic_cast<const KyItemInterface*>(object)) {
    item->kyFillItemData(record);
  } else {
    for (const auto* module : runningModules<KyZAMObjectsModule>()) module->kyFillItemData(object, record);
  }
}

bool KyZAMBaseService::SetItemData(OdDbObject* object, const KyItemDataList* record) const {
  if (!object || !record) return false;
  if (auto* item = dynamic_cast<KyItemInterface*>(object)) {
    if (!item->kyIsFullRecord(record) && !item->kyIsLiteEditRecord(record)) return false;
    item->kySetItemData(record);
    const KyBaseEntityPtr entity = KyBaseEntity::cast(object);
    const KyZAMLogicModule* logic = KyZAMLogicModule::kyGetLogicModule(entity);
    if (logic) logic->FinalizeGeometryOf(entity);
    return true;
  }
  auto* module = runningModule<KyZAMObjectsModule>(record->moduleType);
  return module && module->kySetItemData(object, record);
}
