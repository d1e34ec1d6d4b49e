#include "platform/coreentities/ducts/duct_shapes.h"

#include <coreentities/common/thresholds.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/coreentities/ducts/tube.h"

namespace coreentities {
namespace {

using FacetModeler::Body;

constexpr int kQuadrants = 4;
constexpr int kSidesPerQuadrant = 6;
constexpr double kElbowStep = toRadians(10.0);
/// Ports that differ by less are in line.
constexpr double kSmallestBend = toRadians(0.5);
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// Rings

OdGePoint3d pointOf(const DuctPort& port, const OdGeVector2d& unitPoint) {
  return port.center + port.reference * (unitPoint.x * port.section.width() / 2) +
         port.cross() * (unitPoint.y * port.section.height() / 2);
}

OdGeVector2d cornerOf(int quadrant) {
  constexpr std::array<OdGeVector2d, kQuadrants> kCorners{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
  return kCorners[static_cast<std::size_t>(quadrant % kQuadrants)];
}

OdGeVector2d circlePoint(int quadrant, int step) {
  return OdGeVector2d::fromAngle(kHalfPi * (quadrant + static_cast<double>(step) / kSidesPerQuadrant));
}

/// The outlines of two ports, point for point. A quarter of a circle faces the corner of a rectangle.
struct MatchedRings {
  Ring from;
  Ring to;
  std::vector<int> surfaces;
};

/// The same section, described by the axis of symmetry that is nearest to `reference`.
DuctPort alignedTo(DuctPort port, const OdGeVector3d& reference) {
  if (!port.section.isRectangular()) {
    port.reference = reference.orthoProject(port.direction).normal();
    return port;
  }
  if (std::abs(port.cross().dotProduct(reference)) > std::abs(port.reference.dotProduct(reference))) {
    port.reference = port.cross();
    std::swap(port.section.first, port.section.second);
  }
  if (port.reference.dotProduct(reference) < 0) port.reference.negate();
  return port;
}

MatchedRings matchRings(DuctPort from, DuctPort to) {
  if (to.section.isRectangular()) from = alignedTo(from, to.reference);
  to = alignedTo(to, from.reference);

  const bool hasCorners = from.section.isRectangular() || to.section.isRectangular();
  const int lastStep = from.section.isRectangular() && to.section.isRectangular() ? 0 : kSidesPerQuadrant;
  MatchedRings rings;
  for (int quadrant = 0; quadrant < kQuadrants; ++quadrant) {
    for (int step = 0; step <= lastStep; ++step) {
      const auto pointOn = [&](const DuctPort& port) {
        return pointOf(port, port.section.isRectangular() ? cornerOf(quadrant) : circlePoint(quadrant, step));
      };
      rings.from.push_back(pointOn(from));
      rings.to.push_back(pointOn(to));
      const bool isFlatSide = step == lastStep;
      rings.surfaces.push_back(hasCorners ? 1 + 2 * quadrant + (isFlatSide ? 1 : 0) : 1);
    }
  }
  return rings;
}

// Elbows

/// An elbow turns about the line in which the planes of its two ports meet.
struct Hinge {
  OdGePoint3d point;
  OdGeVector3d direction;
  /// In the plane of the first port, from the duct towards the hinge.
  OdGeVector3d inward;
  double angle = 0.0;

  int stepCount() const { return std::max(1, static_cast<int>(std::ceil(angle / kElbowStep - 1e-6))); }
  OdGeMatrix3d turn(double share) const { return OdGeMatrix3d::rotation(angle * share, direction, point); }
  double depthOf(const OdGePoint3d& position) const { return (position - point).dotProduct(inward); }

  /// The last port, swung back into the plane of the first.
  DuctPort swungBack(const DuctPort& port) const {
    const OdGeMatrix3d back = turn(-1.0);
    return {back * port.center, back * port.direction, back * port.reference, port.section};
  }
};

std::optional<Hinge> hingeBetween(const DuctPort& from, const DuctPort& to) {
  Hinge hinge;
  hinge.angle = from.direction.angleTo(to.direction);
  if (hinge.angle < kSmallestBend || hinge.angle > kPi - kSmallestBend) return std::nullopt;

  hinge.direction = from.direction.crossProduct(to.direction).normal();
  hinge.inward = hinge.direction.crossProduct(from.direction);
  hinge.point =
      from.center + hinge.inward * ((to.center - from.center).dotProduct(to.direction) / std::sin(hinge.angle));
  const double deepest = std::max(hinge.depthOf(from.center), hinge.depthOf(hinge.swungBack(to).center));
  return deepest <= KyThresholds::Micron ? std::optional(hinge) : std::nullopt;
}

/// One line along the wall of an elbow, by its distances from the hinge at both ends and its places along the hinge.
struct WallLine {
  double startRadius = 0.0;
  double endRadius = 0.0;
  double startHeight = 0.0;
  double endHeight = 0.0;

  /// Whether the walls of the two ducts, drawn on, meet within the bend.
  bool hasCorner(double angle) const {
    return std::min(startRadius, endRadius) >=
           std::max(startRadius, endRadius) * std::cos(angle) - KyThresholds::Micron;
  }

  /// In the plane of the bend, with the hinge at the origin and the start on +x. Both curves are the same arc when the
  /// radii are equal. Otherwise the ellipse leaves both walls smoothly, but it needs a corner; the spiral always
  /// exists.
  OdGeVector2d onSpiral(double angle, double share) const {
    return OdGeVector2d::fromAngle(angle * share) * std::lerp(startRadius, endRadius, share);
  }

  OdGeVector2d onEllipse(double angle, double share) const {
    const OdGeVector2d start(startRadius, 0.0);
    const OdGeVector2d end = OdGeVector2d::fromAngle(angle) * endRadius;
    const OdGeVector2d corner(startRadius, (endRadius - startRadius * std::cos(angle)) / std::sin(angle));
    const double weight = 1 / (1 - std::cos(angle));
    return corner + (start - corner) * (weight * (1 - std::cos(angle * (1 - share)))) +
           (end - corner) * (weight * (1 - std::cos(angle * share)));
  }
};

Body makeElbow(const DuctPort& from, const DuctPort& to, const Hinge& hinge) {
  // What lies beyond the hinge would sweep backwards. The straight pieces overlap there and fill it already.
  const auto radiusOf = [&](const OdGePoint3d& point) { return std::max(0.0, -hinge.depthOf(point)); };
  const auto heightOf = [&](const OdGePoint3d& point) { return (point - hinge.point).dotProduct(hinge.direction); };
  const MatchedRings ends = matchRings(from, hinge.swungBack(to));
  std::vector<WallLine> lines;
  for (std::size_t i = 0; i < ends.from.size(); ++i) {
    lines.push_back({radiusOf(ends.from[i]), radiusOf(ends.to[i]), heightOf(ends.from[i]), heightOf(ends.to[i])});
  }
  const bool isElliptic = std::ranges::all_of(lines, [&](const WallLine& line) { return line.hasCorner(hinge.angle); });

  const int steps = hinge.stepCount();
  std::vector<Ring> rings;
  for (int step = 0; step <= steps; ++step) {
    const double share = static_cast<double>(step) / steps;
    Ring& ring = rings.emplace_back();
    for (const WallLine& line : lines) {
      const OdGeVector2d at = isElliptic ? line.onEllipse(hinge.angle, share) : line.onSpiral(hinge.angle, share);
      ring.push_back(hinge.point - hinge.inward * at.x + from.direction * at.y +
                     hinge.direction * std::lerp(line.startHeight, line.endHeight, share));
    }
  }
  return makeTube(rings, ends.surfaces);
}

// Tees and crosses

/// The distance from a point along a direction to a plane whose front the point is on.
double distanceTo(const OdGePlane& plane, const OdGePoint3d& point, const OdGeVector3d& direction) {
  const double approach = -plane.normal().dotProduct(direction);
  return approach > KyThresholds::Micron ? plane.signedDistanceTo(point) / approach : kUnlimited;
}

std::vector<OdGePlane> wallsOf(const MatchedRings& run) {
  std::vector<OdGePlane> walls;
  for (std::size_t i = 0; i < run.from.size(); ++i) {
    const std::size_t next = (i + 1) % run.from.size();
    const OdGeVector3d normal = (run.to[next] - run.from[i]).crossProduct(run.to[i] - run.from[next]);
    if (!normal.isZeroLength()) walls.emplace_back(run.from[i], normal.normal());
  }
  return walls;
}

/// How far a ray goes until it is behind all the walls. One that only grazes them gets there too.
double distanceInto(const std::vector<OdGePlane>& walls, const OdGePoint3d& point, const OdGeVector3d& direction) {
  double entry = 0.0;
  for (const OdGePlane& wall : walls) {
    if (const double distance = distanceTo(wall, point, direction); distance != kUnlimited) {
      entry = std::max(entry, distance);
    }
  }
  const OdGePoint3d hit = point + direction * entry;
  const auto isBehind = [&](const OdGePlane& wall) { return wall.signedDistanceTo(hit) <= KyThresholds::Mm; };
  return std::ranges::all_of(walls, isBehind) ? entry : kUnlimited;
}

/// A piece of duct from the port back into the fitting. Each line along its wall ends where it enters the run, or else
/// on the first of the `stops`. A rectangle gets as many lines as a circle, so that it can follow a round run.
Body makeBranch(const DuctPort& port, const std::vector<OdGePlane>& runWalls, const std::vector<OdGePlane>& stops,
                double maxLength) {
  const bool isRectangular = port.section.isRectangular();
  Ring inner;
  Ring outer;
  std::vector<int> surfaces;
  double longest = 0.0;
  for (int quadrant = 0; quadrant < kQuadrants; ++quadrant) {
    const OdGeVector2d sideStep = (cornerOf(quadrant + 1) - cornerOf(quadrant)) / kSidesPerQuadrant;
    for (int step = 0; step < kSidesPerQuadrant; ++step) {
      const OdGePoint3d point =
          pointOf(port, isRectangular ? cornerOf(quadrant) + sideStep * step : circlePoint(quadrant, step));
      double length = maxLength;
      if (!runWalls.empty()) length = std::min(length, distanceInto(runWalls, point, -port.direction));
      for (const OdGePlane& stop : stops) length = std::min(length, distanceTo(stop, point, -port.direction));
      length = std::max(length, 0.0);

      longest = std::max(longest, length);
      inner.push_back(point - port.direction * length);
      outer.push_back(point);
      surfaces.push_back(isRectangular ? 1 + quadrant : 1);
    }
  }
  return longest > KyThresholds::Micron ? makeTube({inner, outer}, surfaces) : Body();
}

using PortPair = std::pair<const DuctPort*, const DuctPort*>;

std::optional<PortPair> findRun(const std::vector<DuctPort>& ports) {
  std::optional<PortPair> run;
  double largest = 0.0;
  for (auto first = ports.begin(); first != ports.end(); ++first) {
    for (auto second = first + 1; second != ports.end(); ++second) {
      const double size = first->section.maxDimension() + second->section.maxDimension();
      if (size > largest && first->direction.angleTo(-second->direction) < kSmallestBend) {
        run = PortPair{&*first, &*second};
        largest = size;
      }
    }
  }
  return run;
}

double maxBranchLength(const DuctPort& port, const OdGePoint3d& center) {
  return port.center.distanceTo(center) + port.section.maxDimension();
}

Body makeRunWithBranches(const OdGePoint3d& center, const std::vector<DuctPort>& ports, const PortPair& run) {
  const DuctPort from = run.first->reversed();
  const DuctPort& to = *run.second;
  const std::vector<OdGePlane> walls = wallsOf(matchRings(from, to));

  Body body = makeConnector(from, to);
  for (const DuctPort& port : ports) {
    if (&port == run.first || &port == run.second) continue;
    // A branch that is larger than the run reaches past it, as far as its axis.
    const OdGePlane middleOfRun(midPointOf(from.center, to.center), port.direction.orthoProject(to.direction));
    body.append(makeBranch(port, walls, {middleOfRun}, maxBranchLength(port, center)));
  }
  return body;
}

Body makeMitredBranches(const OdGePoint3d& center, const std::vector<DuctPort>& ports) {
  Body body;
  for (const DuctPort& port : ports) {
    std::vector<OdGePlane> mitres;
    for (const DuctPort& other : ports) {
      if (&other != &port) mitres.emplace_back(center, port.direction - other.direction);
    }
    body.append(makeBranch(port, {}, mitres, maxBranchLength(port, center)));
  }
  return body;
}

}  // namespace

Body makeConnector(const DuctPort& from, const DuctPort& to) {
  if (!from.section.hasArea() || !to.section.hasArea()) return {};
  if (const std::optional<Hinge> hinge = hingeBetween(from, to)) return makeElbow(from, to, *hinge);

  const OdGeVector3d span = to.center - from.center;
  if (std::min(span.dotProduct(from.direction), span.dotProduct(to.direction)) <= KyThresholds::Micron) return {};
  MatchedRings ends = matchRings(from, to);
  return makeTube({std::move(ends.from), std::move(ends.to)}, ends.surfaces);
}

std::vector<OdGePoint3d> connectorAxis(const DuctPort& from, const DuctPort& to) {
  const std::optional<Hinge> hinge = hingeBetween(from, to);
  if (!hinge) return {from.center, to.center};

  const OdGeVector3d drift = hinge->swungBack(to).center - from.center;
  const int steps = hinge->stepCount();
  std::vector<OdGePoint3d> points;
  for (int step = 0; step <= steps; ++step) {
    const double share = static_cast<double>(step) / steps;
    points.push_back(hinge->turn(share) * (from.center + drift * share));
  }
  return points;
}

Body makeFitting(const OdGePoint3d& center, const std::vector<DuctPort>& ports) {
  if (ports.size() < 2) return {};
  if (ports.size() == 2) return makeConnector(ports[0].reversed(), ports[1]);
  const std::optional<PortPair> run = findRun(ports);
  return run ? makeRunWithBranches(center, ports, *run) : makeMitredBranches(center, ports);
}

}  // namespace coreentities
