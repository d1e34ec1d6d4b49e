/*
 * Finds the entities in a box through an R-tree that is brought up to date lazily. Reports from
 * the database enter new entities in a list and mark changed ones as stale, without measuring
 * anything. The next search measures the stale ones, then either mends the tree or packs a new
 * one, and only then queries it. An entity's position in the list is its number in the tree, so
 * entries are never taken out or reordered.
 */
#include <coreentities/database/database.h>
#include <coreentities/database/object_id_table.h>
#include <coreentities/database/spatial_index.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/levels/level_helpers.h>
#include <drawkit/database/reactors.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/coreentities/database/box_tree.h"

namespace {

/// Extents beyond this hold a "no value" coordinate, whose square would overflow in the tree.
constexpr OdGeExtents3d kWorld = OdGeExtents3d::around(OdGePoint3d(), 1e15);

/// When more than one entity in so many has changed, packing a new tree is faster than mending the old one.
constexpr std::size_t kRepackRatio = 4;

BoxTree::Box boxOf(const OdGeExtents3d& extents) {
  const OdGePoint3d& low = extents.minPoint();
  const OdGePoint3d& high = extents.maxPoint();
  return {{low.x, low.y, low.z}, {high.x, high.y, high.z}};
}

// Without a box an entity stays out of the tree and cannot be found, but its entry remains and is
// measured again after its next change.
std::optional<BoxTree::Box> indexedBoxOf(const OdDbEntity& entity) {
  OdGeExtents3d extents;
  try {
    if (entity.getGeomExtents(extents) != OdResult::kOk) return std::nullopt;
  } catch (const OdError&) {
    // One broken entity must not make every search fail.
    return std::nullopt;
  }
  if (!extents.isValidExtents() || !kWorld.contains(extents)) return std::nullopt;
  return boxOf(extents);
}

/// All that may move or resize entities without changing them.
auto surroundingsOf(const KyDbDatabase& database) {
  // The values are gathered in a form that can be compared as a whole, so one comparison tells
  // whether a level or a relevant setting differs.
  std::vector<std::tuple<OdDbObjectId, double, double>> levels;
  for (const auto& [levelId, elevation] : database.kyLevelStack()) {
    levels.emplace_back(levelId, elevation, KyLevelHelpers::getLevelRoomHeight(levelId));
  }
  return std::tuple(std::move(levels), database.asSchematicDrawing(), database.schematicDrawingSymbolNodeDimension(),
                    database.schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest());
}

}  // namespace

/// Changes only note which entries are stale. The first search after them brings the tree up to date.
class KySpatialIndex::Entries final : private OdDbChangeObserver, private OdStaticRxObject<OdDbDatabaseReactor> {
 public:
  explicit Entries(KyDbDatabase& database) : database_(database) {
    database_.addChangeObserver(this);
    database_.addReactor(this);
  }

  ~Entries() override {
    database_.removeReactor(this);
    database_.removeChangeObserver(this);
  }

  void insert(const OdDbObject* entity, bool replace) {
    if (!drawkit::rememberedCast<const KyBaseEntity>(entity) || entity->objectId().database() != &database_) return;
    // The number is the position the new entry is about to take: with three entries it is 3. For a
    // known entity `try_emplace` leaves the old number in place.
    const auto [number, isNew] = numbers_.try_emplace(entity->objectId(), entries_.size());
    if (isNew) entries_.push_back({.id = entity->objectId(), .rxClass = entity->isA()});
    // The exchange makes the entry a member and tells whether it was one before. An entity that is
    // already a member is marked here only on `replace`; its real changes arrive through
    // objectChanged().
    if (!std::exchange(entries_[number->second].isMember, true) || replace) markStale(number->second);
  }

  void reserve(std::size_t entities) {
    entries_.reserve(entities);
    numbers_.reserve(database_.denseIndexCount());
  }

  void remove(const OdDbObject* entity) {
    // An erased entity is left out anyway. It stays a member, to be found again as soon as an undo brings it back.
    if (!entity || entity->isErased()) return;
    // The entry and its number stay. The next refresh finds that it is no member and takes its box
    // out of the tree.
    if (const auto number = numbers_.find(entity->objectId()); number != numbers_.end()) {
      entries_[number->second].isMember = false;
      markStale(number->second);
    }
  }

  OdDbObjectIdArray search(const OdGeExtents3d& box, const OdDbObjectIdArray& excludedIds,
                           const KyClassFilter& classes) {
    // The first look avoids the lock when nothing has changed. The second is needed because
    // another search may have refreshed the tree while this one waited for the lock.
    if (isStale_) {
      const std::lock_guard lock(refreshing_);
      if (isStale_) refresh();
    }
    OdDbObjectIdArray found;
    if (!box.isValidExtents()) return found;
    for (const std::size_t number : tree_.find(boxOf(box))) {
      const Entry& entry = entries_[number];
      if (entry.isOneOf(classes) && !excludedIds.contains(entry.id)) found.append(entry.id);
    }
    // The tree gives its hits in no order, so sorting by id makes equal searches return equal
    // lists.
    std::ranges::sort(found);
    return found;
  }

 private:
  struct Entry {
    OdDbObjectId id;
    const OdRxClass* rxClass = nullptr;
    // Must match the tree exactly, since an item is removed by comparing box and number.
    std::optional<BoxTree::Box> box{};  ///< As it is in the tree.
    bool isMember = false;
    bool isStale = false;

    bool isOneOf(const KyClassFilter& classes) const {
      // An empty filter lets all classes through.
      return classes.empty() ||
             std::ranges::any_of(classes, [this](const OdRxClass* wanted) { return rxClass->isDerivedFrom(wanted); });
    }
  };

  void objectAppended(const OdDbDatabase* /*database*/, const OdDbObject* object) override { insert(object, false); }
  void objectModified(const OdDbDatabase* /*database*/, const OdDbObject* object) override { insert(object, false); }
  void objectErased(const OdDbDatabase* /*database*/, const OdDbObject* object, bool /*erased*/) override {
    insert(object, false);
  }

  void objectChanged(const OdDbObject& object, Change change) noexcept override {
    // Highlighting changes the look, not the extents.
    if (change == Change::kHighlight) return;
    // A level or the settings may affect all entities. Whether they really do is worked out in the
    // next refresh, so that many such changes in a row cost one comparison.
    if (object.ownerId() == database_.kyGetLevelsStoreDictionaryId() ||
        object.objectId() == database_.kyGetSettingsId()) {
      surroundingsTouched_ = true;
      isStale_ = true;
    } else {
      markStale(object.objectId());
    }
  }

  void markStale(OdDbObjectId id) {
    // Ids that are not indexed are passed over, such as a chain end without a node.
    if (const auto number = numbers_.find(id); number != numbers_.end()) markStale(number->second);
  }

  void markStale(std::size_t number) {
    // The flag keeps a number from being listed twice, so the size of the list is the true count
    // of stale entries.
    if (!std::exchange(entries_[number].isStale, true)) staleNumbers_.push_back(number);
    isStale_ = true;
  }

  void refresh() {
    // Both steps can add stale entries, so they come before the count that chooses between mending
    // and packing. Of 100 entries, 25 stale ones are mended, as 25 * 4 is not above 100, while 26
    // lead to a new tree.
    if (std::exchange(surroundingsTouched_, false)) noteSurroundings();
    noteEndNodes();
    if (staleNumbers_.size() * kRepackRatio > entries_.size()) {
      repack();
    } else {
      mend();
    }
    staleNumbers_.clear();
    // Cleared last, because other searches go straight to the tree once they see it false.
    isStale_ = false;
  }

  void noteSurroundings() {
    auto now = surroundingsOf(database_);
    // Most settings do not bear on extents. A change to the snap mode, say, ends here and leaves
    // the entries as they are.
    if (now == surroundings_) return;
    surroundings_ = std::move(now);
    for (std::size_t number = 0; number < entries_.size(); ++number) markStale(number);
  }

  /// A junction's body is made to fit its chains, so it changes with them.
  void noteEndNodes() {
    // Marking nodes appends to the list being walked. The count fixed beforehand ends the loop at
    // the original changes, and access by index survives a reallocation.
    const std::size_t changedCount = staleNumbers_.size();
    for (std::size_t i = 0; i < changedCount; ++i) {
      const OdDbObjectId id = entries_[staleNumbers_[i]].id;
      // An erased chain is opened too, as the junctions it has left must also be fitted again.
      if (const auto chain = id.openAs<KyBasePipeChainEntity>(OdDb::kForRead, /*openErased=*/true)) {
        markStale(chain->nodeIdOnStartPoint());
        markStale(chain->nodeIdOnEndPoint());
      }
    }
  }

  static void measure(Entry& entry) {
    // Removed and erased entities end up without a box, which takes them out of the tree.
    const OdDbEntityPtr entity = entry.isMember ? entry.id.openObject() : nullptr;
    entry.box = entity ? indexedBoxOf(*entity) : std::nullopt;
    entry.isStale = false;
  }

  void mend() {
    for (const std::size_t number : staleNumbers_) {
      Entry& entry = entries_[number];
      // Copied before measuring overwrites it, because the tree can only remove the old item by
      // its exact box. If the box comes out the same, as after a change of colour, the tree is
      // left alone.
      const auto before = entry.box;
      measure(entry);
      if (entry.box == before) continue;
      if (before) tree_.remove({*before, number});
      if (entry.box) tree_.insert({*entry.box, number});
    }
  }

  void repack() {
    // Only stale entries are measured, but all boxes are collected, since assigning replaces the
    // whole tree.
    for (const std::size_t number : staleNumbers_) measure(entries_[number]);
    std::vector<BoxTree::Item> items;
    for (std::size_t number = 0; number < entries_.size(); ++number) {
      if (const auto& box = entries_[number].box) items.push_back({*box, number});
    }
    tree_.assign(items);
  }

  KyDbDatabase& database_;
  std::vector<Entry> entries_;            // by their number in the tree
  KyObjectIdTable<std::size_t> numbers_;  // by id, of this drawing only
  BoxTree tree_;

  std::vector<std::size_t> staleNumbers_;
  decltype(surroundingsOf(database_)) surroundings_;
  // Starts as true so that the first refresh records the surroundings.
  bool surroundingsTouched_ = true;
  // Atomic because searches read it before they take the lock.
  std::atomic<bool> isStale_ = false;
  std::mutex refreshing_;
};

KySpatialIndex::KySpatialIndex(KyDbDatabase& database) : entries_(std::make_unique<Entries>(database)) {}
KySpatialIndex::~KySpatialIndex() = default;

void KySpatialIndex::insertToSpatialIndex(const OdDbObject* entity, bool replace) { entries_->insert(entity, replace); }
void KySpatialIndex::reserve(std::size_t entities) { entries_->reserve(entities); }
void KySpatialIndex::removeFromSpatialIndex(const OdDbObject* entity) { entries_->remove(entity); }

OdDbObjectIdArray KySpatialIndex::search(const OdGeExtents3d& box, const OdDbObjectIdArray& excludedIds,
                                         const KyClassFilter& classes) const {
  return entries_->search(box, excludedIds, classes);
}
