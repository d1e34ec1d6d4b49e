#pragma once

#include <coreentities/common/constants.h>
#include <coreentities/entities/network_leaf_node_entity.h>
#include <drawkit/geometry/line.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/modeler/body.h>

// What the nodes share in their drawing.

namespace ductentities {

/// Of an outlet that no chain is linked to.
inline constexpr KyColor kUnlinkedColor = makeColor(255, 0, 0);

/// Each of red, green and blue halved, for the darker parts of a body or symbol.
constexpr KyColor halved(KyColor color) { return makeColor(redOf(color) / 2, greenOf(color) / 2, blueOf(color) / 2); }
/// As a body's faces take it.
constexpr KyColor opaque(KyColor color) { return makeColor(redOf(color), greenOf(color), blueOf(color)); }

/// The cross and circle by which a node shows where it links: the strokes center ± size·first and center ± size·second,
/// and a circle of radius `size` about `normal`.
void drawLinkMarker(OdGiViewportDraw* draw, const OdGePoint3d& center, double size, const OdGeVector3d& first,
                    const OdGeVector3d& second, const OdGeVector3d& normal);

/// The stub of a leaf node's outlet along `axis`: its section, a little wider than the duct that meets it so that it
/// shows around the duct, in `linkedColor` or, while no chain is linked, in kUnlinkedColor.
FacetModeler::Body outletStub(const KyBaseNetworkLeafNodeEntity& node, const OdGeLineSeg3d& axis, KyColor linkedColor);

/// The body if it is closed, or else a sphere of the default radius at the origin in that colour.
FacetModeler::Body soundOrSphere(FacetModeler::Body body, KyColor sphereColor);

}  // namespace ductentities
