/*
 * Holds selected objects in the order they were added, with a map from each id to its entry for
 * lookup. Both containers change together, so an id has one entry at most. Subentity paths are
 * kept in the entry of the first object on the path.
 */
#include <drawkit/editor/selection_set.h>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbSelectionSet);

namespace {

OdDbObjectId topObjectOf(const OdDbFullSubentPath& path) {
  return path.objectIds().empty() ? OdDbObjectId() : path.objectIds().front();
}

}  // namespace

OdDbSelectionSetPtr OdDbSelectionSet::createObject(OdDbDatabase* database) {
  return drawkit::create<OdDbSelectionSet>(database);
}

void OdDbSelectionSet::append(OdDbObjectId id, OdDbSelectionMode method) {
  // A repeated id keeps the method and the paths of its first entry.
  if (id.isNull() || isMember(id)) return;
  entryOf_.emplace(id, entries_.insert(entries_.end(), Entry{id, method, {}}));
}

void OdDbSelectionSet::append(const OdDbFullSubentPath& path, OdDbSelectionMode method) {
  const OdDbObjectId id = topObjectOf(path);
  if (id.isNull() || isMember(path)) return;
  // Does nothing if the object is already selected, so either way the entry exists for the lookup
  // below.
  append(id, method);
  entryOf_.at(id)->paths.append(path);
}

void OdDbSelectionSet::remove(OdDbObjectId id) {
  // Taking the map node out first keeps its iterator at hand for erasing the entry.
  if (const auto removed = entryOf_.extract(id)) entries_.erase(removed.mapped());
}

void OdDbSelectionSet::remove(const OdDbFullSubentPath& path) {
  // The object stays selected even when its last path goes.
  if (const auto found = entryOf_.find(topObjectOf(path)); found != entryOf_.end()) found->second->paths.remove(path);
}

const OdDbSelectionSet::Entry* OdDbSelectionSet::find(OdDbObjectId id) const {
  const auto found = entryOf_.find(id);
  return found == entryOf_.end() ? nullptr : &*found->second;
}

bool OdDbSelectionSet::isMember(const OdDbFullSubentPath& path) const {
  const Entry* entry = find(topObjectOf(path));
  return entry && entry->paths.contains(path);
}

std::size_t OdDbSelectionSet::subentCount(OdDbObjectId id) const {
  // A null id asks for the total over all objects. An object selected without paths counts as 0.
  if (!id.isNull()) return isMember(id) ? find(id)->paths.size() : 0;
  std::size_t count = 0;
  for (const Entry& entry : entries_) count += entry.paths.size();
  return count;
}

OdDbObjectIdArray OdDbSelectionSet::objectIdArray() const {
  OdDbObjectIdArray ids;
  ids.reserve(entries_.size());
  for (const Entry& entry : entries_) ids.append(entry.id);
  return ids;
}
