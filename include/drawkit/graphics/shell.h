#pragma once

#include <drawkit/geometry/point.h>
#include <drawkit/graphics/color.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

enum class OdGiEdgeVisibility : std::uint8_t {
  kInvisible = 0,
  kVisible = 1,
  /// A seam between two facets of a curved surface. It is drawn only where it is part of the outline, that is where
  /// one of its faces turns towards the viewer and the other does not. The faces must share the edge's vertex indices.
  kSilhouette = 2
};

/// Plane faces over shared vertices. A face may be concave and have holes; its front is where it runs
/// counter-clockwise. Each optional list is either empty or complete.
struct OdGiShell {
  std::vector<OdGePoint3d> vertices;

  /// For each loop its corner count, then that many vertex indices. A negative count is a hole in the face before it.
  std::vector<std::int32_t> faceList;

  /// Optional, one for each face (holes do not count). They also colour the edges, unless those have their own.
  std::vector<OdCmEntityColor> faceColors;

  /// Optional, one for each corner of each loop, for the edge that leaves the corner. The default is visible.
  std::vector<OdGiEdgeVisibility> edgeVisibility;
  std::vector<OdCmEntityColor> edgeColors;

  /// Optional, one for each vertex. Shading is flat: a face without a colour takes that of its first vertex, and is
  /// lit by its own plane.
  std::vector<OdCmEntityColor> vertexColors;
  std::vector<OdGeVector3d> vertexNormals;

  void addFace(std::span<const std::int32_t> corners) { addLoop(corners, 1); }
  void addFace(std::initializer_list<std::int32_t> corners) { addLoop({corners.begin(), corners.size()}, 1); }
  void addHole(std::span<const std::int32_t> corners) { addLoop(corners, -1); }
  void addHole(std::initializer_list<std::int32_t> corners) { addLoop({corners.begin(), corners.size()}, -1); }

 private:
  void addLoop(std::span<const std::int32_t> corners, std::int32_t sign) {
    faceList.push_back(sign * static_cast<std::int32_t>(corners.size()));
    faceList.insert(faceList.end(), corners.begin(), corners.end());
  }
};
