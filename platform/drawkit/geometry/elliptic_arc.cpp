/*
 * Handles arcs written as center + u·cos t + v·sin t, with t running from start over sweep. u and
 * v need not be perpendicular, so transformedBy can simply map the three vectors.
 * withPrincipalAxes turns a skewed pair back into perpendicular axes, while addTo and sample reach
 * their points through pointAt.
 */
#include <drawkit/geometry/elliptic_arc.h>

#include <algorithm>
#include <cmath>

namespace drawkit {
namespace {

constexpr double kAngleTolerance = 1e-10;
constexpr double kRoundnessTolerance = 1e-9;
constexpr double kFlatBulge = 1e-8;
// A chord then stays within 0.03 % of the radius.
constexpr int kChordsPerTurn = 128;

}  // namespace

double sweepBetween(double from, double to) {
  // Equal angles mean a full turn: from 0 to 2π the difference normalises to 0, and 2π is
  // returned.
  const double sweep = normalizedAngle(to - from);
  return sweep > kAngleTolerance ? sweep : kTwoPi;
}

std::optional<EllipticArc> EllipticArc::fromBulge(const OdGePoint3d& from, const OdGePoint3d& to, double bulge,
                                                  const OdGeVector3d& normal) {
  const OdGeVector3d chord = to - from;
  // The negated comparison also turns away a NaN bulge.
  if (!(std::abs(bulge) > kFlatBulge) || chord.isZeroLength()) return std::nullopt;

  // A negative bulge flips the axis, so the sweep stays positive.
  const OdGeVector3d axis = bulge > 0.0 ? normal : -normal;
  const double size = std::abs(bulge);
  // The bulge is the tangent of a quarter of the sweep. From (0,0) to (2,0) with bulge 0.5 about
  // +Z, the factor is 0.375 and the center (1, 0.75), which gives a radius of 1.25. Above 1 the
  // factor turns negative and the arc exceeds a half turn.
  const OdGePoint3d center = from + chord * 0.5 + axis.crossProduct(chord) * ((1.0 - size * size) / (4.0 * size));
  const OdGeVector3d radius = from - center;
  return EllipticArc{center, radius, axis.crossProduct(radius), 0.0, 4.0 * std::atan(size)};
}

OdGePoint3d EllipticArc::pointAt(double t) const { return center + u * std::cos(t) + v * std::sin(t); }

bool EllipticArc::isClosed() const { return sweep >= kTwoPi - kAngleTolerance; }

bool EllipticArc::isCircular() const {
  const double tolerance = kRoundnessTolerance * u.dotProduct(u);
  return std::abs(u.dotProduct(u) - v.dotProduct(v)) <= tolerance && std::abs(u.dotProduct(v)) <= tolerance;
}

bool EllipticArc::covers(double t) const {
  // The tolerance is added before normalising, so that an angle just below start does not wrap to
  // nearly 2π.
  return normalizedAngle(t - start + kAngleTolerance) <= sweep + 2.0 * kAngleTolerance;
}

EllipticArc EllipticArc::transformedBy(const OdGeMatrix3d& matrix) const {
  return {matrix * center, matrix * u, matrix * v, start, sweep};
}

EllipticArc EllipticArc::withPrincipalAxes() const {
  if (isCircular()) return *this;
  // At this parameter the distance from the center is extreme, which makes the new axes
  // perpendicular. Subtracting it from start keeps each end where it was.
  const double shift = std::atan2(2.0 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v)) / 2.0;
  const double cosine = std::cos(shift);
  const double sine = std::sin(shift);
  return {center, u * cosine + v * sine, v * cosine - u * sine, start - shift, sweep};
}

void EllipticArc::addTo(OdGeExtents3d& extents) const {
  extents.addPoint(startPoint());
  extents.addPoint(endPoint());
  // A coordinate peaks where its derivative vanishes, at this angle and half a turn on; the ends
  // alone would miss a peak between them.
  for (const double extreme : {std::atan2(v.x, u.x), std::atan2(v.y, u.y), std::atan2(v.z, u.z)}) {
    for (const double t : {extreme, extreme + kPi}) {
      if (covers(t)) extents.addPoint(pointAt(t));
    }
  }
}

void EllipticArc::sample(std::vector<OdGePoint3d>& points) const {
  const double share = sweep > 0.0 ? std::min(sweep / kTwoPi, 1.0) : 0.0;
  // A quarter turn gets 32 chords and so 33 points, both ends included.
  const int chords = std::max(2, static_cast<int>(std::ceil(share * kChordsPerTurn)));
  for (int i = 0; i <= chords; ++i) points.push_back(pointAt(start + sweep * i / chords));
}

}  // namespace drawkit
