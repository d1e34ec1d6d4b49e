/*
 * Samples B-splines as points and builds a smooth cubic spline through given points. Sampling
 * walks the knot spans and evaluates each at even steps. Interpolation first solves for the
 * tangents at the points, then writes one Bézier piece per chord in the form of control points and
 * knots. Evaluation checks nothing itself, so a spline must pass the validity test before it is
 * sampled.
 */
#include "platform/drawkit/entities/nurbs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace drawkit {
namespace {

// Also sets the size of the fixed arrays in `evaluate`, which relies on `isValid` to refuse higher
// degrees.
constexpr int kLargestDegree = 25;
constexpr int kChordsPerSpan = 16;

/// De Boor's scheme on homogeneous points, in the knot span that starts at `span`.
OdGePoint3d evaluate(const Nurbs& curve, std::size_t span, double t) {
  const auto degree = static_cast<std::size_t>(curve.degree);
  const std::size_t first = span - degree;
  std::array<OdGeVector3d, kLargestDegree + 1> points;
  std::array<double, kLargestDegree + 1> weights{};
  for (std::size_t j = 0; j <= degree; ++j) {
    weights[j] = curve.weights.empty() ? 1.0 : curve.weights[first + j];
    points[j] = curve.controlPoints[first + j].asVector() * weights[j];
  }
  for (std::size_t round = 1; round <= degree; ++round) {
    // Runs downwards because each step needs the value at j - 1 from the previous round.
    for (std::size_t j = degree; j >= round; --j) {
      const double low = curve.knots[first + j];
      // The two knots enclose the whole current span, so the divisor is positive as long as that
      // span has a length.
      const double share = (t - low) / (curve.knots[span + j + 1 - round] - low);
      points[j] = points[j - 1] * (1.0 - share) + points[j] * share;
      weights[j] = weights[j - 1] * (1.0 - share) + weights[j] * share;
    }
  }
  return OdGePoint3d::kOrigin + points[degree] / weights[degree];
}

/// The first derivatives of the natural spline at its points: a tridiagonal system, solved in one sweep each way.
std::vector<OdGeVector3d> naturalTangents(std::span<const OdGePoint3d> points) {
  const std::size_t count = points.size();
  std::vector<OdGeVector3d> tangents(count);
  std::vector<double> upper(count);
  for (std::size_t i = 0; i < count; ++i) {
    const OdGeVector3d before = i > 0 ? points[i] - points[i - 1] : OdGeVector3d();
    const OdGeVector3d after = i + 1 < count ? points[i + 1] - points[i] : OdGeVector3d();
    const double left = i > 0 ? 1.0 / before.length() : 0.0;
    const double right = i + 1 < count ? 1.0 / after.length() : 0.0;
    double diagonal = 2.0 * (left + right);
    OdGeVector3d side = (before * (left * left) + after * (right * right)) * 3.0;
    if (i > 0) {
      diagonal -= left * upper[i - 1];
      side = side - tangents[i - 1] * left;
    }
    upper[i] = right / diagonal;
    tangents[i] = side / diagonal;
  }
  for (std::size_t i = count - 1; i-- > 0;) tangents[i] = tangents[i] - tangents[i + 1] * upper[i];
  return tangents;
}

}  // namespace

bool Nurbs::isValid() const {
  if (degree < 1 || degree > kLargestDegree) return false;
  const auto order = static_cast<std::size_t>(degree) + 1;
  const std::size_t count = controlPoints.size();
  if (count < order || knots.size() != count + order) return false;
  if (!weights.empty() && weights.size() != count) return false;
  // Finiteness is tested first because NaN would make the order check meaningless. The part of the
  // knots that carries the curve must have a length, or there would be nothing to sample.
  return std::ranges::all_of(knots, [](double knot) { return std::isfinite(knot); }) && std::ranges::is_sorted(knots) &&
         knots[order - 1] < knots[count] && std::ranges::all_of(weights, [](double weight) { return weight > 0.0; });
}

std::vector<OdGePoint3d> Nurbs::sample() const {
  const int chords = degree == 1 ? 1 : kChordsPerSpan;
  std::vector<OdGePoint3d> points;
  for (auto span = static_cast<std::size_t>(degree); span < controlPoints.size(); ++span) {
    const double from = knots[span];
    const double length = knots[span + 1] - from;
    // Repeated knots make empty spans, which would lead to a division by zero.
    if (length <= 0.0) continue;
    // Later spans skip their start, which is the end of the one before: three cubic spans give 17
    // + 16 + 16 = 49 points.
    for (int i = points.empty() ? 0 : 1; i <= chords; ++i) {
      points.push_back(evaluate(*this, span, from + length * i / chords));
    }
  }
  return points;
}

CubicSpline interpolate(std::span<const OdGePoint3d> fitPoints) {
  std::vector<OdGePoint3d> points(fitPoints.begin(), fitPoints.end());
  const auto coincide = [](const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b); };
  // Removes only neighbours that coincide, so a curve may still return to its first point.
  points.erase(std::unique(points.begin(), points.end(), coincide), points.end());
  if (points.size() < 2) return {};

  // One Bézier piece between each two points, joined by triple knots.
  const std::vector<OdGeVector3d> tangents = naturalTangents(points);
  CubicSpline spline{{points.front()}, {0.0, 0.0, 0.0, 0.0}};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double chord = points[i].distanceTo(points[i + 1]);
    spline.controlPoints.push_back(points[i] + tangents[i] * (chord / 3.0));
    spline.controlPoints.push_back(points[i + 1] - tangents[i + 1] * (chord / 3.0));
    spline.controlPoints.push_back(points[i + 1]);
    const double knot = spline.knots.back() + chord;
    spline.knots.insert(spline.knots.end(), {knot, knot, knot});
  }
  // The fourth knot at the end matches the four at the start. Three points with chords 3 and 4
  // give 7 control points and 11 knots: 0 four times, 3 three times and 7 four times.
  spline.knots.push_back(spline.knots.back());
  return spline;
}

}  // namespace drawkit
