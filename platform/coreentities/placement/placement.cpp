#include <coreentities/placement/placement.h>

namespace {

bool isRightHandedFrame(const OdGeVector3d& axis, const OdGeVector3d& reference, const OdGeVector3d& cross,
                        const OdGeTol& tol) {
  return axis.isPerpendicularTo(reference, tol) && cross.isCodirectionalTo(axis.crossProduct(reference), tol);
}

}  // namespace

constexpr Axis2Placement3D::Axis2Placement3D(Invalid)
    : location_(OdGePoint3d::kInvalid),
      axis_(OdGeVector3d::kInvalid),
      reference_(OdGeVector3d::kInvalid),
      cross_(OdGeVector3d::kInvalid) {}

constinit const Axis2Placement3D Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
constinit const Axis2Placement3D Axis2Placement3D::INVALID_AXIS2PLACEMENT3D{Invalid{}};

Axis2Placement3D::Axis2Placement3D(const OdGePoint3d& location, const OdGeVector3d& axis, const OdGeVector3d& reference,
                                   const OdGeTol& tol)
    : Axis2Placement3D(location, axis, reference, axis.normal().crossProduct(reference.normal()), true, tol) {}

Axis2Placement3D::Axis2Placement3D(const OdGePoint3d& location, const OdGeVector3d& axis, const OdGeVector3d& reference,
                                   const OdGeVector3d& cross, bool normalize, const OdGeTol& tol) {
  setPlacement(location, axis, reference, cross, normalize, tol);
}

bool Axis2Placement3D::setPlacement(const OdGePoint3d& location, const OdGeVector3d& axis,
                                    const OdGeVector3d& reference, const OdGeVector3d& cross, bool normalize,
                                    const OdGeTol& tol) {
  // The arguments may be this placement's own members.
  Axis2Placement3D result = INVALID_AXIS2PLACEMENT3D.movedTo(location);
  const bool isGiven =
      axis != OdGeVector3d::kInvalid && reference != OdGeVector3d::kInvalid && cross != OdGeVector3d::kInvalid;
  if (isGiven && isRightHandedFrame(axis, reference, cross, tol)) {
    // Squaring the frame up keeps a coarse tolerance, and the rounding of many transforms, from skewing bodies.
    result.axis_ = normalize ? axis.normal() : axis;
    result.reference_ = normalize ? reference.orthoProject(result.axis_).normal() : reference;
    result.cross_ = normalize ? result.axis_.crossProduct(result.reference_) : cross;
  }
  *this = result;
  return isValid();
}

Axis2Placement3D Axis2Placement3D::movedTo(const OdGePoint3d& location) const {
  Axis2Placement3D moved = *this;
  moved.location_ = location;
  return moved;
}

OdGeMatrix3d Axis2Placement3D::OCStoWCS() const {
  return OdGeMatrix3d::coordSystem(location_, reference_, cross_, axis_);
}

bool Axis2Placement3D::isValid() const {
  return axis_ != OdGeVector3d::kInvalid && location_ != OdGePoint3d::kInvalid && location_.isFinite();
}

bool Axis2Placement3D::isEqualTo(const Axis2Placement3D& other, const OdGeTol& pointTol,
                                 const OdGeTol& vectorTol) const {
  return location_.isEqualTo(other.location_, pointTol) && axis_.isEqualTo(other.axis_, vectorTol) &&
         reference_.isEqualTo(other.reference_, vectorTol) && cross_.isEqualTo(other.cross_, vectorTol);
}

Axis2Placement3D& Axis2Placement3D::transformBy(const OdGeMatrix3d& matrix, bool normalize) {
  if (isValid()) {
    const OdGeVector3d axis = matrix * axis_;
    const OdGeVector3d cross = (matrix * cross_).orthoProject(axis);
    setPlacement(matrix * location_, axis, cross.crossProduct(axis), cross, normalize);
  }
  return *this;
}

OdGeVector3d Axis2Placement3D::computeCrossDirectionConstraintAxis(const OdGePoint3d& location,
                                                                   const OdGeVector3d& cross, const OdGeVector3d&,
                                                                   const OdGePoint3d& point) {
  if (location == OdGePoint3d::kInvalid || point == OdGePoint3d::kInvalid || cross == OdGeVector3d::kInvalid) return {};
  const OdGeVector3d inPlane = (point - location).orthoProject(cross);
  return inPlane.isZeroLength(KyThresholds::zero_MicronTol) ? OdGeVector3d::kZero : inPlane.normal();
}

OdGeVector3d Axis2Placement3D::computeCrossDirectionConstraintAxis(const Axis2Placement3D& placement,
                                                                   const OdGePoint3d& point) {
  return computeCrossDirectionConstraintAxis(placement.location_, placement.cross_, placement.axis_, point);
}

OdGeMatrix3d Axis2Placement3D::computeCrossDirectionConstraintRotationMatrix(const Axis2Placement3D& placement,
                                                                             const OdGePoint3d& point) {
  const OdGeVector3d target = computeCrossDirectionConstraintAxis(placement, point);
  if (target.isZeroLength()) return {};
  return OdGeMatrix3d::rotation(placement.axis_.angleTo(target, placement.cross_), placement.cross_,
                                placement.location_);
}
