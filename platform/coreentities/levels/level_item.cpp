/*
 * Turns the shift that coreentities::levelShift gives for a level in a viewport into a translation
 * matrix for display.
 */
#include <coreentities/levels/level_item.h>

#include "platform/coreentities/ducts/chain_layout.h"

OdGeMatrix3d kyLevelDisplayShift(const OdGiViewportDraw& draw, const OdDbObjectId& levelId) {
  return OdGeMatrix3d::translation(coreentities::levelShift(draw.viewportObjectId(), levelId));
}
