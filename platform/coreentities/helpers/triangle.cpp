/*
 * Finds where a ray meets a triangle by solving for the ray parameter t and the weights u and v of
 * the corners b and c together. The sign of the approach is not tested, so both faces can be hit.
 */
#include <coreentities/helpers/triangle.h>

#include <algorithm>
#include <cmath>

std::optional<double> TriangleUtilities::intersectRay(const Triangle3d& triangle, const OdGePoint3d& origin,
                                                      const OdGeVector3d& direction) {
  // Without some slack a ray along the edge between two triangles could miss both.
  constexpr double kSlack = 1e-10;
  const OdGeVector3d side1 = triangle.b - triangle.a;
  const OdGeVector3d side2 = triangle.c - triangle.a;
  const OdGeVector3d normal = side1.crossProduct(side2);
  const double approach = -direction.dotProduct(normal);
  // Both sides of the comparison scale with the lengths, so the slack limits the angle. A zero
  // direction or a triangle without area ends here too, before the divisions.
  if (std::abs(approach) <= kSlack * direction.length() * normal.length()) return std::nullopt;

  const OdGeVector3d offset = origin - triangle.a;
  const OdGeVector3d swirl = offset.crossProduct(direction);
  const double u = side2.dotProduct(swirl) / approach;
  const double v = -side1.dotProduct(swirl) / approach;
  const double t = offset.dotProduct(normal) / approach;
  const bool hits = u >= -kSlack && v >= -kSlack && u + v <= 1 + kSlack && t >= -kSlack;
  // The result counts in lengths of the direction: a plane 2 units ahead gives 2 for a unit
  // direction and 1 for one of length 2.
  return hits ? std::optional(std::max(t, 0.0)) : std::nullopt;
}
