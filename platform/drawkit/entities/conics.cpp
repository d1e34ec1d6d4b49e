/*
 * Stores circles, arcs and ellipses, and converts them to and from one common form, an EllipticArc
 * with a centre, two axes and an angle range. Sketching and transforming go through that form:
 * shape() builds it from the fields, and setShape() reads the fields back from it or refuses a
 * curve that the class cannot hold. The fields are filed from the base class down, so dwgInFields
 * and dwgOutFields must name them in the same order.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/conics.h>
#include <drawkit/entities/sketch.h>

#include "platform/drawkit/entities/axes_image.h"

#include <algorithm>

using drawkit::EllipticArc;

namespace {

constexpr std::int16_t kVersion = 1;
constexpr double kFlattestEllipse = 1e-9;

EllipticArc circleOf(const OdDbConic& conic, double radius) {
  const OdGeVector3d u = conic.normal().perpVector() * radius;
  return {conic.center(), u, conic.normal().crossProduct(u)};
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbConic);

void OdDbConic::sketch(drawkit::Sketch& sketch) const { sketch.arc(shape()); }

OdResult OdDbConic::subTransformBy(const OdGeMatrix3d& matrix) {
  const EllipticArc before = shape();
  // A curve of no size would fail the area test in adoptPlane, so in that case the centre alone is
  // moved.
  if (before.u.length() > 0.0) return setShape(before.transformedBy(matrix));
  center_.transformBy(matrix);
  return OdResult::kOk;
}

// Tests the area spanned by the axes before it sets anything, so a refused shape leaves centre and
// normal as they were. The bound grows with the size of the shape: axes of 1 and 1e-10 span 1e-10,
// below 1e-9 times about 1, and are refused. The negated comparison refuses NaN too.
bool OdDbConic::adoptPlane(const EllipticArc& shape) {
  const OdGeVector3d area = shape.u.crossProduct(shape.v);
  if (!(area.length() > kFlattestEllipse * (shape.u.lengthSqrd() + shape.v.lengthSqrd()))) return false;
  setCenter(shape.center);
  setNormal(area);
  return true;
}

OdResult OdDbConic::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, center_, normal_);
}

void OdDbConic::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, center_, normal_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbCircle);

EllipticArc OdDbCircle::shape() const { return circleOf(*this, radius_); }

OdResult OdDbCircle::setShape(const EllipticArc& shape) {
  // adoptPlane changes the entity, so it has to stay last in this chain.
  if (!shape.isCircular() || !shape.isClosed() || !adoptPlane(shape)) return OdResult::kNotApplicable;
  radius_ = shape.u.length();
  return OdResult::kOk;
}

OdResult OdDbCircle::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbConic::dwgInFields(filer), kVersion, radius_);
}

void OdDbCircle::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbConic::dwgOutFields(filer);
  filer->writeFields(kVersion, radius_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbArc);

EllipticArc OdDbArc::shape() const {
  EllipticArc arc = circleOf(*this, radius_);
  arc.start = startAngle_;
  arc.sweep = drawkit::sweepBetween(startAngle_, endAngle_);
  return arc;
}

OdResult OdDbArc::setShape(const EllipticArc& shape) {
  if (!shape.isCircular() || !adoptPlane(shape)) return OdResult::kNotApplicable;
  radius_ = shape.u.length();
  // The angle is measured about the normal that adoptPlane has just set, and radius_ cannot be
  // zero once its area test has passed. Turning an arc of 0 to 90 degrees by 90 degrees about its
  // normal gives 90 to 180.
  startAngle_ = normalizedAngle(drawkit::angleInPlane(shape.u / radius_, normal()) + shape.start);
  endAngle_ = normalizedAngle(startAngle_ + shape.sweep);
  return OdResult::kOk;
}

OdResult OdDbArc::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbConic::dwgInFields(filer), kVersion, radius_, startAngle_, endAngle_);
}

void OdDbArc::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbConic::dwgOutFields(filer);
  filer->writeFields(kVersion, radius_, startAngle_, endAngle_);
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbEllipse);

EllipticArc OdDbEllipse::shape() const {
  return {center(), majorAxis_, normal().crossProduct(majorAxis_) * radiusRatio_, startParam_,
          drawkit::sweepBetween(startParam_, endParam_)};
}

OdResult OdDbEllipse::setShape(const EllipticArc& shape) {
  // An affine map can leave the two axes oblique, while the fields can hold perpendicular ones
  // alone.
  const EllipticArc principal = shape.withPrincipalAxes();
  if (!adoptPlane(principal)) return OdResult::kNotApplicable;
  majorAxis_ = principal.u;
  // Rounding could push the ratio of a near circle just above 1.
  radiusRatio_ = std::min(principal.v.length() / principal.u.length(), 1.0);
  startParam_ = principal.isClosed() ? 0.0 : normalizedAngle(principal.start);
  // Not normalized: a start of 270 degrees with a sweep of 180 is stored as an end of 450.
  endParam_ = startParam_ + principal.sweep;
  return OdResult::kOk;
}

OdResult OdDbEllipse::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbConic::dwgInFields(filer), kVersion, majorAxis_, radiusRatio_, startParam_, endParam_);
}

void OdDbEllipse::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbConic::dwgOutFields(filer);
  filer->writeFields(kVersion, majorAxis_, radiusRatio_, startParam_, endParam_);
}
