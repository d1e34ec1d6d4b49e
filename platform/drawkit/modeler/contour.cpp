/*
 * Implements a 2D outline of vertices and bulges, where bulges_[i] bends the edge that leaves
 * vertices_[i] and 0 keeps it straight. The two arrays must stay equally long. Length and area are
 * computed from the exact arcs through arcOver(). The tests for containment and intersection work
 * on straightEdges() instead, which replaces arcs by the chords from faceted(), so their answers
 * near an arc are those of the polygon.
 */
#include <drawkit/geometry/angle.h>
#include <drawkit/modeler/contour.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace FacetModeler {
namespace {

struct Arc {
  OdGePoint2d centre;
  double radius;
  /// Positive counter-clockwise.
  double sweep;
};

// The bulge is the tangent of a quarter of the sweep. A chord from (0, 0) to (2, 0) with bulge 1
// has its centre at (1, 0), radius 1 and a sweep of pi. A bulge of 0 would divide by zero, so
// callers must sort out straight edges first.
Arc arcOver(const OdGeLineSeg2d& chord, double bulge) {
  const OdGeVector2d span = chord.endPoint() - chord.startPoint();
  const OdGePoint2d centre = chord.midPoint() + span.perpVector() * ((1 - bulge * bulge) / (4 * bulge));
  return {centre, centre.distanceTo(chord.startPoint()), 4 * std::atan(bulge)};
}

/// The contour's border as straight edges, none of them shorter than the tolerance.
std::vector<OdGeLineSeg2d> straightEdges(const Contour2D& contour, bool closed, const OdGeTol& tol) {
  std::vector<OdGeLineSeg2d> edges;
  if (contour.isEmpty()) return edges;
  std::vector<OdGePoint2d> points = contour.faceted().vertices();
  if (closed) points.push_back(points.front());
  OdGePoint2d from = points.front();
  for (const OdGePoint2d& to : points) {
    // Distance is measured from the last point kept, not from the previous one, so a run of tiny
    // steps still yields an edge once it has gone far enough.
    if (!to.isEqualTo(from, tol)) edges.emplace_back(std::exchange(from, to), to);
  }
  return edges;
}

bool meet(const OdGeLineSeg2d& a, const OdGeLineSeg2d& b, const OdGeTol& tol) {
  // Most pairs are far apart, which their boxes show at a fraction of the cost.
  const auto apart = [gap = tol.equalPoint()](double a0, double a1, double b0, double b1) {
    return std::min(a0, a1) > std::max(b0, b1) + gap || std::min(b0, b1) > std::max(a0, a1) + gap;
  };
  if (apart(a.startPoint().x, a.endPoint().x, b.startPoint().x, b.endPoint().x) ||
      apart(a.startPoint().y, a.endPoint().y, b.startPoint().y, b.endPoint().y)) {
    return false;
  }
  OdGePoint2d where;
  return a.intersectWith(b, where, tol);
}

// Consecutive edges share a vertex, so meet() would report them every time. They overlap further
// only if one folds back onto the other: after (0, 0) to (4, 0), an edge to (1, 0) ends on the
// first.
bool doublesBack(const OdGeLineSeg2d& in, const OdGeLineSeg2d& out, const OdGeTol& tol) {
  return in.isOn(out.endPoint(), tol) || out.isOn(in.startPoint(), tol);
}

bool crossesRayToTheRight(const OdGeLineSeg2d& edge, const OdGePoint2d& point) {
  const OdGePoint2d& a = edge.startPoint();
  const OdGePoint2d& b = edge.endPoint();
  // An end level with the point counts as below it. A border passing upwards through a vertex at
  // that height is thus counted once, and a level edge never, which also keeps the division from
  // meeting zero.
  return (a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
}

}  // namespace

Contour2D Contour2D::polygon(std::vector<OdGePoint2d> vertices) {
  Contour2D contour;
  // The size is read before the vertices are moved away. New bulges are 0, so the edges are
  // straight.
  contour.bulges_.resize(vertices.size());
  contour.vertices_ = std::move(vertices);
  contour.closed_ = true;
  return contour;
}

Contour2D Contour2D::rectangle(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) {
  return polygon({lowerLeft, {upperRight.x, lowerLeft.y}, upperRight, {lowerLeft.x, upperRight.y}});
}

Contour2D Contour2D::circle(const OdGePoint2d& centre, double radius) {
  Contour2D contour = polygon({centre + OdGeVector2d(radius, 0), centre + OdGeVector2d(0, radius),
                               centre - OdGeVector2d(radius, 0), centre - OdGeVector2d(0, radius)});
  // Each of the four edges is a counter-clockwise quarter circle, and a bulge is the tangent of a
  // quarter of the sweep.
  std::ranges::fill(contour.bulges_, std::tan(kHalfPi / 4));
  return contour;
}

bool Contour2D::insertVertex(std::size_t index, const OdGePoint2d& point, double bulge) {
  // An index equal to the number of vertices is allowed and appends.
  if (index > numVerts() || !point.isFinite() || !std::isfinite(bulge)) return false;
  vertices_.insert(vertices_.begin() + index, point);
  bulges_.insert(bulges_.begin() + index, bulge);
  return true;
}

bool Contour2D::setVertex(std::size_t index, const OdGePoint2d& point) {
  if (index >= numVerts() || !point.isFinite()) return false;
  vertices_[index] = point;
  return true;
}

bool Contour2D::removePointAt(std::size_t index) {
  if (index >= numVerts()) return false;
  vertices_.erase(vertices_.begin() + index);
  bulges_.erase(bulges_.begin() + index);
  return true;
}

OdGeLineSeg2d Contour2D::edge(std::size_t index) const {
  if (index >= numEdges()) throw std::out_of_range("The contour has no such edge");
  // The remainder leads the closing edge back to vertex 0.
  return {vertices_[index], vertices_[(index + 1) % numVerts()]};
}

double Contour2D::length() const {
  double total = 0;
  for (std::size_t i = 0; i < numEdges(); ++i) {
    if (edgeKind(i) == EdgeKind::kLine) {
      total += edge(i).length();
    } else {
      const Arc arc = arcOver(edge(i), bulges_[i]);
      total += arc.radius * std::abs(arc.sweep);
    }
  }
  return total;
}

double Contour2D::area() const { return std::abs(signedArea()); }

double Contour2D::signedArea() const {
  double doubled = 0;
  for (std::size_t i = 0; i < numEdges(); ++i) {
    // Measured from vertex 0, so that a contour far from the origin keeps its precision.
    const OdGeLineSeg2d chord = edge(i);
    // A closing edge would add nothing, as it ends at vertex 0. An open contour therefore gets the
    // area it would have if closed by a straight line.
    doubled += (chord.startPoint() - vertices_[0]).crossProduct(chord.endPoint() - vertices_[0]);
    if (edgeKind(i) == EdgeKind::kArc) {
      const Arc arc = arcOver(chord, bulges_[i]);
      // Twice the area between arc and chord, with the sign of the sweep. A half circle of radius
      // 1 adds pi here, which is pi / 2 after halving.
      doubled += arc.radius * arc.radius * (arc.sweep - std::sin(arc.sweep));
    }
  }
  return doubled / 2;
}

void Contour2D::reverse() {
  // An empty contour has no last bulge to step back from below.
  if (isEmpty()) return;
  std::ranges::reverse(vertices_);
  // Each edge now leaves its other end. The closing edge stays the last.
  std::reverse(bulges_.begin(), bulges_.end() - 1);
  // An arc followed backwards turns the other way.
  for (double& bulge : bulges_) bulge = -bulge;
}

void Contour2D::setOrientation(Orientation orientation) {
  // A contour with zero area has no orientation and stays as it is.
  if (orientation == Orientation::kClockwise ? signedArea() > 0 : signedArea() < 0) reverse();
}

Contour2D Contour2D::faceted(const Deviation& deviation) const {
  constexpr double kRounding = 1e-9;
  std::vector<OdGePoint2d> points;
  points.reserve(numVerts());
  for (std::size_t i = 0; i < numVerts(); ++i) {
    points.push_back(vertices_[i]);
    // The last vertex of an open contour may hold a bulge, but no edge leaves it.
    if (bulges_[i] == 0 || i >= numEdges()) continue;
    const Arc arc = arcOver(edge(i), bulges_[i]);
    // Rounds up, so facets are never coarser than asked for. A quarter circle at 32 facets per
    // circle gets 8, and kRounding stops a result such as 8.0000000001 from becoming 9.
    const int facets =
        static_cast<int>(std::ceil(std::abs(arc.sweep) / kTwoPi * deviation.facetsPerCircle - kRounding));
    // Starts at 1 and stops short of `facets`, since both ends of the arc are vertices of the
    // contour.
    for (int step = 1; step < facets; ++step) {
      points.push_back(OdGePoint2d(vertices_[i]).rotateBy(arc.sweep * step / facets, arc.centre));
    }
  }
  Contour2D result = polygon(std::move(points));
  // polygon() closes what it makes, so an open contour must be opened again.
  result.closed_ = closed_;
  return result;
}

bool Contour2D::contains(const OdGePoint2d& point, bool* onBorder, const OdGeTol& tol) const {
  // A contour shrunk to one point has no edges, so its border is tested here.
  bool border = !isEmpty() && point.isEqualTo(vertices_[0], tol);
  bool inside = false;
  // An open contour is treated as closed. The zero tolerance drops only repeated points, as a gap
  // left by a short edge could upset the crossing count.
  for (const OdGeLineSeg2d& side : straightEdges(*this, true, OdGeTol(0))) {
    border = border || side.isOn(point, tol);
    inside ^= crossesRayToTheRight(side, point);
  }
  if (onBorder) *onBorder = border;
  return inside || border;
}

bool Contour2D::isSelfIntersecting(const OdGeTol& tol) const {
  const std::vector<OdGeLineSeg2d> edges = straightEdges(*this, closed_, tol);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      if (j == i + 1) {
        if (doublesBack(edges[i], edges[j], tol)) return true;
      } else if (closed_ && i == 0 && j + 1 == edges.size()) {
        if (doublesBack(edges[j], edges[i], tol)) return true;
      } else if (meet(edges[i], edges[j], tol)) {
        return true;
      }
    }
  }
  return false;
}

bool Contour2D::intersects(const Contour2D& other, const OdGeTol& tol) const {
  const std::vector<OdGeLineSeg2d> otherEdges = straightEdges(other, other.closed_, tol);
  for (const OdGeLineSeg2d& own : straightEdges(*this, closed_, tol)) {
    for (const OdGeLineSeg2d& theirs : otherEdges) {
      if (meet(own, theirs, tol)) return true;
    }
  }
  return false;
}

bool Contour2D::isInsideContour(const Contour2D& outer, const OdGeTol& tol) const {
  // If the borders do not meet, the whole contour lies on one side, so one vertex decides.
  // Touching the outer border counts as meeting it.
  return !isEmpty() && outer.contains(vertices_[0], nullptr, tol) && !intersects(outer, tol);
}

}  // namespace FacetModeler
