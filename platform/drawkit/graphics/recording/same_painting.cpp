/*
 * Compares two recordings primitive by primitive and in order, so the same primitives in another
 * order count as different. samePrimitive checks traits, bounds, look and clip, then visits both
 * shapes at once to pick the sameShape overload for the pair. Figures are compared exactly,
 * without a tolerance.
 */
#include "platform/drawkit/graphics/recording/same_painting.h"

#include <algorithm>
#include <functional>
#include <variant>

namespace drawkit::graphics {
namespace {

using recorded::Arc;
using recorded::Image;
using recorded::Look;
using recorded::Mesh;
using recorded::Polygon;
using recorded::Polyline;
using recorded::Primitive;
using recorded::Text;

bool sameShape(const Polyline& a, const Polyline& b) { return a.points == b.points; }
bool sameShape(const Polygon& a, const Polygon& b) { return a.points == b.points; }

// Compares how the arc is described, not the curve: a full circle started at 0 differs from the
// same circle started at pi.
bool sameShape(const Arc& a, const Arc& b) {
  return a.center == b.center && a.u == b.u && a.v == b.v && a.startAngle == b.startAngle && a.sweep == b.sweep;
}

bool sameShape(const Text& a, const Text& b) {
  return a.text == b.text && a.font == b.font && a.position == b.position && a.right == b.right && a.up == b.up &&
         a.box == b.box;
}

bool sameShape(const Mesh& a, const Mesh& b) {
  const auto sameFace = [](const Mesh::Face& x, const Mesh::Face& y) {
    return x.listBegin == y.listBegin && x.listEnd == y.listEnd && x.normal == y.normal && x.color == y.color;
  };
  const auto sameEdge = [](const Mesh::Edge& x, const Mesh::Edge& y) {
    return x.from == y.from && x.to == y.to && x.face == y.face && x.otherFace == y.otherFace && x.color == y.color &&
           x.smooth == y.smooth;
  };
  // The face list must match as well as the faces, which only hold positions in it.
  return a.solid == b.solid && a.vertices == b.vertices && a.faceList == b.faceList &&
         std::ranges::equal(a.faces, b.faces, sameFace) && std::ranges::equal(a.edges, b.edges, sameEdge);
}

bool sameShape(const Image& a, const Image& b) {
  return a.image == b.image && a.origin == b.origin && a.u == b.u && a.v == b.v &&
         a.adjustment.brightness == b.adjustment.brightness && a.adjustment.contrast == b.adjustment.contrast &&
         a.adjustment.fade == b.adjustment.fade;
}

template <class Shape, class Other>
bool sameShape(const Shape&, const Other&) {
  // Reached for two different kinds of shape, since the plain overloads win for equal kinds. A new
  // kind without an overload of its own would land here and never compare equal.
  return false;
}

template <class Value, class Same>
bool sameShared(const std::shared_ptr<const Value>& a, const std::shared_ptr<const Value>& b, Same same) {
  // Two null pointers are equal, and one null differs from any value. Separately made but equal
  // contents still match.
  return a == b || (a && b && same(*a, *b));
}

bool sameLook(const Look& a, const Look& b) {
  return a.color == b.color && a.alpha == b.alpha && a.lineWeight == b.lineWeight && a.dashScale == b.dashScale &&
         a.highlighted == b.highlighted && sameShared(a.dashes, b.dashes, std::equal_to{});
}

bool samePrimitive(const Primitive& a, const Primitive& b) {
  const auto samePlanes = [](const std::vector<OdGiClipPlane>& x, const std::vector<OdGiClipPlane>& y) {
    return std::ranges::equal(x, y, [](const OdGiClipPlane& p, const OdGiClipPlane& q) {
      return p.point == q.point && p.normal == q.normal;
    });
  };
  // The owner is left out on purpose of the contract: it tells who drew the primitive, not how it
  // looks.
  return a.traits == b.traits && a.bounds == b.bounds && sameLook(a.look, b.look) &&
         sameShared(a.clip, b.clip, samePlanes) &&
         std::visit([](const auto& x, const auto& y) { return sameShape(x, y); }, a.shape, b.shape);
}

}  // namespace

bool samePainting(const OdGiRecording& a, const OdGiRecording& b) {
  // Recordings of different lengths are unequal, and two empty ones are equal.
  return std::ranges::equal(a.primitives, b.primitives, samePrimitive);
}

}  // namespace drawkit::graphics
