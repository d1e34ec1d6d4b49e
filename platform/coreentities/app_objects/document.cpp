#include <coreentities/app_objects/document.h>
#include <coreentities/modules/coreentities_module.h>

#include <utility>

std::unique_ptr<KyBaseAppObj> makeAppObjFrom(const KyItemDataList& record) {
  auto object = coreentitiesModule::Instance()->kyCreateAppObj(record.moduleType, record.itemType);
  // A record that does not state the sizes of its type would give an object of defaults.
  if (!object || !object->kyIsFullRecord(&record)) return nullptr;
  object->kySetItemData(&record);
  return object;
}

KyAppObjDocument::~KyAppObjDocument() = default;

bool KyBaseAppObjDocument::kySetItemData(const KyItemDataList* record) {
  const auto* document = KyBaseAppObjDocumentDataList::cast(record);
  KyBasePipeComponentStorage components;
  KyBaseRoomsStorage::AppRooms rooms;
  if (!document || !components.assign(document->data.pipeComponents) || !rooms.assign(document->data.rooms)) {
    return false;
  }

  pipeComponents_ = std::move(components);
  rooms_.kySetAppRooms(std::move(rooms));
  if (const double threshold = document->data.curveAngleThreshold; threshold > 0.0 && threshold < kPi / 2.0) {
    curveAngleThreshold_ = threshold;
  }
  return true;
}

KyItemDataList* KyBaseAppObjDocument::kyGetItemData() const {
  auto record = makeRecord<KyBaseAppObjDocumentDataList>();
  record->data.curveAngleThreshold = curveAngleThreshold_;
  record->data.pipeComponents = pipeComponents_.makeRecords();
  record->data.rooms = rooms_.kyAppRooms().makeRecords();
  return record.release();
}
