/*
 * Maps names to owned objects, ignoring case. The entries keep their order in a list, and an index
 * from upper-case key to list position speeds up lookup, so the two must change together. Removal
 * leaves a gap with a null id, while an object erased elsewhere keeps its entry but is hidden from
 * queries.
 */
#include <drawkit/database/dictionary.h>

#include <algorithm>
#include <utility>

#include "platform/drawkit/database/object_store.h"

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbDictionary);

OdDbObjectId OdDbDictionary::getAt(const OdString& key) const {
  const auto found = positions_.find(key.toUpper());
  if (found == positions_.end()) return {};
  const OdDbObjectId id = entries_[found->second].id;
  return id.isValid() ? id : OdDbObjectId();
}

OdString OdDbDictionary::nameAt(OdDbObjectId id) const {
  const auto found = std::ranges::find(entries_, id, &Entry::id);
  // The check on the id keeps a null one from matching a gap.
  return id.isValid() && found != entries_.end() ? found->key : OdString();
}

std::vector<OdDbDictionary::Entry> OdDbDictionary::entries() const {
  std::vector<Entry> live = entries_;
  std::erase_if(live, [](const Entry& entry) { return !entry.id.isValid(); });
  return live;
}

OdDbObjectIdArray OdDbDictionary::ids() const {
  OdDbObjectIdArray live;
  for (const Entry& entry : entries_) {
    if (entry.id.isValid()) live.append(entry.id);
  }
  return live;
}

OdDbObjectId OdDbDictionary::setAt(const OdString& key, OdDbObject* object) {
  if (key.empty() || !object) throw OdError(OdResult::kInvalidInput);
  if (!isPersistent()) throw OdError(OdResult::kNoDatabase);

  const drawkit::EventQueue::Hold hold(id()->store->events());
  assertWriteEnabled();
  // The new object goes in before the old one is erased, so if it is refused the old entry stands.
  const OdDbObjectId added = database()->addOdDbObject(object, objectId());
  if (const OdDbObjectPtr replaced = getAt(key, OdDb::kForWrite)) replaced->erase();

  // A known key gives its old position, so a replacement keeps its place. A new key in a list of 3
  // gets position 3, and the next line adds that slot.
  const std::size_t position = positions_.try_emplace(key.toUpper(), entries_.size()).first->second;
  if (position == entries_.size()) entries_.emplace_back();
  entries_[position] = {key, added};
  return added;
}

OdDbObjectId OdDbDictionary::remove(const OdString& key) {
  const auto found = positions_.find(key.toUpper());
  if (found == positions_.end()) return {};
  if (!isPersistent()) throw OdError(OdResult::kNoDatabase);

  const drawkit::EventQueue::Hold hold(id()->store->events());
  const std::size_t position = found->second;
  assertWriteEnabled();
  // Emptying the slot instead of deleting it keeps the later positions true. Starting from 10
  // entries without gaps, the sixth removal leaves 4 keys, fewer than 10 / 2, and the list is
  // closed up.
  const OdDbObjectPtr object = std::exchange(entries_[position].id, {}).openObject(OdDb::kForWrite);
  positions_.erase(key.toUpper());
  // Gaps are closed only now and then, so that emptying a large dictionary takes linear time.
  if (positions_.size() < entries_.size() / 2) indexEntries();

  if (!object) return {};
  object->erase();
  return object->objectId();
}

void OdDbDictionary::indexEntries() {
  // Drops gaps only; erased objects are not null and stay for undo.
  std::erase_if(entries_, [](const Entry& entry) { return entry.id.isNull(); });
  positions_.clear();
  // If two filed keys differ only in case, the first keeps the index.
  for (std::size_t i = 0; i < entries_.size(); ++i) positions_.emplace(entries_[i].key.toUpper(), i);
}

void OdDbDictionary::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  // Only an undo can bring an erased object back.
  const std::vector<Entry> filed = filer->filerType() == OdDbDwgFiler::kUndoFiler ? entries_ : entries();
  filer->wrInt16(kVersion);
  filer->wrCount(filed.size());
  for (const Entry& entry : filed) {
    filer->wrString(entry.key);
    filer->wrHardOwnershipId(entry.id);
  }
}

OdResult OdDbDictionary::dwgInFields(OdDbDwgFiler* filer) {
  if (const auto stop = filer->rdVersion(OdDbObject::dwgInFields(filer), kVersion)) return *stop;
  // Read into a local list so that a failure partway leaves the present entries alone.
  std::vector<Entry> filed;
  for (std::size_t left = filer->rdCount(); left > 0; --left) {
    filed.push_back({filer->rdString(), filer->rdSoftPointerId()});
  }
  entries_ = std::move(filed);
  indexEntries();
  return OdResult::kOk;
}
