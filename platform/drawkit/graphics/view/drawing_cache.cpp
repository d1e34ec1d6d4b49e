/*
 * Keeps one recording for each model space entity and redraws only those marked stale.
 * Notifications from the database mark entries between refreshes; refresh() adds those that the
 * stamps, clip planes and camera call for, then records them all and notes where the picture
 * changed. Entries are named by their index in the lists and in both box trees, so they are not
 * removed singly, only all at once. An erased entity keeps its entry with an empty recording.
 */
#include "platform/drawkit/graphics/view/drawing_cache.h"

#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>

#include <algorithm>

#include "platform/drawkit/database/open_watch.h"
#include "platform/drawkit/graphics/recording/recorder.h"
#include "platform/drawkit/graphics/recording/same_painting.h"

namespace drawkit::graphics {
namespace {

bool samePlane(const OdGiClipPlane& a, const OdGiClipPlane& b) { return a.point == b.point && a.normal == b.normal; }

}  // namespace

DrawingCache::DrawingCache(OdDbDatabase& database, OdGsModel* model)
    : database_(&database), modelSpace_(database.getModelSpaceId()), model_(model) {
  database_->addChangeObserver(this);
}

DrawingCache::~DrawingCache() {
  if (database_) database_->removeChangeObserver(this);
}

void DrawingCache::refresh(const OdGiRecordingSetup& setup, Planes clip) {
  if (!database_) return;
  if (looksStamp_ != database_->looksStamp()) redrawShown_ = true;
  // A redraw of what is shown goes the way of new planes. Without planes everything is shown, so
  // it starts over.
  const bool reclipped = !std::ranges::equal(clip, clip_, samePlane) || redrawShown_;
  // Without planes before or after, every entity is drawn or measured anyway.
  if (!complete_ || definitionStamp_ != database_->definitionStamp() || modelGeneration_ != model_->generation() ||
      (reclipped && (clip.empty() || clip_.empty()))) {
    startOver();
  } else {
    if (reclipped) reclip(clip);
    // complete_ is set only by a refresh, which also stores a projection, so there is one here.
    if (projection_ != setup.projection) markDependentsStale(*projection_, setup.projection);
  }
  projection_ = setup.projection;
  // Not earlier, since reclip() compares with the planes of the last refresh.
  clip_.assign(clip.begin(), clip.end());
  redrawShown_ = false;
  looksStamp_ = database_->looksStamp();

  LookResolver looks(setup.context);
  // The list is taken and the flag cleared before recording, so an entity that changes meanwhile
  // is marked again for the next refresh.
  for (const std::size_t index : std::exchange(stale_, {})) {
    entries_[index].stale = false;
    const OpenWatch watch;
    Placed placed = recordEntity(entries_[index].id, setup, clip, looks);
    noteReads(entries_[index].id, watch.opened());
    // Both the old and the new place need painting. An entity redrawn with the same result causes
    // no damage.
    if (!samePainting(placed.recording, entries_[index].recording)) {
      noteDamage(entries_[index].recording);
      noteDamage(placed.recording);
    }
    boxes_.set(index, placed.recording.bounds);
    extents_.set(index, placed.extents);
    // Taken only now: drawing may add entries and so move them.
    Entry& entry = entries_[index];
    entry.clippedAway = placed.clippedAway;
    entry.unbounded = !clip.empty() && !placed.extents.isValidExtents() && placed.found;
    // An entry may stay listed after it has gained a box; the flag keeps it from being listed
    // twice.
    if (entry.unbounded && !std::exchange(entry.listedUnbounded, true)) unbounded_.push_back(index);
    if (placed.recording.dependencies && !std::exchange(entry.listedDependent, true)) dependents_.push_back(index);
    entry.recording = std::move(placed.recording);
  }
}

void DrawingCache::reclip(Planes clip) {
  // What shows changes across the view, and the planes cut what stays in a new place.
  damage_ = {.everywhere = true, .boxes = {}};
  const auto letsThrough = [](Planes planes) {
    return [planes](const OdGeExtents3d& box) { return !isClippedAway(box, planes); };
  };
  // These entries were let through before. Those still inside keep their recordings unless a
  // redraw is due, and the rest give theirs up.
  for (const std::size_t index : extents_.find(letsThrough(clip_))) {
    Entry& entry = entries_[index];
    if (!isClippedAway(extents_.box(index), clip)) {
      if (redrawShown_) markStale(entry.id);
      continue;
    }
    entry.recording = {};
    entry.clippedAway = true;
    boxes_.set(index, {});
  }
  // Finds the newcomers. When planes that kept X up to 10 now keep it up to 20, an entity from 12
  // to 15 is drawn, while one from 5 to 8 is found too but not marked.
  for (const std::size_t index : extents_.find(letsThrough(clip))) {
    if (entries_[index].clippedAway) markStale(entries_[index].id);
  }
  // No planes clip those that give no box.
  if (!redrawShown_) return;
  std::erase_if(unbounded_, [&](std::size_t index) {
    Entry& entry = entries_[index];
    if (entry.unbounded) return false;
    entry.listedUnbounded = false;
    return true;
  });
  for (const std::size_t index : unbounded_) markStale(entries_[index].id);
}

std::vector<const OdGiRecording*> DrawingCache::find(const BoxTree::Test& test) {
  std::vector<std::size_t> indices = boxes_.find(test);
  // Handles are given out in the order of appending.
  std::ranges::sort(indices, {}, [&](std::size_t index) { return entries_[index].handle; });
  std::vector<const OdGiRecording*> recordings;
  recordings.reserve(indices.size());
  for (const std::size_t index : indices) recordings.push_back(&entries_[index].recording);
  return recordings;
}

// Until the first full start there is nothing to mark, since startOver() lists every entity. A new
// entity gets its entry here. A highlight does not concern the entities that read this one.
void DrawingCache::objectChanged(const OdDbObject& object, Change change) noexcept {
  if (!complete_) return;
  if (object.ownerId() == modelSpace_) {
    markStale(object.objectId());
    if (change != Change::kHighlight) markReadersStale(object.objectId());
  } else if (change == Change::kHighlight) {
    // Any other change inside a block shows in the definition stamp.
    invalidate();
  }
}

void DrawingCache::databaseClosing(const OdDbDatabase&) noexcept {
  // Also tells the destructor not to unregister from a database that is gone.
  database_ = nullptr;
  clear();
}

void DrawingCache::clear() {
  entries_.clear();
  entryOf_.clear();
  readersOf_.clear();
  stale_.clear();
  dependents_.clear();
  boxes_ = {};
  extents_ = {};
  unbounded_.clear();
  damage_ = {.everywhere = true, .boxes = {}};
}

void DrawingCache::noteDamage(const OdGiRecording& recording) {
  // Beyond this many changes, painting everything again costs less than finding what the boxes touch.
  constexpr std::size_t kMostBoxes = 256;
  if (recording.primitives.empty() || damage_.everywhere) return;
  // Graphics without a valid box could be anywhere. The 257th box gives up the list as well.
  if (!recording.bounds.isValidExtents() || damage_.boxes.size() == kMostBoxes) {
    damage_ = {.everywhere = true, .boxes = {}};
  } else {
    damage_.boxes.push_back(recording.bounds);
  }
}

void DrawingCache::startOver() {
  clear();
  const OdDbObjectIdArray ids = OdDbBlockTableRecordPtr(modelSpace_.safeOpenObject())->ids();
  entries_.reserve(ids.size());
  for (const OdDbObjectId id : ids) markStale(id);
  definitionStamp_ = database_->definitionStamp();
  modelGeneration_ = model_->generation();
  // Set before anything is recorded, so an invalidate() during drawing still holds at the next
  // refresh.
  complete_ = true;
}

void DrawingCache::markStale(OdDbObjectId id) {
  // A new id gets the index that the next line fills: with 5 entries, index 5.
  const auto [found, isNew] = entryOf_.try_emplace(id.stub(), entries_.size());
  if (isNew) entries_.push_back({id, id.getHandle()});
  if (!std::exchange(entries_[found->second].stale, true)) stale_.push_back(found->second);
}

void DrawingCache::markReadersStale(OdDbObjectId changed) {
  // The list is taken out because each reader enters itself again when it is redrawn. If it no
  // longer opens the entity, it stays off.
  if (const auto readers = readersOf_.extract(changed.stub())) {
    for (const OdDbObjectId reader : readers.mapped()) markStale(reader);
  }
}

// Objects that are neither entries nor erased are passed over, because changes outside model space
// already lead to a full start.
void DrawingCache::noteReads(OdDbObjectId reader, std::span<const OdDbObjectId> opened) {
  for (const OdDbObjectId id : opened) {
    // An erased entity may have no entry, yet come back.
    if (id == reader || !(entryOf_.contains(id.stub()) || id.isErased())) continue;
    std::vector<OdDbObjectId>& readers = readersOf_[id.stub()];
    if (std::ranges::find(readers, reader) == readers.end()) readers.push_back(reader);
  }
}

void DrawingCache::markDependentsStale(const OdGsProjection& before, const OdGsProjection& now) {
  const bool turned =
      !before.direction().isEqualTo(now.direction()) || !before.camera().yAxis().isEqualTo(now.camera().yAxis());
  const bool reprojected = before.camera().perspective != now.camera().perspective;
  // A pan changes only this bit, a zoom adds the scale and a turn the orientation. A switch to or
  // from perspective sets all three.
  std::uint8_t changed = OdGiRecording::kOnWholeView;
  if (reprojected || turned) changed |= OdGiRecording::kOnOrientation;
  if (reprojected || before.scale() != now.scale()) changed |= OdGiRecording::kOnScale;
  // Entries whose latest recording asks nothing of the camera are dropped from the list here, not
  // when they are recorded.
  std::erase_if(dependents_, [&](std::size_t index) {
    Entry& entry = entries_[index];
    if (entry.recording.dependencies) return false;
    entry.listedDependent = false;
    return true;
  });
  for (const std::size_t index : dependents_) {
    if (entries_[index].recording.dependencies & changed) markStale(entries_[index].id);
  }
}

// An erased entity returns an empty result, which clears what it showed. Under clip planes the
// entity is measured first, and one that lies outside returns before it is drawn. Without planes
// nothing is measured.
DrawingCache::Placed DrawingCache::recordEntity(OdDbObjectId id, const OdGiRecordingSetup& setup, Planes clip,
                                                LookResolver& looks) {
  Placed placed;
  try {
    const auto entity = id.openAs<OdDbEntity>();
    if (!entity) return placed;
    placed.found = true;
    if (!clip.empty()) {
      OdGeExtents3d box;
      if (entity->getGeomExtents(box) == OdResult::kOk) {
        if (box.isValidExtents()) placed.extents = box;
        placed.clippedAway = isClippedAway(box, clip);
        if (placed.clippedAway) return placed;
      }
    }
    placed.recording = record(*entity, setup, looks);
  } catch (...) {
    // Only the first failure is kept. The entity shows nothing, but a box measured before the
    // failure remains, so new planes can still place it.
    if (!failure_) failure_ = std::current_exception();
    placed.recording = {};
  }
  return placed;
}

}  // namespace drawkit::graphics
