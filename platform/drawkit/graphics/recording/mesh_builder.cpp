/*
 * Turns a shell's flat lists into a world-space mesh with faces, normals, colours and edges.
 * findFaces has to run before the other steps, because it checks the face list and every vertex
 * index in it, and they then index without checks. Edges come from sorting the sides of all loops,
 * so that sides with the same two ends meet. The mesh counts as solid when each edge joins two
 * faces running opposite ways and the enclosed volume is positive.
 */
#include "platform/drawkit/graphics/recording/mesh_builder.h"

#include <drawkit/runtime/error.h>

#include <algorithm>

namespace drawkit::graphics {
namespace {

using recorded::Mesh;

// One face's use of an edge.
struct Side {
  // Both directions give the same key: 7 to 3 and 3 to 7 are each stored as 3 << 32 | 7.
  std::uint64_t ends;  // The lower vertex index in the high half.
  std::int32_t face;
  // Indexes the shell's edge lists, which have one entry for each side in face list order.
  std::int32_t corner;  // Counted over all loops.
  bool ascending;
};

[[noreturn]] void throwMalformed() { throw OdError(OdResult::kInvalidInput, u"A shell's lists do not fit together"); }

template <class T>
void requireEmptyOr(std::size_t size, const std::vector<T>& list) {
  if (!list.empty() && list.size() != size) throwMalformed();
}

void findFaces(Mesh& mesh) {
  const auto& list = mesh.faceList;
  for (std::int64_t at = 0; at < std::ssize(list);) {
    // Each loop is a count followed by that many indices, and a negative count marks a hole in the
    // face before it. {4, 0, 1, 2, 3, -3, 4, 5, 6} is one face with listBegin 0 and listEnd 9. The
    // count is widened first, so that the lowest 32-bit value can be negated.
    const std::int64_t end = at + 1 + std::abs(std::int64_t{list[at]});
    const bool hole = list[at] < 0;
    if (list[at] == 0 || end > std::ssize(list) || (hole && mesh.faces.empty())) throwMalformed();
    const auto isVertex = [&](std::int32_t index) { return index >= 0 && index < std::ssize(mesh.vertices); };
    if (!std::all_of(list.begin() + at + 1, list.begin() + end, isVertex)) throwMalformed();

    if (!hole) mesh.faces.emplace_back().listBegin = static_cast<std::int32_t>(at);
    mesh.faces.back().listEnd = static_cast<std::int32_t>(end);
    at = end;
  }
}

// Sets the normals, and gives six times the volume that the faces enclose, positive when they turn outwards.
double orientFaces(Mesh& mesh, bool mirrored) {
  double volume = 0.0;
  for (Mesh::Face& face : mesh.faces) {
    const OdGePoint3d& anchor = mesh.vertices[mesh.faceList[face.listBegin + 1]];
    OdGeVector3d area;
    forEachLoop(mesh, face, [&](std::span<const std::int32_t> loop) {
      // Starting from the last vertex includes the side that closes the loop.
      OdGeVector3d previous = mesh.vertices[loop.back()] - anchor;
      OdGeVector3d loopArea;
      for (const std::int32_t index : loop) {
        const OdGeVector3d next = mesh.vertices[index] - anchor;
        // The cross products add up to a vector along the normal, twice as long as the loop's
        // area.
        loopArea += previous.crossProduct(next);
        previous = next;
      }
      // A hole takes area away whichever way it runs.
      area += loopArea.dotProduct(area) > 0.0 ? -loopArea : loopArea;
    });
    // Mirroring the vertices reverses each loop's sense, so the vector is turned back.
    if (mirrored) area.negate();
    // Twice the area times the height over a common point is six times a pyramid's volume. For a
    // unit cube, the three faces at the first vertex give 0 and the others 2 each, 6 in all.
    volume += area.dotProduct(anchor - mesh.vertices.front());
    // A face without area keeps its default normal instead of dividing by zero.
    if (const double size = area.length(); size > 0.0) face.normal = area / size;
  }
  return volume;
}

void colorFaces(Mesh& mesh, const OdGiShell& shell) {
  requireEmptyOr(mesh.faces.size(), shell.faceColors);
  requireEmptyOr(mesh.vertices.size(), shell.vertexColors);
  for (std::size_t index = 0; index < mesh.faces.size(); ++index) {
    Mesh::Face& face = mesh.faces[index];
    if (!shell.faceColors.empty()) {
      face.color = shell.faceColors[index];
    } else if (!shell.vertexColors.empty()) {
      face.color = shell.vertexColors[mesh.faceList[face.listBegin + 1]];
    }
  }
}

// Sorted, so that the sides of one edge follow each other.
std::vector<Side> sidesOf(const Mesh& mesh) {
  std::vector<Side> sides;
  sides.reserve(mesh.faceList.size());
  for (std::int32_t face = 0; face < std::ssize(mesh.faces); ++face) {
    forEachLoop(mesh, mesh.faces[face], [&](std::span<const std::int32_t> loop) {
      for (std::size_t i = 0; i < loop.size(); ++i) {
        const std::uint64_t from = loop[i];
        const std::uint64_t to = loop[(i + 1) % loop.size()];
        const auto corner = static_cast<std::int32_t>(sides.size());
        sides.push_back({std::min(from, to) << 32 | std::max(from, to), face, corner, from < to});
      }
    });
  }
  // The stable sort keeps the sides of one edge in list order, so that the first of them, which
  // gives the edge its face and colour, is predictable.
  std::stable_sort(sides.begin(), sides.end(), [](const Side& a, const Side& b) { return a.ends < b.ends; });
  return sides;
}

void addEdge(Mesh& mesh, const OdGiShell& shell, std::span<const Side> sides) {
  const auto anyIs = [&](OdGiEdgeVisibility wanted) {
    return std::ranges::any_of(sides, [&](const Side& side) { return shell.edgeVisibility[side.corner] == wanted; });
  };
  // One side marked visible is enough to show the edge. An empty list makes every edge visible,
  // and is then not indexed.
  const bool visible = shell.edgeVisibility.empty() || anyIs(OdGiEdgeVisibility::kVisible);
  if (!visible && !anyIs(OdGiEdgeVisibility::kSilhouette)) return;

  Mesh::Edge& edge = mesh.edges.emplace_back();
  edge.from = static_cast<std::int32_t>(sides[0].ends >> 32);
  edge.to = static_cast<std::int32_t>(sides[0].ends & 0xFFFFFFFF);
  edge.face = sides[0].face;
  if (sides.size() == 2) edge.otherFace = sides[1].face;
  edge.smooth = !visible && sides.size() == 2;
  if (!shell.edgeColors.empty()) edge.color = shell.edgeColors[sides[0].corner];
}

// True when each edge joins two faces that run along it in opposite senses.
bool findEdges(Mesh& mesh, const OdGiShell& shell) {
  const std::vector<Side> sides = sidesOf(mesh);
  requireEmptyOr(sides.size(), shell.edgeVisibility);
  requireEmptyOr(sides.size(), shell.edgeColors);
  mesh.edges.reserve(sides.size() / 2);
  bool closed = true;
  for (auto first = sides.begin(); first != sides.end();) {
    const auto last = std::find_if(first, sides.end(), [&](const Side& side) { return side.ends != first->ends; });
    // A border edge has one side and a branching edge three or more, and either leaves the shell
    // open. Hidden edges count too, since this comes before addEdge may drop them.
    closed = closed && last - first == 2 && first[0].ascending != first[1].ascending;
    addEdge(mesh, shell, {first, last});
    first = last;
  }
  return closed;
}

}  // namespace

Mesh buildMesh(const OdGiShell& shell, const OdGeMatrix3d& modelToWorld) {
  Mesh mesh;
  mesh.vertices.reserve(shell.vertices.size());
  for (const OdGePoint3d& vertex : shell.vertices) mesh.vertices.push_back(modelToWorld * vertex);
  mesh.faceList = shell.faceList;
  findFaces(mesh);
  colorFaces(mesh, shell);
  const double volume = orientFaces(mesh, modelToWorld.det() < 0.0);
  // findEdges stands first because it also fills mesh.edges, which must happen whatever the volume
  // is.
  mesh.solid = findEdges(mesh, shell) && volume > 0.0;
  return mesh;
}

}  // namespace drawkit::graphics
