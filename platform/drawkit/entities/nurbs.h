#pragma once

#include <drawkit/geometry/point.h>

#include <span>
#include <vector>

namespace drawkit {

/// A view of a rational B-spline. Without weights it is a plain one.
struct Nurbs {
  int degree = 3;
  std::span<const OdGePoint3d> controlPoints;
  std::span<const double> knots;
  std::span<const double> weights;

  /// The counts agree, the knots never fall and span some range, and the weights are positive.
  bool isValid() const;
  /// Points along the curve, both ends included. The spline must be valid.
  std::vector<OdGePoint3d> sample() const;
};

struct CubicSpline {
  std::vector<OdGePoint3d> controlPoints;
  std::vector<double> knots;
};

/// The natural cubic spline through the points, parameterised by chord length. Empty below two distinct points.
CubicSpline interpolate(std::span<const OdGePoint3d> fitPoints);

}  // namespace drawkit
