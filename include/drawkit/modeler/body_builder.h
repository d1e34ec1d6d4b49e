#pragma once

#include <base/export.h>
#include <drawkit/modeler/body.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace FacetModeler {

/// Makes a body from vertices and flat faces. Neighbouring faces must share their vertex indices, and all faces must
/// run the same way round as seen from outside; which way does not matter.
class DUCT_API BodyBuilder {
 public:
  /// The surface number of a face whose edges are all real.
  static constexpr int kOwnSurface = 0;

  /// Gives the vertex's index: 0, 1, 2 and so on.
  std::int32_t addVertex(const OdGePoint3d& point);
  /// Room for so many more, when they are known at once: a body read from a file is then not grown on the way.
  void reserveVertices(std::size_t count);
  /// For faces without holes.
  void reserveFaces(std::size_t count);

  /// Faces with the same `surface` are facets of one surface, such as the wall of a round duct: the edges between them
  /// become smooth. Fewer than three corners, or an index that no vertex has yet, throw OdError.
  void addFace(std::span<const std::int32_t> corners, int surface = kOwnSurface);
  void addFace(std::initializer_list<std::int32_t> corners, int surface = kOwnSurface) {
    addFace({corners.begin(), corners.size()}, surface);
  }
  /// With the smooth edges marked one by one. The face on the other side must mark them too.
  void addFace(Body::Loop corners);
  /// A hole in the last face, running the other way round.
  void addHole(std::span<const std::int32_t> corners);

  /// The body, with its faces turned outward. The builder is empty afterwards.
  Body build();

 private:
  void addLoop(Body::Loop corners);
  void markSeams();

  Body body_;
  /// One for each face.
  std::vector<int> surfaces_;
};

}  // namespace FacetModeler
