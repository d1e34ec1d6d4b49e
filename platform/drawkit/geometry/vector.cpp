/*
 * Rotates, projects and compares vectors. The angle and direction tests work on normalised copies,
 * so lengths do not affect them, and a zero vector gets the angle 0 and fails the parallel and
 * perpendicular tests. perpVector() picks the x axis for a plane that is known by its normal
 * alone.
 */
#include <drawkit/geometry/angle.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/geometry/vector.h>

#include <cmath>

OdGeVector2d& OdGeVector2d::rotateBy(double angle) {
  return *this = *this * std::cos(angle) + perpVector() * std::sin(angle);
}

double OdGeVector2d::angle() const { return x == 0 && y == 0 ? 0.0 : normalizedAngle(std::atan2(y, x)); }

OdGeVector3d OdGeVector3d::perpVector() const {
  // The threshold is fixed by the DXF format, whose entities store coordinates relative to this axis.
  constexpr double kNearlyVertical = 1.0 / 64;
  const OdGeVector3d unit = normal();
  // 1/64 is 0.015625. A normal near (0.01, 0, 1) therefore counts as vertical and is crossed with
  // Y, giving about (1, 0, -0.01), while (0.02, 0, 1) is crossed with Z and gives (0, 1, 0).
  const bool vertical = std::abs(unit.x) < kNearlyVertical && std::abs(unit.y) < kNearlyVertical;
  return (vertical ? kYAxis : kZAxis).crossProduct(unit).normal();
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const {
  const OdGeVector3d unit = planeNormal.normal();
  return *this - unit * dotProduct(unit);
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
  if (axis.isZeroLength()) {
    return *this;
  }
  const OdGeVector3d unit = axis.normal();
  const OdGeVector3d along = unit * dotProduct(unit);
  // The part along the axis stays and the rest turns in the plane across it. The cross product can
  // take the whole vector, since the part along the axis adds nothing to it.
  return *this = along + (*this - along) * std::cos(angle) + unit.crossProduct(*this) * std::sin(angle);
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& matrix) { return *this = matrix * *this; }

double OdGeVector3d::angleTo(const OdGeVector3d& v) const {
  if (isZeroLength() || v.isZeroLength()) {
    return 0;
  }
  // Unlike the arc cosine, this keeps its precision near 0 and π.
  const OdGeVector3d from = normal();
  const OdGeVector3d to = v.normal();
  return std::atan2(from.crossProduct(to).length(), from.dotProduct(to));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const {
  if (reference.isZeroLength()) {
    return angleTo(v);
  }
  // Both vectors are flattened across the reference first; one that lies along it has no direction
  // left, and the angle is 0.
  const OdGeVector3d from = normal().orthoProject(reference);
  const OdGeVector3d to = v.normal().orthoProject(reference);
  if (from.isZeroLength() || to.isZeroLength()) {
    return 0;
  }
  // The sign of the triple product tells the sense of the turn. From X to Y is π/2 about Z, but
  // 3π/2 about -Z.
  return normalizedAngle(std::atan2(from.crossProduct(to).dotProduct(reference.normal()), from.dotProduct(to)));
}

double OdGeVector3d::angleOnPlane(const OdGePlane& plane) const { return plane.xAxis().angleTo(*this, plane.normal()); }

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  return isCodirectionalTo(v, tol) || isCodirectionalTo(-v, tol);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  return !isZeroLength() && !v.isZeroLength() && normal().isEqualTo(v.normal(), tol);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  // The tolerance bounds the cosine of the angle between the two.
  return !isZeroLength() && !v.isZeroLength() && std::abs(normal().dotProduct(v.normal())) <= tol.equalVector();
}
