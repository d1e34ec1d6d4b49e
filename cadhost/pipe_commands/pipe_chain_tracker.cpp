/*
 * Drives the preview of a pipe chain while its next point is being picked. A cursor move enters
 * `setValue`, passes through the constraints and the optional point filter, and then moves the
 * last point of the temporary chain, along with the dimension beside it. The chain is edited in
 * place, so the last two points found sound are kept and written back when a move has spoilt it.
 * The nested drawable then draws the chain, the hooked segment and the constraint arms from this
 * shared state.
 */
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/constraints_track_manager.h>
#include <cadhost/pipe_commands/pipe_chain_tracker.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/vertical_tracking_manager.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/levels/level_helpers.h>
#include <drawkit/graphics/color.h>

#include <base/scope_exit.h>

namespace {

constexpr double kFirstStubLength = 2.0 * KyThresholds::Cm;

bool isInvalid(const OdGePoint3d& point) { return point == OdGePoint3d::kInvalid; }

}  // namespace

KyBasePipeChainEntityTracker::KyBasePipeChainEntityTracker(
    KyBasePipeChainEntityDataList* chainData, KyBasePipeChainEntity* chain, const KyDbDatabase* /*database*/,
    KyBaseNetworkManager& manager, const KyViewsManager& views, const KyVerticalTrackingManager& verticalTracking,
    KyConstraintsPipeChainTrackManager& constraints, const OdGePoint3d& basePoint, const OdDbObjectId& dimStyleId,
    const OdDbObjectId& lineTypeId, const PointFilter& pointFilter)
    : basePoint_(basePoint),
      chainData_(chainData),
      chain_(chain),
      verticalTracking_(verticalTracking),
      manager_(manager),
      views_(views),
      constraints_(constraints),
      dimension_(KyAlignedDimensionDrawable::createObject(dimStyleId)),
      pointFilter_(pointFilter),
      drawable_(*this, lineTypeId) {
  // Until a move finds the chain sound, going back means going back to the chain as it was given.
  if (chain_ && chain_->nr_points() >= 2) {
    // The same two points that `followBasePoint` writes back; with fewer than two there is no
    // segment to follow the cursor.
    goodSecondLast_ = chain_->getPointAt(chain_->nr_points() - 2);
    goodLast_ = chain_->getPointAt(chain_->nr_points() - 1);
  }
}

KyBasePipeChainEntityTracker::~KyBasePipeChainEntityTracker() = default;

int KyBasePipeChainEntityTracker::addDrawables(OdGsView* view) {
  return drawable_.addDrawables(view) + dimension_->addDrawables(view);
}

void KyBasePipeChainEntityTracker::removeDrawables(OdGsView* view) {
  dimension_->removeDrawables(view);
  drawable_.removeDrawables(view);
}

bool KyBasePipeChainEntityTracker::constrained() const { return constraints_.hasConstrainedAxes(); }

// Takes one cursor move. Each early return leaves without asking for a redraw, so the picture
// stays as it was.
void KyBasePipeChainEntityTracker::setValue(const OdGePoint3d& point) {
  if (!verticalTracking_.CheckTrackingView()) return;
  basePoint_ = point;
  // Must come before the filter, which is handed the constraints and may decide by the element
  // they have hooked.
  constraints_.trackPoint(basePoint_);
  if (pointFilter_) {
    // The callback is left empty, so moving the cursor only adjusts the point and does not shift a
    // working plane. An invalid result means that the point could not be placed.
    basePoint_ = pointFilter_(basePoint_, views_, constraints_, {});
    if (isInvalid(basePoint_)) return;
  }
  if (chain_ && chain_->nr_points() >= 2 && !followBasePoint()) return;
  drawable_.invalidateGsModel();
}

// Moves the chain's last point to the base point and returns whether there is a segment worth
// showing. Soundness is judged on the chain as the previous move left it, so a move that spoils
// the chain is undone at the start of the next one.
bool KyBasePipeChainEntityTracker::followBasePoint() {
  const std::size_t n = chain_->nr_points();
  // A last point on top of the second last would give a segment without direction, so the move is
  // ignored.
  if (basePoint_.distanceTo(chain_->getPointAt(n - 2).absoluteLocation()) <= KyThresholds::Mm) return false;
  const bool withConstraints = constrained();
  // The constraint axes will become the frame of the second last point, so they must agree with
  // the point before it. That point exists only from three points on: with n = 3 it is point 0.
  if (withConstraints && n > 2) {
    const Axis2Placement3D frame(OdGePoint3d::kOrigin, constraints_.firstAxis(), constraints_.secondAxis(),
                                 constraints_.thirdAxis(), true, KyThresholds::zero_MicronTol);
    if (!KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(
            chain_->getPointAt(n - 3).relativePlacement(), frame, KyThresholds::zero_CmTol)) {
      return false;
    }
  }
  bool good = KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(chain_, KyThresholds::zero_CmTol);
  // With two points, the second last is also the chain's first, and no earlier segment fixes its
  // direction, so it can still be turned to the working plane.
  if (good && n == 2) alignFirstSegmentWithUcs(good);
  if (good) {
    // Saved before the move below, while the chain is known to be sound.
    goodSecondLast_ = chain_->getPointAt(n - 2);
    goodLast_ = chain_->getPointAt(n - 1);
  } else {
    // Reached after a spoilt move, and also when `alignFirstSegmentWithUcs` has put a new pair
    // into the saved points and cleared `good` to have it written here.
    chain_->updatePointAt(n - 2, goodSecondLast_);
    chain_->updatePointAt(n - 1, goodLast_);
  }
  moveLastPoint(withConstraints);
  const OdGeLineSeg3d last = chain_->segmentAt(chain_->nr_segments() - 1);
  // The point may have landed on its neighbour after the move, and a dimension cannot be laid
  // along a segment of no length.
  if (last.startPoint().isEqualTo(last.endPoint())) return false;
  dimension_->setStartPoint(last.startPoint());
  dimension_->setEndPoint(last.endPoint());
  return true;
}

// Turns a first segment that does not fit the active view's working plane. It only fills the saved
// pair and clears `good`; the caller writes the pair into the chain.
void KyBasePipeChainEntityTracker::alignFirstSegmentWithUcs(bool& good) {
  const KyView* view = views_.ActiveKyView();
  if (!view) return;
  KyUcs ucs;
  view->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
  // The third axis is the cross product of the two, so axes that are not square to each other
  // would give no proper frame.
  if (!ucs.xAxis.isPerpendicularTo(ucs.yAxis, KyThresholds::zero_MicronTol)) return;
  const OdGeVector3d z = ucs.xAxis.crossProduct(ucs.yAxis);
  const KyLevelRelativeAxis2Placement3D first = chain_->getPointAt(0);
  // A trial point a short way along the plane's x axis. If the first point's frame agrees with it,
  // the chain is left alone.
  const Axis2Placement3D stub(first.absoluteLocation() + ucs.xAxis * kFirstStubLength, ucs.xAxis, ucs.yAxis, z, true,
                              KyThresholds::zero_MicronTol);
  if (KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(first.absolutePlacement(), stub,
                                                                          KyThresholds::zero_CmTol)) {
    return;
  }
  good = false;
  // The test above used absolute places, but the saved points are stored relative to the level, so
  // the frame is built again from the relative location.
  const Axis2Placement3D frame(first.relativeLocation(), ucs.xAxis, ucs.yAxis, z, true, KyThresholds::zero_MicronTol);
  goodSecondLast_ = {first.ownedLevelId(), frame};
  goodLast_ = {first.ownedLevelId(), frame.movedTo(first.relativeLocation() + ucs.xAxis * kFirstStubLength)};
}

// Without constraints the manager does the whole update. With them, the last two points both take
// the constraint axes, so the segment follows the chosen direction.
void KyBasePipeChainEntityTracker::moveLastPoint(bool withConstraints) {
  const std::size_t n = chain_->nr_points();
  if (!withConstraints) {
    // The manager keeps the neighbouring frames in step; the chain is not in the drawing, so nothing else moves.
    manager_.UpdatePipeChainPoint(chain_, basePoint_, n - 1);
    return;
  }
  KyLevelRelativeAxis2Placement3D secondLast = chain_->getPointAt(n - 2);
  const Axis2Placement3D frame(secondLast.relativeLocation(), constraints_.firstAxis(), constraints_.secondAxis(),
                               constraints_.thirdAxis(), true, KyThresholds::zero_MicronTol);
  secondLast.setRelativePlacement(frame);
  // `secondLast` is a copy, so the turned frame reaches the chain only through this call.
  chain_->updatePointAt(n - 2, secondLast);
  KyLevelRelativeAxis2Placement3D last(manager_.ComputeOwnedLevelIdOf(basePoint_), frame);
  // The base point is absolute, so it is set as such; the level comes from the base point and may
  // differ from that of the second last point.
  last.setAbsolutePlacement(frame.movedTo(basePoint_));
  chain_->updatePointAt(n - 1, last);
}

void KyBasePipeChainEntityTracker::updateParams() {
  if (chain_) {
    // The flag is raised only while the new data is applied. The guard puts the former value back
    // even if applying them throws.
    const bool wasBeingDrawn = chain_->isBeingDrawn();
    chain_->setBeingDrawn(true);
    const base::ScopeExit restore([&] { chain_->setBeingDrawn(wasBeingDrawn); });
    chain_->kySetItemData(chainData_);
  }
  drawable_.invalidateGsModel();
}

void KyBasePipeChainEntityTracker::KyBasePipeChainEntityUI::subViewportDraw(OdGiViewportDraw* draw) const {
  const KyBasePipeChainEntityTracker& tracker = tracker_;
  if (tracker.chain_) draw->geometry().draw(tracker.chain_);

  const KyConstraintsPipeChainTrackManager& constraints = tracker.constraints_;
  if (constraints.hookedElement() && constraints.hookedSegment() != KyConstraintsPipeChainTrackManager::kNoSegment) {
    if (const auto hooked = constraints.hookedElement().openAs<KyBasePipeChainEntity>()) {
      // The hooked chain is another entity and may have fewer segments than when it was hooked, so
      // the index is checked before use.
      if (constraints.hookedSegment() < hooked->nr_segments()) {
        const OdGeLineSeg3d segment = hooked->segmentAt(constraints.hookedSegment());
        if (!segment.startPoint().isEqualTo(segment.endPoint())) {
          const KySubEntityTraitsSaver saver(draw);
          draw->traits().setTrueColor(OdCmEntityColor(0, 255, 0));
          draw->geometry().line(segment.startPoint(), segment.endPoint());
        }
      }
    }
  }

  // A negative index means that no arm is chosen, and then none is drawn.
  if (!constraints.hasConstrainedAxes() || constraints.chosenArm() < 0) return;
  const KySubEntityTraitsSaver saver(draw);
  if (!lineTypeId_.isNull()) draw->traits().setLineType(lineTypeId_.stub());
  for (int arm = 0; arm < static_cast<int>(constraints.arms().size()); ++arm) {
    const OdGePoint3d& end = constraints.arms()[arm];
    // Arms without a valid end, or ending in the corner itself, have no line to draw. With arm 1
    // chosen, it is yellow and the others are grey.
    if (isInvalid(end) || end.isEqualTo(constraints.corner())) continue;
    draw->traits().setTrueColor(arm == constraints.chosenArm() ? OdCmEntityColor(255, 255, 0)
                                                               : OdCmEntityColor(125, 125, 125));
    draw->geometry().line(constraints.corner(), end);
  }
}
