/*
 * Answers drawing, extents and snap requests from the one sketch that a derived entity supplies.
 * Drawing goes through drawShape(), so an entity can add to its sketch there and leave the other
 * answers alone.
 */
#include <drawkit/entities/sketched_entity.h>
#include <drawkit/graphics/draw_context.h>

#include "platform/drawkit/entities/sketch_uses.h"

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbSketchedEntity);

void OdDbSketchedEntity::drawShape(OdGiCommonDraw& draw) const { drawkit::drawSketch(*this, draw); }

bool OdDbSketchedEntity::subWorldDraw(OdGiWorldDraw* draw) const {
  drawShape(*draw);
  return true;
}

OdResult OdDbSketchedEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  drawkit::ExtentsSketch box;
  sketch(box);
  return box.addTo(extents);
}

OdResult OdDbSketchedEntity::subGetOsnapPoints(OdDb::OsnapMode mode, std::int64_t /*marker*/,
                                               const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                               const OdGeMatrix3d& worldToEye, OdArray<OdGePoint3d>& points) const {
  drawkit::appendSnapPoints(*this, {mode, pickPoint, lastPoint, worldToEye}, points);
  return OdResult::kOk;
}

void OdDbSketchedEntity::setUnit(OdGeVector3d& field, const OdGeVector3d& direction) {
  // Written as a negation so that a length that is not a number is refused along with zero. A
  // direction of (0, 3, 4) is stored as (0, 0.6, 0.8).
  if (!(direction.length() > 0.0)) throw OdError(OdResult::kDegenerateGeometry);
  setField(field, direction / direction.length());
}
