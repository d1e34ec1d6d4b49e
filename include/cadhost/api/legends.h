#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>

#include <cstdint>

// Legends of a drawing, and the preview documents and views in which the host shows legend styles. The common rules
// are in documents.h.

struct KyBaseLegendLayoutAppObjDataList;

extern "C" {

/// Takes the layout and refreshes the labels and tables of the current level, as one undo step. A label that the user
/// erased comes back only with `recreate`.
DUCT_API void KyLegendLayoutUpdate(KyDocument* document, KyBaseLegendLayoutAppObjDataList* layout, bool recreate);
/// Erases the labels and tables of the current level, as one undo step.
DUCT_API void KyLegendLayoutDelete(KyDocument* document);

// Preview documents, kept by the service until they are destroyed or it stops.

DUCT_API KySimpleDocument* KyCreateSimpleDocument(char16_t* error);
DUCT_API void KyDestroySimpleDocument(KySimpleDocument* document);
/// A new empty drawing for an empty path, a missing file or one of no bytes.
DUCT_API bool KyOpenSimpleDocument(KySimpleDocument* document, const char16_t* path, char16_t* error);
/// `saveType` 0 is a drawing file, 1 DXF.
DUCT_API bool KySaveSimpleDocument(KySimpleDocument* document, const char16_t* path, std::uint8_t saveType,
                                   std::int16_t fileVersion, char16_t* error);
/// Draws a sample of the style given by the record into the document's drawing. False without a drawing or record.
DUCT_API bool KySimpleDocumentPreviewLabelLegend(KySimpleDocument* document, const KyItemDataList* labelStyle);
/// False also when the style lists no element kind; then the earlier sample table is gone.
DUCT_API bool KySimpleDocumentPreviewTableLegend(KySimpleDocument* document, const KyItemDataList* tableStyle);

// Preview views. The host destroys them before their document, or the document does.

DUCT_API KySimpleView* KyCreateSimpleView(KySimpleDocument* document, HWND window, char16_t* error);
DUCT_API void KyDestroySimpleView(KySimpleView* view);
DUCT_API void KySetSimpleViewCallbacks(KySimpleView* view, const KySimpleViewCallbacks* callbacks);
DUCT_API void KySimpleViewOnPaint(KySimpleView* view);
DUCT_API void KySimpleViewOnResize(KySimpleView* view, const KyViewRectangle* rectangle);
DUCT_API void KySimpleViewZoomExtents(KySimpleView* view);

}  // extern "C"
