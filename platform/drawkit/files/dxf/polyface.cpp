#include "platform/drawkit/files/dxf/polyface.h"

#include <drawkit/geometry/line.h>
#include <drawkit/geometry/matrix.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <span>
#include <utility>

namespace drawkit::dxf {
namespace {

/// A corner, with its place in the plane of its face.
struct Node {
  Polyface::Corner corner;
  OdGePoint2d at;
};
using Ring = std::vector<Node>;

/// Positive when `point` lies to the left of the way from `a` to `b`, and 0 when only rounding tells them apart.
double side(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& point) {
  const double distance = (b - a).normal().crossProduct(point - a);
  return std::abs(distance) <= OdGeContext::gTol.equalPoint() ? 0 : distance;
}

const Node& before(const Ring& ring, std::size_t index) { return ring[(index + ring.size() - 1) % ring.size()]; }
const Node& after(const Ring& ring, std::size_t index) { return ring[(index + 1) % ring.size()]; }

bool isConvexAt(const Ring& ring, std::size_t index) {
  return side(before(ring, index).at, after(ring, index).at, ring[index].at) < 0;
}

/// Twice the area, positive for counter-clockwise, as a vector along the normal.
OdGeVector3d areaVector(const Ring& ring, const std::vector<OdGePoint3d>& vertices) {
  const OdGePoint3d& apex = vertices[ring[0].corner.vertex];
  OdGeVector3d sum;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    sum += (vertices[ring[i].corner.vertex] - apex).crossProduct(vertices[after(ring, i).corner.vertex] - apex);
  }
  return sum;
}

void reverse(Ring& ring) {
  std::ranges::reverse(ring);
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) std::swap(ring[i].corner.visible, ring[i + 1].corner.visible);
}

/// Lays the rings into their plane so that the first runs counter-clockwise, and the holes clockwise.
void flatten(std::vector<Ring>& rings, const std::vector<OdGePoint3d>& vertices) {
  const OdGeVector3d normal = areaVector(rings[0], vertices).normal(OdGeTol(0));
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  const OdGePoint3d origin = vertices[rings[0][0].corner.vertex];
  for (Ring& ring : rings) {
    for (Node& node : ring) node.at += (toPlane * (vertices[node.corner.vertex] - origin)).convert2d();
    if (&ring != &rings[0] && areaVector(ring, vertices).dotProduct(normal) > 0) reverse(ring);
  }
}

/// Whether a cut from the corner towards `target` starts into the face.
bool opensTowards(const Ring& ring, std::size_t index, const OdGePoint2d& target) {
  const bool leftOfArriving = side(before(ring, index).at, ring[index].at, target) > 0;
  const bool leftOfLeaving = side(ring[index].at, after(ring, index).at, target) > 0;
  return isConvexAt(ring, index) ? leftOfArriving && leftOfLeaving : leftOfArriving || leftOfLeaving;
}

bool crossesAnEdge(const OdGeLineSeg2d& cut, const std::vector<Ring>& rings) {
  const auto isEnd = [&](const Node& node) { return node.at == cut.startPoint() || node.at == cut.endPoint(); };
  OdGePoint2d where;
  for (const Ring& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      if (isEnd(ring[i]) || isEnd(after(ring, i))) continue;
      if (cut.intersectWith({ring[i].at, after(ring, i).at}, where)) return true;
    }
  }
  return false;
}

/// Makes the last hole a part of the outline, by a cut there and back from its first corner.
void joinLastHole(std::vector<Ring>& rings) {
  Ring& outline = rings.front();
  Ring& hole = rings.back();
  std::vector<std::size_t> byDistance(outline.size());
  std::iota(byDistance.begin(), byDistance.end(), 0);
  std::ranges::sort(byDistance, {}, [&](std::size_t i) { return (outline[i].at - hole[0].at).lengthSqrd(); });
  const auto clear = std::ranges::find_if(byDistance, [&](std::size_t i) {
    return opensTowards(outline, i, hole[0].at) && opensTowards(hole, 0, outline[i].at) &&
           !crossesAnEdge({outline[i].at, hole[0].at}, rings);
  });
  const std::size_t gate = clear == byDistance.end() ? byDistance[0] : *clear;

  hole.push_back({{hole[0].corner.vertex, false}, hole[0].at});
  hole.push_back(outline[gate]);
  outline[gate].corner.visible = false;
  outline.insert(outline.begin() + gate + 1, hole.begin(), hole.end());
  rings.pop_back();
}

void joinHoles(std::vector<Ring>& rings) {
  // From right to left: the rightmost corner of all holes can always see the outline.
  const auto x = [](const Node& node) { return node.at.x; };
  const std::span holes = std::span(rings).subspan(1);
  for (Ring& hole : holes) std::rotate(hole.begin(), std::ranges::max_element(hole, {}, x), hole.end());
  std::ranges::sort(holes, {}, [&](const Ring& hole) { return x(hole[0]); });
  while (rings.size() > 1) joinLastHole(rings);
}

/// Whether the corner can be cut off along a diagonal that stays within the face.
bool isEar(const Ring& ring, std::size_t index) {
  const OdGePoint2d& a = before(ring, index).at;
  const OdGePoint2d& b = ring[index].at;
  const OdGePoint2d& c = after(ring, index).at;
  return isConvexAt(ring, index) && std::ranges::none_of(ring, [&](const Node& node) {
           const OdGePoint2d& p = node.at;
           return side(c, a, p) >= 0 && side(a, b, p) >= 0 && side(b, c, p) >= 0 && p != a && p != b && p != c;
         });
}

bool fitsPolyface(const Ring& ring) {
  return ring.size() == 3 ||
         (ring.size() == 4 && isConvexAt(ring, 0) && isConvexAt(ring, 1) && isConvexAt(ring, 2) && isConvexAt(ring, 3));
}

void addFaces(Ring ring, OdCmColor color, std::vector<Polyface>& faces) {
  for (std::size_t index = 0; !fitsPolyface(ring);) {
    // A face that crosses itself may have no ear. Any corner will do then, so that its edges are still written.
    for (std::size_t tries = 0; tries < ring.size() && !isEar(ring, index); ++tries) index = (index + 1) % ring.size();
    Node& previous = ring[(index + ring.size() - 1) % ring.size()];
    faces.push_back({{previous.corner, ring[index].corner, {after(ring, index).corner.vertex, false}}, color});
    previous.corner.visible = false;
    ring.erase(ring.begin() + index);
    index = (index + 1) % ring.size();
  }
  Polyface& last = faces.emplace_back(Polyface{{}, color});
  for (const Node& node : ring) last.corners.push_back(node.corner);
}

/// For each face its outline, then its holes.
std::vector<std::vector<Ring>> ringsOf(const OdGiShell& shell) {
  std::vector<std::vector<Ring>> faces;
  std::size_t edge = 0;
  for (auto entry = shell.faceList.begin(); entry != shell.faceList.end();) {
    const std::int32_t count = *entry++;
    if (count > 0) faces.emplace_back();
    Ring& ring = faces.back().emplace_back();
    for (std::int32_t i = 0; i < std::abs(count); ++i, ++edge) {
      const bool visible = shell.edgeVisibility.empty() || shell.edgeVisibility[edge] == OdGiEdgeVisibility::kVisible;
      ring.push_back({{*entry++, visible}, {}});
    }
  }
  return faces;
}

}  // namespace

std::vector<Polyface> polyfacesOf(const OdGiShell& shell) {
  std::vector<Polyface> polyfaces;
  std::vector<std::vector<Ring>> faces = ringsOf(shell);
  for (std::size_t face = 0; face < faces.size(); ++face) {
    flatten(faces[face], shell.vertices);
    joinHoles(faces[face]);
    const OdCmColor color = shell.faceColors.empty() ? OdCmColor::byBlock() : shell.faceColors[face];
    addFaces(std::move(faces[face][0]), color, polyfaces);
  }
  return polyfaces;
}

}  // namespace drawkit::dxf
