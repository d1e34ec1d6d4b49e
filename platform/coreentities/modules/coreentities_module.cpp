#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <coreentities/legends/legend_layout.h>
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/base_record_types.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/viewport_table.h>

#include <cstdlib>
#include <utility>

#include "platform/coreentities/modules/classes.h"
#include "platform/coreentities/modules/registry.h"
#include "platform/coreentities/modules/table_items.h"

namespace {

void* libraryHandle = nullptr;

/// The record operations of an object of this module; null for any other.
template <class Item, class Object>
Item* ownItem(Object* object) {
  auto* item = dynamic_cast<Item*>(object);
  return item && item->kyModuleId() == KyZAMModuleType::BaseObjects ? item : nullptr;
}

}  // namespace

extern "C" DUCT_API OdRxModule* odrxCreateModuleObject(void* library) {
  libraryHandle = library;
  return coreentitiesModule::Instance();
}

coreentitiesModule* coreentitiesModule::Instance() {
  // Never destroyed: the statics of other libraries may free records at any point of the process's exit.
  static auto* const instance = new OdStaticRxObject<coreentitiesModule>;
  return instance;
}

KyZAMModule* coreentitiesModule::kyGetModuleById(KyZAMModuleType type) { return ModuleRegistry::instance().find(type); }

KyModuleRegistry coreentitiesModule::kyModules() { return ModuleRegistry::instance().modules; }

void coreentitiesModule::kySetGetStringFz(GetStringFz getString) {
  ModuleRegistry::instance().getString = std::move(getString);
}

void* coreentitiesModule::kyAllocArray(std::size_t count, std::size_t elementSize) {
  if (count == 0 || elementSize == 0) return nullptr;
  void* array = std::calloc(count, elementSize);
  if (!array) throw OdError(OdResult::kOutOfMemory);
  return array;
}

void coreentitiesModule::kyFreeArray(const void* array) { std::free(const_cast<void*>(array)); }

void coreentitiesModule::initApp() {
  KyZAMObjectsModule::initApp();
  coreentities::registerClasses();
}

void coreentitiesModule::uninitApp() {
  kySetGetStringFz(nullptr);
  coreentities::unregisterClasses();
  KyZAMObjectsModule::uninitApp();
}

void* coreentitiesModule::kyGetHModule() const { return libraryHandle; }

KyItemDataList* coreentitiesModule::kyAllocItemData(std::uint16_t itemType) const {
  return KyBaseRecordTypes::alloc(itemType);
}

void coreentitiesModule::kyFreeItemData(KyItemDataList* record) const { KyBaseRecordTypes::free(record); }

KyItemDataList* coreentitiesModule::kyCloneItemData(const KyItemDataList* record) const {
  return KyBaseRecordTypes::clone(record);
}

bool coreentitiesModule::kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const {
  return KyBaseRecordTypes::copy(source, target);
}

bool coreentitiesModule::kyAcceptsItemData(const KyItemDataList* record) const {
  return KyBaseRecordTypes::accepts(record);
}

OdDbObjectPtr coreentitiesModule::kyCreateObject(KyDbDatabase* database, std::uint16_t itemType) {
  const KyRecordPtr<> blank(kyAllocItemData(itemType));
  return kyCreateObject(database, blank.get());
}

OdDbObjectPtr coreentitiesModule::kyCreateObject(KyDbDatabase* database, const KyItemDataList* record) {
  if (!database) return nullptr;
  if (const auto* level = KyBaseLevelObjectDataList::cast(record)) return coreentities::createLevel(*database, *level);
  if (const auto* layer = KyBaseLayerObjectDataList::cast(record)) return coreentities::createLayer(*database, *layer);
  if (const auto* view = KyBaseViewportObjectDataList::cast(record))
    return coreentities::createViewport(*database, *view);
  return nullptr;
}

KyItemDataList* coreentitiesModule::kyGetItemData(const KyDbDatabase* database, std::uint16_t itemType) const {
  if (!database) return nullptr;
  if (itemType == KyBaseItemType::Settings) return kyGetItemData(database->objectsSettings());
  if (itemType == KyBaseItemType::LegendLayout) return database->kyGetCurrentLegendLayout()->kyGetItemData();
  if (itemType == KyBaseItemType::Level) return kyGetItemData(database->kyGetCurrentLevelId().openObject());
  const KyBaseAppObjDocument* document = database->kyGetBaseAppObjDocument();
  return itemType == KyBaseItemType::AppObjDocument && document ? document->kyGetItemData() : nullptr;
}

KyItemDataList* coreentitiesModule::kyGetItemData(const OdDbObject* object) const {
  if (const auto* item = ownItem<const KyItemInterface>(object)) return item->kyGetItemData();
  KyRecordPtr<> record;
  if (OdDbLayerTableRecord::cast(object)) {
    record = makeRecord<KyBaseLayerObjectDataList>();
  } else if (const auto viewport = OdDbViewportTableRecord::cast(object)) {
    record = makeRecord<KyBaseViewportObjectDataList>();
    if (KyBaseViewportExtDicObject::kyGetExtDicObjectId(viewport)) {
      record->childs = KyBaseViewportExtDicObjectDataList::AllocStructure();
    }
  }
  kyFillItemData(object, record.get());
  return record.release();
}

OdDbObjectPtr coreentitiesModule::kyGetExtDicObject(const OdDbObject* object, std::uint16_t itemType,
                                                    OdDb::OpenMode mode, bool create) const {
  if (itemType != KyBaseItemType::ViewportExtDic) return nullptr;
  return KyBaseViewportExtDicObject::kyGetExtDicObject(OdDbViewportTableRecord::cast(object), mode, create);
}

void coreentitiesModule::kyFillItemData(const OdDbObject* object, KyItemDataList* record) const {
  if (const auto* item = ownItem<const KyItemInterface>(object)) {
    item->kyFillItemData(record);
  } else if (auto* layerRecord = KyBaseLayerObjectDataList::cast(record)) {
    if (const auto layer = OdDbLayerTableRecord::cast(object)) coreentities::fillRecord(*layer, *layerRecord);
  } else if (auto* viewportRecord = KyBaseViewportObjectDataList::cast(record)) {
    if (const auto viewport = OdDbViewportTableRecord::cast(object))
      coreentities::fillRecord(*viewport, *viewportRecord);
  }
}

bool coreentitiesModule::kySetItemData(KyDbDatabase* database, const KyItemDataList* record) {
  if (!database) return false;
  if (KyBaseSettingsObjectDataList::cast(record))
    return kySetItemData(database->objectsSettings(OdDb::kForWrite), record);
  KyBaseAppObjDocument* document = database->kyGetBaseAppObjDocument();
  return document && document->kySetItemData(record);
}

bool coreentitiesModule::kySetItemData(OdDbObject* object, const KyItemDataList* record) {
  if (auto* item = ownItem<KyItemInterface>(object); item && item->kyIsFullRecord(record)) {
    item->kySetItemData(record);
    return true;
  }
  if (const auto layer = OdDbLayerTableRecord::cast(object); layer && KyBaseLayerObjectDataList::cast(record)) {
    coreentities::applyRecord(*layer, *KyBaseLayerObjectDataList::cast(record));
    return true;
  }
  if (const auto viewport = OdDbViewportTableRecord::cast(object);
      viewport && KyBaseViewportObjectDataList::cast(record)) {
    coreentities::applyRecord(*viewport, *KyBaseViewportObjectDataList::cast(record));
    return true;
  }
  return false;
}

std::unique_ptr<KyBaseAppObj> coreentitiesModule::kyCreateAppObj(KyZAMModuleType module, std::uint16_t itemType) const {
  const auto* maker = dynamic_cast<const KyZAMObjectsModule*>(kyGetModuleById(module));
  return maker ? maker->kyCreateAppObj(itemType) : nullptr;
}

std::unique_ptr<KyAppObjDocument> coreentitiesModule::kyCreateAppObjDocument(KyDbDatabase* database) const {
  return std::make_unique<KyBaseAppObjDocument>(database);
}
