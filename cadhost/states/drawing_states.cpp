#include <cadhost/states/drawing_states.h>
#include <coreentities/levels/level_object.h>

#include "cadhost/levels/lengths.h"

using cadhost::lengthsDiffer;

KyLevelObjectState::KyLevelObjectState(const KyBaseLevelObject* level)
    : KyObjectState(level->objectId()),
      nextLevelId_(level->nextLevelId()),
      previousLevelId_(level->previousLevelId()),
      elevation_(level->elevation()),
      floorWidth_(level->floorWidth()),
      ceilingWidth_(level->ceilingWidth()),
      height_(level->height()),
      ucsOriginZOffset_(level->ucsOriginZOffset()) {}

bool KyLevelObjectState::dimensionsDifferFrom(const KyBaseLevelObject& level) const {
  return lengthsDiffer(elevation_, level.elevation()) || lengthsDiffer(height_, level.height()) ||
         lengthsDiffer(floorWidth_, level.floorWidth()) || lengthsDiffer(ceilingWidth_, level.ceilingWidth());
}
