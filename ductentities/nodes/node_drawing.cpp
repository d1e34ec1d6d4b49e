#include "ductentities/nodes/node_drawing.h"

#include <coreentities/ducts/net_element_drawer.h>
#include "ductentities/common/drawing.h"

#include <utility>

namespace ductentities {

void drawLinkMarker(OdGiViewportDraw* draw, const OdGePoint3d& center, double size, const OdGeVector3d& first,
                    const OdGeVector3d& second, const OdGeVector3d& normal) {
  OdGiGeometry& geometry = draw->geometry();
  geometry.line(center - first * size, center + first * size);
  geometry.line(center - second * size, center + second * size);
  geometry.circle(center, size, normal);
}

FacetModeler::Body soundOrSphere(FacetModeler::Body body, KyColor sphereColor) {
  if (isSound(body)) return body;
  FacetModeler::Body sphere =
      KyNetElementDrawer::computeSphereBody(OdGePoint3d::kOrigin, KyNetElementDrawer::DEFAULT_RADIUS);
  sphere.setColor(sphereColor);
  return sphere;
}

}  // namespace ductentities
