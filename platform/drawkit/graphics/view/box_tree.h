#pragma once

#include <drawkit/geometry/extents.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace drawkit::graphics {

/// Finds numbered boxes by any test that passes for a box whenever it passes for one inside it, such as "can be seen
/// through this pixel". Changed boxes are kept beside the tree until they are many enough to pay for a new one.
class BoxTree {
 public:
  using Test = std::function<bool(const OdGeExtents3d&)>;

  /// An empty box is never found.
  void set(std::size_t item, const OdGeExtents3d& box);
  /// As last set; empty when never set.
  OdGeExtents3d box(std::size_t item) const { return item < items_.size() ? items_[item].box : OdGeExtents3d(); }
  /// In no particular order.
  std::vector<std::size_t> find(const Test& test);

 private:
  struct Item {
    OdGeExtents3d box;
    bool changed = false;
  };
  /// In depth-first order, so that a node's first child follows it.
  struct Node {
    OdGeExtents3d box;
    std::size_t firstItem;
    std::size_t endItem;
    std::size_t next;  ///< The first node that is not below this one.
  };

  void rebuild();
  void addSubtree(std::size_t firstItem, std::size_t endItem);

  std::vector<Item> items_;
  std::vector<std::size_t> changed_;
  std::vector<std::size_t> leafOrder_;
  std::vector<Node> nodes_;
};

}  // namespace drawkit::graphics
