/*
 * Derives a DimensionFigure from the defining points of linear and angular dimensions. Each
 * figure() first brings its points or rays into the plane of the dimension and returns nothing
 * when they leave no length or angle to measure. transformPoints() maps the stored points
 * themselves, so the figure is worked out anew from the mapped ones. The angular kinds end in
 * DimensionFigure::ofAngle, which puts the rays in counterclockwise order.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/geometry/line.h>

#include "platform/drawkit/entities/axes_image.h"
#include "platform/drawkit/entities/dimension_figure.h"

#include <cmath>

using drawkit::DimensionFigure;

namespace {

constexpr std::int16_t kVersion = 1;

void transformAll(const OdGeMatrix3d& matrix, auto&... points) { (points.transformBy(matrix), ...); }

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbAlignedDimension);

// The ends are the feet of the two points on a line through linePoint_. For points (0,0) and
// (3,4), measuring along x gives 3 and measuring along (3,4) gives 5.
std::optional<DimensionFigure> OdDbAlignedDimension::figure() const {
  const OdGePlane frame = plane();
  const OdGeVector3d along = measuringDirection().orthoProject(normal());
  if (along.isZeroLength()) return std::nullopt;

  const OdGeLine3d line(linePoint_.orthoProject(frame), along.normal());
  const std::array origins{first_.orthoProject(frame), second_.orthoProject(frame)};
  const std::array ends{line.closestPointTo(origins[0]), line.closestPointTo(origins[1])};
  // Points that fall on the same foot leave the dimension line without a direction.
  if (ends[0].isEqualTo(ends[1])) return std::nullopt;
  return DimensionFigure{origins, ends, std::nullopt, normal()};
}

void OdDbAlignedDimension::transformPoints(const OdGeMatrix3d& matrix) {
  transformAll(matrix, first_, second_, linePoint_);
}

OdResult OdDbAlignedDimension::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbDimension::dwgInFields(filer), kVersion, first_, second_, linePoint_);
}

void OdDbAlignedDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->writeFields(kVersion, first_, second_, linePoint_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbRotatedDimension);

// The angle is turned into a vector with the normal of this moment, so the normal has to be set
// before the rotation.
void OdDbRotatedDimension::setRotation(double angle) {
  setField(direction_, drawkit::directionInPlane(angle, normal()));
}

void OdDbRotatedDimension::transformPoints(const OdGeMatrix3d& matrix) {
  OdDbAlignedDimension::transformPoints(matrix);
  // Normalized again because a scaling matrix changes the length of the vector.
  direction_ = (matrix * direction_).normal();
}

OdResult OdDbRotatedDimension::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbAlignedDimension::dwgInFields(filer), kVersion, direction_);
}

void OdDbRotatedDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbAlignedDimension::dwgOutFields(filer);
  filer->writeFields(kVersion, direction_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDb3PointAngularDimension);

std::optional<DimensionFigure> OdDb3PointAngularDimension::figure() const {
  // Measuring from center_ drops the part along the normal, so the figure lies in the plane
  // through center_. A point straight above the centre gives a zero ray, which ofAngle refuses.
  const auto rayTo = [&](const OdGePoint3d& point) { return (point - center_).orthoProject(normal()); };
  return DimensionFigure::ofAngle(center_, {rayTo(first_), rayTo(second_)}, center_ + rayTo(arcPoint_), normal());
}

void OdDb3PointAngularDimension::transformPoints(const OdGeMatrix3d& matrix) {
  transformAll(matrix, center_, first_, second_, arcPoint_);
}

OdResult OdDb3PointAngularDimension::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbDimension::dwgInFields(filer), kVersion, center_, first_, second_, arcPoint_);
}

void OdDb3PointAngularDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->writeFields(kVersion, center_, first_, second_, arcPoint_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDb2LineAngularDimension);

std::optional<DimensionFigure> OdDb2LineAngularDimension::figure() const {
  const OdGePlane frame = plane();
  const OdGeLineSeg3d first(firstStart_.orthoProject(frame), firstEnd_.orthoProject(frame));
  const OdGeLineSeg3d second(secondStart_.orthoProject(frame), secondEnd_.orthoProject(frame));
  // The signed area of two vectors about the normal, positive when b lies counterclockwise from a.
  const auto turn = [&](const OdGeVector3d& a, const OdGeVector3d& b) {
    return a.crossProduct(b).dotProduct(normal());
  };
  const double sine = turn(first.direction(), second.direction());
  // Parallel lines have no crossing, and sine is a divisor below.
  if (std::abs(sine) <= OdGeContext::gTol.equalVector()) return std::nullopt;

  // How far along the first line the second one crosses it. A first line from (0,0) along x and a
  // second from (3,-1) along y give 3 / 1, so the centre is (3,0).
  const double toCrossing = turn(second.startPoint() - first.startPoint(), second.direction()) / sine;
  const OdGePoint3d center = first.startPoint() + first.direction() * toCrossing;
  const OdGePoint3d arcPoint = arcPoint_.orthoProject(frame);

  // The arc point is a sum of the two directions; the signs of their shares choose the rays.
  const OdGeVector3d toArc = arcPoint - center;
  // With that centre and an arc point at (1,2), toArc is (-2,2). Its share of x is -2, which
  // reverses the first ray, and its share of y is 2, which keeps the second.
  const OdGeVector3d firstRay = first.direction() * (turn(toArc, second.direction()) / sine < 0.0 ? -1.0 : 1.0);
  const OdGeVector3d secondRay = second.direction() * (turn(first.direction(), toArc) / sine < 0.0 ? -1.0 : 1.0);
  // The bisector lies strictly between the rays, so ofAngle takes the angle below 180 degrees even
  // if the arc point is on one of the lines.
  const OdGePoint3d between = center + (firstRay + secondRay).normal() * toArc.length();
  std::optional<DimensionFigure> figure = DimensionFigure::ofAngle(center, {firstRay, secondRay}, between, normal());
  if (figure) {
    // ofAngle swaps the rays when the second is clockwise from the first, so the segments have to
    // be matched to the ends in the same way.
    const bool inOrder = turn(firstRay, secondRay) > 0.0;
    // Replaces the tips of the unit rays. Where the arc meets the segment itself, origin and end
    // coincide and no extension line is drawn.
    figure->origins = {(inOrder ? first : second).closestPointTo(figure->ends[0]),
                       (inOrder ? second : first).closestPointTo(figure->ends[1])};
  }
  return figure;
}

void OdDb2LineAngularDimension::transformPoints(const OdGeMatrix3d& matrix) {
  transformAll(matrix, firstStart_, firstEnd_, secondStart_, secondEnd_, arcPoint_);
}

OdResult OdDb2LineAngularDimension::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbDimension::dwgInFields(filer), kVersion, firstStart_, firstEnd_, secondStart_,
                           secondEnd_, arcPoint_);
}

void OdDb2LineAngularDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->writeFields(kVersion, firstStart_, firstEnd_, secondStart_, secondEnd_, arcPoint_);
}
