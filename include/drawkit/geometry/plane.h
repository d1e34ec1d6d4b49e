#pragma once

#include <base/export.h>
#include <drawkit/geometry/point.h>

class OdGeCurve3d;

/// An unbounded plane with a frame of its own: an origin, two unit axes, and their cross product as the normal.
/// Zero or parallel axes make it degenerate: nothing lies on it, and projections and intersections fail.
/// A function that fails leaves its result argument alone.
class DUCT_API OdGePlane {
 public:
  static const OdGePlane kXYPlane;

  /// The XY plane.
  constexpr OdGePlane() = default;
  /// Keeps the directions of `u` and `v` as its X and Y axes.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  /// The X axis is `normal.perpVector()`: a world axis when the normal is one, and world X for +Z.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);

  constexpr const OdGePoint3d& origin() const { return origin_; }
  constexpr const OdGeVector3d& xAxis() const { return xAxis_; }
  constexpr const OdGeVector3d& yAxis() const { return yAxis_; }
  constexpr const OdGeVector3d& normal() const { return normal_; }
  constexpr bool isDegenerate() const { return normal_ == OdGeVector3d::kZero; }

  /// The point with these coordinates in the plane's frame; the reverse of OdGePoint3d::convert2d.
  constexpr OdGePoint3d evalPoint(const OdGePoint2d& p) const { return origin_ + xAxis_ * p.x + yAxis_ * p.y; }
  /// Positive on the side that the normal points to.
  constexpr double signedDistanceTo(const OdGePoint3d& point) const { return (point - origin_).dotProduct(normal_); }
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

  /// Projects square to the plane.
  bool project(const OdGePoint3d& point, OdGePoint3d& result) const;
  /// Projects along `direction`, in either sense. Fails when that lies in the plane.
  bool project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& result,
               const OdGeTol& tol = OdGeContext::gTol) const;
  /// Where a line, a ray or a segment crosses the plane. Fails when it is parallel to the plane or stops short of
  /// it. An end that lies on the plane counts.
  bool intersectWith(const OdGeCurve3d& curve, OdGePoint3d& result, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePlane& transformBy(const OdGeMatrix3d& matrix);

 private:
  OdGePoint3d origin_;
  OdGeVector3d xAxis_ = OdGeVector3d::kXAxis;
  OdGeVector3d yAxis_ = OdGeVector3d::kYAxis;
  OdGeVector3d normal_ = OdGeVector3d::kZAxis;
};

inline constexpr OdGePlane OdGePlane::kXYPlane{};
