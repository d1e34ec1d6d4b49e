#include "platform/coreentities/levels/level_stack.h"

#include <coreentities/levels/level_object.h>

#include <algorithm>
#include <vector>

namespace {

using Levels = std::vector<KyBaseLevelObjectPtr>;

Levels openLevels(const KyDbDatabase& database) {
  Levels levels;
  if (const auto store = database.kyGetLevelsStoreDictionaryId().openAs<KyBaseLevelsStoreObject>()) {
    for (const OdDbObjectId id : store->levelIds()) levels.push_back(id.openObject());
  }
  return levels;
}

/// Moves the levels into the order of their links. False when those do not lead from a bottom level through all.
bool orderByLinks(Levels& levels) {
  for (auto place = levels.begin(); place != levels.end(); ++place) {
    const auto successor = std::find_if(place, levels.end(), [&](const KyBaseLevelObjectPtr& level) {
      return place == levels.begin() ? level->previousLevelId().isNull()
                                     : level->objectId() == place[-1]->nextLevelId();
    });
    if (successor == levels.end()) return false;
    std::iter_swap(place, successor);
  }
  return true;
}

KyLevelElevations sortedLevels(const KyDbDatabase& database) {
  // The links come first: between an edit and the reaction to it, the elevations may overlap.
  Levels levels = openLevels(database);
  if (!orderByLinks(levels)) {
    std::ranges::sort(levels, {}, [](const auto& level) { return std::pair(level->elevation(), level->objectId()); });
  }
  KyLevelElevations sorted;
  for (const KyBaseLevelObjectPtr& level : levels) sorted.emplace_back(level->objectId(), level->elevation());
  return sorted;
}

}  // namespace

LevelStack::LevelStack(KyDbDatabase& database) : database_(database) { database_.addChangeObserver(this); }

LevelStack::~LevelStack() { database_.removeChangeObserver(this); }

void LevelStack::objectChanged(const OdDbObject& object, Change /*change*/) noexcept {
  if (object.ownerId() == database_.kyGetLevelsStoreDictionaryId()) stale_ = true;
}

const KyLevelElevations& LevelStack::levels() {
  if (stale_) {
    const std::lock_guard lock(sorting_);
    if (stale_) {
      levels_ = sortedLevels(database_);
      stale_ = false;
    }
  }
  return levels_;
}
