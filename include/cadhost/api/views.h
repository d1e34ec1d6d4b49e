#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>

#include <cstdint>

// Views on the host's windows, and the events that drive them. The common rules are in documents.h.
// A host destroys its views before their document.

struct KyBaseViewParamsObjectDataList;
struct KyBaseViewportObjectDataList;

/// The side from which a 3D view looks at the building. North is +Y and east +X.
enum class ViewType3D : std::uint8_t {
  Top = 0,
  Bottom,
  South,
  North,
  West,
  East,
  TopNorth,
  TopSouth,
  TopEast,
  TopWest,
  BottomNorth,
  BottomSouth,
  BottomEast,
  BottomWest,
  NorthEast,
  NorthWest,
  SouthEast,
  SouthWest,
  TopNorthEast,
  TopNorthWest,
  TopSouthEast,
  TopSouthWest,
  BottomNorthEast,
  BottomNorthWest,
  BottomSouthEast,
  BottomSouthWest,
  None = 26,
};

extern "C" {

/// Makes a new viewport, and a view of it.
DUCT_API KyView* KyCreateViewAndViewport(KyDocument* document, HWND window, char16_t* errorBuffer);
/// Null, without an error text, for handle 0 and for a viewport that has a view already; null with one for a handle
/// that names no viewport.
DUCT_API KyView* KyCreateView(KyDocument* document, HWND window, std::uint64_t viewportHandle, char16_t* errorBuffer);
/// Not for the view of an erased viewport: that one is gone by the time `viewportErased` is called.
DUCT_API void KyDestroyView(KyView* view);
DUCT_API void KySetViewCallbacks(KyView* view, const KyViewCallbacks* callbacks);

/// The viewport of the view that takes clicks; 0 without views.
DUCT_API std::uint64_t KyGetDocumentActiveViewportId(KyDocument* document);
/// Does nothing for a viewport that has no view.
DUCT_API void KySetDocumentActiveViewportId(KyDocument* document, std::uint64_t viewportHandle);
DUCT_API void KySetViewsBackgroundColor(KyDocument* document, COLORREF color);

// What a view shows

DUCT_API KyBaseViewportObjectDataList* KyGetViewViewportData(KyView* view);
/// One undo step.
DUCT_API bool KySetViewViewportData(KyView* view, KyBaseViewportObjectDataList* data);
DUCT_API ViewType3D KyGetViewType3D(KyView* view);
/// Turns a 3D view and fits the drawing into it. Other views stay as they are.
DUCT_API void KySetViewType3D(KyView* view, ViewType3D preset);
DUCT_API KyBaseViewParamsObjectDataList* KyGetViewParamData(KyView* view);
/// Both are false for a section view.
DUCT_API bool KyGetViewElevationData(KyView* view, KyViewElevationData* data);
/// Also false, and the plane stays, for an elevation that is not finite, and for one from a handle that is not the
/// current level's (level view) or no level's (3D view).
DUCT_API bool KySetViewElevationData(KyView* view, const KyViewElevationData* data);
/// The cross-hair that the view draws.
DUCT_API bool KyIsMouseCursorVisible(KyView* view);
DUCT_API void KySetMouseCursorVisible(KyView* view, bool visible);
DUCT_API void KyRegenView(KyView* view);

// Events. A click that starts a selection frame or takes a grip returns only once later events have finished that.

/// The answer to WM_PAINT.
DUCT_API void KyViewOnPaint(KyView* view);
DUCT_API void KyViewOnResize(KyView* view, const KyViewRectangle* rectangle);
DUCT_API void KyViewOnMouseMove(KyView* view, const KyViewMouseEventArgs* event);
DUCT_API void KyViewOnMouseDown(KyView* view, const KyViewMouseEventArgs* event);
DUCT_API void KyViewOnMouseUp(KyView* view, const KyViewMouseEventArgs* event);
DUCT_API void KyViewOnMouseWheel(KyView* view, const KyViewMouseEventArgs* event);
DUCT_API void KyViewOnMouseDoubleClick(KyView* view, const KyViewMouseEventArgs* event);
DUCT_API void KyViewOnKeyDown(KyView* view, const KyViewKeyEventArgs* event);
DUCT_API void KyViewOnKeyPress(KyView* view, const KyViewKeyPressEventArgs* event);
}
