#include "ductnet/engine/solver/equation_order.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <tuple>
#include <utility>

#include "ductnet/engine/solver/prefetch.h"

namespace engine {
namespace {

constexpr std::uint32_t kUnnumbered = std::numeric_limits<std::uint32_t>::max();

// A node of the spanning forest. The forest is kept in breadth-first order, so siblings lie side by side.
struct TreeNode {
  std::uint32_t node;
  std::uint32_t firstChild = 0;
  std::uint32_t childCount = 0;
  std::uint32_t unknownsBelow = 0;  // In its subtree, itself left out.
  std::uint32_t firstEquation = 0;  // Of its subtree.
};

std::span<TreeNode> childrenOf(std::vector<TreeNode>& forest, const TreeNode& parent) {
  return std::span(forest).subspan(parent.firstChild, parent.childCount);
}

std::vector<TreeNode> spanningForest(const std::vector<std::uint8_t>& isFixed, std::span<const LinkEnds> links) {
  std::vector<TreeNode> forest;
  forest.reserve(isFixed.size());
  std::vector<std::uint8_t> reached(isFixed.size());
  const auto reach = [&](std::uint32_t node) {
    if (reached[node]) return;
    reached[node] = 1;
    forest.push_back({.node = node});
  };

  for (std::uint32_t node = 0; node < isFixed.size(); ++node) {
    if (isFixed[node]) reach(node);
  }
  // The other ends of each node's links: the walk then reads no link's pair of ends, which lie far apart in memory.
  const auto otherEndOf = [&](std::uint32_t link, std::uint32_t node) { return otherEnd(links[link], node); };
  const Incidence neighbours(isFixed.size(), links, otherEndOf);
  // The lists of the nodes that the walk meets next lie anywhere; they are asked for ahead, as far as it knows them.
  for (std::size_t i = 0; i < forest.size(); ++i) {
    if (i + 2 * kPrefetchDistance < forest.size()) neighbours.prefetchStart(forest[i + 2 * kPrefetchDistance].node);
    if (i + kPrefetchDistance < forest.size()) neighbours.prefetchList(forest[i + kPrefetchDistance].node);
    forest[i].firstChild = static_cast<std::uint32_t>(forest.size());
    for (const std::uint32_t next : neighbours[forest[i].node]) reach(next);
    forest[i].childCount = static_cast<std::uint32_t>(forest.size()) - forest[i].firstChild;
  }
  for (std::size_t i = forest.size(); i-- > 0;) {
    for (const TreeNode& child : childrenOf(forest, forest[i])) forest[i].unknownsBelow += child.unknownsBelow + 1;
  }
  return forest;
}

}  // namespace

std::vector<std::uint32_t> numberEquations(std::span<const OrderedNode> nodes, std::span<const LinkEnds> links) {
  // Read at every node of the walks, so kept apart from the ids, which only break ties.
  std::vector<std::uint8_t> isFixed(nodes.size());
  for (std::size_t node = 0; node < nodes.size(); ++node) isFixed[node] = nodes[node].isFixed;
  std::vector<TreeNode> forest = spanningForest(isFixed, links);
  const auto isLarger = [&](const TreeNode& a, const TreeNode& b) {
    return std::tie(a.unknownsBelow, nodes[a.node].id) > std::tie(b.unknownsBelow, nodes[b.node].id);
  };

  // A subtree takes a run of numbers: its children's runs, the largest first, and then its own root.
  std::vector<std::uint32_t> equations(nodes.size(), kUnnumbered);
  std::uint32_t count = 0;
  for (TreeNode& parent : forest) {
    if (isFixed[parent.node]) {
      parent.firstEquation = count;
      count += parent.unknownsBelow;
    } else {
      equations[parent.node] = parent.firstEquation + parent.unknownsBelow;
    }
    const std::span<TreeNode> children = childrenOf(forest, parent);
    // Most nodes have one child or none, and a corridor's two children need one comparison.
    if (children.size() == 2) {
      if (isLarger(children[1], children[0])) std::swap(children[0], children[1]);
    } else if (children.size() > 2) {
      std::ranges::sort(children, isLarger);
    }
    std::uint32_t next = parent.firstEquation;
    for (TreeNode& child : children) {
      child.firstEquation = next;
      next += child.unknownsBelow + 1;
    }
  }

  for (const bool fixed : {false, true}) {
    for (std::size_t node = 0; node < nodes.size(); ++node) {
      if (equations[node] == kUnnumbered && isFixed[node] == fixed) equations[node] = count++;
    }
  }
  return equations;
}

}  // namespace engine
