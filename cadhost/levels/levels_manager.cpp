#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/levels/levels_manager.h>
#include <cadhost/states/drawing_states.h>
#include <coreentities/levels/level_object.h>

#include "cadhost/levels/lengths.h"
#include "cadhost/service/handle_text.h"

namespace {

using cadhost::handleText;
using cadhost::lengthsDiffer;

// Empty when the two fit together.
OdString faultBetween(const KyBaseLevelObject& lower, const OdDbObjectId& upperId) {
  const auto upper = upperId.openAs<KyBaseLevelObject>();
  const auto describe = [&](std::u16string_view pattern) {
    return OdString::format(pattern, handleText(lower.objectId()), handleText(upperId));
  };
  if (!upper) return describe(u"Invalid Level after %s !!!");
  if (lower.nextLevelId() != upperId || upper->previousLevelId() != lower.objectId()) {
    return describe(u"Invalid levels relationship between %s %s!!!");
  }
  if (lengthsDiffer(lower.ceilingWidth(), upper->floorWidth())) {
    return describe(u"Not aligned levels floor ceiling between %s %s!!!");
  }
  if (lengthsDiffer(lower.elevation() + lower.height(), upper->elevation())) {
    return describe(u"Not aligned levels elevations between %s %s!!!");
  }
  return {};
}

OdString firstFaultOf(const OdDbObjectIdArray& stack) {
  if (stack.isEmpty()) return u"No levels found!!!";

  const KyBaseLevelObjectPtr bottom = stack.front().safeOpenObject();
  if (bottom->previousLevelId()) {
    return OdString::format(u"Invalid Bottom level!!! previous levelId: %s", handleText(bottom->previousLevelId()));
  }
  for (std::size_t upper = 1; upper < stack.size(); ++upper) {
    const OdString fault = faultBetween(*KyBaseLevelObjectPtr(stack[upper - 1].safeOpenObject()), stack[upper]);
    if (!fault.isEmpty()) return fault;
  }
  const KyBaseLevelObjectPtr top = stack.back().safeOpenObject();
  if (top->nextLevelId()) {
    return OdString::format(u"Invalid Top level!!! next levelId: %s", handleText(top->nextLevelId()));
  }
  return {};
}

// What a level has from its place in the stack.
struct Place {
  explicit Place(const KyBaseLevelObject& level)
      : elevation(level.elevation()),
        height(level.height()),
        floorWidth(level.floorWidth()),
        ceilingWidth(level.ceilingWidth()) {}

  void giveTo(KyBaseLevelObject& level, const OdDbObjectId& belowId, const OdDbObjectId& aboveId) const {
    level.upgradeOpen();
    level.setElevation(elevation);
    level.setHeight(height);
    level.setFloorWidth(floorWidth);
    level.setCeilingWidth(ceilingWidth);
    level.setPreviousLevelId(belowId);
    level.setNextLevelId(aboveId);
  }

  double elevation;
  double height;
  double floorWidth;
  double ceilingWidth;
};

void exchange(KyBaseLevelObject& lower, KyBaseLevelObject& upper) {
  const OdDbObjectId belowId = lower.previousLevelId();
  const OdDbObjectId aboveId = upper.nextLevelId();
  const Place lowerPlace(lower);
  const Place upperPlace(upper);
  upperPlace.giveTo(lower, upper.objectId(), aboveId);
  lowerPlace.giveTo(upper, belowId, lower.objectId());
  if (const auto below = belowId.openAs<KyBaseLevelObject>(OdDb::kForWrite)) below->setNextLevelId(upper.objectId());
  if (const auto above = aboveId.openAs<KyBaseLevelObject>(OdDb::kForWrite)) {
    above->setPreviousLevelId(lower.objectId());
  }
}

}  // namespace

KyLevelsManager::~KyLevelsManager() = default;

bool KyLevelsManager::CheckLevelsDataConsistence(OdString& message) const {
  message = firstFaultOf(owner_->kyDatabase()->kyGetSortedLevelIds());
  return message.isEmpty();
}

bool KyLevelsManager::MoveLevel(const OdDbObjectId& levelId, bool up) {
  const auto level = levelId.openAs<KyBaseLevelObject>();
  if (!level) return false;
  const auto neighbour = (up ? level->nextLevelId() : level->previousLevelId()).openAs<KyBaseLevelObject>();
  if (!neighbour || neighbour == level) return false;

  if (up) {
    exchange(*level, *neighbour);
  } else {
    exchange(*neighbour, *level);
  }
  return true;
}

bool KyLevelsManager::userModelToWorld(double levelsOffset, double displayZ, double& worldZ) const {
  worldZ = displayZ;
  if (!(levelsOffset > 0.0)) return true;

  double raise = 0.0;
  for (const auto& [levelId, elevation] : owner_->kyDatabase()->kyLevelStack()) {
    const auto level = levelId.openAs<KyBaseLevelObject>();
    if (!level) continue;
    const double displayedTop = elevation + raise + level->height();
    if (displayedTop > displayZ) break;
    if (displayedTop + levelsOffset > displayZ) return false;
    raise += levelsOffset;
  }
  worldZ = displayZ - raise;
  return true;
}

std::unique_ptr<KyObjectState> KyLevelsManager::getObjectState(const KyBaseLevelObject* level) const {
  return std::make_unique<KyLevelObjectState>(level);
}
