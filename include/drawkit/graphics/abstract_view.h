#pragma once

#include <base/export.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/graphics/view.h>
#include <drawkit/runtime/object.h>

/// Treats an OdGsView and a viewport record alike. It is a protocol extension of both, so each call names its object:
///
///     const OdAbstractViewPEPtr protocol(view);
///     protocol->zoomExtents(view, nullptr, 1.02);
///
/// An object of the wrong class raises OdError_NotThatKindOfClass. To be changed, a record must be open for write.
class DUCT_API OdAbstractViewPE : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdAbstractViewPE, OdRxObject);

  /// Its target is the centre of the view.
  virtual OdGsCamera camera(const OdRxObject* view) const = 0;
  /// In eye space, from the point that a pan leaves fixed to the target. Only records keep one.
  virtual OdGeVector2d viewOffset(const OdRxObject* view) const = 0;
  virtual void setCamera(OdRxObject* view, const OdGsCamera& camera, const OdGeVector2d& offset = {}) const = 0;

  /// The box around the drawing, in eye space and without overlays. False when there is nothing.
  virtual bool viewExtents(const OdRxObject* view, OdGeExtents3d& eyeBox) const = 0;

  /// `direction` points towards the camera. Lens and depth clips stay as they are.
  void setView(OdRxObject* view, const OdGePoint3d& target, const OdGeVector3d& direction, const OdGeVector3d& up,
               double fieldWidth, double fieldHeight, bool perspective, const OdGeVector2d& offset = {}) const;

  OdGeMatrix3d worldToEye(const OdRxObject* view) const { return camera(view).worldToEye(); }
  OdGeMatrix3d eyeToWorld(const OdRxObject* view) const { return camera(view).eyeToWorld(); }

  /// Fits a box in eye space, or for null the view's extents. False, and no change, when there is nothing to fit.
  bool zoomExtents(OdRxObject* view, const OdGeExtents3d* eyeBox = nullptr, double margin = 1.02) const;
};
using OdAbstractViewPEPtr = OdSmartPtr<OdAbstractViewPE>;

/// The protocol extension of viewport records.
class DUCT_API OdDbAbstractViewportData : public OdAbstractViewPE {
  DRAWKIT_DECLARE_CLASS(OdDbAbstractViewportData, OdAbstractViewPE);

  struct Grid {
    bool enabled = false;
    OdGeVector2d increments;
    int major = 0;
    bool adaptive = false;
  };

  OdGsCamera camera(const OdRxObject* viewport) const override;
  OdGeVector2d viewOffset(const OdRxObject* viewport) const override;
  void setCamera(OdRxObject* viewport, const OdGsCamera& camera, const OdGeVector2d& offset = {}) const override;
  bool viewExtents(const OdRxObject* viewport, OdGeExtents3d& eyeBox) const override;

  using OdAbstractViewPE::setView;
  /// Stores the view's camera in the record.
  void setView(OdRxObject* viewport, const OdGsView* view) const { setCamera(viewport, view->camera()); }

  void getUcs(const OdRxObject* viewport, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  Grid grid(const OdRxObject* viewport) const;

  /// Null when the record is linked to no living view.
  OdGsView* gsView(const OdRxObject* viewport) const;
  /// Needs no write open. Null removes the link.
  void setGsView(OdRxObject* viewport, OdGsView* view) const;
};
using OdDbAbstractViewportDataPtr = OdSmartPtr<OdDbAbstractViewportData>;
