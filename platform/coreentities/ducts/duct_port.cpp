/*
 * Measures placed sections and straight ducts: their frame, reach, extents, contained points and
 * collisions. The formulas take the port's direction and reference as square unit vectors, which
 * atStartOf() sets up. The reach of a port along a direction feeds its extents and, with half the
 * duct's length added, the search in collidesWith() for a direction that parts two ducts.
 */
#include "platform/coreentities/ducts/duct_port.h"

#include <coreentities/common/thresholds.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace coreentities {
namespace {

std::array<OdGeVector3d, 3> axesOf(const DuctPort& port) { return {port.direction, port.reference, port.cross()}; }

double reachAlong(const StraightDuct& duct, const OdGeVector3d& unit) {
  // Counted from the middle of the axis, hence half the length; areSeparatedAlong() compares
  // midpoints to match.
  return duct.start.reachAlong(unit) + std::abs(duct.start.direction.dotProduct(unit)) * duct.length / 2;
}

bool areSeparatedAlong(const OdGeVector3d& direction, const StraightDuct& a, const StraightDuct& b) {
  // Parallel axes have a zero cross product, which cannot be normalised and proves nothing, so the
  // other directions decide.
  if (direction.isZeroLength(KyThresholds::zero_MicronTol)) return false;
  const OdGeVector3d unit = direction.normal();
  const double distance = std::abs((b.axis().midPoint() - a.axis().midPoint()).dotProduct(unit));
  // Touching counts as apart: midpoints 10 apart with reaches 6 and 4 give 10 > 10 less a micron.
  return distance > reachAlong(a, unit) + reachAlong(b, unit) - KyThresholds::Micron;
}

/// The directions from the axis of a cylinder to the corners of a box: these part its side from the box.
void addRadialDirections(const StraightDuct& cylinder, const StraightDuct& box, std::vector<OdGeVector3d>& directions) {
  // Called in both orders, this adds directions once for a cylinder and a box, and none for two of
  // a kind.
  if (cylinder.start.section.isRectangular() || !box.start.section.isRectangular()) return;
  const OdGeVector3d side = box.start.reference * (box.start.section.width() / 2);
  const OdGeVector3d up = box.start.cross() * (box.start.section.height() / 2);
  for (const OdGePoint3d& center : {box.start.center, box.end().center}) {
    for (const OdGeVector3d& corner : {side + up, side - up, up - side, -side - up}) {
      directions.push_back((center + corner - cylinder.start.center).orthoProject(cylinder.start.direction));
    }
  }
}

}  // namespace

DuctPort DuctPort::atStartOf(const OdGeLineSeg3d& axis, const OdGeVector3d& reference, const KyPipeSection& section) {
  const OdGeVector3d direction = axis.direction();
  // An invalid reference becomes a zero vector and so takes the same way out as one along the
  // axis: perpVector().
  const OdGeVector3d across = reference == OdGeVector3d::kInvalid ? OdGeVector3d{} : reference.orthoProject(direction);
  return {axis.startPoint(), direction,
          across.isZeroLength(KyThresholds::zero_MicronTol) ? direction.perpVector() : across.normal(), section};
}

double DuctPort::reachAlong(const OdGeVector3d& unit) const {
  const double side = reference.dotProduct(unit) * section.width() / 2;
  const double up = cross().dotProduct(unit) * section.height() / 2;
  // A rectangle reaches to a corner, so its parts add up; a round section of width and height 20
  // reaches 10 whichever way the unit vector points in its plane.
  return section.isRectangular() ? std::abs(side) + std::abs(up) : std::sqrt(side * side + up * up);
}

OdGeExtents3d DuctPort::extents() const {
  const OdGeVector3d reach(reachAlong(OdGeVector3d::kXAxis), reachAlong(OdGeVector3d::kYAxis),
                           reachAlong(OdGeVector3d::kZAxis));
  return {center - reach, center + reach};
}

bool StraightDuct::contains(const OdGePoint3d& point, double margin) const {
  const OdGeVector3d offset = point - start.center;
  const double along = offset.dotProduct(start.direction);
  // Negated as a whole, so that a NaN distance counts as outside.
  if (!(along >= -margin && along <= length + margin)) return false;

  const double side = std::abs(offset.dotProduct(start.reference));
  const double up = std::abs(offset.dotProduct(start.cross()));
  const KyPipeSection& section = start.section;
  return section.isRectangular() ? side <= section.width() / 2 + margin && up <= section.height() / 2 + margin
                                 : std::hypot(side, up) <= section.width() / 2 + margin;
}

bool StraightDuct::collidesWith(const StraightDuct& other) const {
  // Two convex solids are apart when their shadows on some line are.
  const OdGePoint3d nearest = axis().closestPointTo(other.axis());
  // Needed for parallel cylinders: with radii of 5 and axes offset by 8 in x and 8 in y, x and y
  // show an overlap (8 < 10), but along the gap the distance is 11.3. Axes that cross give a zero
  // gap, which is passed over.
  const OdGeVector3d gap = other.axis().closestPointTo(nearest) - nearest;
  std::vector<OdGeVector3d> directions{gap, gap.orthoProject(start.direction), gap.orthoProject(other.start.direction)};
  for (const OdGeVector3d& own : axesOf(start)) {
    directions.push_back(own);
    // Three own axes, nine cross products and three foreign axes make the 15 directions that
    // settle box against box.
    for (const OdGeVector3d& foreign : axesOf(other.start)) directions.push_back(own.crossProduct(foreign));
  }
  for (const OdGeVector3d& foreign : axesOf(other.start)) directions.push_back(foreign);
  addRadialDirections(*this, other, directions);
  addRadialDirections(other, *this, directions);

  return std::ranges::none_of(
      directions, [&](const OdGeVector3d& direction) { return areSeparatedAlong(direction, *this, other); });
}

}  // namespace coreentities
