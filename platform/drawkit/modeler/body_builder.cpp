/*
 * Collects vertices and faces into a body and hands it over finished. Vertices must be added
 * before the faces that name them, and holes right after their face. surfaces_ runs parallel to
 * the body's faces and tells which of them approximate one curved surface; build() uses it to mark
 * the edges between such faces as smooth, then makes the volume positive and leaves the builder
 * empty.
 */
#include <drawkit/modeler/body_builder.h>
#include <drawkit/runtime/error.h>

#include <algorithm>
#include <utility>

#include "platform/drawkit/modeler/edges.h"

namespace FacetModeler {
namespace {

std::vector<Body::Corner> sharpCorners(std::span<const std::int32_t> vertices) {
  std::vector<Body::Corner> corners;
  corners.reserve(vertices.size());
  for (const std::int32_t vertex : vertices) corners.push_back({vertex, false});
  return corners;
}

}  // namespace

std::int32_t BodyBuilder::addVertex(const OdGePoint3d& point) {
  body_.vertices_.push_back(point);
  return static_cast<std::int32_t>(body_.vertices_.size() - 1);
}

void BodyBuilder::reserveVertices(std::size_t count) { body_.vertices_.reserve(body_.vertices_.size() + count); }

void BodyBuilder::reserveFaces(std::size_t count) {
  body_.faces_.reserve(body_.faces_.size() + count);
  body_.loops_.reserve(body_.loops_.size() + count);
  surfaces_.reserve(surfaces_.size() + count);
}

void BodyBuilder::addFace(std::span<const std::int32_t> corners, int surface) {
  addFace(sharpCorners(corners));
  // The other overload has just pushed kOwnSurface for this face, which is replaced here.
  surfaces_.back() = surface;
}

void BodyBuilder::addFace(Body::Loop corners) {
  // This comes first because it throws on bad corners, and then neither faces_ nor surfaces_ has
  // grown.
  addLoop(corners);
  body_.faces_.push_back({.firstLoop = static_cast<std::uint32_t>(body_.loops_.size() - 1), .loopCount = 1});
  surfaces_.push_back(kOwnSurface);
}

void BodyBuilder::addHole(std::span<const std::int32_t> corners) {
  if (body_.isNull()) throw OdError(OdResult::kInvalidInput);
  addLoop(sharpCorners(corners));
  // The hole's loop was appended last, so it directly follows the loops of the last face and
  // extends their run.
  ++body_.faces_.back().loopCount;
}

void BodyBuilder::addLoop(Body::Loop corners) {
  if (corners.size() < 3) throw OdError(OdResult::kDegenerateGeometry);
  for (const Body::Corner& corner : corners) {
    // A negative index turns into a huge unsigned number and is refused as well.
    if (static_cast<std::size_t>(corner.vertex) >= body_.vertices_.size()) throw OdError(OdResult::kInvalidIndex);
  }
  body_.loops_.push_back(
      {static_cast<std::uint32_t>(body_.corners_.size()), static_cast<std::uint32_t>(corners.size())});
  body_.corners_.insert(body_.corners_.end(), corners.begin(), corners.end());
}

void BodyBuilder::markSeams() {
  struct Side {
    std::uint64_t edge;
    int surface;
    std::ptrdiff_t corner;
  };
  std::vector<Side> sides;
  for (std::size_t face = 0; face < body_.faceCount(); ++face) {
    if (surfaces_[face] == kOwnSurface) continue;
    forEachEdge(body_, face, [&](const Body::Corner& from, const Body::Corner& to) {
      const auto [low, high] = std::minmax(from.vertex, to.vertex);
      // The visitor gets references into corners_ itself, so the pointer difference is the
      // corner's index.
      sides.push_back({edgeKey(low, high), surfaces_[face], &from - body_.corners_.data()});
    });
  }
  std::sort(sides.begin(), sides.end(), [](const Side& a, const Side& b) { return a.edge < b.edge; });
  for (std::size_t i = 1; i < sides.size(); ++i) {
    // Sorting has brought the sides of an edge together. Both corners get the mark, as each face
    // stores its own copy for the edge.
    if (sides[i].edge == sides[i - 1].edge && sides[i].surface == sides[i - 1].surface) {
      body_.corners_[sides[i].corner].smooth = body_.corners_[sides[i - 1].corner].smooth = true;
    }
  }
}

Body BodyBuilder::build() {
  markSeams();
  // Callers may thus wind the faces either way, provided that they do it consistently.
  if (body_.volume() < 0) body_.turnInsideOut();
  surfaces_.clear();
  return std::exchange(body_, {});
}

}  // namespace FacetModeler
