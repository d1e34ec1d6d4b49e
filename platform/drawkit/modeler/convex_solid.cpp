/*
 * Cuts a convex body down by planes. The constructor copies vertices and faces, and cut() then
 * trims the faces, closes the opening with capOpening() and renumbers through
 * dropUnusedVertices(). These steps share a list of signed heights over the plane, one per vertex:
 * negative is kept, positive is lost, and exactly 0 lies on the cut. The solid must be convex to
 * begin with, which isConvex() tells.
 */
#include "platform/drawkit/modeler/convex_solid.h"

#include <drawkit/modeler/body_builder.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/drawkit/modeler/edges.h"

namespace FacetModeler {
namespace {

constexpr double kTolerance = FMGeGbl::gTol.equalPoint();

}  // namespace

bool ConvexSolid::isConvex(const Body& body) {
  // No edge may be a valley. That takes one pass, where testing every vertex against every face would not.
  std::vector<std::vector<std::int32_t>> neighbours(body.vertices().size());
  std::size_t cornerCount = 0;
  for (std::size_t face = 0; face < body.faceCount(); ++face) {
    if (body.loopCount(face) != 1) return false;
    cornerCount += body.loop(face).size();
    forEachEdge(body, face, [&](const Body::Corner& from, const Body::Corner& to) {
      neighbours[from.vertex].push_back(to.vertex);
    });
  }
  for (std::size_t face = 0; face < body.faceCount(); ++face) {
    const OdGeVector3d outward = body.faceNormal(face);
    for (const Body::Corner& corner : body.loop(face)) {
      for (const std::int32_t neighbour : neighbours[corner.vertex]) {
        // A neighbour that rises above the plane of a face at this corner means that the surface
        // bends outwards there.
        if ((body.vertices()[neighbour] - body.vertices()[corner.vertex]).dotProduct(outward) > kTolerance)
          return false;
      }
    }
  }
  // Euler's formula tells one shell from several.
  return body.vertices().size() + body.faceCount() == cornerCount / 2 + 2;
}

ConvexSolid::ConvexSolid(const Body& convexBody) : vertices_(convexBody.vertices()) {
  for (std::size_t face = 0; face < convexBody.faceCount(); ++face) {
    const Body::Loop outline = convexBody.loop(face);
    faces_.emplace_back(outline.begin(), outline.end());
  }
}

void ConvexSolid::cut(const OdGePoint3d& point, const OdGeVector3d& outward) {
  // Each vertex is judged once, so that the faces around it cannot disagree on which side it lies.
  std::vector<double> heights;
  bool anyBeyond = false;
  for (const OdGePoint3d& vertex : vertices_) {
    const double height = (vertex - point).dotProduct(outward);
    // Snapping to exactly 0 lets the code below compare with 0 and needs no further tolerance.
    heights.push_back(std::abs(height) <= kTolerance ? 0 : height);
    anyBeyond = anyBeyond || height > kTolerance;
  }
  // A plane that misses the solid or merely touches it changes nothing.
  if (!anyBeyond) return;

  std::unordered_map<std::uint64_t, std::int32_t> crossings;
  const auto crossingOf = [&](std::int32_t kept, std::int32_t lost) {
    // Both faces at an edge pass the kept end first, so they find the same key and share one new
    // vertex. Without that the solid would come apart along the cut.
    const auto [entry, isNew] = crossings.try_emplace(edgeKey(kept, lost), static_cast<std::int32_t>(vertices_.size()));
    if (isNew) {
      // With heights -1 and 3 the share is 0.25, a quarter of the way from the kept end.
      const double share = heights[kept] / (heights[kept] - heights[lost]);
      vertices_.push_back(vertices_[kept] + (vertices_[lost] - vertices_[kept]) * share);
      // heights must grow along with vertices_, and the 0 lets capOpening() see the new vertex as
      // part of the rim.
      heights.push_back(0);
    }
    return entry->second;
  };

  // Faces that only touch the plane go too. If the solid lies wholly beyond it, no face remains.
  std::erase_if(faces_, [&](const Face& face) {
    return std::ranges::none_of(face, [&](const Body::Corner& corner) { return heights[corner.vertex] < 0; });
  });
  for (Face& face : faces_) {
    Face rest;
    for (std::size_t i = 0; i < face.size(); ++i) {
      const auto [from, smooth] = face[i];
      const std::int32_t to = face[(i + 1) % face.size()].vertex;
      // A corner on the plane keeps its mark only if its edge leads back into the kept part.
      // Otherwise the edge now borders the cap and is sharp.
      if (heights[from] <= 0) rest.push_back({from, smooth && (heights[from] < 0 || heights[to] < 0)});
      if (heights[from] < 0 && heights[to] > 0) rest.push_back({crossingOf(from, to), false});
      // Coming back from the lost side, the new corner starts the rest of the old edge and
      // inherits its mark. Heights -1, -1, 1, 1 around a square thus leave two old corners and two
      // new ones.
      if (heights[from] > 0 && heights[to] < 0) rest.push_back({crossingOf(to, from), smooth});
    }
    face = std::move(rest);
  }
  capOpening(heights);
  dropUnusedVertices();
}

void ConvexSolid::capOpening(const std::vector<double>& heights) {
  // The cap has each edge on the plane that lacks a second face, the other way round.
  std::set<std::pair<std::int32_t, std::int32_t>> rim;
  for (const Face& face : faces_) {
    for (std::size_t i = 0; i < face.size(); ++i) {
      const std::int32_t from = face[i].vertex;
      const std::int32_t to = face[(i + 1) % face.size()].vertex;
      // An edge whose two faces both remain is entered by the first and erased by the second, so
      // only open edges are left.
      if (heights[from] == 0 && heights[to] == 0 && rim.erase({from, to}) == 0) rim.insert({to, from});
    }
  }
  while (!rim.empty()) {
    Face cap;
    auto edge = rim.begin();
    std::int32_t at = edge->first;
    while (edge != rim.end() && edge->first == at) {
      cap.push_back({at, false});
      // The next vertex must be read before erasing, which invalidates the iterator.
      at = edge->second;
      rim.erase(edge);
      // Vertex indices are not negative, so this finds the edge that starts at `at`, if there is
      // one. Back at the start that edge is gone, and the cap is complete.
      edge = rim.lower_bound({at, 0});
    }
    faces_.push_back(std::move(cap));
  }
}

// Vertices are renumbered in order of first use. Those left over would still count in
// Body::extents() and in the sum that isConvex() checks.
void ConvexSolid::dropUnusedVertices() {
  constexpr std::int32_t kUnused = -1;
  std::vector<std::int32_t> newIndex(vertices_.size(), kUnused);
  std::vector<OdGePoint3d> used;
  for (Face& face : faces_) {
    for (Body::Corner& corner : face) {
      if (newIndex[corner.vertex] == kUnused) {
        newIndex[corner.vertex] = static_cast<std::int32_t>(used.size());
        used.push_back(vertices_[corner.vertex]);
      }
      corner.vertex = newIndex[corner.vertex];
    }
  }
  vertices_ = std::move(used);
}

Body ConvexSolid::toBody() const {
  BodyBuilder builder;
  // The builder numbers vertices in the order they are added, so the corners of the faces fit
  // unchanged.
  for (const OdGePoint3d& vertex : vertices_) builder.addVertex(vertex);
  for (const Face& face : faces_) builder.addFace(face);
  return builder.build();
}

}  // namespace FacetModeler
