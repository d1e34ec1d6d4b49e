#pragma once

#include <base/export.h>
#include <drawkit/geometry/vector.h>

#include <cmath>

/// A position in the plane.
class DUCT_API OdGePoint2d {
 public:
  double x = 0;
  double y = 0;

  static const OdGePoint2d kOrigin;

  constexpr OdGePoint2d() = default;
  constexpr OdGePoint2d(double xValue, double yValue) : x(xValue), y(yValue) {}

  constexpr OdGePoint2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
  constexpr OdGePoint2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
  constexpr OdGeVector2d operator-(const OdGePoint2d& p) const { return {x - p.x, y - p.y}; }
  constexpr OdGePoint2d& operator+=(const OdGeVector2d& v) { return *this = *this + v; }
  constexpr OdGePoint2d& operator-=(const OdGeVector2d& v) { return *this = *this - v; }
  /// Exact. See isEqualTo.
  constexpr bool operator==(const OdGePoint2d&) const = default;

  constexpr OdGeVector2d asVector() const { return {x, y}; }
  double distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }
  constexpr bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const {
    return (*this - p).lengthSqrd() <= tol.equalPoint() * tol.equalPoint();
  }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }

  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& centre = kOrigin) {
    return *this = centre + (*this - centre).rotateBy(angle);
  }
};

inline constexpr OdGePoint2d OdGePoint2d::kOrigin{0, 0};

/// A position in space. rotateBy and transformBy change the point and return it.
class DUCT_API OdGePoint3d {
 public:
  double x = 0;
  double y = 0;
  double z = 0;

  static const OdGePoint3d kOrigin;
  /// "No point". See kNoValue.
  static const OdGePoint3d kInvalid;

  constexpr OdGePoint3d() = default;
  constexpr OdGePoint3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}
  constexpr OdGePoint3d(const OdGePoint2d& p, double zValue) : x(p.x), y(p.y), z(zValue) {}

  constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

  constexpr OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  constexpr OdGePoint3d& operator+=(const OdGeVector3d& v) { return *this = *this + v; }
  constexpr OdGePoint3d& operator-=(const OdGeVector3d& v) { return *this = *this - v; }
  /// Exact. See isEqualTo.
  constexpr bool operator==(const OdGePoint3d&) const = default;

  constexpr OdGeVector3d asVector() const { return {x, y, z}; }
  double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
  constexpr bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const {
    return (*this - p).lengthSqrd() <= tol.equalPoint() * tol.equalPoint();
  }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  /// Drops z.
  constexpr OdGePoint2d convert2d() const { return {x, y}; }
  /// The point's foot on the plane, in the plane's own coordinates.
  OdGePoint2d convert2d(const OdGePlane& plane) const;
  /// The point's foot on the plane; the point itself when the plane is degenerate.
  OdGePoint3d orthoProject(const OdGePlane& plane) const;

  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre = kOrigin) {
    return *this = centre + (*this - centre).rotateBy(angle, axis);
  }
  OdGePoint3d& transformBy(const OdGeMatrix3d& matrix);
};

inline constexpr OdGePoint3d OdGePoint3d::kOrigin{0, 0, 0};
inline constexpr OdGePoint3d OdGePoint3d::kInvalid{kNoValue, kNoValue, kNoValue};

constexpr OdGePoint2d midPointOf(const OdGePoint2d& a, const OdGePoint2d& b) { return a + (b - a) * 0.5; }
constexpr OdGePoint3d midPointOf(const OdGePoint3d& a, const OdGePoint3d& b) { return a + (b - a) * 0.5; }
