#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/extents.h>

#include <memory>
#include <vector>

class KyDbDatabase;
class OdRxClass;

/// Classes to search for; each includes its subclasses. None at all stands for any.
using KyClassFilter = std::vector<const OdRxClass*>;

/// Finds the `KyBaseEntity` objects of a drawing by their extents. It is not filed.
///
/// An entity is in it from the drawing's opening or from its append event on, or earlier when it is inserted by hand.
/// From then on the index follows it by itself: through edits, changes of its level, erasure, abort and undo, and
/// without waiting for events. Extents are read by the first search after a change.
class DUCT_API KySpatialIndex {
 public:
  explicit KySpatialIndex(KyDbDatabase& database);
  ~KySpatialIndex();

  /// Ignores anything but a resident `KyBaseEntity` of this drawing. Without `replace`, an entity that is already in
  /// the index is not looked at again.
  void insertToSpatialIndex(const OdDbObject* entity, bool replace = true);
  /// Makes room for so many entities in all, so that filling the index for a drawing grows nothing.
  void reserve(std::size_t entities);
  /// Harmless for an entity that is not in it. The entity's next event brings it back.
  void removeFromSpatialIndex(const OdDbObject* entity);

  /// The live entities whose extents meet the box, in ascending handle. Several threads may search at once.
  OdDbObjectIdArray search(const OdGeExtents3d& box, const OdDbObjectIdArray& excludedIds,
                           const KyClassFilter& classes) const;

 private:
  class Entries;

  std::unique_ptr<Entries> entries_;
};
