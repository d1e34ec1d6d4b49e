#pragma once

#include <base/export.h>
#include <drawkit/geometry/line.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/modeler/body.h>

class KyBasePipeChainJunctionEntity;

/// The solids that network elements are made of. A size that is not positive, or a segment without length, gives a
/// null body.
class DUCT_API KyNetElementDrawer {
 public:
  /// Of the sphere that stands in for a body that could not be built.
  static constexpr double DEFAULT_RADIUS = 0.1;

  /// A box about the segment, with the first dimension along `reference`. By default that is X for a segment along Z,
  /// and horizontal for any other.
  static FacetModeler::Body computeRectangularParallelepipedBody(const OdGeLineSeg3d& segment, double first,
                                                                 double second, const OdGeVector3d& reference = {});
  static FacetModeler::Body computeCylinderBody(const OdGeLineSeg3d& segment, double radius);
  static FacetModeler::Body computeSphereBody(const OdGePoint3d& center, double radius);
  /// A flat arrow along +X, centred on the origin and extruded from 0 to `size` along `direction`.
  static FacetModeler::Body computeArrowBody(double length, double size, const OdGeVector3d& direction);
  /// A half disc on the diameter along X, centred on the origin and extruded from 0 to `height` along `axis`.
  static FacetModeler::Body computeSemiCircleBody(double radius, double height, const OdGeVector3d& axis);

  /// Draws the faces in their own colours, or else in the current one. Curved faces show their outline only.
  static void drawBody(OdGiCommonDraw* draw, const FacetModeler::Body& body);

  /// The fitting in world coordinates, as that viewport shows it. May be null.
  static FacetModeler::Body computePipeChainJunctionDrawableBodyForViewportDraw(
      const KyBasePipeChainJunctionEntity* junction, OdGiViewportDraw* draw, const OdGeTol& tol);
};
