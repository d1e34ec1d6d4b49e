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

  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }

 private:
  std::set<OdDbObjectIdGraphNode> nodes_;
};
