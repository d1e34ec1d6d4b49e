#pragma once

#include <base/export.h>
#include <drawkit/geometry/point.h>

#include <cstdint>

/// What lines, rays and segments share. All three are plain values. The parameter is 0 at the start point and 1 at
/// the second point, or one direction vector further on. Zero length is allowed: such a curve acts as its start point.
class DUCT_API OdGeCurve3d {
 public:
  constexpr const OdGePoint3d& startPoint() const { return start_; }
  /// A unit vector; zero when the curve has no length.
  OdGeVector3d direction() const { return span_.normal(); }

  /// The point at any parameter, also beyond the curve's ends.
  constexpr OdGePoint3d evalPoint(double param) const { return param == 1 ? end_ : start_ + span_ * param; }
  /// The parameter of the point's foot on the unbounded line; it may lie beyond the curve's ends.
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

  // These respect the ends of a ray or a segment, and include them.
  OdGePoint3d closestPointTo(const OdGePoint3d& point) const;
  /// This curve's point nearest to the other curve; for parallel curves one of the nearest.
  OdGePoint3d closestPointTo(const OdGeCurve3d& other) const;
  /// The curve's point nearest to `point` as seen along `viewDirection`. Seen end-on, it is the closest point.
  OdGePoint3d projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& viewDirection,
                                 const OdGeTol& tol = OdGeContext::gTol) const;
  double distanceTo(const OdGePoint3d& point) const { return point.distanceTo(closestPointTo(point)); }
  double distanceTo(const OdGeCurve3d& other) const { return other.distanceTo(closestPointTo(other)); }
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const {
    return point.isEqualTo(closestPointTo(point), tol);
  }
  /// Where the two cross within `tol`, as a point of this curve. Parallel curves do not cross.
  bool intersectWith(const OdGeCurve3d& other, OdGePoint3d& result, const OdGeTol& tol = OdGeContext::gTol) const;

  bool isParallelTo(const OdGeCurve3d& other, const OdGeTol& tol = OdGeContext::gTol) const {
    return span_.isParallelTo(other.span_, tol);
  }
  bool isPerpendicularTo(const OdGeCurve3d& other, const OdGeTol& tol = OdGeContext::gTol) const {
    return span_.isPerpendicularTo(other.span_, tol);
  }

  void transformBy(const OdGeMatrix3d& matrix);

 protected:
  enum class Ends : std::uint8_t { None, Start, Both };

  constexpr OdGeCurve3d(const OdGePoint3d& start, const OdGePoint3d& end, Ends ends)
      : start_(start), end_(end), span_(end - start), ends_(ends) {}
  constexpr OdGeCurve3d(const OdGePoint3d& start, const OdGeVector3d& span, Ends ends)
      : start_(start), end_(start + span), span_(span), ends_(ends) {}

  constexpr const OdGePoint3d& secondPoint() const { return end_; }

 private:
  double clamped(double param) const;

  // Both forms are kept, so that whichever the caller gave comes back without rounding.
  OdGePoint3d start_;
  OdGePoint3d end_;
  OdGeVector3d span_;
  Ends ends_;
};

/// An unbounded line; the X axis by default.
class OdGeLine3d : public OdGeCurve3d {
 public:
  constexpr OdGeLine3d() : OdGeLine3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis) {}
  constexpr OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& along) : OdGeCurve3d(point, along, Ends::None) {}
  constexpr OdGeLine3d(const OdGePoint3d& a, const OdGePoint3d& b) : OdGeCurve3d(a, b, Ends::None) {}
};

/// A half line; the positive X axis by default.
class OdGeRay3d : public OdGeCurve3d {
 public:
  constexpr OdGeRay3d() : OdGeRay3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis) {}
  constexpr OdGeRay3d(const OdGePoint3d& start, const OdGeVector3d& along) : OdGeCurve3d(start, along, Ends::Start) {}
  constexpr OdGeRay3d(const OdGePoint3d& start, const OdGePoint3d& via) : OdGeCurve3d(start, via, Ends::Start) {}
};

/// A segment; of zero length at the origin by default.
class OdGeLineSeg3d : public OdGeCurve3d {
 public:
  /// "No segment": from the invalid point to itself.
  static const OdGeLineSeg3d kInvalid;

  constexpr OdGeLineSeg3d() : OdGeLineSeg3d(OdGePoint3d::kOrigin, OdGePoint3d::kOrigin) {}
  constexpr OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end) : OdGeCurve3d(start, end, Ends::Both) {}
  constexpr OdGeLineSeg3d(const OdGePoint3d& start, const OdGeVector3d& span) : OdGeCurve3d(start, span, Ends::Both) {}

  constexpr const OdGePoint3d& endPoint() const { return secondPoint(); }
  constexpr OdGePoint3d midPoint(double share = 0.5) const { return evalPoint(share); }
  double length() const { return startPoint().distanceTo(endPoint()); }
  constexpr OdGeLineSeg3d reversed() const { return {endPoint(), startPoint()}; }
  /// The unbounded line through both ends.
  constexpr OdGeLine3d line() const { return {startPoint(), endPoint()}; }

  /// Start to start and end to end: a reversed segment is another one.
  constexpr bool isEqualTo(const OdGeLineSeg3d& other, const OdGeTol& tol = OdGeContext::gTol) const {
    return startPoint().isEqualTo(other.startPoint(), tol) && endPoint().isEqualTo(other.endPoint(), tol);
  }
};

inline constexpr OdGeLineSeg3d OdGeLineSeg3d::kInvalid{OdGePoint3d::kInvalid, OdGePoint3d::kInvalid};

/// A segment in the plane. Zero length is allowed.
class DUCT_API OdGeLineSeg2d {
 public:
  constexpr OdGeLineSeg2d() = default;
  constexpr OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end) : start_(start), end_(end) {}

  constexpr const OdGePoint2d& startPoint() const { return start_; }
  constexpr const OdGePoint2d& endPoint() const { return end_; }
  constexpr OdGePoint2d midPoint() const { return midPointOf(start_, end_); }
  double length() const { return start_.distanceTo(end_); }
  OdGeVector2d direction() const { return (end_ - start_).normal(); }

  OdGePoint2d closestPointTo(const OdGePoint2d& point) const;
  double distanceTo(const OdGePoint2d& point) const { return point.distanceTo(closestPointTo(point)); }
  bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const {
    return point.isEqualTo(closestPointTo(point), tol);
  }
  /// A point that the two share within `tol`. Touching and overlapping count.
  bool intersectWith(const OdGeLineSeg2d& other, OdGePoint2d& result, const OdGeTol& tol = OdGeContext::gTol) const;

 private:
  OdGePoint2d start_;
  OdGePoint2d end_;
};
