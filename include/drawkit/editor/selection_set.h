#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/database/subent_path.h>
#include <drawkit/geometry/point.h>
#include <drawkit/graphics/selection.h>
#include <drawkit/runtime/object.h>

#include <cstddef>
#include <list>
#include <span>
#include <unordered_map>

/// Lets the asker of a selection refuse what is picked or unpicked. By default it accepts everything.
class DUCT_API OdDbSelectionFilter {
 public:
  virtual ~OdDbSelectionFilter() = default;

  virtual bool acceptsAdding(const OdDbFullSubentPath&, OdDbSelectionMode) { return true; }
  virtual bool acceptsAdding(OdDbObjectId, OdDbSelectionMode) { return true; }
  virtual bool acceptsRemoving(const OdDbFullSubentPath&, OdDbSelectionMode) { return true; }
  virtual bool acceptsRemoving(OdDbObjectId, OdDbSelectionMode) { return true; }
  virtual bool worksOnSubentities() const { return false; }
};

/// Objects of one drawing, each once, in the order they were added. Adding, removing and finding take constant time.
/// Walk it with a range-for; removing an entry invalidates only the iterators to that entry.
class DUCT_API OdDbSelectionSet : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdDbSelectionSet, OdRxObject);

  struct Entry {
    OdDbObjectId id;
    OdDbSelectionMode method;
    OdDbFullSubentPathArray paths;  ///< Empty when the object is selected as a whole.
  };
  using Iterator = std::list<Entry>::const_iterator;

  explicit OdDbSelectionSet(OdDbDatabase* database = nullptr) : database_(database) {}
  OdDbSelectionSet(const OdDbSelectionSet&) = delete;
  OdDbSelectionSet& operator=(const OdDbSelectionSet&) = delete;

  static OdSmartPtr<OdDbSelectionSet> createObject(OdDbDatabase* database);

  /// The model-space entities at world `points`, as the view of that viewport draws them; those on locked layers too.
  /// Empty when no view shows the viewport. Entities have no selectable parts, so they are always found whole.
  static OdSmartPtr<OdDbSelectionSet> select(OdDbObjectId viewportId, std::span<const OdGePoint3d> points,
                                             OdDbSelectionMode mode, OdDbSelectionFilter* filter = nullptr);

  OdDbDatabase* database() const { return database_; }

  /// The null id and what is there already are ignored. A path belongs to the entry of its first object.
  void append(OdDbObjectId id, OdDbSelectionMode method = OdDbSelectionMode::kPoint);
  void append(const OdDbFullSubentPath& path, OdDbSelectionMode method = OdDbSelectionMode::kPoint);
  void remove(OdDbObjectId id);
  /// The entry stays, also without its last path.
  void remove(const OdDbFullSubentPath& path);

  /// Null when the object is not in the set.
  const Entry* find(OdDbObjectId id) const;
  bool isMember(OdDbObjectId id) const { return find(id) != nullptr; }
  bool isMember(const OdDbFullSubentPath& path) const;

  std::size_t numEntities() const { return entries_.size(); }
  /// The paths of one object, or of all for the null id.
  std::size_t subentCount(OdDbObjectId id = {}) const;
  OdDbObjectIdArray objectIdArray() const;

  Iterator begin() const { return entries_.begin(); }
  Iterator end() const { return entries_.end(); }

 private:
  OdDbDatabase* database_;
  std::list<Entry> entries_;
  std::unordered_map<OdDbObjectId, std::list<Entry>::iterator> entryOf_;
};

using OdDbSelectionSetPtr = OdSmartPtr<OdDbSelectionSet>;
using OdDbSelectionSetIterator = OdDbSelectionSet::Iterator;
using OdSelectionSet = OdDbSelectionSet;
