// How the levels manager repairs the stack after a level has been appended, modified or erased.

#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/document/document.h>
#include <cadhost/levels/levels_manager.h>
#include <cadhost/states/drawing_states.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/viewports/viewport_extension.h>

#include "cadhost/document/viewports.h"
#include "cadhost/levels/lengths.h"

namespace {

using cadhost::lengthsDiffer;
using Level = KyBaseLevelObject;
using IdSet = std::unordered_set<OdDbObjectId>;

struct Links {
  OdDbObjectId below;
  OdDbObjectId above;

  bool operator==(const Links&) const = default;
};

Links linksOf(const Level& level) { return {level.previousLevelId(), level.nextLevelId()}; }

KyBaseLevelObjectPtr openLevel(const OdDbObjectId& id) { return id.openAs<Level>(); }

// The nearest level along a link that is not erased: one transaction may have erased several in a row.
OdDbObjectId survivorFrom(const Level& erased, OdDbObjectId (Level::*link)() const) {
  IdSet visited;
  OdDbObjectId id = (erased.*link)();
  while (id.isErased()) {
    const auto level = id.openAs<Level>(OdDb::kForRead, true);
    if (!level || !visited.insert(id).second) return {};
    id = (*level.*link)();
  }
  return id;
}

// A level that the same transaction has put on top is not named by the one below until its own event comes. It must
// be carried along before that, or it would anchor the whole stack at its outdated elevation.
OdDbObjectId levelOn(const Level& level) {
  if (level.nextLevelId()) return level.nextLevelId();
  for (const OdDbObjectId& id : KyDbDatabase::cast(level.database())->kyGetSortedLevelIds()) {
    if (openLevel(id)->previousLevelId() == level.objectId()) return id;
  }
  return {};
}

// Writes to the other levels, only where a value differs, and notes each level that it changes.
class StackRepair {
 public:
  explicit StackRepair(IdSet& changed) : changed_(changed) {}

  // Links the old neighbours of a level to each other, on each side where it has left them.
  void detach(const Links& before, const Links& now) {
    const auto above = openLevel(before.above);
    const auto below = openLevel(before.below);
    if (before.above != now.above && above && setBelow(*above, before.below) && below) {
      setFloor(*above, below->ceilingWidth());
    }
    if (before.below != now.below && below && setAbove(*below, before.above) && above) {
      setCeiling(*below, above->floorWidth());
    }
  }

  // Makes its new neighbours name the level and take over its floor and ceiling.
  void attach(const Level& level, const Links& before) {
    const auto above = openLevel(level.nextLevelId());
    const auto below = openLevel(level.previousLevelId());
    if (level.nextLevelId() != before.above && above && setBelow(*above, level.objectId())) {
      setFloor(*above, level.ceilingWidth());
    }
    if (level.previousLevelId() != before.below && below && setAbove(*below, level.objectId())) {
      setCeiling(*below, level.floorWidth());
    }
  }

  // Passes a changed floor or ceiling to a neighbour that has stayed.
  void carryWidths(const Level& level, const Links& before, const KyLevelObjectState& state) {
    const auto below = openLevel(level.previousLevelId());
    if (below && level.previousLevelId() == before.below && lengthsDiffer(level.floorWidth(), state.floorWidth())) {
      setCeiling(*below, level.floorWidth());
    }
    const auto above = openLevel(level.nextLevelId());
    if (above && level.nextLevelId() == before.above && lengthsDiffer(level.ceilingWidth(), state.ceilingWidth())) {
      setFloor(*above, level.ceilingWidth());
    }
  }

  void closeGap(const Links& survivors) {
    const auto above = openLevel(survivors.above);
    const auto below = openLevel(survivors.below);
    if (above) setBelow(*above, survivors.below);
    if (below) setAbove(*below, survivors.above);
    if (above && below) setFloor(*above, below->ceilingWidth());
    if (below) updateLevelElevations(*below, false, true);
  }

  // Stacks the other levels onto the anchor and under it. Links come from hosts and files, and may run in a circle.
  void updateLevelElevations(const Level& anchor, bool down, bool up) {
    IdSet visited{anchor.objectId()};
    const auto visit = [&](const OdDbObjectId& id) { return visited.insert(id).second ? openLevel(id) : nullptr; };

    double elevation = anchor.elevation();
    for (auto level = down ? visit(anchor.previousLevelId()) : nullptr; level;
         level = visit(level->previousLevelId())) {
      elevation -= level->height();
      setElevation(*level, elevation);
    }
    elevation = anchor.elevation() + anchor.height();
    for (auto level = up ? visit(levelOn(anchor)) : nullptr; level; level = visit(levelOn(*level))) {
      setElevation(*level, elevation);
      elevation += level->height();
    }
  }

 private:
  Level& edit(Level& level) {
    level.upgradeOpen();
    changed_.insert(level.objectId());
    return level;
  }

  bool setBelow(Level& level, const OdDbObjectId& id) {
    if (level.previousLevelId() == id) return false;
    edit(level).setPreviousLevelId(id);
    return true;
  }

  bool setAbove(Level& level, const OdDbObjectId& id) {
    if (level.nextLevelId() == id) return false;
    edit(level).setNextLevelId(id);
    return true;
  }

  void setFloor(Level& level, double width) {
    if (lengthsDiffer(level.floorWidth(), width)) edit(level).setFloorWidth(width);
  }

  void setCeiling(Level& level, double width) {
    if (lengthsDiffer(level.ceilingWidth(), width)) edit(level).setCeilingWidth(width);
  }

  void setElevation(Level& level, double elevation) {
    if (lengthsDiffer(level.elevation(), elevation)) edit(level).setElevation(elevation);
  }

  IdSet& changed_;
};

void forgetBackgroundOf(const OdDbObjectId& levelId, const KyDbDatabase& database) {
  for (const OdDbViewportTableRecordPtr& viewport : cadhost::viewportsOf(database)) {
    const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport, OdDb::kForWrite);
    if (extension) extension->removeLevelBackgound(levelId);
  }
}

// A repair is part of the undo step that caused it. One that fails is taken back, and the edit stays.
void runRepair(KyDocument& document, const std::function<void()>& repair) {
  document.StartTransaction(false, true);
  bool success = true;
  try {
    repair();
  } catch (...) {
    success = false;
  }
  document.EndTransaction(success, false, true);
}

}  // namespace

void KyLevelsManager::DbReactorLevelObjectAppend(KyDbDatabase* /*database*/, const KyBaseLevelObject* level) {
  dbReactorLevelObjectAppendModified(*level, true);
}

void KyLevelsManager::DbReactorLevelObjectModified(KyDbDatabase* /*database*/, const KyBaseLevelObject* level) {
  dbReactorLevelObjectAppendModified(*level, false);
}

void KyLevelsManager::dbReactorLevelObjectAppendModified(const KyBaseLevelObject& level, bool appended) {
  if (level.isNotifyEnabled()) return;
  const bool repairedByUs = !appended && updating_.erase(level.objectId()) != 0;
  if (inhibited_ || level.isUndoing()) return;

  KyDocument& document = *owner_->kyDocument();
  const auto* state = appended ? nullptr : document.previousStateOf<KyLevelObjectState>(&level);
  if (repairedByUs && !state) return;

  // Links that a repair has set need no answer. Dimensions may: the event of a repair also carries whatever the host
  // did to that level in the same transaction.
  const Links now = linksOf(level);
  Links before;
  if (state) before = repairedByUs ? now : Links{state->previousLevelId(), state->nextLevelId()};
  if (state && before == now && !state->dimensionsDifferFrom(level)) return;

  runRepair(document, [&] {
    StackRepair repair(updating_);
    repair.detach(before, now);
    repair.attach(level, before);
    if (state) repair.carryWidths(level, before, *state);
    // Also when only the links changed and the neighbours already agreed: a host that relinked both sides itself
    // would otherwise be left with levels that overlap.
    repair.updateLevelElevations(level, true, true);
  });
}

void KyLevelsManager::DbReactorLevelObjectErased(KyDbDatabase* database, const KyBaseLevelObject* level, bool erased) {
  updating_.erase(level->objectId());
  if (inhibited_ || level->isUndoing() || !erased) return;

  runRepair(*owner_->kyDocument(), [&] {
    const Links survivors{survivorFrom(*level, &Level::previousLevelId), survivorFrom(*level, &Level::nextLevelId)};
    StackRepair(updating_).closeGap(survivors);
    database->kySetCurrentLevelId(survivors.below ? survivors.below : survivors.above);
    forgetBackgroundOf(level->objectId(), *database);
  });
}
