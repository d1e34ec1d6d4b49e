// The editor's part in a request: the tracker in the views, and grid snap, object snap and ortho on every point.

#include <cadhost/commands/command_context.h>
#include <cadhost/document/document.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/ortho_manager.h>
#include <cadhost/views/osnap_manager.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/trackers.h>

#include <cmath>

namespace {

constexpr char16_t kDimensionStyleName[] = u"KyZAMBaseDimStyle0Name";

// The nearest multiple of the increment from the base; halves go away from the base. No increment, no rounding.
double roundToIncrement(double value, double base, double increment) {
  // Also keeps the division below from dividing by zero.
  if (increment == 0.0) return value;
  // With base 1 and increment 2, 7.6 gives 3.3 steps, rounded to 3, hence 7; 4 gives 1.5 steps,
  // rounded to 2, hence 5.
  return std::round((value - base) / increment) * increment + base;
}

}  // namespace

// Rounds in the coordinates of the viewport's UCS plane, where the snap base and increments apply.
// When it returns false the point is untouched.
bool kySnapToViewportGrid(const OdDbObjectId& viewportId, OdGePoint3d& point) {
  const auto viewport = viewportId.openAs<OdDbViewportTableRecord>();
  if (!viewport || !viewport->snapEnabled()) return false;
  const OdGePlane plane = KyUcs::of(viewportId).plane();
  OdGePoint3d onPlane = OdGeMatrix3d::worldToPlane(plane) * point;
  const OdGePoint2d base = viewport->snapBase();
  const OdGeVector2d increments = viewport->snapIncrements();
  onPlane.x = roundToIncrement(onPlane.x, base.x, increments.x);
  onPlane.y = roundToIncrement(onPlane.y, base.y, increments.y);
  // Drops the point onto the UCS plane, whatever height it had above it.
  onPlane.z = 0.0;
  point = OdGeMatrix3d::planeToWorld(plane) * onPlane;
  return true;
}

bool KyEditorObject::SnapToGrid(OdGePoint3d& point) const {
  const OdGsView* view = activeGsView();
  return view && kySnapToViewportGrid(view->clientViewInfo().viewportObjectId, point);
}

void KyEditorObject::BeginInput(OdEdInputTracker* tracker, OdEd::Options options) {
  KyViewsManager& views = document_->viewsManager();
  // A nested request takes the place of the outer one's tracker, which is not remembered here.
  if (tracker_) views.RemoveTracker(tracker_);
  tracker_ = tracker;
  options_ = options;
  views.AddTracker(tracker_);

  hasBasePoint_ = false;
  // A tracker that measures from a point brings its own base, which takes precedence over the last
  // point used for ortho.
  if (const auto* measured = dynamic_cast<const OdEdPointDefTracker*>(tracker)) {
    basePoint_ = measured->basePoint();
    hasBasePoint_ = true;
  } else if (options & KyPointOption::kOrtho) {
    basePoint_ = lastPoint();
    hasBasePoint_ = true;
  }

  OdGsView* view = activeGsView();
  // True only when typed numbers are on and the preview is not suppressed; testing the first flag
  // alone would miss the second.
  if ((options & (KyPointOption::kTypedNumbers | KyPointOption::kNoDimensionPreview)) == KyPointOption::kTypedNumbers) {
    // An outer request's preview leaves the view before it goes.
    removeDimensionPreview(view);
    dimensionPreview_ =
        KyAlignedDimensionDrawable::createObject(document_->Database()->kyGetDimStyleIdByName(kDimensionStyleName));
    dimensionPreview_->setStartPoint(basePoint_, true);
    dimensionPreview_->invalidateGsModel();
    if (view) dimensionPreview_->addDrawables(view);
  }

  // If the setting is switched while the request waits, OnSettingsObjectChanged attaches or
  // detaches the aid.
  if (isOsnapOn()) AttachSnapManager(view, tracker_);
  if (isOrthoOn()) AttachOrthoDrawable(view);
}

void KyEditorObject::EndInput() {
  KyViewsManager& views = document_->viewsManager();
  if (tracker_) views.RemoveTracker(tracker_);
  tracker_ = nullptr;
  options_ = 0;
  views.AddTracker(nullptr);

  OdGsView* view = activeGsView();
  detachSnapManager(view);
  detachOrthoDrawable(view);
  // The preview must leave the view before the pointer to it is dropped.
  removeDimensionPreview(view);
  dimensionPreview_ = nullptr;
}

void KyEditorObject::AdjustInputPoint(OdGePoint3d& picked, OdGePoint3d& result) {
  OdGsView* view = activeGsView();
  if (!view) {
    snapped_ = false;
    return;
  }
  const OdEd::Options options = options_;
  const bool snapping = (options & KyPointOption::kNoSnap) == 0;
  // Grid snap moves both points, so object snap then searches from the rounded position.
  if (snapping && SnapToGrid(picked)) result = picked;

  if (snapping && isOsnapOn()) {
    // The return value decides only whether the marker is redrawn; hasSnapPoint() below decides
    // the result.
    if (snapManager_->snap(view, picked, hasBasePoint_ ? &basePoint_ : nullptr) && overlayModel_)
      overlayModel_->onModified(snapManager_.get());
    if (snapManager_->hasSnapPoint()) {
      result = picked;
      showOrtho(false);
      snapped_ = true;
      // Returning here gives an object snap precedence over ortho.
      return;
    }
  }

  // Ortho does not depend on kNoSnap, so it still applies to requests that refuse snapping.
  if (isOrthoOn() && (options & KyPointOption::kOrtho)) {
    showOrtho(true);
    ortho_->computeOrthoPoint(result, lastPoint());
    // A point that ortho moved is no snap point, even when the last one was.
    snapped_ = false;
    return;
  }
  showOrtho(false);
  snapped_ = false;
}

void KyEditorObject::TrackPoint(const OdGePoint3d& point) {
  // A missing tracker, or one that takes no points, fails the cast and is passed over.
  if (auto* tracker = dynamic_cast<OdEdPointTracker*>(tracker_)) tracker->setValue(point);
  if (dimensionPreview_) {
    dimensionPreview_->setEndPoint(point);
    dimensionPreview_->invalidateGsModel();
  }
}
