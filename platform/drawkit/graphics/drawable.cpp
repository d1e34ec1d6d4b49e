/*
 * Supplies default behaviour for drawables and models, and reduces circle() to circularArc() and
 * that to ellipticArc().
 */
#include <drawkit/geometry/angle.h>
#include <drawkit/graphics/context.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/graphics/drawable.h>
#include <drawkit/graphics/model.h>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGiDrawable);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGiContext);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGsModel);

OdResult OdGiDrawable::getGeomExtents(OdGeExtents3d&) const { return OdResult::kInvalidExtents; }

void OdGsModel::onModified(const OdGiDrawable* drawable, const OdGiDrawable*) {
  // Changes to transient drawables leave the model valid.
  if (drawable && drawable->isPersistent()) invalidate();
}

void OdGiGeometry::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) {
  circularArc(center, radius, normal, normal.perpVector(), kTwoPi);
}

void OdGiGeometry::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                               const OdGeVector3d& start, double sweep) {
  // The start needs to give only a rough direction, as the two products strip its part along the
  // normal. For the normal Z and the start (3,0,5), v becomes Y and u becomes X.
  const OdGeVector3d v = normal.crossProduct(start).normal();
  const OdGeVector3d u = v.crossProduct(normal).normal();
  ellipticArc(center, u * radius, v * radius, 0.0, sweep);
}
