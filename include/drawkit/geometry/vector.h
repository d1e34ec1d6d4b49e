#pragma once

#include <base/export.h>
#include <drawkit/geometry/tolerance.h>

#include <cmath>

class OdGeMatrix3d;
class OdGePlane;

// Methods named with a verb (normalize, rotateBy, transformBy) change the vector and return it; the others are const.
// A zero vector has no direction: it stays zero when normalised, and is parallel and perpendicular to nothing.

/// A displacement or direction in the plane.
class DUCT_API OdGeVector2d {
 public:
  double x = 0;
  double y = 0;

  static const OdGeVector2d kZero, kXAxis, kYAxis;

  constexpr OdGeVector2d() = default;
  constexpr OdGeVector2d(double xValue, double yValue) : x(xValue), y(yValue) {}
  /// The unit vector at this angle from the X axis.
  static OdGeVector2d fromAngle(double angle) { return {std::cos(angle), std::sin(angle)}; }

  constexpr OdGeVector2d operator-() const { return {-x, -y}; }
  constexpr OdGeVector2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
  constexpr OdGeVector2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
  constexpr OdGeVector2d operator*(double factor) const { return {x * factor, y * factor}; }
  constexpr OdGeVector2d operator/(double divisor) const { return {x / divisor, y / divisor}; }
  constexpr OdGeVector2d& operator+=(const OdGeVector2d& v) { return *this = *this + v; }
  constexpr OdGeVector2d& operator-=(const OdGeVector2d& v) { return *this = *this - v; }
  constexpr OdGeVector2d& operator*=(double factor) { return *this = *this * factor; }
  constexpr OdGeVector2d& operator/=(double divisor) { return *this = *this / divisor; }
  /// Exact. See isEqualTo.
  constexpr bool operator==(const OdGeVector2d&) const = default;

  constexpr double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
  /// Positive when `v` points to the left of this vector.
  constexpr double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
  /// This vector after a quarter turn counter-clockwise.
  constexpr OdGeVector2d perpVector() const { return {-y, x}; }

  constexpr double lengthSqrd() const { return x * x + y * y; }
  double length() const {
    const double squared = lengthSqrd();
    return squared < HUGE_VAL ? std::sqrt(squared) : std::hypot(x, y);
  }
  OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const {
    const double size = length();
    return size > tol.equalVector() ? *this / size : *this;
  }
  OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol) { return *this = normal(tol); }
  OdGeVector2d& rotateBy(double angle);

  /// Counter-clockwise from the X axis, in [0, 2π).
  double angle() const;

  constexpr bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const {
    return lengthSqrd() <= tol.equalVector() * tol.equalVector();
  }
  constexpr bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const {
    return (*this - v).isZeroLength(tol);
  }
};

inline constexpr OdGeVector2d OdGeVector2d::kZero{0, 0};
inline constexpr OdGeVector2d OdGeVector2d::kXAxis{1, 0};
inline constexpr OdGeVector2d OdGeVector2d::kYAxis{0, 1};

constexpr OdGeVector2d operator*(double factor, const OdGeVector2d& v) { return v * factor; }

/// A displacement or direction in space. Rotations are right-handed.
class DUCT_API OdGeVector3d {
 public:
  double x = 0;
  double y = 0;
  double z = 0;

  static const OdGeVector3d kZero, kXAxis, kYAxis, kZAxis;
  /// "No vector". See kNoValue.
  static const OdGeVector3d kInvalid;

  constexpr OdGeVector3d() = default;
  constexpr OdGeVector3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}
  constexpr OdGeVector3d(const OdGeVector2d& v, double zValue) : x(v.x), y(v.y), z(zValue) {}

  constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

  constexpr OdGeVector3d operator-() const { return {-x, -y, -z}; }
  constexpr OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr OdGeVector3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr OdGeVector3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
  constexpr OdGeVector3d& operator+=(const OdGeVector3d& v) { return *this = *this + v; }
  constexpr OdGeVector3d& operator-=(const OdGeVector3d& v) { return *this = *this - v; }
  constexpr OdGeVector3d& operator*=(double factor) { return *this = *this * factor; }
  constexpr OdGeVector3d& operator/=(double divisor) { return *this = *this / divisor; }
  /// Exact. See isEqualTo.
  constexpr bool operator==(const OdGeVector3d&) const = default;

  constexpr double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr OdGeVector3d crossProduct(const OdGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  /// A unit vector square to this one: the X axis that DXF gives to a plane with this normal. X for +Z.
  OdGeVector3d perpVector() const;
  /// What is left of this vector in the plane with the given normal.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;
  /// Drops z.
  constexpr OdGeVector2d convert2d() const { return {x, y}; }

  constexpr double lengthSqrd() const { return x * x + y * y + z * z; }
  double length() const {
    const double squared = lengthSqrd();
    return squared < HUGE_VAL ? std::sqrt(squared) : std::hypot(x, y, z);
  }
  /// The unit vector. A vector of zero length under `tol` comes back unchanged.
  OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const {
    const double size = length();
    return size > tol.equalVector() ? *this / size : *this;
  }
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol) { return *this = normal(tol); }
  constexpr OdGeVector3d& negate() { return *this = -*this; }
  /// A zero axis turns nothing.
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  OdGeVector3d& transformBy(const OdGeMatrix3d& matrix);

  /// The smaller angle between the two, in [0, π]. 0 when either is zero.
  double angleTo(const OdGeVector3d& v) const;
  /// The counter-clockwise turn about `reference` from this vector to `v`, in [0, 2π).
  double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
  /// The counter-clockwise turn from the plane's X axis to this vector, in [0, 2π).
  double angleOnPlane(const OdGePlane& plane) const;

  constexpr bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const {
    return lengthSqrd() <= tol.equalVector() * tol.equalVector();
  }
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const {
    return std::abs(length() - 1) <= tol.equalVector();
  }
  constexpr bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const {
    return (*this - v).isZeroLength(tol);
  }

  // These compare unit vectors, so the lengths do not matter however coarse `tol` is.
  /// In either sense.
  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  /// In the same sense.
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
};

inline constexpr OdGeVector3d OdGeVector3d::kZero{0, 0, 0};
inline constexpr OdGeVector3d OdGeVector3d::kXAxis{1, 0, 0};
inline constexpr OdGeVector3d OdGeVector3d::kYAxis{0, 1, 0};
inline constexpr OdGeVector3d OdGeVector3d::kZAxis{0, 0, 1};
inline constexpr OdGeVector3d OdGeVector3d::kInvalid{kNoValue, kNoValue, kNoValue};

constexpr OdGeVector3d operator*(double factor, const OdGeVector3d& v) { return v * factor; }
