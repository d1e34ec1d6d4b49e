#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ductnet/engine/solver/incidence.h"

namespace engine {

struct OrderedNode {
  std::uint64_t id;
  bool isFixed;
};

// The equation number of each node: first the nodes of unknown pressure, then the fixed ones in their own order.
//
// The unknown nodes come in the reverse of a depth-first order from the fixed ones that visits the largest subtree
// last. Each node then comes after its whole subtree, so the matrix of a tree fills nothing in when it is factorised.
// Ties go by id, so a tree's numbering does not depend on the order of its nodes or links.
// Nodes that no fixed node reaches follow in their own order.
std::vector<std::uint32_t> numberEquations(std::span<const OrderedNode> nodes, std::span<const LinkEnds> links);

}  // namespace engine
