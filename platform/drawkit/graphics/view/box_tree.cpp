/*
 * Answers box queries from a tree kept flat in depth-first order, plus a scan of the boxes set
 * since it was built. set() only marks an item as changed; find() rebuilds the tree first once the
 * changes exceed a limit that grows with it. The changed flag keeps an item from being found both
 * in the list and in its old leaf.
 */
#include "platform/drawkit/graphics/view/box_tree.h"

#include <algorithm>

namespace drawkit::graphics {
namespace {

constexpr std::size_t kItemsPerLeaf = 8;
constexpr std::size_t kItemsPerTolerableChange = 32;
constexpr std::size_t kAlwaysTolerableChanges = 64;

int longestAxisOf(const OdGeExtents3d& box) {
  const OdGeVector3d size = box.diagonal();
  if (size.x >= size.y && size.x >= size.z) return 0;
  return size.y >= size.z ? 1 : 2;
}

}  // namespace

void BoxTree::set(std::size_t item, const OdGeExtents3d& box) {
  if (item >= items_.size()) {
    if (!box.isValidExtents()) return;
    items_.resize(item + 1);
  }
  if (items_[item].box == box) return;
  if (!items_[item].changed) changed_.push_back(item);
  items_[item] = {box, true};
}

std::vector<std::size_t> BoxTree::find(const Test& test) {
  // With 3200 boxes in the tree the limit is 64 + 100, so 165 changes lead to a rebuild.
  if (changed_.size() > kAlwaysTolerableChanges + leafOrder_.size() / kItemsPerTolerableChange) rebuild();

  std::vector<std::size_t> found;
  for (const std::size_t item : changed_) {
    if (items_[item].box.isValidExtents() && test(items_[item].box)) found.push_back(item);
  }
  for (std::size_t index = 0; index < nodes_.size();) {
    const Node& node = nodes_[index];
    if (!test(node.box)) {
      index = node.next;
      continue;
    }
    // A leaf's next is the node right after it; an inner node's first child is there instead, so
    // the walk needs no stack.
    const bool isLeaf = node.next == ++index;
    for (std::size_t i = node.firstItem; isLeaf && i < node.endItem; ++i) {
      const Item& item = items_[leafOrder_[i]];
      if (!item.changed && test(item.box)) found.push_back(leafOrder_[i]);
    }
  }
  return found;
}

void BoxTree::rebuild() {
  changed_.clear();
  leafOrder_.clear();
  nodes_.clear();
  for (std::size_t item = 0; item < items_.size(); ++item) {
    items_[item].changed = false;
    if (items_[item].box.isValidExtents()) leafOrder_.push_back(item);
  }
  if (!leafOrder_.empty()) addSubtree(0, leafOrder_.size());
}

void BoxTree::addSubtree(std::size_t firstItem, std::size_t endItem) {
  OdGeExtents3d box;
  for (std::size_t i = firstItem; i < endItem; ++i) box.addExt(items_[leafOrder_[i]].box);
  const std::size_t index = nodes_.size();
  nodes_.push_back({box, firstItem, endItem, 0});

  if (endItem - firstItem > kItemsPerLeaf) {
    const int axis = longestAxisOf(box);
    const auto position = [&](std::size_t item) {
      return items_[item].box.minPoint()[axis] + items_[item].box.maxPoint()[axis];
    };
    const std::size_t middle = (firstItem + endItem) / 2;
    const auto order = leafOrder_.begin();
    // Splitting by count leaves neither half empty, even when all boxes coincide: 9 items become 4
    // and 5.
    std::nth_element(order + firstItem, order + middle, order + endItem,
                     [&](std::size_t a, std::size_t b) { return position(a) < position(b); });
    addSubtree(firstItem, middle);
    addSubtree(middle, endItem);
  }
  // Known only once both halves are appended, which may also have moved the nodes, hence the
  // index.
  nodes_[index].next = nodes_.size();
}

}  // namespace drawkit::graphics
