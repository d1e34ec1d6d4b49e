#pragma once

#include <base/export.h>
#include <drawkit/geometry/point.h>

class KyBasePipeChainEntity;
class KyView;
class KyViewsManager;

/// Stands the working plane of a 3D view upright, so that the next point of a duct can be picked above or below the
/// last, and lays it flat again.
class DUCT_API KyVerticalTrackingManager {
 public:
  explicit KyVerticalTrackingManager(KyViewsManager* views) : views_(views) {}
  KyVerticalTrackingManager(const KyVerticalTrackingManager&) = delete;
  KyVerticalTrackingManager& operator=(const KyVerticalTrackingManager&) = delete;
  ~KyVerticalTrackingManager();

  bool IsVerticalTrackingOn() const { return on_; }
  /// Works on the view that is active when tracking is switched on. If that is no 3D view, only the switch changes.
  void ToggleVerticalTracking(const OdGePoint3d& point, const OdGeVector3d& direction);
  /// False while input comes from another view than the one whose plane stands upright.
  bool CheckTrackingView() const;
  OdGePoint3d orthoPoint(const OdGePoint3d& point, const OdGeTol& = OdGeContext::gTol) const { return point; }

  /// The last fixed point of a chain that is being drawn, and the direction in which the chain arrives there.
  static bool RetriveVerticalTrackingData4PipeChain(const KyBasePipeChainEntity* chain, OdGePoint3d& point,
                                                    OdGeVector3d& direction);

 private:
  KyView* trackingView() const;

  bool on_ = false;
  KyViewsManager* views_;
  KyView* trackingView_ = nullptr;  // The host may destroy it at any time.
};
