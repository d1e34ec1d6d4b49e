/*
 * Keeps a plane as an origin, two unit axes and the normal that they span, and projects points and
 * intersects curves with it. Axes that span no plane leave a zero normal, and with it project()
 * and intersectWith() report failure. The axes are normalised but not made perpendicular to each
 * other.
 */
#include <drawkit/geometry/line.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>

#include <cmath>

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
    : origin_(origin), xAxis_(u.normal()), yAxis_(v.normal()) {
  const OdGeVector3d cross = xAxis_.crossProduct(yAxis_);
  normal_ = cross.isZeroLength() || std::isnan(cross.lengthSqrd()) ? OdGeVector3d::kZero : cross.normal();
}

// Crossing the normal with the first axis makes a right-handed frame: Z gives the axes X and Y,
// whose product is Z again.
OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal)
    : OdGePlane(origin, normal.perpVector(), normal.normal().crossProduct(normal.perpVector())) {}

bool OdGePlane::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
  return !isDegenerate() && std::abs(signedDistanceTo(point)) <= tol.equalPoint();
}

bool OdGePlane::project(const OdGePoint3d& point, OdGePoint3d& result) const { return project(point, normal_, result); }

bool OdGePlane::project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& result,
                        const OdGeTol& tol) const {
  const OdGeVector3d unit = direction.normal();
  const double approach = unit.dotProduct(normal_);
  if (!(std::abs(approach) > tol.equalVector())) {
    return false;
  }
  // The height over the plane, divided by the approach, is the way along the direction. At height
  // 3 and approach 0.5 the point moves back by 6.
  result = point - unit * (signedDistanceTo(point) / approach);
  return true;
}

bool OdGePlane::intersectWith(const OdGeCurve3d& curve, OdGePoint3d& result, const OdGeTol& tol) const {
  OdGePoint3d onLine;
  // This treats the curve as an endless line; whether the crossing lies within its ends is settled
  // below.
  if (!project(curve.startPoint(), curve.direction(), onLine, tol)) {
    return false;
  }
  // The curve's nearest point is the crossing itself, or the end that stops short of it. Far from the origin,
  // rounding alone can put it further from the plane than a tight tolerance allows.
  constexpr double kRounding = 1e-14;
  const OdGePoint3d onCurve = curve.closestPointTo(onLine);
  const double reach = onLine.asVector().length() + curve.startPoint().asVector().length();
  if (!(std::abs(signedDistanceTo(onCurve)) <= tol.equalPoint() + kRounding * reach)) {
    return false;
  }
  // Removes the small distance from the plane that the test above let through.
  result = onCurve.orthoProject(*this);
  return true;
}

OdGePlane& OdGePlane::transformBy(const OdGeMatrix3d& matrix) {
  // The normal is derived again from the moved axes, because under uneven scaling a mapped normal
  // would no longer be perpendicular to them.
  return *this = OdGePlane(matrix * origin_, matrix * xAxis_, matrix * yAxis_);
}
