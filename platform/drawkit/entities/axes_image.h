#pragma once

#include <drawkit/geometry/matrix.h>

#include <optional>

namespace drawkit {

/// What a transform makes of the two unit axes of a plane.
struct AxesImage {
  OdGeVector3d xAxis;
  OdGeVector3d normal;  ///< On the side from which the axes still turn counter-clockwise.
  double xScale = 1.0;
  double yScale = 1.0;  ///< Measured square to the new X axis.
  double shear = 0.0;   ///< The tangent of the angle by which the Y axis leans towards X.

  /// Nothing when the plane is flattened to a line or a point.
  static std::optional<AxesImage> under(const OdGeMatrix3d& matrix, const OdGeVector3d& xAxis,
                                        const OdGeVector3d& normal);

  bool isSquare() const;
  bool keepsShapes() const;
};

/// The unit vector at an angle in the plane with this normal, and the reverse.
OdGeVector3d directionInPlane(double angle, const OdGeVector3d& normal);
double angleInPlane(const OdGeVector3d& direction, const OdGeVector3d& normal);

}  // namespace drawkit
