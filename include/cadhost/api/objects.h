#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>

#include <cstdint>

// A drawing's objects, levels and selection, as records. The common rules are in documents.h.

struct KyBaseComponentPropertyForLegendAppObjDataList;
struct KyBaseLayerObjectDataList;
struct KyBaseLevelObjectDataList;
struct KyBaseRoomAppObjsRoomIGRelationshipsDataList;
struct KyBaseSectionEntityDataList;
struct KyBaseViewportObjectDataList;

extern "C" {

// Edits. The host brackets them in a transaction.

/// Takes only `Single`. The record then holds the handle and the values of the new object.
DUCT_API bool KyCreateObject(KyDocument* document, KyItemDataList* record, BulkControlOperators bulk);
/// Applies a record to the object that its handle names. False for a record of a type that the object does not take:
/// the object ignores it.
DUCT_API bool KyModifyObject(KyDocument* document, KyItemDataList* record, BulkControlOperators bulk);
/// The objects of a run are erased by its last call. A module's refusal or the user's No drops the run so far.
/// False for a handle that names no object, or an erased one: nothing is deleted, and a run stays as it was.
/// Entities, levels, viewports and layers may be deleted; layer "0" and a layer that something names may not, nor
/// anything else (the settings, the levels store, the tables, ...): such a handle gives false, without a message box,
/// and drops the run so far.
DUCT_API bool KyDeleteObject(KyDocument* document, std::uint64_t handle, BulkControlOperators bulk);

/// Both are true, and do nothing, for an object that is no chain.
DUCT_API bool KySetPipeChainUserForcedDimensions(KyDocument* document, std::uint64_t handle, bool forced, double first,
                                                 double second);
DUCT_API bool KyGetPipeChainUserForcedDimensions(KyDocument* document, std::uint64_t handle, bool* forced,
                                                 double* first, double* second);

// Queries

/// The record of one object.
DUCT_API const KyItemDataList* KyGetItemData1(KyDocument* document, std::uint64_t handle);
/// The record of something that a drawing has once, such as its settings.
DUCT_API KyItemDataList* KyGetItemData2(KyDocument* document, KyZAMModuleType module, std::uint16_t itemType);
DUCT_API KyItemDataList* KyGetEntities(KyDocument* document, KyZAMModuleType module, std::uint16_t itemType);
DUCT_API const KyBaseLayerObjectDataList* KyGetDocumentLayers(KyDocument* document);
DUCT_API const KyBaseViewportObjectDataList* KyGetDocumentViewports(KyDocument* document);
DUCT_API const KyBaseSectionEntityDataList* KyGetDocumentSections(KyDocument* document);
DUCT_API KyBaseRoomAppObjsRoomIGRelationshipsDataList* KyGetDocumentRoomAppObjsRoomIGRelationships(
    KyDocument* document);
DUCT_API const KyBaseComponentPropertyForLegendAppObjDataList* KyGetComponentPropertiesForLegend(KyDocument* document);

// Levels

DUCT_API KyBaseLevelObjectDataList* KyGetDocumentLevels(KyDocument* document, bool bottomToTop);
DUCT_API std::uint64_t KyGetDocumentCurrentLevelId(KyDocument* document);
/// Does nothing for a handle that is no level's.
DUCT_API void KySetDocumentCurrentLevelId(KyDocument* document, std::uint64_t levelHandle);
/// One undo step. False, and nothing copied, when it fails, and for a handle that is no level's or a level onto itself.
DUCT_API bool KyCopyLevelObjectsFromTo(KyDocument* document, std::uint64_t sourceLevel, std::uint64_t targetLevel);
/// Whether the levels form one stack without gaps. `message` is an error buffer, and is emptied when they do.
DUCT_API bool KyCheckLevelsDataConsistences(KyDocument* document, char16_t* message);

// Selection

/// With nothing selected: the viewport of an active section or 3D view, or else the current level.
DUCT_API KyItemDataList* KyGetSelectedEntities(KyDocument* document);
DUCT_API void KySelectEntity(KyDocument* document, std::uint64_t handle);
/// Does nothing when the entities lie on different levels.
DUCT_API void KyZoomAndSelectEntities(KyDocument* document, const std::uint64_t* handles, std::int32_t count);

}  // extern "C"
