#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>

/// A snapshot: the values of an object that its logic cares about, taken just before the object changes. A handler
/// compares the object with it to learn what has happened. A snapshot never changes.
class DUCT_API KyObjectState {
 public:
  KyObjectState(const KyObjectState&) = delete;
  KyObjectState& operator=(const KyObjectState&) = delete;
  virtual ~KyObjectState();

 protected:
  explicit KyObjectState(const OdDbObjectId& objectId) : objectId_(objectId) {}

  OdDbObjectId objectId() const { return objectId_; }

 private:
  OdDbObjectId objectId_;
};
