#include <drawkit/geometry/line.h>
#include <drawkit/geometry/matrix.h>

#include <algorithm>
#include <utility>

double OdGeCurve3d::clamped(double param) const {
  if (ends_ != Ends::None && param < 0) {
    return 0;
  }
  return ends_ == Ends::Both && param > 1 ? 1 : param;
}

double OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const {
  // Dividing twice by the length, and not once by its square, keeps the sentinels from overflowing.
  const double length = span_.length();
  return length > tol.equalPoint() ? (point - start_).dotProduct(span_ / length) / length : 0.0;
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGePoint3d& point) const { return evalPoint(clamped(paramOf(point))); }

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGeCurve3d& other) const {
  // Seen along the other curve, its line is a point. When the foot of that first guess lies beyond the other
  // curve's end, the end decides instead.
  const OdGePoint3d nearestToLine = projClosestPointTo(other.start_, other.span_);
  return closestPointTo(other.closestPointTo(nearestToLine));
}

OdGePoint3d OdGeCurve3d::projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& viewDirection,
                                            const OdGeTol& tol) const {
  const OdGeVector3d seen = direction().orthoProject(viewDirection);
  if (seen.isZeroLength(tol)) {
    return closestPointTo(point);
  }
  const double distance = (point - start_).dotProduct(seen) / seen.lengthSqrd();
  return evalPoint(clamped(distance / span_.length()));
}

bool OdGeCurve3d::intersectWith(const OdGeCurve3d& other, OdGePoint3d& result, const OdGeTol& tol) const {
  const OdGePoint3d nearest = closestPointTo(other);
  if (isParallelTo(other, tol) || !other.isOn(nearest, tol)) {
    return false;
  }
  result = nearest;
  return true;
}

void OdGeCurve3d::transformBy(const OdGeMatrix3d& matrix) {
  start_ = matrix * start_;
  end_ = matrix * end_;
  span_ = matrix * span_;
}

OdGePoint2d OdGeLineSeg2d::closestPointTo(const OdGePoint2d& point) const {
  const OdGeVector2d unit = direction();
  const double distance = (point - start_).dotProduct(unit);
  return distance >= length() ? end_ : start_ + unit * std::max(distance, 0.0);
}

bool OdGeLineSeg2d::intersectWith(const OdGeLineSeg2d& other, OdGePoint2d& result, const OdGeTol& tol) const {
  // Segments that touch or overlap have an end on one another.
  for (const auto& [end, segment] :
       {std::pair{start_, &other}, {end_, &other}, {other.start_, this}, {other.end_, this}}) {
    if (segment->isOn(end, tol)) {
      result = end;
      return true;
    }
  }
  const auto sideOf = [](const OdGeLineSeg2d& segment, const OdGePoint2d& point) {
    return segment.direction().crossProduct(point - segment.start_);
  };
  const double startSide = sideOf(other, start_);
  const double endSide = sideOf(other, end_);
  if (!(startSide * endSide < 0 && sideOf(*this, other.start_) * sideOf(*this, other.end_) < 0)) {
    return false;
  }
  // On one line, rounding picks the sides at random; only a crossing within both segments is real.
  const OdGePoint2d crossing = start_ + (end_ - start_) * (startSide / (startSide - endSide));
  const double along = (crossing - other.start_).dotProduct(other.direction());
  if (along < 0 || along > other.length()) {
    return false;
  }
  result = crossing;
  return true;
}
