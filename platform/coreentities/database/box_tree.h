#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

/// An R-tree of numbered boxes. It keeps Boost.Geometry, which is slow to compile, to one source file that includes
/// nothing else of ours.
class BoxTree {
 public:
  struct Box {
    std::array<double, 3> low;
    std::array<double, 3> high;
    bool operator==(const Box&) const = default;
  };

  struct Item {
    Box box;
    std::size_t number;
    bool operator==(const Item&) const = default;
  };

  BoxTree();
  ~BoxTree();

  /// Replaces all items. Much faster than inserting them one by one, and gives a better tree.
  void assign(const std::vector<Item>& items);
  void insert(const Item& item);
  /// Takes the item exactly as it was inserted.
  void remove(const Item& item);

  /// The numbers of the boxes that meet or touch `box`, in no order.
  std::vector<std::size_t> find(const Box& box) const;

 private:
  struct Tree;

  std::unique_ptr<Tree> tree_;
};
