#pragma once

#include <base/export.h>
#include <drawkit/geometry/point.h>

#include <optional>

struct Triangle3d {
  OdGePoint3d a;
  OdGePoint3d b;
  OdGePoint3d c;
};

class DUCT_API TriangleUtilities {
 public:
  /// The t ≥ 0 at which origin + t × direction meets the triangle, from either side and edges included.
  static std::optional<double> intersectRay(const Triangle3d& triangle, const OdGePoint3d& origin,
                                            const OdGeVector3d& direction);
};
