#include <cadhost/views/vertical_tracking_manager.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/entities/pipe_chain_entity.h>

KyVerticalTrackingManager::~KyVerticalTrackingManager() {
  if (KyView* view = on_ ? trackingView() : nullptr) view->ShowOrthogonalGrid(false);
  on_ = false;
  trackingView_ = nullptr;
}

KyView* KyVerticalTrackingManager::trackingView() const {
  return trackingView_ && views_->contains(trackingView_) ? trackingView_ : nullptr;
}

void KyVerticalTrackingManager::ToggleVerticalTracking(const OdGePoint3d& point, const OdGeVector3d& direction) {
  if (!on_) {
    KyView* active = views_->ActiveKyView();
    trackingView_ = active && active->ViewType() == ViewType::View3D ? active : nullptr;
  }
  on_ = !on_;

  if (KyView* view = trackingView()) {
    KyUcs ucs{{}, OdGeVector3d::kZero, OdGeVector3d::kZero};
    if (view->gsView()) ucs = view->ucs();
    const OdGeVector3d normal = ucs.xAxis.crossProduct(ucs.yAxis).normal();
    // Upright, the plane's X axis is the old normal; laid flat again, the normal of the upright plane turns back.
    KyUcs turned{point, on_ ? normal : -normal, ucs.yAxis};
    if (!direction.isZeroLength() && direction.normal().isPerpendicularTo(normal))
      turned.yAxis = normal.crossProduct(direction).normal();
    view->SetUCS(turned);
    view->ShowOrthogonalGrid(on_);
  }
  if (!on_) trackingView_ = nullptr;
}

bool KyVerticalTrackingManager::CheckTrackingView() const {
  const KyView* view = trackingView();
  return !view || view == views_->ActiveKyView();
}

bool KyVerticalTrackingManager::RetriveVerticalTrackingData4PipeChain(const KyBasePipeChainEntity* chain,
                                                                      OdGePoint3d& point, OdGeVector3d& direction) {
  if (!chain || chain->nr_points() < 2) return false;
  const std::size_t count = chain->nr_points();
  point = chain->secondLastPoint();
  direction = chain->getPointAt(count == 2 ? 0 : count - 3).axis();
  return true;
}
