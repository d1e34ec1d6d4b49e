/*
 * Builds the solid bodies used to draw network elements and sends a body to the drawing context.
 * Boxes and cylinders are straight ducts with a matching section, while arrows and half discs are
 * flat outlines pushed into prisms and turned into place. Sizes that are not positive give an
 * empty body in the prism shapes, and drawBody skips empty bodies, so callers may pass one on
 * unchecked.
 */
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/modeler/profile.h>

#include <cmath>

#include "platform/coreentities/ducts/chain_layout.h"
#include "platform/coreentities/ducts/duct_shapes.h"

namespace {

using FacetModeler::Body;
using FacetModeler::Contour2D;

Body straightBody(const OdGeLineSeg3d& segment, const OdGeVector3d& reference, const KyPipeSection& section) {
  const auto duct = coreentities::StraightDuct::along(segment, reference, section);
  return coreentities::makeConnector(duct.start, duct.end());
}

/// The prism over an outline in the plane that holds world X as nearly as it can and is normal to `direction`.
Body prismAlong(const Contour2D& outline, double height, const OdGeVector3d& direction) {
  // The negated comparison also turns away a height that is not a number.
  if (!(height > 0.0) || direction.isZeroLength()) return {};
  const auto frame = coreentities::DuctPort::atStartOf({OdGePoint3d::kOrigin, direction}, OdGeVector3d::kXAxis, {});
  // The extrusion is made along local Z and only then moved into the frame, whose third axis is
  // the given direction.
  Body body = Body::extrusion(FacetModeler::Profile2D(outline), OdGeVector3d::kZAxis * height);
  body.transform(OdGeMatrix3d::coordSystem(frame.center, frame.reference, frame.cross(), frame.direction));
  return body;
}

}  // namespace

Body KyNetElementDrawer::computeRectangularParallelepipedBody(const OdGeLineSeg3d& segment, double first, double second,
                                                              const OdGeVector3d& reference) {
  return straightBody(segment, reference, {PipeSectionShape::Rectangular, first, second});
}

Body KyNetElementDrawer::computeCylinderBody(const OdGeLineSeg3d& segment, double radius) {
  // A circular section is given by its diameter, hence the doubled radius. It looks the same at
  // each turn about its axis, so no reference is passed.
  return straightBody(segment, {}, {PipeSectionShape::Circular, 2 * radius, 0.0});
}

Body KyNetElementDrawer::computeSphereBody(const OdGePoint3d& center, double radius) {
  return Body::sphere(center, radius);
}

// The direction is the one in which the arrow has its thickness, `size`; the tip points along the
// local X of prismAlong. A length of 100 runs from -50 to 50, with a head 50 wide over the front
// half and a shaft 20 wide.
Body KyNetElementDrawer::computeArrowBody(double length, double size, const OdGeVector3d& direction) {
  if (!(length > 0.0)) return {};
  const double tip = length / 2;
  const double head = length / 4;
  const double shaft = length / 10;
  return prismAlong(
      Contour2D::polygon({{-tip, -shaft}, {0, -shaft}, {0, -head}, {tip, 0}, {0, head}, {0, shaft}, {-tip, shaft}}),
      size, direction);
}

Body KyNetElementDrawer::computeSemiCircleBody(double radius, double height, const OdGeVector3d& axis) {
  if (!(radius > 0.0)) return {};
  // A bulge is the tangent of a quarter of the arc's angle, so a quarter turn gives tan(22.5
  // degrees), about 0.414. Two such arcs lead from (radius, 0) over the top and back to the start.
  const double quarterTurnBulge = std::tan(kHalfPi / 4);
  Contour2D halfDisc;
  halfDisc.appendVertex({-radius, 0.0});
  halfDisc.appendVertex({radius, 0.0}, quarterTurnBulge);
  halfDisc.appendVertex({0.0, radius}, quarterTurnBulge);
  halfDisc.setClosed();
  return prismAlong(halfDisc, height, axis);
}

void KyNetElementDrawer::drawBody(OdGiCommonDraw* draw, const Body& body) {
  if (body.isNull()) return;
  // The guard is set up before the traits are touched and lives until the shell has been drawn.
  const KySubEntityTraitsSaver saver(draw);
  draw->traits().setSectionable(true);
  draw->geometry().shell(body.toShell());
}

Body KyNetElementDrawer::computePipeChainJunctionDrawableBodyForViewportDraw(
    const KyBasePipeChainJunctionEntity* junction, OdGiViewportDraw* draw, const OdGeTol& tol) {
  return junction ? coreentities::junctionBody(*junction, draw ? draw->viewportObjectId() : nullptr, tol) : Body();
}
