/*
 * Draws a set of grips in the views and keeps a warm, hover or hot status for each. setGripPoints
 * wraps the grip data in GripUI drawables, which addDrawables and removeDrawables put into a view
 * or take out of it. setValue moves the hover status to the grip under a point, setHotGripIdx
 * chooses the hot one, and both redraw what changed. Drawing and hovering share locateGripAt, so
 * the grip that reacts is found by the same rule as the grip that is seen.
 */
#include <cadhost/document/document.h>
#include <cadhost/views/drawable_base.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/grip_points_tracker.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/graphics/view.h>

#include <algorithm>

// One grip as a drawable. It keeps a plain pointer to its tracker and reads colours, size and
// neighbours from it while drawing, so it must not be drawn after the tracker is gone.
class KyBaseGripPointsTracker::GripUI : public KyDrawableBase {
 public:
  GripUI(OdDbGripDataPtr grip, KyBaseGripPointsTracker* tracker) : grip_(std::move(grip)), tracker_(tracker) {}

  const OdDbGripDataPtr& grip() const { return grip_; }
  OdDbGripData::DrawType status() const { return status_; }
  void setStatus(OdDbGripData::DrawType status) { status_ = status; }
  /// -1 for a grip of another maker.
  int index() const {
    const KyGripAppData* data = KyGripAppData::of(grip_.get());
    return data ? data->index() : -1;
  }
  OdDbObjectId entityId() const {
    const KyGripAppData* data = KyGripAppData::of(grip_.get());
    return data ? data->entityId() : OdDbObjectId();
  }
  /// Where the grip shows in that viewport; a grip of another maker lies at the origin.
  OdGePoint3d location(const OdDbObjectId& viewportId) const {
    if (!KyGripAppData::of(grip_.get())) return OdGePoint3d::kOrigin;
    return KyViewportHelpers::computeViewportDependentLocation(viewportId, grip_->gripPoint);
  }
  void redraw() { invalidateGsModel(); }

 protected:
  std::uint32_t subSetAttributes(OdGiTraits* traits) const override {
    // The colour is set here and the shape is drawn per viewport, because both the place of a grip
    // and whether another covers it depend on the viewport.
    if (!isVisible()) return kInvisible;
    if (!traits) return 0;
    const OdCmEntityColor color = status_ == OdDbGripData::kWarmGrip    ? tracker_->warmColor_
                                  : status_ == OdDbGripData::kHoverGrip ? tracker_->hoverColor_
                                                                        : tracker_->hotColor_;
    traits->setTrueColor(color);
    traits->setLineWeight(OdDb::kLineWeightThinnest);
    traits->setMaterial(nullptr);
    // Asks for a fresh draw every time, since a grip's visibility depends on the current view and
    // on the other grips, not just on its own state.
    return kRegenerateEachDraw;
  }

  void subViewportDraw(OdGiViewportDraw* draw) const override {
    // The grip's own callback does the drawing; without one nothing appears.
    if (!grip_ || !grip_->viewportDraw) return;
    const OdDbObjectId viewportId = draw->viewportObjectId();
    const OdGePoint3d here = location(viewportId);
    if (!KyViewportHelpers::isPointInViewportVolume(viewportId, here)) return;
    // Of grips that cover each other only the one nearest to the viewer is drawn.
    KyDocument* document = tracker_->database_ ? tracker_->database_->document() : nullptr;
    const KyView* view = document ? document->viewsManager().GetKyView(viewportId) : nullptr;
    if (!view || tracker_->locateGripAt(view, here) != this) return;
    grip_->viewportDraw(grip_.get(), draw, entityId(), status_, nullptr, tracker_->gripSize_);
  }

 private:
  OdDbGripDataPtr grip_;
  OdDbGripData::DrawType status_ = OdDbGripData::kWarmGrip;
  KyBaseGripPointsTracker* tracker_;
};

// Colours and size are read once here, so later changes to the grip settings do not reach an
// existing tracker.
KyBaseGripPointsTracker::KyBaseGripPointsTracker(KyDbDatabase* database) : database_(database) {
  const OdDbHostAppServices* services = database->appServices();
  warmColor_ = OdCmEntityColor::fromIndex(services->getGRIPCOLOR());
  hoverColor_ = OdCmEntityColor::fromIndex(services->getGRIPHOVER());
  hotColor_ = OdCmEntityColor::fromIndex(services->getGRIPHOT());
  gripSize_ = services->getGRIPSIZE();
}

KyBaseGripPointsTracker::KyBaseGripPointsTracker(const OdDbGripDataPtrArray& grips, KyDbDatabase* database)
    : KyBaseGripPointsTracker(database) {
  setGripPoints(grips);
}

// Defined here, where GripUI is a complete type.
KyBaseGripPointsTracker::~KyBaseGripPointsTracker() = default;

void KyBaseGripPointsTracker::setGripPoints(const OdDbGripDataPtrArray& grips) {
  grips_.clear();
  grips_.reserve(grips.size());
  for (const OdDbGripDataPtr& grip : grips) grips_.push_back(drawkit::create<GripUI>(grip, this));
}

void KyBaseGripPointsTracker::updateGripPoint(int index, const OdGePoint3d& point) {
  // Writes through to the shared grip data, and to every grip with this index. No redraw is
  // requested here.
  for (const auto& grip : grips_) {
    if (grip->index() == index) grip->grip()->gripPoint = point;
  }
}

std::optional<int> KyBaseGripPointsTracker::indexOfOnly(OdDbGripData::DrawType status) const {
  // Zero or several grips of the status both give no index, so a caller cannot tell these cases
  // apart. A lone grip of another maker gives -1.
  const std::vector<GripUI*> found = locateGripsByStatus(status);
  if (found.size() != 1) return std::nullopt;
  return found.front()->index();
}

std::optional<int> KyBaseGripPointsTracker::hoverGripIdx() const { return indexOfOnly(OdDbGripData::kHoverGrip); }

std::optional<int> KyBaseGripPointsTracker::hotGripIdx() const { return indexOfOnly(OdDbGripData::kHotGrip); }

void KyBaseGripPointsTracker::setHotGripIdx(std::optional<int> index) {
  for (const auto& grip : grips_) {
    // An empty index turns all grips warm, which also ends a hover. With index 2, grip 2 becomes
    // hot and the rest warm; unchanged grips are not redrawn.
    const auto status = index && grip->index() == *index ? OdDbGripData::kHotGrip : OdDbGripData::kWarmGrip;
    if (grip->status() == status) continue;
    grip->setStatus(status);
    grip->redraw();
  }
}

void KyBaseGripPointsTracker::setValue(const OdGePoint3d& point) {
  // The old hover ends before the early returns, so it is cleared even when there is no active
  // view or no grip at the point.
  endHover();
  KyDocument* document = database_ ? database_->document() : nullptr;
  const KyView* view = document ? document->viewsManager().ActiveKyView() : nullptr;
  if (!view) return;
  GripUI* grip = locateGripAt(view, point);
  // A hot grip keeps its status under the cursor. If it is the nearest one, a warm grip behind it
  // does not hover either.
  if (!grip || grip->status() != OdDbGripData::kWarmGrip) return;
  grip->setStatus(OdDbGripData::kHoverGrip);
  grip->redraw();
}

int KyBaseGripPointsTracker::addDrawables(OdGsView* view) {
  int added = 0;
  for (const auto& grip : grips_) added += grip->addDrawables(view);
  return added;
}

void KyBaseGripPointsTracker::removeDrawables(OdGsView* view) {
  for (const auto& grip : grips_) grip->removeDrawables(view);
}

KyBaseGripPointsTracker::GripUI* KyBaseGripPointsTracker::locateGripAt(const KyView* view,
                                                                       const OdGePoint3d& point) const {
  const OdGsView* gsView = view->gsView();
  if (!gsView) return nullptr;
  const OdGeMatrix3d worldToEye = gsView->viewingMatrix();
  const OdGePoint3d eye = worldToEye * point;
  // Turns the grip size from pixels into drawing units: size 5 at 10 pixels per unit gives 0.5, so
  // the reach on screen stays the same at any zoom.
  const double tolerance = gripSize_ / gsView->pixelsPerUnit(gsView->position()).x;
  const OdDbObjectId viewportId = gsView->clientViewInfo().viewportObjectId;
  const OdGeVector3d towardsViewer = (gsView->position() - gsView->target()).normal();

  GripUI* nearest = nullptr;
  double nearestDepth = 0.0;
  for (const auto& grip : grips_) {
    if (!grip->isVisible()) continue;
    const OdGePoint3d location = grip->location(viewportId);
    if (!KyViewportHelpers::isPointInViewportVolume(viewportId, location)) continue;
    const OdGePoint3d gripEye = worldToEye * location;
    // Only x and y in eye space are compared, so grips at different depths along the line of sight
    // count as covering each other.
    if (!OdGePoint2d(gripEye.x, gripEye.y).isEqualTo({eye.x, eye.y}, OdGeTol(tolerance))) continue;
    // The one nearest to the viewer wins.
    const double depth = (location - gsView->target()).dotProduct(towardsViewer);
    // The comparison is strict, so at equal depth the earlier grip in grips_ stays. Grips on one
    // point therefore yield a single winner, and just that one is drawn.
    if (!nearest || depth > nearestDepth) {
      nearest = grip.get();
      nearestDepth = depth;
    }
  }
  return nearest;
}

std::vector<KyBaseGripPointsTracker::GripUI*> KyBaseGripPointsTracker::locateGripsByStatus(
    OdDbGripData::DrawType status) const {
  std::vector<GripUI*> found;
  for (const auto& grip : grips_) {
    if (grip->status() == status) found.push_back(grip.get());
  }
  return found;
}

void KyBaseGripPointsTracker::endHover() {
  // The list is a copy taken beforehand, so changing the status inside the loop does not disturb
  // it.
  for (GripUI* grip : locateGripsByStatus(OdDbGripData::kHoverGrip)) {
    grip->setStatus(OdDbGripData::kWarmGrip);
    grip->redraw();
  }
}
