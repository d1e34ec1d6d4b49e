#pragma once

#include <drawkit/geometry/point.h>
#include <drawkit/modeler/body.h>

#include <cstdint>
#include <vector>

namespace FacetModeler {

/// A convex body that is whittled down plane by plane, and stays closed throughout.
class ConvexSolid {
 public:
  /// True for a single closed shell without a dent or a hole.
  static bool isConvex(const Body& body);

  explicit ConvexSolid(const Body& convexBody);

  /// Removes all that lies beyond the plane through `point`, on the side that the unit vector `outward` points to.
  void cut(const OdGePoint3d& point, const OdGeVector3d& outward);
  /// Null when nothing is left.
  Body toBody() const;

 private:
  using Face = std::vector<Body::Corner>;

  void capOpening(const std::vector<double>& heights);
  void dropUnusedVertices();

  std::vector<OdGePoint3d> vertices_;
  std::vector<Face> faces_;
};

}  // namespace FacetModeler
