/*
 * Exposes the legend functions and the small preview documents and views to the host as plain
 * functions. Each one runs its work inside guardExport, tests the pointers it is about to use, and
 * hands over to the document, the service or the view. Functions with a result pass guardExport a
 * fallback value, false or null, and some also the host's error buffer.
 */
#include <cadhost/api/legends.h>
#include <cadhost/legends/legend_manager.h>
#include <cadhost/service/export_guard.h>
#include <cadhost/service/service.h>
#include <cadhost/views/legend_preview.h>

#include "cadhost/api/handles.h"

using cadhost::hasDrawing;

namespace {

// The record is the host's; the style made from it lives only for the preview. A record that is not a whole style
// would give a preview of the defaults.
template <class Style>
bool preview(KySimpleDocument* document, const KyItemDataList* record, bool (*draw)(OdDbDatabase*, const Style&)) {
  // The checks come before the style is built: a null document, a document without a database or a
  // record of another kind ends in false with nothing drawn.
  if (!document || !document->Database() || !Style::Record::cast(record)) return false;
  Style style;
  style.kySetItemData(record);
  return draw(document->Database(), style);
}

}  // namespace

void KyLegendLayoutUpdate(KyDocument* document, KyBaseLegendLayoutAppObjDataList* layout, bool recreate) {
  cadhost::guardExport(__func__, [&] {
    // Without a drawing or a layout the call does nothing. LegendLayoutUpdate also returns early
    // on a record that the layout does not take, so the return alone does not show that the
    // legends changed.
    if (hasDrawing(document) && layout) document->LegendLayoutUpdate(layout, recreate);
  });
}

void KyLegendLayoutDelete(KyDocument* document) {
  cadhost::guardExport(__func__, [&] {
    // Removes the drawn legends as one undo step; for labels, those of the current level.
    if (hasDrawing(document)) document->LegendLayoutDelete();
  });
}

KySimpleDocument* KyCreateSimpleDocument(char16_t* error) {
  // The document comes from the service and has to go back through KyDestroySimpleDocument, not
  // through delete.
  return cadhost::guardExport(__func__, nullptr, error,
                              [&]() -> KySimpleDocument* { return g_KyZAMBaseService.CreateSimpleDocument(error); });
}

void KyDestroySimpleDocument(KySimpleDocument* document) {
  cadhost::guardExport(__func__, [&] { g_KyZAMBaseService.DestroySimpleDocument(document); });
}

bool KyOpenSimpleDocument(KySimpleDocument* document, const char16_t* path, char16_t* error) {
  return cadhost::guardExport(__func__, false, error,
                              [&] { return document && document->OpenDB(OdString(path), error); });
}

bool KySaveSimpleDocument(KySimpleDocument* document, const char16_t* path, std::uint8_t saveType,
                          std::int16_t fileVersion, char16_t* error) {
  return cadhost::guardExport(__func__, false, error, [&] {
    // The host passes plain integers, which are only cast here, so they must be the numeric values
    // of SaveType and DwgVersion.
    return document && document->SaveDB(OdString(path), static_cast<OdDb::SaveType>(saveType),
                                        static_cast<OdDb::DwgVersion>(fileVersion), error);
  });
}

bool KySimpleDocumentPreviewLabelLegend(KySimpleDocument* document, const KyItemDataList* labelStyle) {
  return cadhost::guardExport(__func__, false, [&] {
    // The template argument fixes which record kind is accepted, so a table record given here
    // returns false.
    return preview<KyBaseLegendLabelStyleAppObj>(document, labelStyle, &KyBaseLegendManager::PreviewLegendLabel);
  });
}

bool KySimpleDocumentPreviewTableLegend(KySimpleDocument* document, const KyItemDataList* tableStyle) {
  return cadhost::guardExport(__func__, false, [&] {
    return preview<KyBaseLegendTableStyleAppObj>(document, tableStyle, &KyBaseLegendManager::PreviewLegendTable);
  });
}

KySimpleView* KyCreateSimpleView(KySimpleDocument* document, HWND window, char16_t* error) {
  return cadhost::guardExport(__func__, nullptr, error, [&]() -> KySimpleView* {
    return document ? document->CreateView(window, error) : nullptr;
  });
}

void KyDestroySimpleView(KySimpleView* view) {
  // Ends the life of a view from KyCreateSimpleView, so the host must not use the pointer
  // afterwards. Deleting null does nothing.
  cadhost::guardExport(__func__, [&] { delete view; });
}

void KySetSimpleViewCallbacks(KySimpleView* view, const KySimpleViewCallbacks* callbacks) {
  cadhost::guardExport(__func__, [&] {
    if (view && callbacks) view->SetCallbacks(*callbacks);
  });
}

void KySimpleViewOnPaint(KySimpleView* view) {
  cadhost::guardExport(__func__, [&] {
    if (view) view->OnPaint();
  });
}

void KySimpleViewOnResize(KySimpleView* view, const KyViewRectangle* rectangle) {
  cadhost::guardExport(__func__, [&] {
    if (view && rectangle) view->OnResize(*rectangle);
  });
}

void KySimpleViewZoomExtents(KySimpleView* view) {
  cadhost::guardExport(__func__, [&] {
    if (view) view->ZoomExtents();
  });
}
