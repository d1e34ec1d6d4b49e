#include <drawkit/entities/hatch.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/geometry/elliptic_arc.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "platform/drawkit/files/dxf/read_entities.h"

namespace drawkit::dxf {
namespace {

/// A stretch of a loop, with both of its ends.
using Edge = std::vector<OdDbPolylineVertex>;

enum EdgeType : int { kLineEdge = 1, kArcEdge = 2, kEllipseEdge = 3, kSplineEdge = 4 };

/// Files round their numbers, so the ends of neighbouring edges agree no better than this.
constexpr double kJoinTolerance = 1e-6;

Edge edgeThrough(const std::vector<OdGePoint3d>& points) {
  Edge edge;
  for (const OdGePoint3d& point : points) edge.push_back({point.convert2d()});
  return edge;
}

/// A clockwise edge measures its angles clockwise too, which comes to mirroring the second axis.
EllipticArc readConic(Groups edge, const OdGeVector2d& major, double ratio) {
  const double sense = edge.integer(73, 1) == 0 ? -1 : 1;
  const auto parameterAt = [ratio](double angle) { return std::atan2(std::sin(angle), ratio * std::cos(angle)); };
  const double start = parameterAt(edge.angle(50));
  return {edge.point(),
          {major, 0},
          {major.perpVector() * ratio * sense, 0},
          start,
          sweepBetween(start, parameterAt(edge.angle(51, kTwoPi)))};
}

Edge readArcEdge(Groups groups) {
  // In two halves, since a bulge cannot make a full circle.
  const EllipticArc arc = readConic(groups, {groups.real(40), 0}, 1);
  const double bulge = std::copysign(std::tan(arc.sweep / 8), arc.u.crossProduct(arc.v).z);
  return {{arc.startPoint().convert2d(), bulge}, {arc.midPoint().convert2d(), bulge}, {arc.endPoint().convert2d()}};
}

Edge readEdge(Groups groups) {
  switch (groups.integer(72)) {
    case kLineEdge: return {{groups.point2d()}, {groups.point2d(kSecondPoint)}};
    case kArcEdge: return readArcEdge(groups);
    case kEllipseEdge: {
      std::vector<OdGePoint3d> points;
      readConic(groups, groups.point2d(kSecondPoint).asVector(), groups.real(40, 1)).sample(points);
      return edgeThrough(points);
    }
    case kSplineEdge: return edgeThrough(makeSpline(groups, 94, 42)->samplePoints());
    default: throw OdError(OdResult::kInvalidInput);
  }
}

void reverse(Edge& edge) {
  std::ranges::reverse(edge);
  for (std::size_t i = 0; i < edge.size(); ++i) edge[i].bulge = i + 1 < edge.size() ? -edge[i + 1].bulge : 0;
}

/// Takes out the edge that goes on from `point`. Some programs list the edges in any order and either direction.
Edge takeEdgeFrom(const OdGePoint2d& point, std::deque<Edge>& edges) {
  auto next = edges.begin();
  if (next->front().point.distanceTo(point) > kJoinTolerance) {
    next = std::ranges::min_element(edges, {}, [&](const Edge& edge) {
      return std::min(edge.front().point.distanceTo(point), edge.back().point.distanceTo(point));
    });
    if (next->back().point.distanceTo(point) < next->front().point.distanceTo(point)) reverse(*next);
  }
  Edge edge = std::move(*next);
  edges.erase(next);
  return edge;
}

OdDbHatch::Loop readLoop(Groups path) {
  OdDbHatch::Loop loop;
  if (path.hasFlag(kPathPolyline, 92)) {
    for (const Groups& vertex : path.split(kPoint)) loop.push_back({vertex.point2d(), vertex.real(42)});
    return loop;
  }
  std::deque<Edge> edges;
  for (const Groups& groups : path.split(72)) {
    if (Edge edge = readEdge(groups); !edge.empty()) edges.push_back(std::move(edge));
  }
  while (!edges.empty()) {
    const Edge edge = takeEdgeFrom(loop.empty() ? edges[0].front().point : loop.back().point, edges);
    if (!loop.empty() && loop.back().point.distanceTo(edge.front().point) <= kJoinTolerance) loop.pop_back();
    for (const OdDbPolylineVertex& vertex : edge) loop.push_back(vertex);
  }
  if (loop.size() > 1 && loop.back().point.distanceTo(loop.front().point) <= kJoinTolerance) loop.pop_back();
  return loop;
}

OdArray<OdDbHatch::PatternLine> readPattern(Groups pattern) {
  OdArray<OdDbHatch::PatternLine> lines;
  for (const Groups& line : pattern.split(53)) {
    lines.push_back({line.angle(53), {line.real(43), line.real(44)}, {line.real(45), line.real(46)}, line.reals(49)});
  }
  if (lines.empty()) {
    // The file only names a pattern of its own program. Plain diagonals say as much, and hide nothing beneath.
    constexpr double kSpacing = 3.175;
    const double angle = pattern.angle(52) + kPi / 4;
    lines.push_back({angle, {}, OdGeVector2d::fromAngle(angle).perpVector() * kSpacing * pattern.real(41, 1), {}});
  }
  return lines;
}

}  // namespace

Entities readHatch(const EntityRecord& record) {
  const Groups head = record.before(91);
  const Groups rest = record.from(91).before(98);
  const OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setNormal(head.normal());
  hatch->setElevation(head.point().z);
  for (const Groups& path : rest.before(75).split(92)) {
    if (OdDbHatch::Loop loop = readLoop(path); loop.size() > 1) hatch->appendLoop(std::move(loop));
  }
  const bool solid = head.integer(kFlags) == 1;
  if (!solid) hatch->setPattern(record.resources.decode(head.word(kName)), readPattern(rest.from(75)));
  return {hatch};
}

}  // namespace drawkit::dxf
