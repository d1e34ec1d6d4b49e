#pragma once

#include <base/export.h>
#include <drawkit/geometry/point.h>
#include <drawkit/geometry/scale.h>

#include <optional>

/// An affine transform, the identity by default. It acts on column vectors, so `a * b` applies b first.
/// Entries are (row, column) from 0; column 3 is the translation and row 3 stays (0, 0, 0, 1).
class DUCT_API OdGeMatrix3d {
 public:
  static const OdGeMatrix3d kIdentity;

  constexpr OdGeMatrix3d() = default;

  /// Takes the origin and the three world axes to the given ones.
  static constexpr OdGeMatrix3d coordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                            const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) {
    OdGeMatrix3d result;
    result.setColumn(0, xAxis);
    result.setColumn(1, yAxis);
    result.setColumn(2, zAxis);
    result.setColumn(3, origin.asVector());
    return result;
  }
  static constexpr OdGeMatrix3d translation(const OdGeVector3d& offset) {
    OdGeMatrix3d result;
    result.setColumn(3, offset);
    return result;
  }
  /// Right-handed. A zero axis gives the identity.
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre = {});
  /// A factor may be 0: that flattens.
  static OdGeMatrix3d scaling(const OdGeScale3d& scale, const OdGePoint3d& centre = {});
  static OdGeMatrix3d scaling(double factor, const OdGePoint3d& centre = {});
  static OdGeMatrix3d mirroring(const OdGePlane& plane);
  /// Takes the first coordinate system to the second. The identity when the first one's axes span no volume.
  static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX, const OdGeVector3d& fromY,
                                    const OdGeVector3d& fromZ, const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                    const OdGeVector3d& toY, const OdGeVector3d& toZ);
  /// Between the world and the plane's own frame: its origin, X axis, Y axis and normal.
  /// Both are the identity for a degenerate plane.
  static OdGeMatrix3d planeToWorld(const OdGePlane& plane);
  static OdGeMatrix3d worldToPlane(const OdGePlane& plane);
  /// The same for the plane through the origin with this normal: the object coordinate system of DXF.
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);

  OdGeMatrix3d& setToScaling(const OdGeScale3d& scale, const OdGePoint3d& centre = {}) {
    return *this = scaling(scale, centre);
  }

  constexpr double operator()(int row, int column) const { return entries_[row][column]; }
  constexpr double& operator()(int row, int column) { return entries_[row][column]; }

  // Where the world's origin and axes go.
  constexpr OdGePoint3d origin() const { return OdGePoint3d::kOrigin + column(3); }
  constexpr OdGeVector3d xAxis() const { return column(0); }
  constexpr OdGeVector3d yAxis() const { return column(1); }
  constexpr OdGeVector3d zAxis() const { return column(2); }
  constexpr OdGeVector3d translation() const { return column(3); }
  /// The first three entries of a row.
  constexpr OdGeVector3d row(int index) const { return {entries_[index][0], entries_[index][1], entries_[index][2]}; }

  OdGeMatrix3d operator*(const OdGeMatrix3d& first) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& first) { return *this = *this * first; }
  constexpr OdGePoint3d operator*(const OdGePoint3d& p) const {
    const auto& m = entries_;
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  /// Vectors ignore the translation.
  constexpr OdGeVector3d operator*(const OdGeVector3d& v) const {
    const auto& m = entries_;
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  /// Exact. See isEqualTo.
  constexpr bool operator==(const OdGeMatrix3d&) const = default;

  /// Negative for a transform that mirrors.
  constexpr double det() const { return xAxis().dotProduct(yAxis().crossProduct(zAxis())); }
  /// True when the transform flattens space. A small scale factor alone does not make it so.
  bool isSingular() const;
  /// Nothing for a singular matrix.
  std::optional<OdGeMatrix3d> tryInverse() const;
  /// For a matrix known to be regular. Throws std::domain_error otherwise.
  OdGeMatrix3d inverse() const;

  /// The largest factor by which an axis is stretched.
  double scale() const;
  /// True when the transform keeps shapes: it only moves, turns, mirrors and scales uniformly.
  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isIdentity(const OdGeTol& tol = OdGeContext::gTol) const { return isEqualTo({}, tol); }

 private:
  constexpr OdGeVector3d column(int index) const {
    return {entries_[0][index], entries_[1][index], entries_[2][index]};
  }
  constexpr void setColumn(int index, const OdGeVector3d& v) {
    entries_[0][index] = v.x;
    entries_[1][index] = v.y;
    entries_[2][index] = v.z;
  }
  /// This linear map, acting about `centre` instead of the origin.
  OdGeMatrix3d about(const OdGePoint3d& centre) const;

  double entries_[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

inline constexpr OdGeMatrix3d OdGeMatrix3d::kIdentity{};
