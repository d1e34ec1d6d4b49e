#pragma once

#include <base/export.h>
#include <coreentities/common/thresholds.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/geometry/point.h>

#include <tuple>

/// A location with a right-handed frame: cross = axis × reference. In the frame's own coordinates X is the reference
/// direction, Y the cross direction and Z the axis.
///
/// Directions that are not mutually perpendicular give an invalid placement, never an exception.
class DUCT_API Axis2Placement3D {
 public:
  /// At the origin, along the world axes.
  static const Axis2Placement3D DEFAULT_AXIS2PLACEMENT3D;
  /// The invalid point with three invalid vectors. It equals itself and nothing else.
  static const Axis2Placement3D INVALID_AXIS2PLACEMENT3D;

  constexpr Axis2Placement3D() = default;
  Axis2Placement3D(const OdGePoint3d& location, const OdGeVector3d& axis, const OdGeVector3d& reference,
                   const OdGeTol& tol = KyThresholds::zero_MicronTol);
  Axis2Placement3D(const OdGePoint3d& location, const OdGeVector3d& axis, const OdGeVector3d& reference,
                   const OdGeVector3d& cross, bool normalize = true, const OdGeTol& tol = KyThresholds::zero_MicronTol);

  /// Gives isValid(). Without `normalize` the directions are stored bit for bit, and must be unit vectors.
  bool setPlacement(const OdGePoint3d& location, const OdGeVector3d& axis, const OdGeVector3d& reference,
                    const OdGeVector3d& cross, bool normalize = true,
                    const OdGeTol& tol = KyThresholds::zero_MicronTol);
  void setLocation(const OdGePoint3d& location) { location_ = location; }

  const OdGePoint3d& location() const { return location_; }
  const OdGeVector3d& axis() const { return axis_; }
  const OdGeVector3d& refDirection() const { return reference_; }
  const OdGeVector3d& crossDirection() const { return cross_; }

  /// The same directions at another location.
  [[nodiscard]] Axis2Placement3D movedTo(const OdGePoint3d& location) const;
  OdGeMatrix3d OCStoWCS() const;

  bool isValid() const;
  bool isEqualTo(const Axis2Placement3D& other, const OdGeTol& pointTol = OdGeContext::gTol,
                 const OdGeTol& vectorTol = OdGeContext::gTol) const;

  /// A mirror flips the reference direction, so the frame stays right-handed and an upright duct stays upright.
  /// An invalid placement stays as it is.
  Axis2Placement3D& transformBy(const OdGeMatrix3d& matrix, bool normalize = true);

  /// The unit direction from the location towards `point`, in the plane normal to `cross`; zero when there is none.
  static OdGeVector3d computeCrossDirectionConstraintAxis(const OdGePoint3d& location, const OdGeVector3d& cross,
                                                          const OdGeVector3d& axis, const OdGePoint3d& point);
  static OdGeVector3d computeCrossDirectionConstraintAxis(const Axis2Placement3D& placement, const OdGePoint3d& point);
  /// The rotation about the cross direction that turns the axis to that direction; the identity when there is none.
  static OdGeMatrix3d computeCrossDirectionConstraintRotationMatrix(const Axis2Placement3D& placement,
                                                                    const OdGePoint3d& point);

  static auto filedFields(auto& self) { return std::tie(self.location_, self.axis_, self.reference_, self.cross_); }

 private:
  struct Invalid {};
  constexpr explicit Axis2Placement3D(Invalid);

  OdGePoint3d location_{0.0, 0.0, 0.0};
  OdGeVector3d axis_{0.0, 0.0, 1.0};
  OdGeVector3d reference_{1.0, 0.0, 0.0};
  OdGeVector3d cross_{0.0, 1.0, 0.0};
};
