#pragma once

#include <base/export.h>
#include <drawkit/database/object.h>
#include <drawkit/database/object_id.h>

#include <cstddef>
#include <vector>

/// Walks the records of a table or the entities of a block in the order of their addition, or against it. It keeps
/// nothing open, and survives appends, erasures and upgrades on the way; going forwards, it reaches what is appended.
///
///     for (auto it = block->newIterator(); !it.done(); it.step()) draw(it.open());
class DUCT_API OdDbObjectIterator {
 public:
  OdDbObjectIterator(const std::vector<OdDbObjectId>& ids, bool atBeginning, bool skipErased);

  bool done() const { return index_ >= ids_->size(); }
  /// Goes on in the direction that leads away from where the walk began.
  void step();

  /// Null when done.
  OdDbObjectId objectId() const { return done() ? OdDbObjectId() : (*ids_)[index_]; }
  OdDbObjectPtr open(OdDb::OpenMode mode = OdDb::kForRead) const { return objectId().openObject(mode, !skipErased_); }

 private:
  const std::vector<OdDbObjectId>* ids_;
  std::size_t index_;
  bool forwards_;
  bool skipErased_;
};
