/*
 * Turns polyline vertices into edges in space, each straight or an arc, and sketches them with
 * neighbouring straight edges joined. A vertex's bulge and widths belong to the edge that starts
 * at it.
 */
#include "platform/drawkit/entities/bulged_path.h"

#include <algorithm>

namespace drawkit {

std::vector<OdGePoint3d> PathEdge::sample() const {
  if (!arc) return {from, to};
  std::vector<OdGePoint3d> points;
  arc->sample(points);
  return points;
}

std::vector<PathEdge> edgesOf(std::span<const OdDbPolylineVertex> vertices, bool closed, const OdGePlane& plane) {
  std::vector<PathEdge> edges;
  edges.reserve(vertices.size());
  // Three vertices give three edges when closed and two when open. Adding to i, rather than
  // subtracting from the size, keeps an empty list from wrapping around.
  for (std::size_t i = 0; i + (closed ? 0 : 1) < vertices.size(); ++i) {
    const OdDbPolylineVertex& vertex = vertices[i];
    const OdGePoint3d from = plane.evalPoint(vertex.point);
    const OdGePoint3d to = plane.evalPoint(vertices[(i + 1) % vertices.size()].point);
    // Drops repeated points, and also the edge from a single closed vertex to itself.
    if (from == to) continue;
    const auto arc = EllipticArc::fromBulge(from, to, vertex.bulge, plane.normal());
    edges.push_back({from, to, arc, vertex.startWidth, vertex.endWidth});
  }
  return edges;
}

void sketchEdges(std::span<const PathEdge> edges, Sketch& sketch) {
  std::vector<OdGePoint3d> run;
  const auto endRun = [&] {
    if (!run.empty()) sketch.polyline(run);
    run.clear();
  };
  for (const PathEdge& edge : edges) {
    if (edge.arc) {
      endRun();
      sketch.arc(*edge.arc);
    } else {
      // Only the first edge of a run adds its start, since each later one begins where the last
      // ended. An arc ends the run, and so does the end of the path.
      if (run.empty()) run.push_back(edge.from);
      run.push_back(edge.to);
    }
  }
  endRun();
}

bool isPolygonal(std::span<const OdDbPolylineVertex> vertices) {
  // The comparison is exact, so the slightest bulge or width counts. An empty list is polygonal.
  return std::ranges::all_of(vertices, [](const OdDbPolylineVertex& vertex) {
    return vertex.bulge == 0.0 && vertex.startWidth == 0.0 && vertex.endWidth == 0.0;
  });
}

void transformVertices(std::span<OdDbPolylineVertex> vertices, const OdGeMatrix3d& map) {
  // The X axis alone gives the factor for widths, so the map must scale evenly within the plane:
  // at factor 2 a width of 0.5 becomes 1. Bulges stay unchanged, which presumes a map that does
  // not mirror.
  const double scale = map.xAxis().length();
  for (OdDbPolylineVertex& vertex : vertices) {
    vertex.point = (map * OdGePoint3d(vertex.point, 0.0)).convert2d();
    vertex.startWidth *= scale;
    vertex.endWidth *= scale;
  }
}

}  // namespace drawkit
