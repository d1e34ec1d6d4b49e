/*
 * Keeps an ordered run of placements, each with its own level, and derives segments, lengths and
 * axis lines from them on request. Edits pass a range check and assertWriteEnabled, change
 * points_, bring the stored base placement to the first point's level and call a hook last, so
 * that an override sees the finished state. Transforms and level changes go through updatePointAt
 * and so repeat these steps point by point. Segment i runs from point i to point i + 1; an index
 * out of range yields an invalid or zero value instead of a read past the vector.
 */
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>

namespace {

using ChainPoint = KyLevelRelativeAxis2Placement3D;

// Works on rows of three: the outer columns change places and the row stays. Value 3 has column 0
// and becomes 3 - 0 + 2 = 5, 5 goes back to 3, and 4 in the middle column stays 4.
PipeLocationLine mirrored(PipeLocationLine line) {
  constexpr int kColumns = 3;
  const int column = static_cast<int>(line) % kColumns;
  return static_cast<PipeLocationLine>(static_cast<int>(line) - column + (kColumns - 1 - column));
}

// The entity's own placement is filed too, though a chain answers with its first point instead. It keeps to that
// point's level, so that the chain names no level that it does not lie on: one left where a new entity starts would
// dangle once that level is erased.
void keepPlacementOnFirstPoint(KyBasePipeChainEntity& chain) {
  if (chain.points().empty()) return;
  const OdDbObjectId levelId = chain.points().front().ownedLevelId();
  // Both calls must name the base class: the chain's own levelRelativePlacement() returns the
  // first point, which would always compare equal, and its setOwnedLevelId() would put all points
  // on this level.
  if (chain.KyBaseNetworkElementEntity::levelRelativePlacement().ownedLevelId() != levelId) {
    chain.KyBaseNetworkElementEntity::setOwnedLevelId(levelId);
  }
}

}  // namespace

// Points

std::size_t KyBasePipeChainEntity::nr_points() const { return points_.size(); }

const std::vector<ChainPoint>& KyBasePipeChainEntity::points() const { return points_; }

ChainPoint KyBasePipeChainEntity::getPointAt(std::size_t index) const {
  return index < points_.size() ? points_[index] : ChainPoint({}, Axis2Placement3D::INVALID_AXIS2PLACEMENT3D);
}

void KyBasePipeChainEntity::appendPoint(const ChainPoint& point) { insertPointAt(points_.size(), point); }

bool KyBasePipeChainEntity::insertPointAt(std::size_t index, const ChainPoint& point) {
  // An index equal to the size is allowed and appends.
  if (index > points_.size()) return false;
  assertWriteEnabled();
  points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(index), point);
  keepPlacementOnFirstPoint(*this);
  // Passes the stored element, as `point` may refer into points_ itself, where the insertion
  // shifts or reallocates the elements.
  onPointAdded(index, points_[index]);
  return true;
}

bool KyBasePipeChainEntity::updatePointAt(std::size_t index, const ChainPoint& point) {
  if (index >= points_.size()) return false;
  assertWriteEnabled();
  points_[index] = point;
  keepPlacementOnFirstPoint(*this);
  onPointUpdated(index, points_[index]);
  return true;
}

bool KyBasePipeChainEntity::removePointAt(std::size_t index) {
  if (index >= points_.size()) return false;
  assertWriteEnabled();
  points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
  keepPlacementOnFirstPoint(*this);
  onPointRemoved(index);
  return true;
}

// Both ends are included: removing 1 to 2 from five points leaves the old 0, 3 and 4. The hook
// gets the old indices, which may lie past the new end.
bool KyBasePipeChainEntity::removePoints(std::size_t first, std::size_t last) {
  if (first > last || last >= points_.size()) return false;
  assertWriteEnabled();
  points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(first),
                points_.begin() + static_cast<std::ptrdiff_t>(last + 1));
  keepPlacementOnFirstPoint(*this);
  onPointsRemoved(first, last);
  return true;
}

void KyBasePipeChainEntity::onPointAdded(std::size_t, const ChainPoint&) {}
void KyBasePipeChainEntity::onPointUpdated(std::size_t, const ChainPoint&) {}
void KyBasePipeChainEntity::onPointRemoved(std::size_t) {}
void KyBasePipeChainEntity::onPointsRemoved(std::size_t, std::size_t) {}

bool KyBasePipeChainEntity::isDegenerate() const { return points_.size() < 2; }

OdResult KyBasePipeChainEntity::subTransformBy(const OdGeMatrix3d& matrix) {
  // Refused before any point changes, so a failed call leaves the chain as it was.
  if (matrix.isSingular()) return OdResult::kInvalidInput;
  for (std::size_t index = 0; index < points_.size(); ++index) {
    ChainPoint point = points_[index];
    point.transformBy(matrix);
    updatePointAt(index, point);
  }
  // The frames flip their reference directions in a mirror, which swaps left and right.
  if (matrix.det() < 0) locationLine_ = mirrored(locationLine_);
  return OdResult::kOk;
}

// Levels

const ChainPoint& KyBasePipeChainEntity::levelRelativePlacement() const {
  return points_.empty() ? KyBaseNetworkElementEntity::levelRelativePlacement() : points_.front();
}

void KyBasePipeChainEntity::setOwnedLevelId(const OdDbObjectId& levelId) {
  // Covers an empty chain too, for which the loop does nothing. The points keep their relative
  // placements, so their absolute locations follow the new level.
  KyBaseNetworkElementEntity::setOwnedLevelId(levelId);
  for (std::size_t index = 0; index < points_.size(); ++index) {
    updatePointAt(index, {levelId, points_[index].relativePlacement()});
  }
}

// Lists levels in the order in which the chain first meets them: points on A, B, A give A, B.
OdDbObjectIdArray KyBasePipeChainEntity::occupiedLevelIds() const {
  OdDbObjectIdArray levelIds;
  for (const ChainPoint& point : points_) {
    if (!levelIds.contains(point.ownedLevelId())) levelIds.append(point.ownedLevelId());
  }
  return levelIds;
}

// Segments

std::size_t KyBasePipeChainEntity::nr_segments() const { return isDegenerate() ? 0 : points_.size() - 1; }

double KyBasePipeChainEntity::length() const {
  double sum = 0.0;
  for (std::size_t index = 0; index < nr_segments(); ++index) sum += segmentAt(index).length();
  return sum;
}

OdGeLineSeg3d KyBasePipeChainEntity::segmentAt(std::size_t index) const {
  if (index >= nr_segments()) return OdGeLineSeg3d::kInvalid;
  return {points_[index].absoluteLocation(), points_[index + 1].absoluteLocation()};
}

OdGeLineSeg3d KyBasePipeChainEntity::axisSegmentAt(std::size_t index) const {
  const OdGeLineSeg3d segment = segmentAt(index);
  // The index test also guards the reads of points_[index] below; out of range, the segment is
  // already kInvalid.
  if (locationLine_ == PipeLocationLine::Middle || index >= nr_segments()) return segment;

  const KyPipeSection duct = section();
  const OdGeVector3d offset = KyNetworkElementUtilities::computePipeChainPointOffsetFromMiddleTo(
      locationLine_, duct.shape, duct.first, duct.second, points_[index].refDirection(),
      points_[index].crossDirection());
  // The points lie on the location line, so taking away the offset from the middle leads back to
  // the axis. Both ends use the frame of the segment's first point, which keeps the axis parallel
  // to the segment.
  return {segment.startPoint() - offset, segment.endPoint() - offset};
}

// Without enough points these indices wrap round, far out of range.

OdGePoint3d KyBasePipeChainEntity::firstPoint() const { return getPointAt(0).absoluteLocation(); }
OdGePoint3d KyBasePipeChainEntity::secondPoint() const { return getPointAt(1).absoluteLocation(); }
OdGePoint3d KyBasePipeChainEntity::secondLastPoint() const { return getPointAt(nr_points() - 2).absoluteLocation(); }
OdGePoint3d KyBasePipeChainEntity::lastPoint() const { return getPointAt(nr_points() - 1).absoluteLocation(); }

OdGePoint3d KyBasePipeChainEntity::firstAxisPoint() const { return axisSegmentAt(0).startPoint(); }
// May differ from the start of axis segment 1, since each segment is shifted by its own frame.
OdGePoint3d KyBasePipeChainEntity::secondAxisPoint() const { return axisSegmentAt(0).endPoint(); }
OdGePoint3d KyBasePipeChainEntity::secondLastAxisPoint() const { return axisSegmentAt(nr_segments() - 1).startPoint(); }
OdGePoint3d KyBasePipeChainEntity::lastAxisPoint() const { return axisSegmentAt(nr_segments() - 1).endPoint(); }

OdGeVector3d KyBasePipeChainEntity::getDirectionForSegment(std::size_t index) const {
  return segmentAt(index).direction();
}

OdGeVector3d KyBasePipeChainEntity::getShapeReferenceForSegment(std::size_t index) const {
  return index < nr_segments() ? points_[index].refDirection() : OdGeVector3d::kZero;
}

// Meant for inner points, 1 to nr_points() - 2, where a straight run gives 0. At either end of the
// chain one of the two segments is kInvalid.
double KyBasePipeChainEntity::getCurveAngle(std::size_t pointIndex) const {
  return getDirectionForSegment(pointIndex - 1).angleTo(getDirectionForSegment(pointIndex));
}
