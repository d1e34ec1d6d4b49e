#pragma once

#include <base/export.h>
#include <cadhost/views/drawable_base.h>
#include <drawkit/editor/trackers.h>

/// Turns a 3D view about a pivot while the middle button is dragged with Shift. Where the drag starts picks the turn:
/// on the top or bottom marker it tilts, on the side markers it turns about world Z, inside the circle both, and
/// outside it rolls about the line of sight. The result depends only on the current point, not on the path to it.
class DUCT_API KyOrbit3DTracker : public OdEdPointTracker {
 public:
  enum Mode : int { kTilt = 0, kTurn = 1, kFree = 2, kRoll = 3 };

  static OdSmartPtr<KyOrbit3DTracker> createObject();
  KyOrbit3DTracker();
  ~KyOrbit3DTracker() override;

  /// Without a pivot the view turns about the middle of the drawing.
  void Init(OdGsView* view, const OdGePoint3d& pressed, const OdGePoint3d* pivot = nullptr);
  /// Forgets the view, as before the first `Init`.
  void Reset() { view_ = nullptr; }
  void setValue(const OdGePoint3d& point) override;
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

  Mode mode() const { return mode_; }
  const OdGePoint3d& pivot() const { return pivot_; }

 private:
  class KyOrbit3DUI : public OdStaticRxObject<KyDrawableBase> {
   public:
    explicit KyOrbit3DUI(const KyOrbit3DTracker& tracker) : OdStaticRxObject(OdGsModel::kTopmost), tracker_(tracker) {}
    void modified() { invalidateGsModel(); }

   protected:
    void subViewportDraw(OdGiViewportDraw* draw) const override;

   private:
    const KyOrbit3DTracker& tracker_;
  };

  double angle(const OdGePoint3d& point) const;
  double angleZ(const OdGePoint3d& point) const;
  void viewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const;

  OdGePoint3d position_;
  OdGePoint3d target_;
  OdGeVector3d up_;
  OdGeVector3d horizontalAxis_;
  OdGePoint3d pressed_;  // In eye coordinates of the first camera, on z = 0.
  OdGeMatrix3d eyeToWorld_;
  OdGePoint3d pivot_;
  double diameter_ = 0.0;
  Mode mode_ = kTilt;
  OdGsView* view_ = nullptr;
  KyOrbit3DUI control_{*this};
};
using KyOrbit3DTrackerPtr = OdSmartPtr<KyOrbit3DTracker>;
