/*
 * Previews where a pipe chain would be cut while the user moves the cursor. Each move goes through
 * `setValue`, which finds the segment under the point, picks the nearer end as pivot, tests the
 * cut and rebuilds the dimension and the section outline. The nested drawable keeps no geometry of
 * its own: it reads this state when a viewport is drawn. The split command also reads the pivot
 * and direction, to turn a typed distance into a point. The chain and manager are held by pointer
 * and reference, so they must outlive the tracker.
 */
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/pipe_chain_split_tracker.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/graphics/color.h>

namespace {

bool isInvalid(const OdGePoint3d& point) { return point == OdGePoint3d::kInvalid; }

}  // namespace

KyBasePipeChainEntitySplitTracker::KyBasePipeChainEntitySplitTracker(const KyBasePipeChainEntity* chain,
                                                                     const KyBaseNetworkManager& manager, bool onAxis,
                                                                     const OdDbObjectId& dimStyleId)
    : chain_(chain),
      manager_(manager),
      onAxis_(onAxis),
      dimension_(KyAlignedDimensionDrawable::createObject(dimStyleId)),
      drawable_(*this) {}

KyBasePipeChainEntitySplitTracker::~KyBasePipeChainEntitySplitTracker() = default;

int KyBasePipeChainEntitySplitTracker::addDrawables(OdGsView* view) {
  return drawable_.addDrawables(view) + dimension_->addDrawables(view);
}

void KyBasePipeChainEntitySplitTracker::removeDrawables(OdGsView* view) {
  dimension_->removeDrawables(view);
  drawable_.removeDrawables(view);
}

// Gives an invalid segment when none is found or the index is past the chain's end. Drawing calls
// this as well as `setValue`, so the index is checked against the chain each time.
OdGeLineSeg3d KyBasePipeChainEntitySplitTracker::currentSegment() const {
  if (segment_ == kNoSegment || segment_ >= chain_->nr_segments()) return OdGeLineSeg3d::kInvalid;
  return onAxis_ ? chain_->axisSegmentAt(segment_) : chain_->segmentAt(segment_);
}

void KyBasePipeChainEntitySplitTracker::setValue(const OdGePoint3d& point) {
  // All results are cleared first, so that a move off the chain leaves no old pivot, outline or
  // permission to cut behind.
  valid_ = false;
  splitPoint_ = pivot_ = OdGePoint3d::kInvalid;
  direction_ = OdGeVector3d::kInvalid;
  outline_.clear();

  bool onVertex = false;
  segment_ =
      manager_.RetrieveSegmentIdxToSplit(point, chain_, onAxis_, splitPoint_, onVertex, KyThresholds::zero_CmTol);
  if (segment_ != kNoSegment) {
    const OdGeLineSeg3d segment = currentSegment();
    if (!isInvalid(segment.startPoint()) || !isInvalid(segment.endPoint())) {
      // Has to run before the test below, as it may move the split point onto an end of the
      // segment.
      placePivot(segment);
      valid_ = onVertex || manager_.CanSplitPipeChainSegmentOnPoint(
                               chain_, splitPoint_, segment_,
                               kMinimumPartFactor * KyNetworkElementUtilities::getPipeChainMaxDimension(chain_),
                               onAxis_, KyThresholds::zero_CmTol);
    }
  }

  // With no pivot, or with the split point right on it, there is no length to show. The dimension
  // then shrinks to a single point and the outline stays empty.
  if (!isInvalid(pivot_) && !isInvalid(splitPoint_) && !pivot_.isEqualTo(splitPoint_)) {
    dimension_->setStartPoint(pivot_);
    dimension_->setEndPoint(splitPoint_);
    buildOutline();
  } else {
    dimension_->setStartPoint(OdGePoint3d::kOrigin);
    dimension_->setEndPoint(OdGePoint3d::kOrigin);
  }
  drawable_.invalidateGsModel();
}

// Chooses the end to measure from and snaps to it when close. With a segment of 1000 and an extent
// of 50, a point at 30 snaps to the start; one at 300 stays and is measured from the start; one at
// 800 is measured from the end, 200 away. At equal distances the end is taken.
void KyBasePipeChainEntitySplitTracker::placePivot(const OdGeLineSeg3d& segment) {
  const double extent = KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(chain_, true);
  const OdGePoint3d start = segment.startPoint();
  const OdGePoint3d end = segment.endPoint();
  const OdGeVector3d along = (end - start).normal();
  // Plain distances: the extent is a length.
  const double toStart = splitPoint_.distanceTo(start);
  const double toEnd = splitPoint_.distanceTo(end);
  if (toStart < extent) {
    splitPoint_ = pivot_ = start;
    direction_ = along;
  } else if (toEnd < extent) {
    splitPoint_ = pivot_ = end;
    direction_ = -along;
  } else if (toStart < toEnd) {
    pivot_ = start;
    direction_ = along;
  } else {
    pivot_ = end;
    direction_ = -along;
  }
}

// Builds the section rectangle at the split point, in the frame of the point that starts the
// segment.
void KyBasePipeChainEntitySplitTracker::buildOutline() {
  const Axis2Placement3D frame = chain_->getPointAt(segment_).relativePlacement();
  const OdGeVector3d x = frame.refDirection();
  const OdGeVector3d y = frame.crossDirection();
  const double w = chain_->sectionFirstDimension();
  const double h = chain_->sectionSecondDimension();
  OdGePoint3d centre = splitPoint_;
  // Off the axis, the split point lies on the location line, so the offset from the middle is
  // taken away to get the section's centre.
  if (!onAxis_) {
    centre -= KyNetworkElementUtilities::computePipeChainPointOffsetFromMiddleTo(chain_->locationLine(),
                                                                                 chain_->sectionShape(), w, h, x, y);
  }
  // With w = 4, h = 2 and the centre at 0, the corners run (2, 1), (2, -1), (-2, -1), (-2, 1); the
  // first is repeated to close the polyline.
  const OdGePoint3d p0 = centre + x * (w / 2) + y * (h / 2);
  const OdGePoint3d p1 = p0 - y * h;
  const OdGePoint3d p2 = p1 - x * w;
  const OdGePoint3d p3 = p2 + y * h;
  outline_ = {p0, p1, p2, p3, p0};
}

void KyBasePipeChainEntitySplitTracker::KyBasePipeChainEntitySplitTrackerUI::subViewportDraw(
    OdGiViewportDraw* draw) const {
  const OdGeLineSeg3d segment = tracker_.currentSegment();
  if (isInvalid(segment.startPoint()) && isInvalid(segment.endPoint())) return;
  const KySubEntityTraitsSaver saver(draw);
  // Green where a cut is allowed, red where the segment is found but the cut would be refused.
  draw->traits().setTrueColor(tracker_.valid_ ? OdCmEntityColor(0, 255, 0) : OdCmEntityColor(255, 0, 0));
  draw->geometry().line(segment.startPoint(), segment.endPoint());
  if (!tracker_.outline_.empty()) draw->geometry().polyline(OdGiGeometry::Points(tracker_.outline_));
}
