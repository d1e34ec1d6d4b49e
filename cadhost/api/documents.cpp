#include <cadhost/api/documents.h>
#include <cadhost/service/export_guard.h>
#include <cadhost/service/service.h>
#include <coreentities/app_objects/document.h>

#include "cadhost/api/handles.h"

using cadhost::hasDrawing;

bool KyInitializeCAD(const KyZAMBaseServiceSettings* settings, const KyZAMBaseServiceCallbacks* callbacks,
                     char16_t* error) {
  return cadhost::guardExport(__func__, false, error, [&] {
    return g_KyZAMBaseService.Initialize(settings ? *settings : KyZAMBaseServiceSettings(),
                                         callbacks ? *callbacks : KyZAMBaseServiceCallbacks(), error);
  });
}

void KyTerminateCAD() {
  cadhost::guardExport(__func__, [&] { g_KyZAMBaseService.Terminate(); });
}

bool KyIsRequestActive() {
  return cadhost::guardExport(__func__, false, [&] { return g_KyZAMBaseService.IsRequestActive(); });
}

KyDocument* KyCreateDocument(char16_t* error) {
  return cadhost::guardExport(__func__, nullptr, error,
                              [&]() -> KyDocument* { return g_KyZAMBaseService.CreateDocument(error); });
}

void KyDestroyDocument(KyDocument* document) {
  cadhost::guardExport(__func__, [&] { g_KyZAMBaseService.DestroyDocument(document); });
}

void KySetDocumentCallbacks(KyDocument* document, const KyDocumentCallbacks* callbacks) {
  cadhost::guardExport(__func__, [&] {
    if (document && callbacks) document->SetCallbacks(*callbacks);
  });
}

bool KyOpenDB(KyDocument* document, const char16_t* path, char16_t* error) {
  return cadhost::guardExport(__func__, false, error, [&] { return document && document->OpenDB(path, error); });
}

bool KySaveDB(KyDocument* document, const char16_t* path, char16_t* error) {
  return cadhost::guardExport(__func__, false, error, [&] { return document && document->SaveDB(path, error); });
}

bool KyExportToDXF(KyDocument* document, const char16_t* path, DxfExportMode mode, char16_t* error) {
  return cadhost::guardExport(__func__, false, error,
                              [&] { return document && document->ExportToDXF(path, mode, error); });
}

bool KyImportLayers(KyDocument* document, const char16_t* path, char16_t* error) {
  return cadhost::guardExport(__func__, false, error, [&] { return document && document->ImportLayers(path, error); });
}

void KyRemoveTempBkGrndFiles(KyDocument* document) {
  cadhost::guardExport(__func__, [&] {
    if (hasDrawing(document)) document->RemoveTempBkGrndFiles();
  });
}

void KyUndo(KyDocument* document) {
  cadhost::guardExport(__func__, [&] {
    if (hasDrawing(document)) document->Undo();
  });
}

void KyRedo(KyDocument* document) {
  cadhost::guardExport(__func__, [&] {
    if (hasDrawing(document)) document->Redo();
  });
}

void KyStartTransaction(KyDocument* document, bool markUndoRecord, bool suspendNotifications) {
  cadhost::guardExport(__func__, [&] {
    if (document) document->StartTransaction(markUndoRecord, suspendNotifications);
  });
}

void KyEndTransaction(KyDocument* document, bool commit, bool resumeNotifications) {
  cadhost::guardExport(__func__, [&] {
    if (document) document->EndTransaction(commit, true, resumeNotifications);
  });
}

KyAppObjDocument* KyCreateAppObjDocument(KyDocument* document, KyZAMModuleType module) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyAppObjDocument* {
    return hasDrawing(document) ? document->kyCreateAppObjDocument(module) : nullptr;
  });
}

bool KySetAppObjDocumentData(KyDocument* document, const KyItemDataList* record) {
  return cadhost::guardExport(__func__, false, [&] {
    if (!hasDrawing(document) || !record) return false;
    KyAppObjDocument* projectData = document->kyGetAppObjDocumentById(record->moduleType);
    return projectData && projectData->kySetItemData(record);
  });
}

KyItemDataList* KyGetAppObjDocumentData(KyDocument* document, KyZAMModuleType module) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyItemDataList* {
    const KyAppObjDocument* projectData = hasDrawing(document) ? document->kyGetAppObjDocumentById(module) : nullptr;
    return projectData ? projectData->kyGetItemData() : nullptr;
  });
}

void KyCommitAppObjDocumentsChanges(KyDocument* document) {
  cadhost::guardExport(__func__, [&] {
    if (hasDrawing(document)) document->kyCommitAppObjDocumentsChanges();
  });
}
