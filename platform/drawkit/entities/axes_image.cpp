/*
 * Measures what a matrix does to the axes of a plane, so that callers can tell whether a shape
 * survives it. The two angle functions share the normal's perpVector as their zero direction,
 * which makes each the reverse of the other.
 */
#include "platform/drawkit/entities/axes_image.h"

#include <cmath>

namespace drawkit {
namespace {

constexpr double kTolerance = 1e-9;

}  // namespace

std::optional<AxesImage> AxesImage::under(const OdGeMatrix3d& matrix, const OdGeVector3d& xAxis,
                                          const OdGeVector3d& normal) {
  const OdGeVector3d x = matrix * xAxis;
  const OdGeVector3d y = matrix * normal.crossProduct(xAxis);
  const OdGeVector3d area = x.crossProduct(y);
  // Comparing an area with squared lengths makes the test independent of size. Written as a
  // negated "greater", it also rejects NaN.
  if (!(area.length() > kTolerance * (x.lengthSqrd() + y.lengthSqrd()))) return std::nullopt;
  // If X goes to (2, 0, 0) and Y to (1, 3, 0), the area is 6, so the scales are 2 and 6 / 2 = 3
  // and the shear is 2 / 6.
  return AxesImage{.xAxis = x / x.length(),
                   .normal = area / area.length(),
                   .xScale = x.length(),
                   .yScale = area.length() / x.length(),
                   .shear = x.dotProduct(y) / area.length()};
}

bool AxesImage::isSquare() const { return std::abs(shear) <= kTolerance; }

bool AxesImage::keepsShapes() const { return isSquare() && std::abs(xScale - yScale) <= kTolerance * xScale; }

OdGeVector3d directionInPlane(double angle, const OdGeVector3d& normal) {
  const OdGeVector3d xAxis = normal.perpVector();
  return xAxis * std::cos(angle) + normal.crossProduct(xAxis) * std::sin(angle);
}

double angleInPlane(const OdGeVector3d& direction, const OdGeVector3d& normal) {
  return normal.perpVector().angleTo(direction, normal);
}

}  // namespace drawkit
