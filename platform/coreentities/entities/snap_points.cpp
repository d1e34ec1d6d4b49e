/*
 * Turns wall or duct segments into snap points for the current mode; the nearest mode gives one
 * point for all segments together, the others work segment by segment.
 */
#include "platform/coreentities/entities/snap_points.h"

#include <coreentities/common/thresholds.h>

#include <algorithm>

namespace coreentities {
namespace {

OdGePoint3d nearestAsSeen(const std::vector<OdGeLineSeg3d>& segments, const OdGePoint3d& pickPoint,
                          const OdGeVector3d& viewDirection) {
  std::vector<OdGePoint3d> candidates;
  for (const OdGeLineSeg3d& segment : segments)
    candidates.push_back(segment.projClosestPointTo(pickPoint, viewDirection));
  // Compares distances across the view, ignoring depth: looking along Z from a pick at the origin,
  // (3, 0, 100) beats (4, 0, 0), 9 against 16. The list must not be empty, which the caller
  // checks.
  return std::ranges::min(candidates, {}, [&](const OdGePoint3d& candidate) {
    return (candidate - pickPoint).orthoProject(viewDirection).lengthSqrd();
  });
}

}  // namespace

void addSnapPointsOf(const std::vector<OdGeLineSeg3d>& segments, OdDb::OsnapMode mode, const OdGePoint3d& pickPoint,
                     const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye, OdArray<OdGePoint3d>& points) {
  if (mode == OdDb::kOsModeNear && !segments.empty()) {
    points.append(nearestAsSeen(segments, pickPoint, worldToEye.row(2)));
    return;
  }
  // Neighbouring segments share corners: a closed rectangle has eight segment ends but gives four
  // points.
  const auto addOnce = [&](const OdGePoint3d& point) {
    if (!points.contains(point)) points.append(point);
  };
  for (const OdGeLineSeg3d& segment : segments) {
    if (snapsToNodes(mode)) {
      addOnce(segment.startPoint());
      addOnce(segment.endPoint());
    } else if (mode == OdDb::kOsModeMid) {
      points.append(segment.midPoint());
    } else if (mode == OdDb::kOsModePerp) {
      const OdGePoint3d foot = segment.line().closestPointTo(lastPoint);
      // The foot is sought on the endless line. For a segment from 0 to 10 on the x axis, a last
      // point at (4, 3) gives (4, 0), while (12, 3) gives nothing.
      if (segment.isOn(foot, KyThresholds::zero_MicronTol)) points.append(foot);
    }
  }
}

}  // namespace coreentities
