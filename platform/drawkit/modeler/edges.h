#pragma once

#include <drawkit/modeler/body.h>

#include <cstddef>
#include <cstdint>

namespace FacetModeler {

/// Names the edge from one vertex to another. The neighbouring face has the same edge the other way round.
constexpr std::uint64_t edgeKey(std::int32_t from, std::int32_t to) {
  return static_cast<std::uint64_t>(from) << 32 | static_cast<std::uint32_t>(to);
}

/// Calls `visit(corner, next corner)` for each edge of the face, those of its holes included.
template <class Visitor>
void forEachEdge(const Body& body, std::size_t face, Visitor&& visit) {
  for (std::size_t index = 0; index < body.loopCount(face); ++index) {
    const Body::Loop loop = body.loop(face, index);
    const std::size_t count = loop.size();
    for (std::size_t i = 0; i < count; ++i) visit(loop[i], loop[(i + 1) % count]);
  }
}

}  // namespace FacetModeler
