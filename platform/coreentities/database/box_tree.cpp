/*
 * Stores numbered boxes in a Boost R-tree hidden behind a private struct, so callers handle plain
 * boxes and numbers. The tree has no link to what a number means. Whoever changes a box must
 * remove the old item and insert the new one, or assign the whole set again.
 */
#include "platform/coreentities/database/box_tree.h"

// Boost.Geometry itself includes deprecated headers.
#define BOOST_ALLOW_DEPRECATED_HEADERS

#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/geometries/adapted/std_array.hpp>
#include <boost/geometry/geometries/register/box.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <functional>

using Corner = std::array<double, 3>;
BOOST_GEOMETRY_REGISTER_STD_ARRAY_CS(boost::geometry::cs::cartesian)
BOOST_GEOMETRY_REGISTER_BOX(BoxTree::Box, Corner, low, high)

namespace {

namespace bgi = boost::geometry::index;

// The tree places and searches items by this box alone, while `std::equal_to` compares box and
// number. Two items with the same box but different numbers therefore stay distinct on removal.
struct BoxOfItem {
  using result_type = const BoxTree::Box&;
  result_type operator()(const BoxTree::Item& item) const { return item.box; }
};

using RTree = bgi::rtree<BoxTree::Item, bgi::quadratic<16>, BoxOfItem, std::equal_to<BoxTree::Item>>;

}  // namespace

struct BoxTree::Tree {
  RTree items;
};

BoxTree::BoxTree() : tree_(std::make_unique<Tree>()) {}
BoxTree::~BoxTree() = default;

// Building from a range makes Boost pack the tree in one go. An empty vector leaves an empty tree.
void BoxTree::assign(const std::vector<Item>& items) { tree_->items = RTree(items.begin(), items.end()); }
void BoxTree::insert(const Item& item) { tree_->items.insert(item); }
void BoxTree::remove(const Item& item) { tree_->items.remove(item); }

std::vector<std::size_t> BoxTree::find(const Box& box) const {
  std::vector<std::size_t> numbers;
  const auto collect = [&numbers](const Item& item) { numbers.push_back(item.number); };
  tree_->items.query(bgi::intersects(box), boost::make_function_output_iterator(collect));
  return numbers;
}
