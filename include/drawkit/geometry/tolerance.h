#pragma once

/// How far apart two points, and two vectors, may be and still count as equal.
/// Direction tests apply the vector figure to unit vectors, so there it acts as an angle in radians.
class OdGeTol {
 public:
  constexpr OdGeTol() = default;
  constexpr explicit OdGeTol(double both) : point_(both), vector_(both) {}
  constexpr OdGeTol(double point, double vector) : point_(point), vector_(vector) {}

  constexpr double equalPoint() const { return point_; }
  constexpr double equalVector() const { return vector_; }

 private:
  double point_ = 1e-10;
  double vector_ = 1e-10;
};

struct OdGeContext {
  /// The tight default: it forgives rounding and nothing else.
  static constexpr OdGeTol gTol{};
};

/// Stands for "no value", and three of them for "no point" or "no vector". Its square overflows, which all of the
/// kit's geometry allows for: such a point equals itself and nothing else, and never turns a result into NaN.
inline constexpr double kNoValue = -1e200;
