// Creating, changing, deleting and reading objects through records.

#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/legend_records.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/records/view_records.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/layer_table.h>

#include <utility>

#include "cadhost/document/deletion_checks.h"
#include "cadhost/document/model_space.h"
#include "cadhost/document/viewports.h"

namespace {

// The answer of `edit`; false when it throws.
bool succeeds(const std::function<bool()>& edit) {
  try {
    return edit();
  } catch (...) {
    return false;
  }
}

// The operators are combined as bits, so one call can both start and end a run.
bool hasBit(BulkControlOperators bulk, BulkControlOperators bit) {
  return (static_cast<unsigned>(bulk) & static_cast<unsigned>(bit)) != 0;
}

// One that fails does not keep the others from going. One that has gone already, with an earlier one, is no failure.
bool eraseAll(KyDbDatabase& database, const OdDbObjectIdArray& ids) {
  bool allErased = true;
  for (const OdDbObjectId& id : ids) {
    // The &= runs the deletion for each id, whatever came before; && would stop at the first
    // failure.
    allErased &= succeeds([&] {
      if (const OdDbObjectPtr object = id.openObject(OdDb::kForWrite)) {
        object->erase();
        database.spatialIndex().removeFromSpatialIndex(object);
      }
      return true;
    });
  }
  return allErased;
}

// The cast is unchecked, so the caller must name the record type that belongs to the table. The
// returned chain is released to the caller.
template <class Record>
Record* recordsOfTable(const OdDbObjectId& tableId) {
  const OdDbSymbolTablePtr table = tableId.safeOpenObject();
  KyChainBuilder chain;
  for (const OdDbObjectId& id : table->ids()) chain.add(g_KyZAMBaseService.GetItemData(id.openObject()));
  return static_cast<Record*>(chain.release());
}

}  // namespace

// The record serves both ways: it describes the object to make, and on success it is filled again
// from the finished object. Bulk creation is refused before anything is made.
bool KyDocument::CreateObject(KyItemDataList* record, BulkControlOperators bulk) {
  if (!record || bulk != BulkControlOperators::Single) return false;
  return succeeds([&] {
    OdDbObjectPtr object = g_KyZAMBaseService.CreateObject(this, record);
    // An object without an id is not in a database, so it could not be opened again below.
    if (!object || !object->objectId()) return false;
    // Closed first, so that the record shows what the reactions have made of the object.
    const OdDbObjectId id = object->objectId();
    object.reset();
    g_KyZAMBaseService.FillItemData(id.openObject(), record);
    // The host needs this handle to name the new object in later calls.
    record->objectHandle = id.getHandle();
    return true;
  });
}

// An unknown or erased handle makes safeOpenObject throw, which comes out as false, just like a
// record of the wrong type.
bool KyDocument::ModifyObject(const KyItemDataList* record, BulkControlOperators /*bulk*/) {
  if (!record) return false;
  return succeeds([&] {
    const OdDbObjectPtr object = objectIdOf(record->objectHandle).safeOpenObject(OdDb::kForWrite);
    // A record of another type is ignored, which is no success.
    if (!g_KyZAMBaseService.SetItemData(object, record)) return false;
    database_->spatialIndex().insertToSpatialIndex(object, true);
    return true;
  });
}

// Deletes one object, or gathers a run over several calls. With A sent as Start, B without a flag
// and C as End, the first two calls return true though nothing is erased yet, and the third erases
// all three. True before the End therefore means accepted, not deleted.
bool KyDocument::DeleteObject(std::uint64_t handle, BulkControlOperators bulk) {
  // A handle that names no object, or an erased one, deletes nothing: the host must not be told otherwise, and a run
  // stays as it was.
  const OdDbObjectId id = objectIdOf(handle);
  if (!id.openObject()) return false;

  // The run is put back only if it is to go on.
  KyDeletionChecks run = std::exchange(*deletionRun_, {});
  if (hasBit(bulk, BulkControlOperators::Start)) run = {};

  run.add(*this, id);
  // The whole run is checked again at each call, because every added object can change the answer
  // for the others.
  if (!run.confirm(MessageBoxIcon::Error, MessageBoxIcon::Warning)) return false;
  if (hasBit(bulk, BulkControlOperators::End)) return eraseAll(*database_, run.ids());
  *deletionRun_ = std::move(run);
  return true;
}

// False means that something threw. A handle that opens as no pipe chain changes nothing and still
// gives true.
bool KyDocument::SetPipeChainUserForcedDimensions(std::uint64_t handle, bool forced, double first, double second) {
  return succeeds([&] {
    const auto chain = objectIdOf(handle).openAs<KyBasePipeChainEntity>(OdDb::kForWrite);
    if (chain) chain->SetUserForcedDimensions(forced, first, second);
    return true;
  });
}

// When the handle opens as no pipe chain, the three outputs are not written although the answer is
// true, so the caller should set them beforehand.
bool KyDocument::GetPipeChainUserForcedDimensions(std::uint64_t handle, bool* forced, double* first,
                                                  double* second) const {
  const auto chain = objectIdOf(handle).openAs<KyBasePipeChainEntity>();
  if (chain) chain->GetUserForcedDimensions(forced, first, second);
  return true;
}

KyItemDataList* KyDocument::GetItemData(std::uint64_t handle) const {
  return g_KyZAMBaseService.GetItemData(objectIdOf(handle).openObject());
}

KyItemDataList* KyDocument::GetItemData(KyZAMModuleType module, std::uint16_t itemType) const {
  return g_KyZAMBaseService.GetItemData(this, module, itemType);
}

// Walks the whole model space on each call. Entities without the item interface are passed over,
// and the item type is compared together with the module.
KyItemDataList* KyDocument::GetEntities(KyZAMModuleType module, std::uint16_t itemType) const {
  KyChainBuilder chain;
  cadhost::forEachEntity(*database_, [&](const OdDbEntity& entity) {
    const auto* item = dynamic_cast<const KyItemInterface*>(&entity);
    if (item && item->kyModuleId() == module && item->kyItemType() == itemType) chain.add(item->kyGetItemData());
  });
  return chain.release();
}

KyBaseLayerObjectDataList* KyDocument::GetLayers() const {
  // A layer's usage is not kept up to date by the database but worked out on request, so this must
  // come before the records are made.
  OdDbLayerTablePtr(database_->getLayerTableId().safeOpenObject())->generateUsageData();
  return recordsOfTable<KyBaseLayerObjectDataList>(database_->getLayerTableId());
}

KyBaseViewportObjectDataList* KyDocument::GetViewports() const {
  return recordsOfTable<KyBaseViewportObjectDataList>(database_->getViewportTableId());
}

// Sections are found through the viewports that show them, not by a search of model space. A
// section without a viewport is therefore missing from the result, and viewports without an
// extension are skipped.
KyBaseSectionEntityDataList* KyDocument::GetSections() const {
  KyChainBuilder chain;
  for (const OdDbViewportTableRecordPtr& viewport : cadhost::viewportsOf(*database_)) {
    const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport);
    if (!extension || extension->viewType() != ViewType::Section) continue;
    if (const auto section = extension->sectionId().openAs<KyBaseSectionEntity>()) chain.add(section->kyGetItemData());
  }
  return static_cast<KyBaseSectionEntityDataList*>(chain.release());
}

KyBaseComponentPropertyForLegendAppObjDataList* KyDocument::GetComponentPropertiesForLegend() const {
  KyChainBuilder chain;
  for (KyZAMLogicModule* module : KyZAMLogicModule::kyLogicModules()) {
    // Records follow the order in which kyLogicModules lists the modules.
    chain.add(module->kyGetComponentPropertiesForLegend(this));
  }
  return static_cast<KyBaseComponentPropertyForLegendAppObjDataList*>(chain.release());
}
