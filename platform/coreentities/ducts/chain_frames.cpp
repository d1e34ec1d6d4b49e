/*
 * Keeps the frames along a pipe chain from twisting. Starting from the first point's frame, it
 * turns a carried frame from segment to segment by the smallest rotation and compares it with the
 * frame stored at each point. Stored frames that fit are kept and carried on; others are replaced.
 * The rotation, the twist checks and the offset of a location line from the middle of the section
 * can also be used on their own.
 */
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <drawkit/geometry/angle.h>

#include <algorithm>

namespace {

/// The frame after the smallest turn that aims it along `direction`.
Axis2Placement3D aimedAlong(const Axis2Placement3D& frame, const OdGeVector3d& direction) {
  // Without a direction the frame comes back unchanged, location included. Otherwise the result
  // sits at the origin, so callers must move it to where they need it.
  if (direction.isZeroLength()) return frame;
  const OdGePoint3d origin = OdGePoint3d::kOrigin;
  return frame.movedTo(origin).transformBy(KyNetworkElementUtilities::computePipeChainPlacementRotationMatrix(
      origin + frame.axis(), origin + direction, origin, frame.crossDirection()));
}

/// A frame to start a chain with: level, unless the duct is vertical.
Axis2Placement3D uprightFrame(const OdGeVector3d& direction) {
  if (direction.isZeroLength()) return {};
  return {OdGePoint3d::kOrigin, direction, direction.perpVector()};
}

bool haveSameDirections(const Axis2Placement3D& first, const Axis2Placement3D& second, const OdGeTol& tol) {
  // The second frame is moved onto the first, so that their locations play no part.
  return first.isEqualTo(second.movedTo(first.location()), tol, tol);
}

}  // namespace

// Turns `from` towards `to` about `pivot` along the shortest way. Invalid points, a point on the
// pivot or directions that already agree give a default matrix. `cross` matters only for a half
// turn.
OdGeMatrix3d KyNetworkElementUtilities::computePipeChainPlacementRotationMatrix(const OdGePoint3d& from,
                                                                                const OdGePoint3d& to,
                                                                                const OdGePoint3d& pivot,
                                                                                const OdGeVector3d& cross) {
  if (from == OdGePoint3d::kInvalid || to == OdGePoint3d::kInvalid || pivot == OdGePoint3d::kInvalid) return {};
  const OdGeVector3d before = from - pivot;
  const OdGeVector3d after = to - pivot;
  if (before.isZeroLength() || after.isZeroLength() || before.isCodirectionalTo(after)) return {};
  if (!before.isCodirectionalTo(-after, KyThresholds::zero_MicronTol)) {
    // Nearly parallel directions have a very short cross product: at 0.0001 radians its length is
    // about 0.0001. The zero tolerance has it normalized all the same, not taken for a zero
    // vector.
    return OdGeMatrix3d::rotation(before.angleTo(after),
                                  before.normal().crossProduct(after.normal()).normal(OdGeTol(0.0)), pivot);
  }
  // Opposite directions have no unique axis between them. The half turn needs one perpendicular to
  // `before`, so the part of `cross` along it is dropped: for (1, 0, 0) and a cross of (1, 1, 0)
  // the axis is (0, 1, 0). A `cross` parallel to `before` leaves nothing, and any perpendicular
  // serves.
  const OdGeVector3d across = cross.orthoProject(before);
  return OdGeMatrix3d::rotation(kPi, across.isZeroLength(KyThresholds::zero_MicronTol) ? before.perpVector() : across,
                                pivot);
}

bool KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(const Axis2Placement3D& first,
                                                                         const Axis2Placement3D& second,
                                                                         const OdGeTol& tol) {
  // One shared direction is enough, because a bend about one side of the section turns the other
  // side with it. Parallel includes opposite, so a frame turned by 180 degrees passes.
  return first.isValid() && second.isValid() &&
         (first.refDirection().isParallelTo(second.refDirection(), tol) ||
          first.crossDirection().isParallelTo(second.crossDirection(), tol));
}

bool KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(const KyBasePipeChainEntity* chain,
                                                                         const OdGeTol& tol) {
  if (!chain) return false;
  const auto areTwisted = [&](const auto& first, const auto& second) {
    return !CheckPipeChainPointPlacementsConsistence(first.relativePlacement(), second.relativePlacement(), tol);
  };
  // Compares neighbours only. A chain with fewer than two points has no pair to fail and counts as
  // consistent.
  return std::ranges::adjacent_find(chain->points(), areTwisted) == chain->points().end();
}

// Returns whether a point was changed, not whether the chain is consistent: false also stands for
// a null or degenerate chain.
bool KyNetworkElementUtilities::CheckPipeChainPointConsistence(KyBasePipeChainEntity* chain, const OdGeTol& tol) {
  if (!chain || chain->isDegenerate()) return false;

  bool changed = false;
  Axis2Placement3D carried = chain->getPointAt(0).relativePlacement();
  if (!carried.isValid()) carried = uprightFrame(chain->getDirectionForSegment(0));
  for (std::size_t index = 0; index < chain->nr_points(); ++index) {
    // The last point has no direction of its own, so the frame reaches it as it is.
    const OdGeVector3d direction = chain->getDirectionForSegment(index);
    // The frame before the turn is kept, because the twist check below compares the stored frame
    // with the one at the preceding point.
    const Axis2Placement3D previous = carried;
    carried = aimedAlong(previous, direction);

    KyLevelRelativeAxis2Placement3D point = chain->getPointAt(index);
    const Axis2Placement3D& stored = point.relativePlacement();
    // A stored frame passes if it equals the carried one, or if it points along the segment and
    // shares a side direction with the previous frame. The second case allows bends that the
    // smallest turn would solve differently.
    const bool isSound =
        haveSameDirections(stored, carried, tol) || (stored.axis().isCodirectionalTo(direction, tol) &&
                                                     CheckPipeChainPointPlacementsConsistence(previous, stored, tol));
    if (isSound) {
      // Carrying the stored frame on makes the following points be judged against what the chain
      // really holds.
      carried = stored;
      continue;
    }
    point.setRelativePlacement(carried.movedTo(point.relativeLocation()));
    // The chain is opened for writing only once a point needs replacing, so a sound chain is not
    // touched. `point` is a copy and has to be written back.
    chain->upgradeOpen();
    chain->updatePointAt(index, point);
    changed = true;
  }
  return changed;
}

OdGeVector3d KyNetworkElementUtilities::computePipeChainPointOffsetFromMiddleTo(PipeLocationLine line,
                                                                                PipeSectionShape shape, double first,
                                                                                double second,
                                                                                const OdGeVector3d& reference,
                                                                                const OdGeVector3d& cross) {
  // Locations past the nine of the grid, and an invalid reference, give no offset.
  if (line > PipeLocationLine::BottomRight || reference == OdGeVector3d::kInvalid) return {};
  constexpr int kColumns = 3;
  // The locations are numbered row by row from the top left, and 1, 0 and -1 stand for left,
  // middle and right, or top, middle and bottom. Number 5 has column 2 and row 1, which gives -1
  // and 0: with a width of 400 the offset is 200 against `reference` and nothing along `cross`.
  const int towardsLeft = 1 - static_cast<int>(line) % kColumns;
  const int towardsTop = 1 - static_cast<int>(line) / kColumns;
  const KyPipeSection section{shape, first, second};
  return reference.normal() * (towardsLeft * section.width() / 2) +
         cross.normal() * (towardsTop * section.height() / 2);
}
