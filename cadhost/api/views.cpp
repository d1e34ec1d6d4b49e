#include <cadhost/api/views.h>
#include <cadhost/document/document.h>
#include <cadhost/service/export_guard.h>
#include <cadhost/service/service.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>

// The views of a document need its drawing: without one every call gives its default.

namespace {

KyViewsManager* viewsOf(KyDocument* document) {
  return document && document->Database() ? &document->viewsManager() : nullptr;
}

// A view of a document without its drawing fails as any other creation does, with a text. Without a document there
// is nothing to tell: a null handle gives the default, as everywhere.
KyViewsManager* viewsOrError(KyDocument* document, char16_t* errorBuffer) {
  if (KyViewsManager* views = viewsOf(document)) return views;
  if (document) {
    g_KyZAMBaseService.TryOrWriteError(u"CreateView", errorBuffer, [] { throw OdError(OdResult::kNoDatabase); });
  }
  return nullptr;
}

}  // namespace

extern "C" {

KyView* KyCreateViewAndViewport(KyDocument* document, HWND window, char16_t* errorBuffer) {
  return cadhost::guardExport(__func__, nullptr, errorBuffer, [&]() -> KyView* {
    KyViewsManager* views = viewsOrError(document, errorBuffer);
    return views ? views->CreateViewAndViewport(window, errorBuffer) : nullptr;
  });
}

KyView* KyCreateView(KyDocument* document, HWND window, std::uint64_t viewportHandle, char16_t* errorBuffer) {
  return cadhost::guardExport(__func__, nullptr, errorBuffer, [&]() -> KyView* {
    KyViewsManager* views = viewsOrError(document, errorBuffer);
    if (!views || viewportHandle == 0) return nullptr;
    const OdDbObjectId viewportId = document->Database()->getOdDbObjectId(OdDbHandle(viewportHandle));
    return views->CreateView(window, viewportId, errorBuffer);
  });
}

void KyDestroyView(KyView* view) {
  cadhost::guardExport(__func__, [&] {
    if (view) view->viewsManager().DestroyView(view);
  });
}

void KySetViewCallbacks(KyView* view, const KyViewCallbacks* callbacks) {
  cadhost::guardExport(__func__, [&] {
    if (view && callbacks) view->SetCallbacks(*callbacks);
  });
}

std::uint64_t KyGetDocumentActiveViewportId(KyDocument* document) {
  return cadhost::guardExport(__func__, 0, [&]() -> std::uint64_t {
    KyViewsManager* views = viewsOf(document);
    const KyView* view = views ? views->ActiveKyView() : nullptr;
    return view && view->gsView() ? std::uint64_t(view->viewportId().getHandle()) : 0;
  });
}

void KySetDocumentActiveViewportId(KyDocument* document, std::uint64_t viewportHandle) {
  cadhost::guardExport(__func__, [&] {
    KyViewsManager* views = viewsOf(document);
    if (!views || viewportHandle == 0) return;
    if (KyView* view = views->GetKyView(document->Database()->getOdDbObjectId(OdDbHandle(viewportHandle)))) {
      views->SetActiveView(view);
    }
  });
}

void KySetViewsBackgroundColor(KyDocument* document, COLORREF color) {
  cadhost::guardExport(__func__, [&] {
    if (KyViewsManager* views = viewsOf(document)) views->SetBackgroundColor(color);
  });
}

KyBaseViewportObjectDataList* KyGetViewViewportData(KyView* view) {
  return cadhost::guardExport(
      __func__, nullptr, [&]() -> KyBaseViewportObjectDataList* { return view ? view->GetViewportData() : nullptr; });
}

bool KySetViewViewportData(KyView* view, KyBaseViewportObjectDataList* data) {
  return cadhost::guardExport(__func__, false, [&] { return view && data && view->SetViewportData(data); });
}

ViewType3D KyGetViewType3D(KyView* view) {
  return cadhost::guardExport(__func__, ViewType3D::None,
                              [&]() -> ViewType3D { return view ? view->GetViewType3D() : ViewType3D::None; });
}

void KySetViewType3D(KyView* view, ViewType3D preset) {
  cadhost::guardExport(__func__, [&] {
    if (view) view->SetViewType3D(preset);
  });
}

KyBaseViewParamsObjectDataList* KyGetViewParamData(KyView* view) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyBaseViewParamsObjectDataList* {
    return view ? view->GetViewParamData() : nullptr;
  });
}

bool KyGetViewElevationData(KyView* view, KyViewElevationData* data) {
  return cadhost::guardExport(__func__, false, [&] { return view && data && view->GetViewElevationData(*data); });
}

bool KySetViewElevationData(KyView* view, const KyViewElevationData* data) {
  return cadhost::guardExport(__func__, false, [&] { return view && data && view->SetViewElevationData(*data); });
}

bool KyIsMouseCursorVisible(KyView* view) {
  return cadhost::guardExport(__func__, false, [&] { return view && view->IsMouseCursorVisible(); });
}

void KySetMouseCursorVisible(KyView* view, bool visible) {
  cadhost::guardExport(__func__, [&] {
    if (view) view->SetMouseCursorVisible(visible, true);
  });
}

void KyRegenView(KyView* view) {
  cadhost::guardExport(__func__, [&] {
    if (view) view->Regen();
  });
}

void KyViewOnPaint(KyView* view) {
  cadhost::guardExport(__func__, [&] {
    if (view) view->OnPaint();
  });
}

void KyViewOnResize(KyView* view, const KyViewRectangle* rectangle) {
  cadhost::guardExport(__func__, [&] {
    if (view && rectangle) view->OnResize(*rectangle);
  });
}

void KyViewOnMouseMove(KyView* view, const KyViewMouseEventArgs* event) {
  cadhost::guardExport(__func__, [&] {
    if (view && event) view->OnMouseMove(*event);
  });
}

void KyViewOnMouseDown(KyView* view, const KyViewMouseEventArgs* event) {
  cadhost::guardExport(__func__, [&] {
    if (view && event) view->OnMouseDown(*event);
  });
}

void KyViewOnMouseUp(KyView* view, const KyViewMouseEventArgs* event) {
  cadhost::guardExport(__func__, [&] {
    if (view && event) view->OnMouseUp(*event);
  });
}

void KyViewOnMouseWheel(KyView* view, const KyViewMouseEventArgs* event) {
  cadhost::guardExport(__func__, [&] {
    if (view && event) view->OnMouseWheel(*event);
  });
}

void KyViewOnMouseDoubleClick(KyView* view, const KyViewMouseEventArgs* event) {
  cadhost::guardExport(__func__, [&] {
    if (view && event) view->OnMouseDoubleClick(*event);
  });
}

void KyViewOnKeyDown(KyView* view, const KyViewKeyEventArgs* event) {
  cadhost::guardExport(__func__, [&] {
    if (view && event) view->OnKeyDown(*event);
  });
}

void KyViewOnKeyPress(KyView* view, const KyViewKeyPressEventArgs* event) {
  cadhost::guardExport(__func__, [&] {
    if (view && event) view->OnKeyPress(*event);
  });
}
}
