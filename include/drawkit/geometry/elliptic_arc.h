#pragma once

#include <base/export.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/point.h>

#include <optional>
#include <vector>

namespace drawkit {

/// The points center + u cos t + v sin t, for t from `start` to `start + sweep`.
///
/// The semi-axes need not be square to each other, so every affine image of a circle, an arc or an ellipse is one too.
struct DUCT_API EllipticArc {
  OdGePoint3d center;
  OdGeVector3d u;
  OdGeVector3d v;
  double start = 0.0;
  double sweep = kTwoPi;  ///< From 0 to a full turn.

  /// The arc of a polyline edge. The bulge is the tangent of a quarter of its angle, positive for counter-clockwise
  /// about the normal. Nothing for a straight edge.
  static std::optional<EllipticArc> fromBulge(const OdGePoint3d& from, const OdGePoint3d& to, double bulge,
                                              const OdGeVector3d& normal);

  OdGePoint3d pointAt(double t) const;
  OdGePoint3d startPoint() const { return pointAt(start); }
  OdGePoint3d midPoint() const { return pointAt(start + sweep / 2.0); }
  OdGePoint3d endPoint() const { return pointAt(start + sweep); }

  bool isClosed() const;
  bool isCircular() const;
  /// Whether the parameter, taken modulo a full turn, lies on the arc.
  bool covers(double t) const;

  EllipticArc transformedBy(const OdGeMatrix3d& matrix) const;
  /// The same points, with u the major and v the minor semi-axis.
  EllipticArc withPrincipalAxes() const;

  /// Adds the exact box.
  void addTo(OdGeExtents3d& extents) const;
  /// Appends points along the arc, both ends included.
  void sample(std::vector<OdGePoint3d>& points) const;
};

/// The counter-clockwise turn from one angle to another; a full turn when they agree.
DUCT_API double sweepBetween(double from, double to);

}  // namespace drawkit
