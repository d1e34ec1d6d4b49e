/*
 * Measures, checks, converts and changes a faceted body held in flat arrays: a face names a run of
 * loops, a loop names a run of corners, and a corner names a vertex and marks the edge leaving it
 * as smooth or sharp. The measurements build on each other, from areaVector() through volume() to
 * isClosed(). Changes must keep these index runs and edge marks in step. transform() and append()
 * also clear volumeStep_, the rounding grid that volume() applies, because it was chosen for the
 * earlier shape.
 */
#include <drawkit/geometry/line.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/graphics/shell.h>
#include <drawkit/modeler/body.h>
#include <drawkit/modeler/profile.h>

#include <algorithm>
#include <cmath>

#include "platform/drawkit/modeler/edges.h"
#include "platform/drawkit/modeler/prism.h"

namespace FacetModeler {

OdGeVector3d Body::areaVector(std::size_t face) const {
  // Triangles are fanned out from the first corner of the outline. Their cross products carry a
  // sign, so dents cancel out, and a hole that runs against the outline is subtracted.
  const OdGePoint3d& apex = vertices_[loop(face)[0].vertex];
  OdGeVector3d doubled;
  forEachEdge(*this, face, [&](const Corner& from, const Corner& to) {
    doubled += (vertices_[from.vertex] - apex).crossProduct(vertices_[to.vertex] - apex);
  });
  return doubled / 2;
}

// An edge between vertices 3 and 7 is filed under the key (3, 7) in both lists: in `rising` when a
// face runs 3 to 7, in `falling` when one runs 7 to 3. The sorted lists match only if each edge is
// used equally often both ways.
bool Body::isClosed() const {
  std::vector<std::uint64_t> rising;
  std::vector<std::uint64_t> falling;
  rising.reserve(corners_.size() / 2);
  falling.reserve(corners_.size() / 2);
  for (std::size_t face = 0; face < faceCount(); ++face) {
    forEachEdge(*this, face, [&](const Corner& from, const Corner& to) {
      if (from.vertex < to.vertex) rising.push_back(edgeKey(from.vertex, to.vertex));
      if (from.vertex > to.vertex) falling.push_back(edgeKey(to.vertex, from.vertex));
    });
  }
  std::sort(rising.begin(), rising.end());
  std::sort(falling.begin(), falling.end());
  const double enclosed = volume();
  // A body turned inside out has matching edges too, but a negative volume. NaN fails the first
  // comparison and infinity the second.
  return rising == falling && enclosed > 0 && std::isfinite(enclosed);
}

double Body::volume() const {
  // The sum of the pyramids from one vertex to every face.
  double tripled = 0;
  for (std::size_t face = 0; face < faceCount(); ++face) {
    // Base times height, three times the pyramid's volume. In a unit cube the three faces at
    // vertex 0 give 0 and the other three give 1 each, so the sum is 3 and the volume 1.
    tripled += areaVector(face).dotProduct(vertices_[loop(face)[0].vertex] - vertices_[0]);
  }
  // With a step set, the result snaps to its nearest multiple, so a volume below half a step
  // becomes exactly 0.
  return volumeStep_ > 0 ? std::round(tripled / 3 / volumeStep_) * volumeStep_ : tripled / 3;
}

OdGeExtents3d Body::extents() const {
  OdGeExtents3d box;
  for (const OdGePoint3d& vertex : vertices_) box.addPoint(vertex);
  return box;
}

std::vector<OdGePoint3d> Body::intersectWith(const OdGeCurve3d& curve) const {
  std::vector<OdGePoint3d> hits;
  for (std::size_t face = 0; face < faceCount(); ++face) {
    const OdGePlane plane(vertices_[loop(face)[0].vertex], faceNormal(face));
    OdGePoint3d hit;
    if (!plane.intersectWith(curve, hit)) continue;
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
    // The hit lies on the face's endless plane, so it must also fall within the outline. Both go
    // through the same matrix to be comparable in 2D.
    if (faceProfile(*this, face, toPlane).contains((toPlane * hit).convert2d())) hits.push_back(hit);
  }
  // A hit on an edge or a corner was found once for each face there.
  std::ranges::sort(hits, {}, [&](const OdGePoint3d& hit) { return curve.paramOf(hit); });
  // Sorting along the curve has put equal hits side by side, which std::unique needs.
  const auto same = [](const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b, FMGeGbl::gTol); };
  hits.erase(std::unique(hits.begin(), hits.end(), same), hits.end());
  return hits;
}

OdGiShell Body::toShell() const {
  // Colors are written for the whole shell or not at all, so one face without a color leaves
  // faceColors empty.
  const bool colored = std::ranges::none_of(faces_, [](const Face& face) { return face.color == kNoColor; });
  OdGiShell shell;
  shell.vertices = vertices_;
  shell.faceList.reserve(corners_.size() + loops_.size());
  shell.edgeVisibility.reserve(corners_.size());
  for (std::size_t face = 0; face < faceCount(); ++face) {
    if (colored) shell.faceColors.push_back(OdCmEntityColor::fromRgb(faceColor(face)));
    for (std::size_t index = 0; index < loopCount(face); ++index) {
      const Loop corners = loop(face, index);
      // A negative count marks a hole in the face before it: a square with a triangular hole
      // becomes 4, four indices, -3, three indices.
      shell.faceList.push_back(static_cast<std::int32_t>(corners.size()) * (index == 0 ? 1 : -1));
      for (const Corner& corner : corners) {
        shell.faceList.push_back(corner.vertex);
        shell.edgeVisibility.push_back(corner.smooth ? OdGiEdgeVisibility::kSilhouette : OdGiEdgeVisibility::kVisible);
      }
    }
  }
  return shell;
}

void Body::setColor(std::uint32_t color) {
  for (Face& face : faces_) face.color = color;
}

void Body::sharpenSeams(const std::function<bool(std::int32_t, std::int32_t)>& isEdge) {
  for (const LoopRange& range : loops_) {
    const std::span<Corner> loop(corners_.data() + range.firstCorner, range.cornerCount);
    for (std::size_t i = 0; i < loop.size(); ++i) {
      // Marks are only taken away, never set. The two faces at an edge ask with its ends swapped,
      // so `isEdge` must answer the same for both orders.
      loop[i].smooth = loop[i].smooth && !isEdge(loop[i].vertex, loop[(i + 1) % loop.size()].vertex);
    }
  }
}

void Body::transform(const OdGeMatrix3d& matrix) {
  for (OdGePoint3d& vertex : vertices_) vertex = matrix * vertex;
  // A mirroring matrix reverses the sense of the loops, which would leave the normals pointing
  // inwards.
  if (matrix.det() < 0) turnInsideOut();
  volumeStep_ = 0;
}

void Body::turnInsideOut() {
  for (const LoopRange& range : loops_) {
    const std::span corners(corners_.data() + range.firstCorner, range.cornerCount);
    std::ranges::reverse(corners);
    // Each edge now leaves its other end, and its mark must follow.
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) std::swap(corners[i].smooth, corners[i + 1].smooth);
  }
}

void Body::append(const Body& other) {
  // Growing the arrays while reading from them would invalidate the iterators, so appending a body
  // to itself does nothing.
  if (&other == this) return;
  const auto firstVertex = static_cast<std::int32_t>(vertices_.size());
  const auto firstCorner = static_cast<std::uint32_t>(corners_.size());
  const auto firstLoop = static_cast<std::uint32_t>(loops_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  // Indices shift by the old array sizes: after 8 vertices, the other body's vertex 3 becomes 11.
  // Vertices that coincide are not merged.
  for (const Corner& corner : other.corners_) corners_.push_back({corner.vertex + firstVertex, corner.smooth});
  for (const LoopRange& range : other.loops_) loops_.push_back({range.firstCorner + firstCorner, range.cornerCount});
  for (const Face& face : other.faces_) faces_.push_back({face.firstLoop + firstLoop, face.loopCount, face.color});
  volumeStep_ = 0;
}

}  // namespace FacetModeler
