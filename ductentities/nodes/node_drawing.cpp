/*
 * Builds the link marker, outlet stub and fallback sphere that nodes draw with. Each function
 * works from its arguments alone and keeps no state between calls.
 */
#include "ductentities/nodes/node_drawing.h"

#include <coreentities/ducts/net_element_drawer.h>
#include "ductentities/common/drawing.h"

#include <utility>

namespace ductentities {

// The directions are used at the length given, so the strokes end on the circle only for unit
// vectors.
void drawLinkMarker(OdGiViewportDraw* draw, const OdGePoint3d& center, double size, const OdGeVector3d& first,
                    const OdGeVector3d& second, const OdGeVector3d& normal) {
  OdGiGeometry& geometry = draw->geometry();
  geometry.line(center - first * size, center + first * size);
  geometry.line(center - second * size, center + second * size);
  geometry.circle(center, size, normal);
}

FacetModeler::Body outletStub(const KyBaseNetworkLeafNodeEntity& node, const OdGeLineSeg3d& axis, KyColor linkedColor) {
  // One thirty-second wider: an outlet 320 across gets a stub of 330. The cylinder takes a radius,
  // hence the half of the widened dimension below.
  constexpr double kWider = 1.03125;
  const double first = node.outletSectionFirstDimension() * kWider;
  FacetModeler::Body stub = node.outletSectionShape() == PipeSectionShape::Rectangular
                                ? KyNetElementDrawer::computeRectangularParallelepipedBody(
                                      axis, first, node.outletSectionSecondDimension() * kWider)
                                : KyNetElementDrawer::computeCylinderBody(axis, first * 0.5);
  stub.setColor(node.linkedPipeChainId().isNull() ? kUnlinkedColor : linkedColor);
  return stub;
}

FacetModeler::Body soundOrSphere(FacetModeler::Body body, KyColor sphereColor) {
  if (isSound(body)) return body;
  FacetModeler::Body sphere =
      KyNetElementDrawer::computeSphereBody(OdGePoint3d::kOrigin, KyNetElementDrawer::DEFAULT_RADIUS);
  sphere.setColor(sphereColor);
  return sphere;
}

}  // namespace ductentities
