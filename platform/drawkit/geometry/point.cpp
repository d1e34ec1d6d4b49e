/*
 * Expresses points in a plane's axes, drops them along its normal or maps them; a degenerate
 * plane's zero normal leaves nothing to drop along.
 */
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/geometry/point.h>

OdGePoint2d OdGePoint3d::convert2d(const OdGePlane& plane) const {
  return (OdGeMatrix3d::worldToPlane(plane) * *this).convert2d();
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlane& plane) const {
  return *this - plane.normal() * plane.signedDistanceTo(*this);
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& matrix) { return *this = matrix * *this; }
