/*
 * Tests pixel segments and faces against a selection box, polygon or fence. The constructor turns
 * every mode into one chain of corners, so the tests just walk its edges. Touching needs one
 * contact with the border or one shape inside the other, while enclosing needs the segment to stay
 * inside throughout. Contact is judged within kTouching, and a clear crossing needs more than that
 * on both sides.
 */
#include "platform/drawkit/graphics/tracing/pick_shape.h"

#include <algorithm>
#include <cmath>

namespace drawkit::graphics {
namespace {

using Mode = OdGsView::SelectionMode;

constexpr double kTouching = 1e-6;

double distanceToSegment(const OdGePoint2d& point, const OdGePoint2d& from, const OdGePoint2d& to) {
  const OdGeVector2d along = to - from;
  const double lengthSquared = along.lengthSqrd();
  // A segment of no length counts as its start point, which also avoids dividing by zero.
  const double share = lengthSquared > 0.0 ? (point - from).dotProduct(along) / lengthSquared : 0.0;
  return point.distanceTo(from + along * std::clamp(share, 0.0, 1.0));
}

// Whether c and d lie clearly on opposite sides of the line through a and b.
bool separates(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d) {
  // The cross products are distances from the line times the length of ab, so the margin is scaled
  // by that length too. Points within the tolerance of the line are on neither side.
  const double margin = kTouching * a.distanceTo(b);
  const double ofC = (b - a).crossProduct(c - a);
  const double ofD = (b - a).crossProduct(d - a);
  return std::min(ofC, ofD) < -margin && std::max(ofC, ofD) > margin;
}

bool cross(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d) {
  return separates(a, b, c, d) && separates(c, d, a, b);
}

bool meet(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d) {
  // Segments that do not cross are nearest to each other at one of the four ends, so these
  // distances are enough.
  return cross(a, b, c, d) || std::min({distanceToSegment(a, c, d), distanceToSegment(b, c, d),
                                        distanceToSegment(c, a, b), distanceToSegment(d, a, b)}) <= kTouching;
}

// For the even-odd rule: whether the edge passes to the right of the point.
bool passesRightOf(const OdGePoint2d& point, const OdGePoint2d& a, const OdGePoint2d& b) {
  // Counting an end at the point's own height as below makes a corner shared by two edges count
  // once, and leaves out level edges, which would divide by zero. From (0, 0), the edge from (2,
  // -1) to (4, 1) passes at x = 3, to the right.
  return (a.y <= point.y) != (b.y <= point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y);
}

std::vector<OdGePoint2d> cornersOf(std::span<const OdGePoint2d> points, Mode mode) {
  const bool polygon = mode == Mode::kWindowPolygon || mode == Mode::kCrossingPolygon;
  if (points.size() < (polygon ? 3u : 2u) || !std::ranges::all_of(points, &OdGePoint2d::isFinite)) return {};
  if (mode == Mode::kWindow || mode == Mode::kCrossing) {
    // Two opposite corners become a closed chain of five: (0, 0) and (4, 3) give (0, 0), (4, 0),
    // (4, 3), (0, 3), (0, 0). Further points are ignored.
    return {points[0], {points[1].x, points[0].y}, points[1], {points[0].x, points[1].y}, points[0]};
  }
  std::vector<OdGePoint2d> corners(points.begin(), points.end());
  if (polygon) corners.push_back(points[0]);
  return corners;
}

}  // namespace

PickShape::PickShape(std::span<const OdGePoint2d> points, Mode mode)
    : corners_(cornersOf(points, mode)),
      window_(mode == Mode::kWindow || mode == Mode::kWindowPolygon),
      area_(mode != Mode::kFence) {
  OdGeExtents3d box;
  for (const OdGePoint2d& corner : corners_) box.addPoint({corner, 0.0});
  // The extra pixel keeps the bounding planes clear of the border, so that clipping to them cannot
  // remove a contact.
  box.expandBy(1.0);
  // The normals point inwards, and none has a z part, so depth plays no role in clipping.
  bounds_ = {{box.minPoint(), OdGeVector3d::kXAxis},
             {box.minPoint(), OdGeVector3d::kYAxis},
             {box.maxPoint(), -OdGeVector3d::kXAxis},
             {box.maxPoint(), -OdGeVector3d::kYAxis}};
}

bool PickShape::contains(const OdGePoint2d& point) const {
  bool inside = false;
  for (std::size_t i = 1; i < corners_.size(); ++i) {
    // The border is tested first, because the even-odd count is unreliable for a point on an edge.
    // For a fence this is the one way to be contained, as its open line has no inside.
    if (distanceToSegment(point, corners_[i - 1], corners_[i]) <= kTouching) return true;
    inside ^= passesRightOf(point, corners_[i - 1], corners_[i]);
  }
  return inside && area_;
}

bool PickShape::touches(const OdGePoint3d& from, const OdGePoint3d& to) const {
  // Ends far off the screen would spoil the precision of the tests below, so the segment is first
  // cut to the box around the shape.
  const auto near = clipSegment(from, to, bounds_);
  if (!near) return false;
  const OdGePoint2d a = between(from, to, near->from).convert2d();
  const OdGePoint2d b = between(from, to, near->to).convert2d();
  for (std::size_t i = 1; i < corners_.size(); ++i) {
    if (meet(a, b, corners_[i - 1], corners_[i])) return true;
  }
  // With no contact at the border the segment is wholly inside or wholly outside, so one end
  // decides.
  return contains(a);
}

bool PickShape::touches(const Loops& face) const {
  bool atBorder = false;
  bool withinFace = false;
  face.forEachEdge([&](const OdGePoint3d& from, const OdGePoint3d& to) {
    atBorder = atBorder || touches(from, to);
    // Finds a shape that lies wholly inside the face and so meets none of its edges. It reads the
    // first corner, so the shape must be valid.
    withinFace ^= passesRightOf(corners_[0], from.convert2d(), to.convert2d());
  });
  return atBorder || withinFace;
}

bool PickShape::encloses(const OdGePoint3d& from, const OdGePoint3d& to) const {
  const OdGePoint2d a = from.convert2d();
  const OdGePoint2d b = to.convert2d();
  for (std::size_t i = 1; i < corners_.size(); ++i) {
    if (cross(a, b, corners_[i - 1], corners_[i])) return false;
  }
  // The midpoint catches a segment that passes outside by way of corners, such as one joining the
  // tips of a U-shaped polygon, which crosses no edge clearly.
  return contains(a) && contains(b) && contains(midPointOf(a, b));
}

}  // namespace drawkit::graphics
