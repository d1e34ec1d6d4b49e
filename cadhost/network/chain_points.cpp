// Moving the points and segments of a chain, and turning its frames with them.

#include <coreentities/ducts/network_element_utilities.h>

#include "cadhost/network/elements.h"

namespace {

using cadhost::setPointDirections;
using Chain = KyBasePipeChainEntity;
using Utilities = KyNetworkElementUtilities;

// Callers may pass index - 1 for index 0: it wraps to the largest size_t, which is not below the
// number of points, so the answer is false.
bool hasPoint(const Chain* chain, std::size_t index) { return !chain->isDegenerate() && index < chain->nr_points(); }

// Frames are read relative to the level but locations are read as absolute, so the location of a
// frame from here must not be mixed with the result of locationAt.
Axis2Placement3D frameAt(const Chain* chain, std::size_t index) { return chain->getPointAt(index).relativePlacement(); }

OdGePoint3d locationAt(const Chain* chain, std::size_t index) { return chain->getPointAt(index).absoluteLocation(); }

// How the segment between the two points turns when the first goes to `location`.
OdGeMatrix3d swingOf(const Chain* chain, std::size_t moved, const OdGePoint3d& location, std::size_t pivot) {
  // The pivot stays in place and lends its cross direction. The old location of the moved point is
  // read from the chain, so this must run before the new one is stored.
  return Utilities::computePipeChainPlacementRotationMatrix(
      locationAt(chain, moved), location, locationAt(chain, pivot), chain->getPointAt(pivot).crossDirection());
}

// The frame of that segment after the swing. Only its directions mean anything.
Axis2Placement3D swungFrame(const Chain* chain, std::size_t moved, const OdGePoint3d& location, std::size_t pivot) {
  // The frame of a segment is kept at its lower point, whichever end moves: moved 2 with pivot 3
  // and moved 3 with pivot 2 both take the frame of point 2.
  return frameAt(chain, std::min(moved, pivot)).transformBy(swingOf(chain, moved, location, pivot));
}

bool meetWithoutTwist(const Axis2Placement3D& first, const Axis2Placement3D& second, const OdGeTol& tol) {
  return Utilities::CheckPipeChainPointPlacementsConsistence(first, second, tol);
}

// Whether the segment before a point that goes to `location` still suits `frame` and the segment before itself.
bool incomingSegmentFollows(const Chain* chain, std::size_t index, const OdGePoint3d& location,
                            const Axis2Placement3D& frame, const OdGeTol& tol) {
  if (index == 0) return true;
  // The incoming segment swings about its own start. For index 3 that is segment 2 about point 2,
  // which must then suit both the given frame and segment 1. For index 1 there is no earlier
  // segment to compare with.
  const Axis2Placement3D incoming = swungFrame(chain, index, location, index - 1);
  return meetWithoutTwist(frame, incoming, tol) &&
         (index == 1 || meetWithoutTwist(incoming, frameAt(chain, index - 2), tol));
}

// The last point has no segment of its own, and takes the directions of the one before.
void setSegmentFrame(Chain* chain, std::size_t segment, const Axis2Placement3D& frame) {
  setPointDirections(chain, segment, frame);
  if (segment + 1 == chain->nr_segments()) setPointDirections(chain, segment + 1, frame);
}

void setPointLocation(Chain* chain, std::size_t index, const OdGePoint3d& location, const OdDbObjectId& levelId) {
  // The point is changed as a copy, and the chain sees the change only through updatePointAt. The
  // level is set first, so the absolute location is given to a point that already belongs to its
  // new level.
  KyLevelRelativeAxis2Placement3D point = chain->getPointAt(index);
  point.setOwnedLevelId(levelId);
  point.setAbsoluteLocation(location);
  cadhost::writable(chain)->updatePointAt(index, point);
}

bool canReplaceSegment(const Chain* chain, const OdGeLineSeg3d& target, std::size_t segment) {
  return segment < chain->nr_segments() && target.length() > KyThresholds::Mm;
}

}  // namespace

double KyBaseNetworkManager::MinimumPipeChainSegmentLength(const Chain* chain, std::size_t segment,
                                                           const OdGeTol& tol) const {
  if (chain->isDegenerate()) return KyThresholds::Cm;
  // The junctions at both points take their share of the segment, and KyThresholds::Cm must remain
  // between them. Offsets of 4 and 6 therefore give a minimum of 10 plus KyThresholds::Cm.
  return chain->computePipeChainPointJunctionOffset(segment, tol) +
         chain->computePipeChainPointJunctionOffset(segment + 1, tol) + KyThresholds::Cm;
}

bool KyBaseNetworkManager::CheckConsistenceOfPipeChain(const Chain* chain, std::size_t index,
                                                       const OdGeTol& tol) const {
  const auto suits = [&](std::size_t neighbour) {
    // A neighbour that does not exist suits by definition, so the ends of a chain are judged by
    // their single neighbour. The point itself must exist, or the whole check fails.
    return !hasPoint(chain, neighbour) || meetWithoutTwist(frameAt(chain, index), frameAt(chain, neighbour), tol);
  };
  return hasPoint(chain, index) && (index == 0 || suits(index - 1)) && suits(index + 1);
}

// One point

OdGeMatrix3d KyBaseNetworkManager::computeRotationMatrix4PipeChainPoint(const Chain* chain, std::size_t index,
                                                                        const OdGePoint3d& location) const {
  // A point that does not exist gives the identity, so callers cannot tell it from a move that
  // turns nothing.
  if (!hasPoint(chain, index)) return OdGeMatrix3d::kIdentity;
  // The next point is the preferred pivot, and the last point falls back on the one before. With
  // four points, index 1 and index 3 both turn about point 2.
  return swingOf(chain, index, location, hasPoint(chain, index + 1) ? index + 1 : index - 1);
}

bool KyBaseNetworkManager::validatePipeChainSegmentsLengthsOnPointUpdating(const Chain* chain,
                                                                           const OdGePoint3d& location,
                                                                           std::size_t index) const {
  // A neighbour that does not exist is the invalid point, which equals no location.
  return hasPoint(chain, index) && location.isFinite() && !location.isEqualTo(locationAt(chain, index - 1)) &&
         !location.isEqualTo(locationAt(chain, index + 1));
}

bool KyBaseNetworkManager::validatePipeChainPlacementsConsistenceOnPointUpdating(const Chain* chain,
                                                                                 const OdGePoint3d& location,
                                                                                 std::size_t index,
                                                                                 const OdGeTol& tol) const {
  if (!hasPoint(chain, index)) return false;
  const Axis2Placement3D frame =
      frameAt(chain, index).transformBy(computeRotationMatrix4PipeChainPoint(chain, index, location));
  // The segment after the outgoing one does not move, so its stored frame is used as it is. With
  // three segments and index 1, the turned segment 1 is compared with segment 2, and then the
  // turned segment 0 with segment 1.
  if (index + 1 < chain->nr_segments() && !meetWithoutTwist(frame, frameAt(chain, index + 1), tol)) return false;
  return incomingSegmentFollows(chain, index, location, frame, tol);
}

bool KyBaseNetworkManager::updatePointOfPipeChain(Chain* chain, const OdGePoint3d& location, std::size_t index) {
  // Both validations come before the first write, so a refusal leaves the chain untouched. Only a
  // persistent chain is held to the twist rule; others may be bent freely.
  if (!validatePipeChainSegmentsLengthsOnPointUpdating(chain, location, index)) return false;
  if (chain->isPersistent() &&
      !validatePipeChainPlacementsConsistenceOnPointUpdating(chain, location, index, KyThresholds::zero_CmTol)) {
    return false;
  }
  // The frames are turned before the location is stored, because the swing is measured from the
  // old location; after the write there would be no turn left to find. For the last point just the
  // second of these steps runs, and setSegmentFrame passes its directions on to that point.
  if (index < chain->nr_segments()) setSegmentFrame(chain, index, swungFrame(chain, index, location, index + 1));
  if (index > 0) setSegmentFrame(chain, index - 1, swungFrame(chain, index, location, index - 1));
  setPointLocation(chain, index, location, ComputeOwnedLevelIdOf(location));
  return true;
}

bool KyBaseNetworkManager::UpdatePipeChainPoint(Chain* chain, const OdGePoint3d& location, std::size_t index) {
  return updatePointOfPipeChain(chain, location, index);
}

// One segment

bool KyBaseNetworkManager::validatePipeChainSegmentsLengthsOnSegmentUpdating(const Chain* chain,
                                                                             const OdGeLineSeg3d& target,
                                                                             std::size_t segment) const {
  // The segment owns points segment and segment + 1, so its neighbours are segment - 1 and segment
  // + 2. Where one is lacking, the comparison is with the invalid point and passes.
  return canReplaceSegment(chain, target, segment) && !target.startPoint().isEqualTo(locationAt(chain, segment - 1)) &&
         !target.endPoint().isEqualTo(locationAt(chain, segment + 2));
}

bool KyBaseNetworkManager::validatePipeChainPlacementsConsistenceOnSegmentUpdating(const Chain* chain,
                                                                                   const OdGeLineSeg3d& target,
                                                                                   std::size_t segment,
                                                                                   const OdGeTol& tol) const {
  if (!canReplaceSegment(chain, target, segment)) return false;
  if (segment + 1 < chain->nr_segments()) {
    // The segment after the moved one keeps its far point and swings about it. When segment 1
    // moves, points 1 and 2 change place and segment 2 turns about point 3.
    const Axis2Placement3D outgoing = swungFrame(chain, segment + 1, target.endPoint(), segment + 2);
    if (!meetWithoutTwist(outgoing, frameAt(chain, segment + 2), tol)) return false;
  }
  return incomingSegmentFollows(chain, segment, target.startPoint(), frameAt(chain, segment), tol);
}

bool KyBaseNetworkManager::updateSegmentOfPipeChain(Chain* chain, const OdGeLineSeg3d& target, std::size_t segment) {
  if (!validatePipeChainSegmentsLengthsOnSegmentUpdating(chain, target, segment)) return false;
  if (chain->isPersistent() &&
      !validatePipeChainPlacementsConsistenceOnSegmentUpdating(chain, target, segment, KyThresholds::zero_CmTol)) {
    return false;
  }
  const OdGePoint3d start = target.startPoint();
  const OdGePoint3d end = target.endPoint();
  const std::size_t next = segment + 1;
  // All frames are worked out while the chain still has its old locations, and both locations are
  // stored at the end. Storing either one earlier would falsify the swings that read it.
  if (segment > 0) setSegmentFrame(chain, segment - 1, swungFrame(chain, segment, start, segment - 1));
  // Both ends may move, so the segment's own frame goes by the new direction alone.
  setSegmentFrame(chain, segment, swungFrame(chain, segment, locationAt(chain, next) + (start - end), next));
  if (next < chain->nr_segments()) setSegmentFrame(chain, next, swungFrame(chain, next, end, next + 1));
  setPointLocation(chain, segment, start, ComputeOwnedLevelIdOf(start));
  setPointLocation(chain, next, end, ComputeOwnedLevelIdOf(end));
  return true;
}

// An end that follows its node

bool KyBaseNetworkManager::validateLinkedPipeChainSegmentLengthOnNetworkElementLocationUpdating(
    const OdDbObjectId& elementId, const OdDbObjectId& chainId, double length) const {
  if (const auto chain = chainId.openAs<Chain>()) {
    for (const bool onFirst : cadhost::kBothEnds) {
      // The minimum is that of the segment at the first end found to name the element. If neither
      // end does, or the chain cannot be opened, only the plain limit below applies.
      if (const KyPipeChainEnd end(chain, onFirst); end.nodeId() == elementId) {
        return length > MinimumPipeChainSegmentLength(chain, end.segmentIndex(), KyThresholds::zero_CmTol);
      }
    }
  }
  return length > KyThresholds::Cm;
}

bool KyBaseNetworkManager::validateLinkedPipeChainPlacementsConsistenceOnNetworkElementLocationUpdating(
    const OdDbObjectId& elementId, const OdDbObjectId& chainId, const OdGePoint3d& location, const OdGeTol& tol) const {
  const auto chain = chainId.openAs<Chain>();
  if (!chain) return false;
  // The index of the last point, which equals the number of segments. A single segment has no
  // neighbour to be twisted against, so it passes without looking at the element.
  const std::size_t last = chain->nr_segments();
  if (last < 2) return true;
  if (chain->nodeIdOnStartPoint() == elementId) {
    return meetWithoutTwist(swungFrame(chain, 0, location, 1), frameAt(chain, 1), tol);
  }
  // With three segments the end swings segment 2 about point 2 and compares it with segment 1, at
  // last - 2. An element that neither end names is refused.
  return chain->nodeIdOnEndPoint() == elementId &&
         meetWithoutTwist(swungFrame(chain, last, location, last - 1), frameAt(chain, last - 2), tol);
}

// The whole chain

bool KyBaseNetworkManager::RotatePipeChainEntity(Chain* chain, double angle) {
  if (!chain || chain->isDegenerate()) return false;
  for (std::size_t index = 0; index < chain->nr_points(); ++index) {
    Axis2Placement3D frame = frameAt(chain, index);
    // Each point turns about its own axis by the same angle, the last one included, so
    // neighbouring frames keep their relation to one another.
    setPointDirections(chain, index, frame.transformBy(OdGeMatrix3d::rotation(angle, frame.axis())));
  }
  return true;
}
