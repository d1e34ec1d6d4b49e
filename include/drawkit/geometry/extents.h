#pragma once

#include <base/export.h>
#include <drawkit/geometry/point.h>

/// A box along the world axes, borders included. It starts empty, which is not valid, and grows as points are added.
class DUCT_API OdGeExtents3d {
 public:
  constexpr OdGeExtents3d() = default;
  /// Takes the corners as they are. For any two corners, see `around`.
  constexpr OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) : min_(minPoint), max_(maxPoint) {}
  static constexpr OdGeExtents3d around(const OdGePoint3d& a, const OdGePoint3d& b) {
    return OdGeExtents3d(a, a).addPoint(b);
  }
  /// The cube that reaches `radius` from the centre on every side.
  static constexpr OdGeExtents3d around(const OdGePoint3d& centre, double radius) {
    return OdGeExtents3d(centre, centre).expandBy(radius);
  }

  constexpr const OdGePoint3d& minPoint() const { return min_; }
  constexpr const OdGePoint3d& maxPoint() const { return max_; }
  constexpr bool isValidExtents() const { return max_.x >= min_.x && max_.y >= min_.y && max_.z >= min_.z; }
  constexpr OdGePoint3d center() const { return midPointOf(min_, max_); }
  constexpr OdGeVector3d diagonal() const { return max_ - min_; }
  /// Corner 0 to 7: bits 0, 1 and 2 choose the high side of x, y and z.
  constexpr OdGePoint3d corner(int index) const {
    return {index & 1 ? max_.x : min_.x, index & 2 ? max_.y : min_.y, index & 4 ? max_.z : min_.z};
  }

  constexpr OdGeExtents3d& addPoint(const OdGePoint3d& p) {
    min_ = {p.x < min_.x ? p.x : min_.x, p.y < min_.y ? p.y : min_.y, p.z < min_.z ? p.z : min_.z};
    max_ = {p.x > max_.x ? p.x : max_.x, p.y > max_.y ? p.y : max_.y, p.z > max_.z ? p.z : max_.z};
    return *this;
  }
  /// Adding an empty box changes nothing.
  constexpr OdGeExtents3d& addExt(const OdGeExtents3d& other) {
    return other.isValidExtents() ? addPoint(other.min_).addPoint(other.max_) : *this;
  }
  /// Grows by `margin` on every side. An empty box stays empty.
  constexpr OdGeExtents3d& expandBy(double margin) {
    if (isValidExtents()) {
      min_ -= OdGeVector3d(margin, margin, margin);
      max_ += OdGeVector3d(margin, margin, margin);
    }
    return *this;
  }
  /// Becomes the box around the transformed corners. An empty box stays empty.
  OdGeExtents3d& transformBy(const OdGeMatrix3d& matrix);

  constexpr bool contains(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const {
    return intersects({p, p}, tol);
  }
  constexpr bool contains(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const {
    return contains(other.min_, tol) && contains(other.max_, tol);
  }
  /// Touching counts.
  constexpr bool intersects(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const {
    const double gap = tol.equalPoint();
    return other.min_.x <= max_.x + gap && other.max_.x >= min_.x - gap && other.min_.y <= max_.y + gap &&
           other.max_.y >= min_.y - gap && other.min_.z <= max_.z + gap && other.max_.z >= min_.z - gap;
  }

  constexpr bool operator==(const OdGeExtents3d&) const = default;

 private:
  static constexpr double kFar = 1e20;

  OdGePoint3d min_{kFar, kFar, kFar};
  OdGePoint3d max_{-kFar, -kFar, -kFar};
};
