#pragma once

#include <drawkit/database/object_id.h>
#include <drawkit/editor/trackers.h>

// The trackers of a zoom or a pan with the mouse. They find the view of their viewport again at every move, since
// the host may destroy it while the point is asked; without it they do nothing.

/// Zooms as the mouse moves up (in) or down (out) from where the drag began.
class RTZoomTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  /// False when no view shows the viewport.
  bool init(const OdDbObjectId& viewportId, const OdGePoint3d& base);

  int addDrawables(OdGsView*) override { return 1; }
  void removeDrawables(OdGsView*) override {}
  void setValue(const OdGePoint3d& point) override;

 private:
  OdDbObjectId viewportId_;
  double baseY_ = 0.0;  // Normalised.
  double fieldWidth_ = 0.0;
  double fieldHeight_ = 0.0;
};

/// Moves the camera so that the point where the drag began stays under the mouse.
class RTDollyTracker : public OdStaticRxObject<OdEdPointTracker> {
 public:
  void start(const OdDbObjectId& viewportId, const OdGePoint3d& base);
  void stop() { active_ = false; }

  int addDrawables(OdGsView*) override { return 0; }
  void removeDrawables(OdGsView*) override {}
  void setValue(const OdGePoint3d& point) override;

 private:
  bool active_ = false;
  OdDbObjectId viewportId_;
  OdGeVector3d offset_;  // Of the last point from the camera.
  OdGePoint3d position_;
};
