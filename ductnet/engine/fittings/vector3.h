#pragma once

#include <cmath>

namespace engine {

// The little geometry that fittings need; the engine stays free of the drawing kit.
struct Vector3 {
  double x = 0;
  double y = 0;
  double z = 0;

  Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  Vector3 operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
  Vector3 operator-() const { return {-x, -y, -z}; }

  double dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
  Vector3 cross(const Vector3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
  double length() const { return std::sqrt(dot(*this)); }

  // A zero vector stays as it is.
  Vector3 normalized() const {
    const double size = length();
    return size > 0 ? Vector3{x / size, y / size, z / size} : *this;
  }

  // From 0 to π.
  double angleTo(const Vector3& v) const { return std::atan2(cross(v).length(), dot(v)); }

  // By the right-hand rule, about a unit axis.
  Vector3 rotated(const Vector3& axis, double angle) const {
    const double cosine = std::cos(angle);
    return *this * cosine + axis.cross(*this) * std::sin(angle) + axis * (axis.dot(*this) * (1 - cosine));
  }
};

}  // namespace engine
