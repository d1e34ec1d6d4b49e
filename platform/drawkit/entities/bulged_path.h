#pragma once

// What polylines and the loops of hatches share.

#include <drawkit/entities/polylines.h>
#include <drawkit/entities/sketch.h>

#include <optional>
#include <span>
#include <vector>

namespace drawkit {

struct PathEdge {
  OdGePoint3d from;
  OdGePoint3d to;
  std::optional<EllipticArc> arc;
  double startWidth = 0.0;
  double endWidth = 0.0;

  /// Points along the edge, both ends included.
  std::vector<OdGePoint3d> sample() const;
};

/// The edges that have a length, in the world.
std::vector<PathEdge> edgesOf(std::span<const OdDbPolylineVertex> vertices, bool closed, const OdGePlane& plane);

/// Runs of straight edges become one polyline each, so that a line type runs on round their corners.
void sketchEdges(std::span<const PathEdge> edges, Sketch& sketch);

/// Whether any affine map of the points alone maps the whole path.
bool isPolygonal(std::span<const OdDbPolylineVertex> vertices);

/// Applies a map from OdDbPlanarEntity::transformPlane.
void transformVertices(std::span<OdDbPolylineVertex> vertices, const OdGeMatrix3d& map);

}  // namespace drawkit
