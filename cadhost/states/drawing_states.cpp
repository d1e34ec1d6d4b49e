#include <cadhost/states/drawing_states.h>
#include <coreentities/levels/level_object.h>

#include "cadhost/levels/lengths.h"

using cadhost::lengthsDiffer;

KyLevelObjectState::KyLevelObjectState(const KyBaseLevelObject* level)
    : KyLevelObjectState(level->objectId(), level->nextLevelId(), level->previousLevelId(), level->elevation(),
                         level->floorWidth(), level->ceilingWidth(), level->height(), level->ucsOriginZOffset()) {}

bool KyLevelObjectState::dimensionsDifferFrom(const KyBaseLevelObject& level) const {
  return lengthsDiffer(elevation_, level.elevation()) || lengthsDiffer(height_, level.height()) ||
         lengthsDiffer(floorWidth_, level.floorWidth()) || lengthsDiffer(ceilingWidth_, level.ceilingWidth());
}
