/*
 * Cuts segments and face loops down to the part on the positive side of a set of planes. All tests
 * rest on the signed height of a point above a plane and on one tolerance in isKept, so that
 * segments, loops and boxes agree about points on a plane. Boxes are tested first, which lets
 * clipLoops drop a face or skip a plane without visiting every point. cutThrough finds where a
 * plane crosses a face instead of clipping it.
 */
#include "platform/drawkit/graphics/tracing/clipping.h"

#include <algorithm>
#include <cmath>

namespace drawkit::graphics {
namespace {

// What lies on a plane stays, however its coordinates were rounded.
constexpr double kOnPlane = 1e-7;

double heightAbove(const OdGiClipPlane& plane, const OdGePoint3d& point) {
  return (point - plane.point).dotProduct(plane.normal);
}

bool isKept(double height) { return height >= -kOnPlane; }

double crossingShare(double fromHeight, double toHeight) {
  // Heights 3 and -1 cross at 3 / 4 = 0.75. Callers pass one kept and one unkept end, so the
  // heights differ and the divisor is not zero. The clamp is for a kept end slightly below the
  // plane, whose share would fall outside 0 to 1.
  return std::clamp(fromHeight / (fromHeight - toHeight), 0.0, 1.0);
}

// Put exactly onto the plane, since the ends may be so far away that the share alone misses it.
OdGePoint3d crossing(const OdGiClipPlane& plane, const OdGePoint3d& from, const OdGePoint3d& to) {
  const OdGePoint3d point = between(from, to, crossingShare(heightAbove(plane, from), heightAbove(plane, to)));
  return point - plane.normal * heightAbove(plane, point);
}

// Walks each loop edge by edge, adding a point where an edge changes sides and then the edge's end
// if it is kept. A square cut through the middle keeps two corners and gains two crossings. Holes
// are clipped like outlines, each as its own loop.
Loops clipped(const Loops& loops, const OdGiClipPlane& plane) {
  Loops result;
  for (std::size_t index = 0; index < loops.size(); ++index) {
    // Starting from the last point makes the closing edge the first one tested.
    const OdGePoint3d* from = &loops[index].back();
    for (const OdGePoint3d& to : loops[index]) {
      const bool kept = isKept(heightAbove(plane, to));
      if (kept != isKept(heightAbove(plane, *from))) result.add(crossing(plane, *from, to));
      if (kept) result.add(to);
      from = &to;
    }
    result.closeLoop();
  }
  return result;
}

}  // namespace

void Loops::closeLoop() {
  const std::size_t begin = ends_.empty() ? 0 : ends_.back();
  if (points_.size() - begin >= 3) {
    ends_.push_back(points_.size());
  } else {
    points_.resize(begin);
  }
}

OdGeExtents3d Loops::bounds() const {
  OdGeExtents3d box;
  for (const OdGePoint3d& point : points_) box.addPoint(point);
  return box;
}

Side sideOf(const OdGeExtents3d& box, const OdGiClipPlane& plane) {
  const OdGeVector3d& n = plane.normal;
  // Bits 1, 2 and 4 choose the upper x, y and z of a corner. The corner furthest along the normal
  // decides whether anything is kept, and the opposite one, 7 minus it, whether everything is.
  const int highest = (n.x > 0.0 ? 1 : 0) | (n.y > 0.0 ? 2 : 0) | (n.z > 0.0 ? 4 : 0);
  if (!isKept(heightAbove(plane, box.corner(highest)))) return Side::kOutside;
  return isKept(heightAbove(plane, box.corner(7 - highest))) ? Side::kInside : Side::kCut;
}

bool isClippedAway(const OdGeExtents3d& box, Planes planes) {
  // A box can lie outside the planes together without being outside any single one, so false does
  // not prove that something is left.
  return std::ranges::any_of(planes, [&](const OdGiClipPlane& plane) { return sideOf(box, plane) == Side::kOutside; });
}

std::optional<Interval> clipSegment(const OdGePoint3d& a, const OdGePoint3d& b, Planes planes) {
  Interval kept;
  for (const OdGiClipPlane& plane : planes) {
    const double atA = heightAbove(plane, a);
    const double atB = heightAbove(plane, b);
    if (!isKept(atA) && !isKept(atB)) return std::nullopt;
    // Heights -1 and 3 move the start to 0.25. Taking the maximum here and the minimum below keeps
    // the part common to all planes.
    if (!isKept(atA)) kept.from = std::max(kept.from, crossingShare(atA, atB));
    if (!isKept(atB)) kept.to = std::min(kept.to, crossingShare(atA, atB));
  }
  // Also reached when different planes cut away both ends until nothing or a single point remains.
  if (kept.from >= kept.to) return std::nullopt;
  return kept;
}

void clipLoops(Loops& loops, Planes planes) {
  if (planes.empty() || loops.empty()) return;
  const OdGeExtents3d box = loops.bounds();
  if (isClippedAway(box, planes)) return loops.clear();
  for (const OdGiClipPlane& plane : planes) {
    // The box from before the clipping still serves, since the loops only shrink within it. Planes
    // that have the whole box inside cost nothing more.
    if (sideOf(box, plane) == Side::kCut) loops = clipped(loops, plane);
  }
}

std::vector<OdGePoint3d> cutThrough(const Loops& face, const OdGeVector3d& faceNormal, const OdGiClipPlane& plane) {
  std::vector<OdGePoint3d> ends;
  face.forEachEdge([&](const OdGePoint3d& from, const OdGePoint3d& to) {
    if (isKept(heightAbove(plane, from)) != isKept(heightAbove(plane, to))) ends.push_back(crossing(plane, from, to));
  });
  const OdGeVector3d along = faceNormal.crossProduct(plane.normal);
  // Closed loops cross a plane an even number of times, so once sorted along the cut the ends pair
  // up. A U-shaped face cut across both arms gives four ends and two separate segments.
  std::ranges::sort(ends, {}, [&](const OdGePoint3d& point) { return point.asVector().dotProduct(along); });
  return ends;
}

}  // namespace drawkit::graphics
