/*
 * Joins a row of rings into one closed body: a cap on the first ring, walls between neighbouring
 * rings and a cap on the last. Points that coincide share one vertex index, and faces are then
 * thinned of repeated corners, so collapsed sides vanish without leaving gaps in the shell.
 */
#include "platform/coreentities/ducts/tube.h"

#include <coreentities/common/thresholds.h>
#include <drawkit/modeler/body_builder.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace coreentities {
namespace {

using Indices = std::vector<std::int32_t>;

class TubeBuilder {
 public:
  Indices addRing(const Ring& ring, const Indices& before) {
    Indices indices;
    indices.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
      // The match in the ring before is tried first, then the neighbour, then the first point,
      // which closes a ring whose end meets its start. Adding a new vertex in these cases would
      // split the shell there.
      if (!before.empty() && isAt(before[i], ring[i])) {
        indices.push_back(before[i]);
      } else if (i > 0 && isAt(indices.back(), ring[i])) {
        indices.push_back(indices.back());
      } else if (i > 0 && isAt(indices.front(), ring[i])) {
        indices.push_back(indices.front());
      } else {
        // Both lists grow together, so that an index from the builder also finds the point in
        // vertices_.
        vertices_.push_back(ring[i]);
        indices.push_back(builder_.addVertex(ring[i]));
      }
    }
    return indices;
  }

  void addWall(const Indices& from, const Indices& to, const std::vector<int>& surfaces) {
    for (std::size_t i = 0; i < from.size(); ++i) {
      const std::size_t next = (i + 1) % from.size();
      if (isFlat(from[i], from[next], to[next], to[i])) {
        addFace({from[i], from[next], to[next], to[i]}, surfaces[i]);
      } else {
        // A twisted side is split along one diagonal. Both triangles carry the number of the side
        // and so stay one surface.
        addFace({from[i], from[next], to[next]}, surfaces[i]);
        addFace({from[i], to[next], to[i]}, surfaces[i]);
      }
    }
  }

  /// Leaves out corners that have collapsed, and the face when nothing is left of it.
  void addFace(Indices corners, int surface = FacetModeler::BodyBuilder::kOwnSurface) {
    // Corners {4, 4, 7, 6} become the triangle {4, 7, 6}, while {4, 5, 5, 4} shrinks to two
    // corners and is dropped.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    if (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
    if (corners.size() >= 3) builder_.addFace(corners, surface);
  }

  FacetModeler::Body build() { return builder_.build(); }

 private:
  const OdGePoint3d& at(std::int32_t index) const { return vertices_[static_cast<std::size_t>(index)]; }

  bool isAt(std::int32_t index, const OdGePoint3d& point) const {
    return at(index).isEqualTo(point, KyThresholds::zero_MicronTol);
  }

  bool isFlat(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) const {
    const OdGeVector3d normal = (at(c) - at(a)).crossProduct(at(d) - at(b));
    // Dividing by the length of the normal would give the distance between the two diagonals.
    // Multiplying instead lets a collapsed side, with a zero normal, pass as flat.
    return std::abs(normal.dotProduct(at(b) - at(a))) <= KyThresholds::Micron * normal.length();
  }

  FacetModeler::BodyBuilder builder_;
  std::vector<OdGePoint3d> vertices_;
};

}  // namespace

FacetModeler::Body makeTube(const std::vector<Ring>& rings, const std::vector<int>& surfaces) {
  TubeBuilder tube;
  Indices last = tube.addRing(rings.front(), {});
  // The first cap runs backwards so that it faces away from the tube, as the last one does in its
  // own order.
  tube.addFace({last.rbegin(), last.rend()});
  for (std::size_t index = 1; index < rings.size(); ++index) {
    Indices next = tube.addRing(rings[index], last);
    tube.addWall(last, next, surfaces);
    last = std::move(next);
  }
  tube.addFace(last);
  return tube.build();
}

}  // namespace coreentities
