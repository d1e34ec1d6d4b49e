#pragma once

#include <drawkit/database/object_id.h>

#include <compare>
#include <cstddef>
#include <set>

struct OdDbObjectIdGraphNode {
  OdDbObjectId id;

  auto operator<=>(const OdDbObjectIdGraphNode&) const = default;
};

/// The candidates of a purge, each once, walked in the order of their handles.
class OdDbObjectIdGraph {
 public:
  void addNode(OdDbObjectId id) { nodes_.insert({id}); }
  void delNode(OdDbObjectId id) { nodes_.erase({id}); }
  /// Null when there is none.
  const OdDbObjectIdGraphNode* findNode(OdDbObjectId id) const {
    const auto found = nodes_.find({id});
    return found == nodes_.end() ? nullptr : &*found;
  }

  std::size_t numNodes() const { return nodes_.size(); }
  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }

 private:
  std::set<OdDbObjectIdGraphNode> nodes_;
};
