#include <cadhost/api/objects.h>
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <coreentities/helpers/utilities.h>
#include <coreentities/levels/level_object.h>

#include "cadhost/api/handles.h"

using cadhost::hasDrawing;

namespace {

// Null for a handle that is no level's.
OdDbObjectId levelIdOf(const KyDocument* document, std::uint64_t handle) {
  const OdDbObjectId id = document ? document->objectIdOf(handle) : OdDbObjectId();
  return id.openAs<KyBaseLevelObject>() ? id : OdDbObjectId();
}

}  // namespace

bool KyCreateObject(KyDocument* document, KyItemDataList* record, BulkControlOperators bulk) {
  return hasDrawing(document) && document->CreateObject(record, bulk);
}

bool KyModifyObject(KyDocument* document, KyItemDataList* record, BulkControlOperators bulk) {
  return hasDrawing(document) && document->ModifyObject(record, bulk);
}

bool KyDeleteObject(KyDocument* document, std::uint64_t handle, BulkControlOperators bulk) {
  return hasDrawing(document) && document->DeleteObject(handle, bulk);
}

bool KySetPipeChainUserForcedDimensions(KyDocument* document, std::uint64_t handle, bool forced, double first,
                                        double second) {
  return hasDrawing(document) && document->SetPipeChainUserForcedDimensions(handle, forced, first, second);
}

bool KyGetPipeChainUserForcedDimensions(KyDocument* document, std::uint64_t handle, bool* forced, double* first,
                                        double* second) {
  if (!hasDrawing(document) || !forced || !first || !second) return false;
  return document->GetPipeChainUserForcedDimensions(handle, forced, first, second);
}

const KyItemDataList* KyGetItemData1(KyDocument* document, std::uint64_t handle) {
  return hasDrawing(document) ? document->GetItemData(handle) : nullptr;
}

KyItemDataList* KyGetItemData2(KyDocument* document, KyZAMModuleType module, std::uint16_t itemType) {
  return hasDrawing(document) ? document->GetItemData(module, itemType) : nullptr;
}

KyItemDataList* KyGetEntities(KyDocument* document, KyZAMModuleType module, std::uint16_t itemType) {
  return hasDrawing(document) ? document->GetEntities(module, itemType) : nullptr;
}

const KyBaseLayerObjectDataList* KyGetDocumentLayers(KyDocument* document) {
  return hasDrawing(document) ? document->GetLayers() : nullptr;
}

const KyBaseViewportObjectDataList* KyGetDocumentViewports(KyDocument* document) {
  return hasDrawing(document) ? document->GetViewports() : nullptr;
}

const KyBaseSectionEntityDataList* KyGetDocumentSections(KyDocument* document) {
  return hasDrawing(document) ? document->GetSections() : nullptr;
}

KyBaseRoomAppObjsRoomIGRelationshipsDataList* KyGetDocumentRoomAppObjsRoomIGRelationships(KyDocument* document) {
  return hasDrawing(document) ? document->Database()->kyGetRoomAppObjsRoomIGRelationshipsData() : nullptr;
}

const KyBaseComponentPropertyForLegendAppObjDataList* KyGetComponentPropertiesForLegend(KyDocument* document) {
  return hasDrawing(document) ? document->GetComponentPropertiesForLegend() : nullptr;
}

KyBaseLevelObjectDataList* KyGetDocumentLevels(KyDocument* document, bool bottomToTop) {
  return hasDrawing(document) ? document->Database()->kyGetSortedLevelsData(bottomToTop) : nullptr;
}

std::uint64_t KyGetDocumentCurrentLevelId(KyDocument* document) {
  return hasDrawing(document) ? document->Database()->kyGetCurrentLevelId().getHandle() : OdDbHandle();
}

void KySetDocumentCurrentLevelId(KyDocument* document, std::uint64_t levelHandle) {
  if (const OdDbObjectId id = levelIdOf(document, levelHandle)) document->Database()->kySetCurrentLevelId(id);
}

bool KyCopyLevelObjectsFromTo(KyDocument* document, std::uint64_t sourceLevel, std::uint64_t targetLevel) {
  const OdDbObjectId source = levelIdOf(document, sourceLevel);
  const OdDbObjectId target = levelIdOf(document, targetLevel);
  return source && target && document->CopyLevelObjectsFromTo(source, target);
}

bool KyCheckLevelsDataConsistences(KyDocument* document, char16_t* message) {
  const auto* logic = hasDrawing(document) ? cadhostModule::Instance()->kyLogicDocumentForDb(document) : nullptr;
  if (!logic) return false;
  OdString fault;
  const bool isConsistent = logic->levelsManager().CheckLevelsDataConsistence(fault);
  KyUtilities::MapString(fault, message);
  return isConsistent;
}
