/*
 * Finds the snap points of an entity by running its sketch through a collector set to one snap
 * mode. Most modes add their points as each shape arrives, while the intersection mode gathers
 * straight edges and compares them at the end. On arcs, perpendicular, tangent and nearest points
 * are found as sign changes of a function along the curve. The nearest mode gathers candidates and
 * keeps the one closest to the pick point on screen.
 */
#include <drawkit/geometry/line.h>

#include "platform/drawkit/entities/sketch_uses.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace drawkit {
namespace {

// Each bracket can show one sign change. On a full turn it spans 11.25 degrees, and two roots
// inside the same bracket cancel out and go unseen.
constexpr int kRootBrackets = 32;
// Each step halves the bracket, so 52 of them shrink it about as far as a double can tell apart.
constexpr int kBisections = 52;

/// The points of an arc at which a smooth function of the point and its tangent changes sign.
template <class Function>
std::vector<OdGePoint3d> rootsOn(const EllipticArc& arc, Function function) {
  // The second argument is the derivative of the arc's point by its parameter, u cos t + v sin t,
  // so it points along the curve but is not a unit vector.
  const auto isNegative = [&](double t) {
    return function(arc.pointAt(t), arc.v * std::cos(t) - arc.u * std::sin(t)) < 0.0;
  };
  // Roots like to lie on the axes, where rounding at the seam of a closed arc would hide them.
  const double first = arc.isClosed() ? arc.start + 0.1 : arc.start;
  std::vector<OdGePoint3d> roots;
  for (int i = 0; i < kRootBrackets; ++i) {
    double low = first + arc.sweep * i / kRootBrackets;
    double high = first + arc.sweep * (i + 1) / kRootBrackets;
    const bool rises = isNegative(low);
    if (rises == isNegative(high)) continue;
    // The low end keeps the sign the bracket started with, so the root stays between the two ends.
    for (int step = 0; step < kBisections; ++step) {
      const double middle = (low + high) / 2.0;
      (isNegative(middle) == rises ? low : high) = middle;
    }
    roots.push_back(arc.pointAt(low));
  }
  return roots;
}

class SnapSketch final : public Sketch {
 public:
  explicit SnapSketch(const SnapRequest& request) : request_(request) {}

  OdArray<OdGePoint3d> takePoints() && {
    // Crossings have to wait until the whole sketch has been seen, because any later edge may
    // cross an earlier one.
    if (request_.mode == OdDb::kOsModeIntersec) addCrossings();
    if (request_.mode != OdDb::kOsModeNear || points_.isEmpty()) return std::move(points_);
    const auto distance = [&](const OdGePoint3d& point) { return onScreen(point - request_.pickPoint).lengthSqrd(); };
    return {*std::ranges::min_element(points_, {}, distance)};
  }

  void polyline(Points points) override {
    if (points.size() == 1 && request_.mode == OdDb::kOsModeNode) points_.append(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) segment({points[i - 1], points[i]});
  }

  void curve(Points points) override {
    // The inner points of a curve are samples and not real corners, so they must not turn up as
    // ends or midpoints.
    if (request_.mode == OdDb::kOsModeNear) {
      polyline(points);
    } else if (request_.mode == OdDb::kOsModeEnd && !points.empty()) {
      addEnds(points.front(), points.back());
    }
  }

  void arc(const EllipticArc& arc) override {
    switch (request_.mode) {
      case OdDb::kOsModeEnd:
        if (!arc.isClosed()) addEnds(arc.startPoint(), arc.endPoint());
        break;
      case OdDb::kOsModeMid:
        if (!arc.isClosed()) points_.append(arc.midPoint());
        break;
      case OdDb::kOsModeCen: points_.append(arc.center); break;
      case OdDb::kOsModeQuad: addQuadrants(arc); break;
      case OdDb::kOsModePerp: addFeet(arc); break;
      case OdDb::kOsModeTan: addTangentPoints(arc); break;
      case OdDb::kOsModeNear: addNearest(arc); break;
      default: break;
    }
  }

  void fill(std::span<const Loop> /*loops*/) override {}
  void text(const TextLine& /*line*/) override {}

  void insertionPoint(const OdGePoint3d& point) override {
    if (request_.mode == OdDb::kOsModeIns) points_.append(point);
  }

 private:
  // Drops the depth after turning the vector into eye space, so distances are those seen on
  // screen.
  OdGeVector2d onScreen(const OdGeVector3d& vector) const { return (request_.worldToEye * vector).convert2d(); }

  void segment(const OdGeLineSeg3d& edge) {
    if (request_.mode == OdDb::kOsModeIntersec) {
      edges_.push_back(edge);
    } else if (request_.mode == OdDb::kOsModeEnd) {
      addEnds(edge.startPoint(), edge.endPoint());
    } else if (request_.mode == OdDb::kOsModeMid) {
      points_.append(edge.midPoint());
    } else if (request_.mode == OdDb::kOsModePerp) {
      // The foot is taken on the endless line and counts only if it falls on the edge itself.
      const OdGePoint3d foot = edge.line().closestPointTo(request_.lastPoint);
      if (edge.isOn(foot, OdGeTol(1e-6))) points_.append(foot);
    } else if (request_.mode == OdDb::kOsModeNear) {
      const OdGeVector2d along = onScreen(edge.endPoint() - edge.startPoint());
      const double reach = onScreen(request_.pickPoint - edge.startPoint()).dotProduct(along);
      // On an edge 10 long on screen, a pick 4 along gives a reach of 40, and 40 / 100 is 0.4 of
      // the way. An edge seen end-on has a reach of 0 and takes its start, which avoids dividing
      // by zero.
      points_.append(edge.evalPoint(reach > 0.0 ? std::min(reach / along.lengthSqrd(), 1.0) : 0.0));
    }
  }

  // Where two of the entity's straight edges cross. Edges that only meet end to end, as those of a polyline do, do not
  // count.
  void addCrossings() {
    for (std::size_t i = 0; i < edges_.size(); ++i) {
      for (std::size_t j = i + 1; j < edges_.size(); ++j) {
        OdGePoint3d crossing;
        if (!edges_[i].intersectWith(edges_[j], crossing)) continue;
        const auto isEndOf = [&](const OdGeLineSeg3d& edge) {
          return crossing.isEqualTo(edge.startPoint()) || crossing.isEqualTo(edge.endPoint());
        };
        // A crossing that is an end of just one of the two edges still counts, as where one edge
        // stops against the middle of another.
        if (isEndOf(edges_[i]) && isEndOf(edges_[j])) continue;
        if (std::ranges::none_of(points_, [&](const OdGePoint3d& known) { return known.isEqualTo(crossing); }))
          points_.append(crossing);
      }
    }
  }

  void addEnds(const OdGePoint3d& start, const OdGePoint3d& end) {
    // Keeps shared corners single along a chain. For a closed square A, B, C, D, each start equals
    // the last point added and the final end equals the first, so four points remain.
    if (points_.isEmpty() || !points_.back().isEqualTo(start)) points_.append(start);
    if (!points_.front().isEqualTo(end)) points_.append(end);
  }

  void addQuadrants(const EllipticArc& arc) {
    const EllipticArc shape = arc.withPrincipalAxes();
    double first = 0.0;
    if (shape.isCircular()) {
      // A circle has no axes of its own, so its quadrants are counted from a direction that
      // depends on the normal alone and not on where the arc starts. An ellipse uses the ends of
      // its principal axes.
      const OdGeVector3d xAxis = shape.u.crossProduct(shape.v).perpVector();
      first = std::atan2(xAxis.dotProduct(shape.v), xAxis.dotProduct(shape.u));
    }
    for (int quarter = 0; quarter < 4; ++quarter) {
      const double t = first + quarter * kHalfPi;
      if (shape.covers(t)) points_.append(shape.pointAt(t));
    }
  }

  void addFeet(const EllipticArc& arc) {
    // Seen from its centre, every point of a circle is a foot, and rounding alone would decide
    // which ones were found.
    if (arc.isCircular() && arc.center.isEqualTo(request_.lastPoint)) return;
    points_.appendAll(rootsOn(arc, [&](const OdGePoint3d& point, const OdGeVector3d& tangent) {
      return (point - request_.lastPoint).dotProduct(tangent);
    }));
  }

  void addTangentPoints(const EllipticArc& arc) {
    const OdGeVector3d normal = arc.u.crossProduct(arc.v);
    points_.appendAll(rootsOn(arc, [&](const OdGePoint3d& point, const OdGeVector3d& tangent) {
      // Zero where the line from the last point runs along the tangent. The product with the
      // normal ignores how far that point lies off the arc's plane.
      return (point - request_.lastPoint).crossProduct(tangent).dotProduct(normal);
    }));
  }

  void addNearest(const EllipticArc& arc) {
    // An end can be the nearest point without being a root. The roots include the farthest points
    // as well, which takePoints() sorts out.
    points_.appendAll({arc.startPoint(), arc.endPoint()});
    points_.appendAll(rootsOn(arc, [&](const OdGePoint3d& point, const OdGeVector3d& tangent) {
      return onScreen(point - request_.pickPoint).dotProduct(onScreen(tangent));
    }));
  }

  const SnapRequest& request_;
  OdArray<OdGePoint3d> points_;
  std::vector<OdGeLineSeg3d> edges_;
};

}  // namespace

void appendSnapPoints(const OdDbSketchedEntity& entity, const SnapRequest& request, OdArray<OdGePoint3d>& points) {
  SnapSketch sketch(request);
  entity.sketch(sketch);
  points.appendAll(std::move(sketch).takePoints());
}

}  // namespace drawkit
