#pragma once

#include <drawkit/database/object_id.h>
#include <drawkit/runtime/array.h>

#include <cstdint>
#include <utility>

class OdRxClass;

/// A part of an entity. The default, type 0, is no part: the entity as a whole.
struct OdDbSubentId {
  int type = 0;
  std::int64_t index = 0;
  const OdRxClass* typeClass = nullptr;

  bool operator==(const OdDbSubentId&) const = default;
};

/// The way to a part of an entity: the block references that lead to it, outermost first, then the entity.
class OdDbFullSubentPath {
 public:
  OdDbFullSubentPath() = default;
  explicit OdDbFullSubentPath(OdDbObjectIdArray objectIds, OdDbSubentId subentId = {})
      : objectIds_(std::move(objectIds)), subentId_(subentId) {}

  const OdDbObjectIdArray& objectIds() const { return objectIds_; }
  OdDbObjectIdArray& objectIds() { return objectIds_; }
  const OdDbSubentId& subentId() const { return subentId_; }
  OdDbSubentId& subentId() { return subentId_; }

  bool operator==(const OdDbFullSubentPath&) const = default;

 private:
  OdDbObjectIdArray objectIds_;
  OdDbSubentId subentId_;
};

using OdDbFullSubentPathArray = OdArray<OdDbFullSubentPath>;
