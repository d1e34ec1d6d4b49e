// The sets of a selection: finding, merging, highlighting, and "Last" and "ALL".

#include <cadhost/commands/command_context.h>
#include <cadhost/commands/messages.h>
#include <coreentities/entities/base_entity.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/database/layer_table.h>

#include <algorithm>
#include <vector>

#include "cadhost/commands/selection_limits.h"

namespace {

// Used when there is no drawing or it has no host services to ask.
constexpr int kDefaultHighlightLimit = 100;
constexpr int kObjectsPerPage = 200;

// The database may page objects out while a long set is walked.
class Pager {
 public:
  // A null drawing is allowed and turns paging off.
  explicit Pager(OdDbDatabase* drawing) : drawing_(drawing) {}
  void processed() {
    // Counts first and tests afterwards, so paging happens at the 200th, 400th and 600th object,
    // and not at the first.
    if (drawing_ && ++count_ % kObjectsPerPage == 0) drawing_->pageObjects();
  }

 private:
  OdDbDatabase* drawing_;
  int count_ = 0;
};

// An entity in a block counts as being where the first reference to the block is, as far up as it goes.
bool isInSpace(const OdDbEntity& entity, const OdDbObjectId& space) {
  OdDbObjectId owner = entity.ownerId();
  std::vector<OdDbObjectId> visited;
  while (owner != space) {
    // Blocks that refer to each other in a ring would otherwise keep the loop going forever.
    if (std::ranges::find(visited, owner) != visited.end()) return false;
    visited.push_back(owner);
    const auto block = owner.openAs<OdDbBlockTableRecord>();
    if (!block) return false;
    OdDbObjectId next;
    for (const OdDbObjectId& reference : block->getBlockReferenceIds()) {
      if (const auto user = reference.openAs<OdDbEntity>()) {
        next = user->ownerId();
        break;
      }
    }
    if (next.isNull()) return false;
    owner = next;
  }
  return true;
}

bool isOnLockedLayer(const OdDbEntity& entity) {
  const auto layer = entity.layerId().openAs<OdDbLayerTableRecord>();
  return layer && layer->isLocked();
}

// An entity whose layer does not open counts as selectable. Locked layers are not tested here,
// since merge handles and reports them.
bool isSelectable(const OdDbEntity& entity) {
  if (entity.visibility() != OdDb::kVisible) return false;
  const auto layer = entity.layerId().openAs<OdDbLayerTableRecord>();
  return !layer || !(layer->isFrozen() || layer->isOff());
}

// True for an entry without paths, so for such an entry membership of the id alone decides.
bool hasAllPaths(const OdDbSelectionSet& result, const OdDbSelectionSet::Entry& entry) {
  return std::ranges::all_of(entry.paths, [&](const OdDbFullSubentPath& path) { return result.isMember(path); });
}

// Reports one count of the merge, in the singular or the plural.
void report(OdEdUserIO& output, int count, const char16_t* one, const char16_t* many) {
  if (count == 1) output.putString(one);
  if (count > 1) output.putString(OdString::format(many, count));
}

}  // namespace

namespace cadhost {

// Read once, as selections are made in a loop.
int highlightLimit(OdDbDatabase* drawing) {
  // The first caller's drawing settles the value; the argument of later calls is not looked at.
  static const int limit = [&] {
    const OdDbHostAppServices* services = drawing ? drawing->appServices() : nullptr;
    return services ? services->getGRIPOBJLIMIT() : kDefaultHighlightLimit;
  }();
  return limit;
}

}  // namespace cadhost

using cadhost::highlightLimit;

OdDbSelectionSetPtr ExDbCommandContext::newSelectionSet() { return OdDbSelectionSet::createObject(database()); }

OdDbSelectionSetPtr ExDbCommandContext::selectByPoints(std::span<const OdGePoint3d> points, OdDbSelectionMode mode) {
  return OdDbSelectionSet::select(database()->activeViewportId(), points, mode);
}

// Walks model space from its end and takes the first entity that is visible and on a layer neither
// frozen nor off. The set stays empty when there is none.
OdDbSelectionSetPtr ExDbCommandContext::selectLast() {
  OdDbSelectionSetPtr found = newSelectionSet();
  const auto space = database()->getModelSpaceId().openAs<OdDbBlockTableRecord>();
  if (!space) return found;
  const OdDbObjectIdArray ids = space->ids();
  Pager pager(database());
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    pager.processed();
    const auto entity = id->openAs<OdDbEntity>();
    if (entity && isSelectable(*entity)) {
      found->append(*id, OdDbSelectionMode::kPoint);
      break;
    }
  }
  return found;
}

OdDbSelectionSetPtr ExDbCommandContext::selectAll() {
  OdDbSelectionSetPtr found = newSelectionSet();
  const auto space = database()->getModelSpaceId().openAs<OdDbBlockTableRecord>();
  if (!space) return found;
  Pager pager(database());
  for (const OdDbObjectId& id : space->ids()) {
    pager.processed();
    const auto entity = id.openAs<OdDbEntity>();
    if (entity && isSelectable(*entity)) found->append(id, OdDbSelectionMode::kPoint);
  }
  return found;
}

// Adds the found entries to result, or takes them out when kSelectRemove is set, and tells whether
// result changed. Entries that fail a test are skipped and counted, and the counts are reported
// after the loop.
bool ExDbCommandContext::merge(OdDbSelectionSet& result, OdEd::Options options, const OdDbSelectionSet& found,
                               OdDbSelectionFilter* filter, OdEdUserIO* output) {
  if (output) {
    output->putString(OdString::format(cadhost::localized(u"strCmdSelects_NumberOfFoundEntities"),
                                       static_cast<int>(found.numEntities())));
  }
  const std::size_t countBefore = result.numEntities();
  const std::size_t pathsBefore = result.subentCount();
  const int limit = highlightLimit(database());
  // Each side is tested by itself, not the sum: with a limit of 100, merging 99 into 99 still
  // highlights whole entities, while merging 100 into none does not.
  const bool highlights =
      countBefore < static_cast<std::size_t>(limit) && found.numEntities() < static_cast<std::size_t>(limit);
  const bool removing = options & OdEd::kSelectRemove;
  const bool byPaths = filter && filter->worksOnSubentities();
  const OdDbObjectId space = database()->getModelSpaceId();

  int nonEntities = 0;
  int outsideSpace = 0;
  int onLockedLayers = 0;
  Pager pager(database());
  for (const OdDbSelectionSet::Entry& entry : found) {
    pager.processed();
    // With kSelectSubentitiesWithControl an entity already in the set still counts as unselected
    // while one of the entry's paths is missing, so that further parts of it can be added.
    const bool selected =
        result.isMember(entry.id) && (!(options & OdEd::kSelectSubentitiesWithControl) || hasAllPaths(result, entry));
    // Adding passes over what is selected already, removing over what is not. Coming before the
    // tests, this also keeps such entries out of the reported counts.
    if (selected != removing) continue;

    const OdDbObjectPtr object = entry.id.openObject();
    const auto* entity = dynamic_cast<const OdDbEntity*>(object.get());
    // A null object ends up here too. With kSelectNonEntities it goes on, and the two tests below
    // pass it by because entity is null.
    if (!entity && !(options & OdEd::kSelectNonEntities)) {
      ++nonEntities;
      continue;
    }
    // Tested before the space, so an entity that fails both is counted once, as being on a locked
    // layer.
    if (entity && !(options & OdEd::kSelectOnLockedLayers) && isOnLockedLayer(*entity)) {
      ++onLockedLayers;
      continue;
    }
    if (entity && !(options & OdEd::kSelectInAnySpace) && !isInSpace(*entity, space)) {
      ++outsideSpace;
      continue;
    }

    // The filter is asked about the entity as a whole unless it works on subentities and the entry
    // has some. Since byPaths implies a filter, the loops below use it without a null check.
    const bool asWhole = !byPaths || entry.paths.empty();
    if (!removing) {
      if (asWhole && filter && !filter->acceptsAdding(entry.id, entry.method)) continue;
      if (highlights && asWhole) highlight(entry, true);
      result.append(entry.id, entry.method);
      for (const OdDbFullSubentPath& path : entry.paths) {
        if (byPaths && !filter->acceptsAdding(path, entry.method)) continue;
        if (byPaths) highlight(entry, true);
        result.append(path, entry.method);
      }
      continue;
    }

    if (asWhole && filter && !filter->acceptsRemoving(entry.id, entry.method)) continue;
    if (highlights && asWhole) highlight(entry, false);
    // Without the subentity options the entity goes with all its paths. With them only the entry's
    // paths are taken out: from p and q, removing p leaves q, and removing q as well drops the
    // entity.
    if (!(options & (OdEd::kSelectSubentitiesWithControl | OdEd::kSelectSubentities))) {
      result.remove(entry.id);
      continue;
    }
    const OdDbSelectionSet::Entry* kept = result.find(entry.id);
    if (!kept || kept->paths.empty()) continue;
    for (const OdDbFullSubentPath& path : entry.paths) {
      if (byPaths && !filter->acceptsRemoving(path, entry.method)) continue;
      result.remove(path);
    }
    // Looked up again, so that nothing depends on kept staying valid through the removals. This
    // relies on the entry still being there once its last path is gone.
    if (result.find(entry.id)->paths.empty()) result.remove(entry.id);
  }

  if (output) {
    report(*output, nonEntities, u"1 was not an entity.", u"%d were not entities.");
    report(*output, outsideSpace, u"1 was not in current space.", u"%d were not in current space.");
    report(*output, onLockedLayers, u"1 was on a locked layer.", u"%d were on a locked layer.");
  }
  // Comparing counts is enough because one call either only adds or only removes, so changes
  // cannot cancel out.
  return result.numEntities() != countBefore || result.subentCount() != pathsBefore;
}

void ExDbCommandContext::highlight(const OdDbSelectionSet& set, bool on) {
  Pager pager(database());
  for (const OdDbSelectionSet::Entry& entry : set) {
    pager.processed();
    highlight(entry, on);
  }
}

// Entries without paths are highlighted by id as a whole, others path by path. An id that does not
// open as an entity is passed over.
void ExDbCommandContext::highlight(const OdDbSelectionSet::Entry& entry, bool on) {
  const auto entity = entry.id.openAs<OdDbEntity>();
  if (!entity) return;
  if (entry.paths.empty()) {
    KyBaseEntity::kyHighlight(entry.id, on);
    return;
  }
  for (const OdDbFullSubentPath& path : entry.paths) entity->highlight(on, &path, false);
}
