#pragma once

#include <base/export.h>
#include <cadhost/api/views.h>
#include <cadhost/views/ucs.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/graphics/color.h>
#include <drawkit/runtime/smart_ptr.h>
#include <drawkit/runtime/string.h>

#include <memory>

class Ky3DCube;
class KyEditorObject;
class KyMouseCursor;
class KyOrbit3DTracker;
class KyUserIO;
class KyViewsManager;
class OdGsLayoutHelper;
class OdGsView;

/// Shows one viewport of a drawing in one window of the host, and turns that window's events into navigation,
/// selection and answers to requests. It paints only in `OnPaint`; everything else posts a paint message.
///
/// The host may destroy a view whenever it has control. Whoever keeps one across a request or a callback asks
/// `KyViewsManager::contains` before using it again.
class DUCT_API KyView {
 public:
  /// For the views manager. Throws OdError when the drawing has no viewport to show.
  KyView(KyViewsManager* views, HWND window, const OdDbObjectId& viewportId);
  KyView(const KyView&) = delete;
  KyView& operator=(const KyView&) = delete;
  virtual ~KyView();

  void SetCallbacks(const KyViewCallbacks& callbacks) { callbacks_ = callbacks; }

  KyViewsManager& viewsManager() const { return *views_; }
  KyDocument* Document() const;
  KyUserIO& CommandController() const;
  KyEditorObject& Editor() const;
  HWND window() const { return window_; }
  /// Neither is ever null.
  OdGsLayoutHelper* device() const;
  OdGsView* gsView() const { return gsView_; }
  OdDbObjectId viewportId() const;
  ::ViewType ViewType() const;
  bool IsActiveView() const;

  // Events

  void OnPaint();
  void OnResize(const KyViewRectangle& rectangle);
  void OnInvalidate();
  void OnMouseDown(const KyViewMouseEventArgs& event);
  void OnMouseUp(const KyViewMouseEventArgs& event);
  void OnMouseMove(const KyViewMouseEventArgs& event);
  void OnMouseWheel(const KyViewMouseEventArgs& event);
  void OnMouseDoubleClick(const KyViewMouseEventArgs& event);
  void OnKeyDown(const KyViewKeyEventArgs& event);
  void OnKeyPress(const KyViewKeyPressEventArgs& event);
  /// In pixels.
  OdGePoint2d lastMousePoint() const;

  // Asking for a repaint

  void Paint();
  /// Also marks the frame as out of date.
  void Refresh();
  /// Also drops the cached graphics.
  void Regen();
  void SetBackgroundColor(COLORREF color);
  void SetColorPaletteAndBackColor(COLORREF color);
  OdPalette CurrentPalette() const;
  /// Frames the active one of several views, and leaves the cross-hair to it.
  void UpdateViewBorder();

  // Navigation. Each writes the camera back.

  void ZoomExtents();
  /// The point under that pixel stays where it is.
  void zoomOn(int x, int y, double factor);
  void ZoomOnMousePos(double factor);
  /// Drags the picture by so many pixels.
  void Dolly(int dx, int dy);
  ViewType3D GetViewType3D() const;
  /// These two change 3D views only. A zero axis leaves the UCS as it is.
  void SetViewType3D(ViewType3D preset);
  void SetViewType3D(const OdGePoint3d& camera, const OdGeVector3d& up, const OdGeVector3d& ucsXAxis,
                     const OdGeVector3d& ucsYAxis);

  // The viewport record

  /// Writes the camera to the record if it differs. Outside a transaction that is no part of any undo step.
  void PropagateActiveViewChanges(bool force = false);
  /// Shows what has changed in the record.
  void PropagateActiveViewportChanges();
  /// The same, and tells the host.
  void OnViewportDataChanged();
  /// Takes over the camera and the UCS of another view.
  void SetViewParameters(const OdGsView* source);
  /// Links the record to this view again, after a newer device has linked it to a hidden one of its own.
  void RestoreGsViewPointer();

  /// The caller frees the records.
  KyBaseViewportObjectDataList* GetViewportData() const;
  bool SetViewportData(const KyBaseViewportObjectDataList* data);
  KyBaseViewParamsObjectDataList* GetViewParamData() const;
  bool GetViewElevationData(KyViewElevationData& data) const;
  bool SetViewElevationData(const KyViewElevationData& data);

  // Coordinates

  KyUcs ucs() const { return KyUcs::of(viewportId()); }
  void GetUCS(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void SetUCS(const KyUcs& ucs);
  void SetUCS(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
    SetUCS({origin, xAxis, yAxis});
  }
  /// Raised by the record's elevation.
  OdGePlane UcsPlane() const;

  /// The world point under a pixel, on the plane through the camera's target.
  OdGePoint3d ToEyeToWorld(int x, int y) const;
  /// Moves a point along the line of sight onto the UCS plane. False when that is seen edge-on.
  bool ToUcsToWorld(OdGePoint3d& point) const;
  /// The same onto the parallel plane through `base`; square to that plane when it is seen edge-on.
  OdGePoint3d ToEyeToUcsPlane(const OdGePoint3d& point, const OdGePoint3d& base) const;
  /// Both give eye coordinates.
  OdGePoint3d ToScreenCoord(int x, int y) const;
  OdGePoint3d ToScreenCoord(const OdGePoint3d& point) const;
  OdGeMatrix3d getWorldToEyeTransform() const;
  /// A unit vector towards the viewer.
  OdGeVector3d ViewDirection() const;
  OdGeVector2d GetNumPixelsInUnitSquare() const;

  // Overlays

  void InitDrawables();
  void UnInitDrawables();
  void alignDrawablesViewParameters();
  void ShowOrthogonalGrid(bool orthogonal);
  /// While the cross-hair is disabled nothing shows it. `type` is what the host is told when it goes.
  void EnableMouseCursorVisible(bool enable, MouseCursorType type = MouseCursorType::Hidden);
  void SetMouseCursorVisible(bool visible, bool repaint);
  bool IsMouseCursorVisible() const;
  bool IsMouseCursorEnabled() const { return cursorEnabled_; }
  /// Null outside 3D views.
  Ky3DCube* cube() const;
  KyMouseCursor& cursor() const;
  KyOrbit3DTracker& orbitTracker() const;

  // Notices to the host

  void InvalidateCallback() const;
  void OnNotifyMousePoint3D(const OdGePoint3d& point) const;
  void OnNotifyMouseCursorType(MouseCursorType type) const;
  void RequestForAString(const OdString& prompt) const;

 private:
  struct Overlays;

  void setUpDevice(const OdDbObjectId& viewportId);
  void showCursorIfActive(bool wanted);
  void onLeftButtonDown(const KyViewMouseEventArgs& event);
  void onMiddleButtonDown(const KyViewMouseEventArgs& event);
  void dragCamera(const KyViewMouseEventArgs& event, const OdGePoint3d& point);
  void track(const KyViewMouseEventArgs& event, OdGePoint3d point);
  void feedTracker(const OdGePoint3d& point);
  void moveCursor(const OdGePoint3d& point, bool shown);
  bool projectInput(OdGePoint3d& point) const;
  void onRefreshKey(const KyViewKeyEventArgs& event);
  void startTypedNumber(std::uint32_t keyCode) const;

  HWND window_;
  HDC deviceContext_ = nullptr;
  COLORREF backgroundColor_ = 0;  // Chooses the palette. The device's background is set apart from it.
  KyViewsManager* views_;
  OdSmartPtr<OdGsLayoutHelper> device_;
  OdGsView* gsView_ = nullptr;
  std::unique_ptr<Overlays> overlays_;
  KyViewCallbacks callbacks_;
  KyViewMouseEventArgs lastMouseEvent_;  // Its button is the one that is held.
  bool painting_ = false;
  bool cursorEnabled_ = true;
};
