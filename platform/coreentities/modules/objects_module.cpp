#include <coreentities/app_objects/document.h>
#include <coreentities/modules/objects_module.h>
#include <drawkit/database/entity.h>

#include "platform/coreentities/modules/registry.h"

KyZAMObjectsModule* KyZAMObjectsModule::kyGetObjectModule(const OdDbEntity* entity) {
  const auto* object = dynamic_cast<const KyZAMModuleObjectInterface*>(entity);
  return object ? dynamic_cast<KyZAMObjectsModule*>(ModuleRegistry::instance().find(object->kyModuleId())) : nullptr;
}

void KyZAMObjectsModule::initApp() { kyInitModule(); }
void KyZAMObjectsModule::uninitApp() { kyUninitModule(); }

OdDbObjectPtr KyZAMObjectsModule::kyCreateObject(KyDbDatabase*, std::uint16_t) { return nullptr; }
OdDbObjectPtr KyZAMObjectsModule::kyCreateObject(KyDbDatabase*, const KyItemDataList*) { return nullptr; }
KyItemDataList* KyZAMObjectsModule::kyGetItemData(const KyDbDatabase*, std::uint16_t) const { return nullptr; }
KyItemDataList* KyZAMObjectsModule::kyGetItemData(const OdDbObject*) const { return nullptr; }
OdDbObjectPtr KyZAMObjectsModule::kyGetExtDicObject(const OdDbObject*, std::uint16_t, OdDb::OpenMode, bool) const {
  return nullptr;
}
void KyZAMObjectsModule::kyFillItemData(const OdDbObject*, KyItemDataList*) const {}
bool KyZAMObjectsModule::kySetItemData(KyDbDatabase*, const KyItemDataList*) { return false; }
bool KyZAMObjectsModule::kySetItemData(OdDbObject*, const KyItemDataList*) { return false; }
std::unique_ptr<KyBaseAppObj> KyZAMObjectsModule::kyCreateAppObj(std::uint16_t) const { return nullptr; }
std::unique_ptr<KyAppObjDocument> KyZAMObjectsModule::kyCreateAppObjDocument(KyDbDatabase*) const { return nullptr; }

KyDxfExportResult KyZAMObjectsModule::kyExportEntityToDxf(const OdDbEntity*, OdDbDatabase*, KyObjectIdMap&, double,
                                                          double) const {
  return KyDxfExportResult::NotHandled;
}
