/*
 * Builds, combines and inverts affine transforms held as three axis columns and an origin column.
 * Rotation, scaling and mirroring are set up about the origin and then moved to their centre by
 * about(). tryInverse() does the inversion for the others: inverse() throws when it yields
 * nothing, whereas alignCoordSys() and worldToPlane() fall back to the identity.
 */
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Keeps the axes and replaces the translation by the one that leaves the centre in place. Doubling
// about (3,0,0) needs the origin 3 - 6 = -3 in x, and 3 then maps to 6 - 3 = 3.
OdGeMatrix3d OdGeMatrix3d::about(const OdGePoint3d& centre) const {
  return coordSystem(centre - *this * centre.asVector(), xAxis(), yAxis(), zAxis());
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  OdGeMatrix3d result;
  for (int index = 0; index < 3; ++index) {
    result.setColumn(index, result.column(index).rotateBy(angle, axis));
  }
  return result.about(centre);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& scale, const OdGePoint3d& centre) {
  return coordSystem({}, {scale.sx, 0, 0}, {0, scale.sy, 0}, {0, 0, scale.sz}).about(centre);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& centre) {
  return scaling(OdGeScale3d(factor), centre);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane) {
  const OdGeVector3d& normal = plane.normal();
  OdGeMatrix3d result;
  for (int index = 0; index < 3; ++index) {
    // Moves the image of each axis to the far side of the plane, which takes a normal of unit
    // length. For the normal Z, the third column becomes (0,0,-1) and the other two stay.
    result.setColumn(index, result.column(index) - normal * (2 * normal[index]));
  }
  return result.about(plane.origin());
}

OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                         const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                         const OdGePoint3d& toOrigin, const OdGeVector3d& toX, const OdGeVector3d& toY,
                                         const OdGeVector3d& toZ) {
  // Reads right to left: a point is first expressed in the source frame and then placed in the
  // target frame. A flat source frame has no inverse, and the result is the identity.
  const auto toLocal = coordSystem(fromOrigin, fromX, fromY, fromZ).tryInverse();
  return toLocal ? coordSystem(toOrigin, toX, toY, toZ) * *toLocal : kIdentity;
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlane& plane) {
  return plane.isDegenerate() ? kIdentity : coordSystem(plane.origin(), plane.xAxis(), plane.yAxis(), plane.normal());
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlane& plane) {
  return planeToWorld(plane).tryInverse().value_or(kIdentity);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal) {
  return normal == OdGeVector3d::kZAxis ? kIdentity : planeToWorld(OdGePlane(OdGePoint3d::kOrigin, normal));
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal) {
  return normal == OdGeVector3d::kZAxis ? kIdentity : worldToPlane(OdGePlane(OdGePoint3d::kOrigin, normal));
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& first) const {
  // The argument acts first: the product takes a point through it and then through this matrix.
  return coordSystem(*this * first.origin(), *this * first.xAxis(), *this * first.yAxis(), *this * first.zAxis());
}

bool OdGeMatrix3d::isSingular() const {
  // The volume that the axes span, as a share of the most that axes of their lengths could.
  constexpr double kFlat = 1e-12;
  // The comparison is relative, so a tiny uniform scale of 1e-5 passes although its determinant is
  // 1e-15. Being negated, it also counts a zero axis (0 > 0 is false) and NaN as singular.
  return !(std::abs(det()) > kFlat * xAxis().length() * yAxis().length() * zAxis().length());
}

std::optional<OdGeMatrix3d> OdGeMatrix3d::tryInverse() const {
  if (isSingular()) {
    return std::nullopt;
  }
  const double determinant = det();
  OdGeMatrix3d result;
  for (int index = 0; index < 3; ++index) {
    // A row of the inverse is perpendicular to the two other columns, and the determinant scales
    // its product with its own column to 1.
    const OdGeVector3d inverseRow = column((index + 1) % 3).crossProduct(column((index + 2) % 3)) / determinant;
    result(index, 0) = inverseRow.x;
    result(index, 1) = inverseRow.y;
    result(index, 2) = inverseRow.z;
    // Undoes the translation in the new axes: with an x axis of length 2 and a translation of 4,
    // the row is (0.5,0,0) and this entry -2.
    result(index, 3) = -inverseRow.dotProduct(translation());
  }
  return result;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const {
  if (const auto result = tryInverse()) {
    return *result;
  }
  throw std::domain_error("A singular matrix has no inverse");
}

double OdGeMatrix3d::scale() const { return std::max({xAxis().length(), yAxis().length(), zAxis().length()}); }

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const {
  const double factor = scale();
  for (int index = 0; index < 3; ++index) {
    // Dividing by one common factor, the longest axis, lets the unit length test fail when the
    // axes differ in length.
    const OdGeVector3d axis = column(index) / factor;
    if (!axis.isUnitLength(tol) || !axis.isPerpendicularTo(column((index + 1) % 3), tol)) {
      return false;
    }
  }
  return true;
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol) const {
  return origin().isEqualTo(other.origin(), tol) && xAxis().isEqualTo(other.xAxis(), tol) &&
         yAxis().isEqualTo(other.yAxis(), tol) && zAxis().isEqualTo(other.zAxis(), tol);
}
