#pragma once

#include <cmath>
#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kTwoPi = kPi * 2;

constexpr double toRadians(double degrees) { return degrees * kPi / 180; }
constexpr double toDegrees(double radians) { return radians * 180 / kPi; }

/// The same direction as an angle in [0, 2π). Rounding noise just short of a full turn gives 0.
inline double normalizedAngle(double radians) {
  constexpr double kNoise = 1e-12;
  double angle = std::fmod(radians, kTwoPi);
  if (angle <= 0) {
    angle += kTwoPi;
  }
  return angle > kTwoPi - kNoise ? 0.0 : angle;
}
