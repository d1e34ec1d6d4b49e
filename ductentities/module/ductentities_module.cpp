/*
 * Connects the module to the drawing kit that loads it. The kit asks for the module object, then
 * initApp and uninitApp register and unregister the entity classes around the module's working
 * life. Calls about records go to the record types and calls for application objects to the maker
 * table. The DXF export either passes an entity on to the base objects module or turns its body
 * into a mesh.
 */
#include <coreentities/ducts/dxf_export.h>
#include <coreentities/entities/base_entity.h>
#include <coreentities/modules/coreentities_module.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/module/ductentities_module.h>
#include <ductentities/records/record_types.h>

#include "ductentities/common/drawing.h"
#include "ductentities/module/app_object_makers.h"
#include "ductentities/module/entity_classes.h"

namespace {

void* libraryHandle = nullptr;
ductentitiesModule* runningInstance = nullptr;

/// Of the kit whose interface the module was built against.
constexpr int kApiMajor = 26;
constexpr int kApiMinor = 1;

}  // namespace

extern "C" DUCT_API OdRxModule* odrxCreateModuleObject(void* library) {
  // Never destroyed: the statics of other libraries may free records at any point of the process's exit.
  static auto* const module = new OdStaticRxObject<ductentitiesModule>;
  // Kept for kyGetHModule, which has no other source for the handle.
  libraryHandle = library;
  return module;
}

extern "C" DUCT_API int odrxGetAPIVersion(int& major, int& minor, int& majorBuild, int& minorBuild) {
  major = kApiMajor;
  minor = kApiMinor;
  majorBuild = 0;
  minorBuild = 0;
  return 0;
}

// Null until initApp has run.
ductentitiesModule* ductentitiesModule::Instance() { return runningInstance; }

// The base class starts up before the entity classes are registered, and uninitApp goes the
// opposite way, so they are registered only while the base is up.
void ductentitiesModule::initApp() {
  runningInstance = this;
  KyZAMObjectsModule::initApp();
  ductentities::registerEntityClasses();
}

void ductentitiesModule::uninitApp() {
  ductentities::unregisterEntityClasses();
  KyZAMObjectsModule::uninitApp();
}

void* ductentitiesModule::kyGetHModule() const { return libraryHandle; }

KyItemDataList* ductentitiesModule::kyAllocItemData(std::uint16_t itemType) const {
  return KyHVACRRecordTypes::alloc(itemType);
}

void ductentitiesModule::kyFreeItemData(KyItemDataList* record) const { KyHVACRRecordTypes::free(record); }

KyItemDataList* ductentitiesModule::kyCloneItemData(const KyItemDataList* record) const {
  return KyHVACRRecordTypes::clone(record);
}

// The record types check both records, so that no copy runs into a smaller record of another type.
bool ductentitiesModule::kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const {
  return source && target && KyHVACRRecordTypes::copy(source, target);
}

bool ductentitiesModule::kyAcceptsItemData(const KyItemDataList* record) const {
  return KyHVACRRecordTypes::accepts(record);
}

std::unique_ptr<KyBaseAppObj> ductentitiesModule::kyCreateAppObj(std::uint16_t itemType) const {
  return ductentities::makeAppObj(itemType);
}

std::unique_ptr<KyAppObjDocument> ductentitiesModule::kyCreateAppObjDocument(KyDbDatabase* database) const {
  return std::make_unique<KyHVACRSysAppObjDocument>(database);
}

// The base module's classes are tested first and go there with all arguments unchanged. Any other
// entity must be of a class exported as a body; the rest, like a null entity or target, give
// NotHandled.
KyDxfExportResult ductentitiesModule::kyExportEntityToDxf(const OdDbEntity* entity, OdDbDatabase* target,
                                                          KyObjectIdMap& ids, double bottom, double top) const {
  if (!entity || !target) return KyDxfExportResult::NotHandled;
  coreentitiesModule* baseModule = coreentitiesModule::Instance();
  if (ductentities::isExportedByBaseModule(entity))
    return baseModule->kyExportEntityToDxf(entity, target, ids, bottom, top);
  if (!ductentities::isExportedAsBody(entity)) return KyDxfExportResult::NotHandled;

  // The cast relies on the class test above, so a class added to that list must derive from
  // KyBaseEntity.
  const FacetModeler::Body body = static_cast<const KyBaseEntity*>(entity)->kyGetBodyWCS();
  // An unsound body gives no mesh, yet the entity counts as dealt with.
  if (!ductentities::isSound(body)) return KyDxfExportResult::Done;
  const OdDbEntityPtr mesh = KyFacetModelerUtilities::createDxfEntity(body);
  // Clipping comes before the finalising call, so an entity wholly outside the bottom and top
  // levels leaves the target and the id map untouched here.
  if (KyDxfExporterHelper::entityLevelClipping(mesh.get(), bottom, top)) return KyDxfExportResult::ClippedAway;
  baseModule->kyFinalizeExportEntityToDxf(entity, mesh.get(), target, ids);
  return KyDxfExportResult::Done;
}
