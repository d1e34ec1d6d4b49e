#include <cadhost/api/objects.h>
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/service/export_guard.h>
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
  return cadhost::guardExport(__func__, false,
                              [&] { return hasDrawing(document) && document->CreateObject(record, bulk); });
}

bool KyModifyObject(KyDocument* document, KyItemDataList* record, BulkControlOperators bulk) {
  return cadhost::guardExport(__func__, false,
                              [&] { return hasDrawing(document) && document->ModifyObject(record, bulk); });
}

bool KyDeleteObject(KyDocument* document, std::uint64_t handle, BulkControlOperators bulk) {
  return cadhost::guardExport(__func__, false,
                              [&] { return hasDrawing(document) && document->DeleteObject(handle, bulk); });
}

bool KySetPipeChainUserForcedDimensions(KyDocument* document, std::uint64_t handle, bool forced, double first,
                                        double second) {
  return cadhost::guardExport(__func__, false, [&] {
    return hasDrawing(document) && document->SetPipeChainUserForcedDimensions(handle, forced, first, second);
  });
}

bool KyGetPipeChainUserForcedDimensions(KyDocument* document, std::uint64_t handle, bool* forced, double* first,
                                        double* second) {
  return cadhost::guardExport(__func__, false, [&] {
    if (!hasDrawing(document) || !forced || !first || !second) return false;
    return document->GetPipeChainUserForcedDimensions(handle, forced, first, second);
  });
}

const KyItemDataList* KyGetItemData1(KyDocument* document, std::uint64_t handle) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> const KyItemDataList* {
    return hasDrawing(document) ? document->GetItemData(handle) : nullptr;
  });
}

KyItemDataList* KyGetItemData2(KyDocument* document, KyZAMModuleType module, std::uint16_t itemType) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyItemDataList* {
    return hasDrawing(document) ? document->GetItemData(module, itemType) : nullptr;
  });
}

KyItemDataList* KyGetEntities(KyDocument* document, KyZAMModuleType module, std::uint16_t itemType) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyItemDataList* {
    return hasDrawing(document) ? document->GetEntities(module, itemType) : nullptr;
  });
}

const KyBaseLayerObjectDataList* KyGetDocumentLayers(KyDocument* document) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> const KyBaseLayerObjectDataList* {
    return hasDrawing(document) ? document->GetLayers() : nullptr;
  });
}

const KyBaseViewportObjectDataList* KyGetDocumentViewports(KyDocument* document) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> const KyBaseViewportObjectDataList* {
    return hasDrawing(document) ? document->GetViewports() : nullptr;
  });
}

const KyBaseSectionEntityDataList* KyGetDocumentSections(KyDocument* document) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> const KyBaseSectionEntityDataList* {
    return hasDrawing(document) ? document->GetSections() : nullptr;
  });
}

KyBaseRoomAppObjsRoomIGRelationshipsDataList* KyGetDocumentRoomAppObjsRoomIGRelationships(KyDocument* document) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyBaseRoomAppObjsRoomIGRelationshipsDataList* {
    return hasDrawing(document) ? document->Database()->kyGetRoomAppObjsRoomIGRelationshipsData() : nullptr;
  });
}

const KyBaseComponentPropertyForLegendAppObjDataList* KyGetComponentPropertiesForLegend(KyDocument* document) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> const KyBaseComponentPropertyForLegendAppObjDataList* {
    return hasDrawing(document) ? document->GetComponentPropertiesForLegend() : nullptr;
  });
}

KyBaseLevelObjectDataList* KyGetDocumentLevels(KyDocument* document, bool bottomToTop) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyBaseLevelObjectDataList* {
    return hasDrawing(document) ? document->Database()->kyGetSortedLevelsData(bottomToTop) : nullptr;
  });
}

std::uint64_t KyGetDocumentCurrentLevelId(KyDocument* document) {
  return cadhost::guardExport(__func__, 0, [&]() -> std::uint64_t {
    return hasDrawing(document) ? document->Database()->kyGetCurrentLevelId().getHandle() : OdDbHandle();
  });
}

void KySetDocumentCurrentLevelId(KyDocument* document, std::uint64_t levelHandle) {
  cadhost::guardExport(__func__, [&] {
    if (const OdDbObjectId id = levelIdOf(document, levelHandle)) document->Database()->kySetCurrentLevelId(id);
  });
}

bool KyCopyLevelObjectsFromTo(KyDocument* document, std::uint64_t sourceLevel, std::uint64_t targetLevel) {
  return cadhost::guardExport(__func__, false, [&] {
    const OdDbObjectId source = levelIdOf(document, sourceLevel);
    const OdDbObjectId target = levelIdOf(document, targetLevel);
    return source && target && document->CopyLevelObjectsFromTo(source, target);
  });
}

bool KyCheckLevelsDataConsistences(KyDocument* document, char16_t* message) {
  return cadhost::guardExport(__func__, false, message, [&] {
    const auto* logic = hasDrawing(document) ? cadhostModule::Instance()->kyLogicDocumentForDb(document) : nullptr;
    if (!logic) return false;
    OdString fault;
    const bool isConsistent = logic->levelsManager().CheckLevelsDataConsistence(fault);
    KyUtilities::MapString(fault, message);
    return isConsistent;
  });
}
