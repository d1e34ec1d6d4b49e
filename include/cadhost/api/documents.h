#pragma once

#include <base/export.h>
#include <base/interop_checks.h>
#include <cadhost/api/host_types.h>

// Starting the core, and a drawing's files, history and project data.
//
// These rules hold for all functions under cadhost/api:
// - Everything is called on one thread.
// - A null handle, or a document without a drawing, makes a function do nothing and give false, 0 or null.
// - Objects are named by their database handles; 0 is none.
// - `error` is null or has room for `base::kTextCapacity` units, and is written only on failure.
// - No exception leaves a function, whatever the host is written in. One that fails gives false, 0, null or nothing,
//   and its reason, "<name without Ky>: <description>", goes into `error` if it has one and to the warnings of the
//   host services, which reach the debug output.
// - A path that is not valid UTF-16 (a lone surrogate) names no file: a function that takes one fails with a text
//   that says so, and touches no file.
// - A record that is passed in stays the host's. One that is returned may head a chain, and the host frees it with
//   KyFreeItemData.

extern "C" {

/// Starts are counted: only the first takes the settings and callbacks, and only the last stop closes everything.
DUCT_API bool KyInitializeCAD(const KyZAMBaseServiceSettings* settings, const KyZAMBaseServiceCallbacks* callbacks,
                              char16_t* error);
DUCT_API void KyTerminateCAD();

/// Whether a command of any document waits for input.
DUCT_API bool KyIsRequestActive();

/// An empty document. Set its callbacks, then open its drawing.
DUCT_API KyDocument* KyCreateDocument(char16_t* error);
/// Destroy its views first. A handle that is no document's is left alone.
DUCT_API void KyDestroyDocument(KyDocument* document);
DUCT_API void KySetDocumentCallbacks(KyDocument* document, const KyDocumentCallbacks* callbacks);

/// Reads the drawing, or makes and writes a new one when the file is missing or empty.
DUCT_API bool KyOpenDB(KyDocument* document, const char16_t* path, char16_t* error);
/// A failed save leaves the old file whole. Automatic saves keep going to the path that was opened.
DUCT_API bool KySaveDB(KyDocument* document, const char16_t* path, char16_t* error);
/// For one file per level, "plan.dxf" becomes "plan-<level name>.dxf" beside it; the path must name a file there, as
/// for one file, not be empty or a folder. An unknown mode writes nothing and returns true, with no text.
DUCT_API bool KyExportToDXF(KyDocument* document, const char16_t* path, DxfExportMode mode, char16_t* error);
/// Adds the layers of another drawing or DXF file. The host brackets it in a transaction.
DUCT_API bool KyImportLayers(KyDocument* document, const char16_t* path, char16_t* error);
/// Deletes the copied background files of the drawing that no live background uses any more.
DUCT_API void KyRemoveTempBkGrndFiles(KyDocument* document);

DUCT_API void KyUndo(KyDocument* document);
DUCT_API void KyRedo(KyDocument* document);
DUCT_API void KyStartTransaction(KyDocument* document, bool markUndoRecord, bool suspendNotifications);
/// Without `commit` the drawing goes back to the last undo mark, whether this transaction set it or not.
DUCT_API void KyEndTransaction(KyDocument* document, bool commit, bool resumeNotifications);

// Project data: one document per objects module. It is not saved with the drawing, so the host sets it at every open.
DUCT_API KyAppObjDocument* KyCreateAppObjDocument(KyDocument* document, KyZAMModuleType module);
DUCT_API bool KySetAppObjDocumentData(KyDocument* document, const KyItemDataList* record);
DUCT_API KyItemDataList* KyGetAppObjDocumentData(KyDocument* document, KyZAMModuleType module);
/// Lets the entities take over changed project data. This clears the undo history.
DUCT_API void KyCommitAppObjDocumentsChanges(KyDocument* document);

}  // extern "C"
