#pragma once

#include <base/export.h>
#include <drawkit/graphics/draw_context.h>

#include <vector>

class OdGeExtents3d;

/// Where a view looks from and how much it sees.
///
/// Eye space has its origin at the target, +z towards the camera, y up and x = up × direction. The field is the
/// rectangle around the target that is always in sight; a window of another shape shows more on two sides.
struct DUCT_API OdGsCamera {
  OdGePoint3d position{0.0, 0.0, 1.0};
  OdGePoint3d target{0.0, 0.0, 0.0};
  OdGeVector3d up{0.0, 1.0, 0.0};
  double fieldWidth = 1.0;
  double fieldHeight = 1.0;
  bool perspective = false;
  double lensLength = 50.0;
  OdGiViewport::DepthClip frontClip = {};
  OdGiViewport::DepthClip backClip = {};

  /// A unit vector towards the camera; +z when position and target coincide.
  OdGeVector3d direction() const;
  /// The eye axes. `up` may be oblique to the direction, or even along it.
  OdGeVector3d xAxis() const;
  OdGeVector3d yAxis() const;

  OdGeMatrix3d worldToEye() const;
  OdGeMatrix3d eyeToWorld() const;

  /// Moves position and target by a vector in eye space.
  void dolly(const OdGeVector3d& eyeOffset);
  /// Enlarges for a factor above 1. A factor that is not a positive number changes nothing.
  void zoom(double factor);
  /// Centres a box in eye space and makes it, times the margin, the field. A point is only centred.
  void fit(const OdGeExtents3d& eyeBox, double margin);
  /// Limits the field to sizes that doubles can resolve; one that is not a positive number is ignored.
  void setField(double width, double height);

  /// Exactly, field by field.
  bool operator==(const OdGsCamera&) const = default;
};

/// A camera in front of a rectangle of pixels. Pixel y runs down.
class DUCT_API OdGsProjection {
 public:
  OdGsProjection(const OdGsCamera& camera, int width, int height);

  const OdGsCamera& camera() const { return camera_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const OdGeVector3d& direction() const { return zAxis_; }

  /// Pixels per drawing unit, on the target plane or at a world point.
  double scale() const { return scale_; }
  double scaleAt(const OdGePoint3d& point) const { return scale_ * magnification(toEye(point).z); }
  /// How much perspective enlarges what lies at an eye z.
  double magnification(double eyeZ) const;

  OdGePoint3d toEye(const OdGePoint3d& world) const;
  /// x and y are pixels. z grows towards the viewer, is measured in pixels too, and is linear across the screen.
  OdGePoint3d toPixels(const OdGePoint3d& world) const;
  /// A box in those coordinates around a world box. It is boundless when that reaches behind a perspective camera.
  OdGeExtents3d toPixels(const OdGeExtents3d& world) const;
  /// From a point towards the viewer; not a unit vector.
  OdGeVector3d towardsViewer(const OdGePoint3d& world) const;

  /// Eye space to the unit square, and that to pixels. Matrices are affine, so in perspective they hold on the target
  /// plane only; toPixels holds everywhere.
  OdGeMatrix3d projectionMatrix() const;
  OdGeMatrix3d screenMatrix() const;
  OdGiViewport::Corners eyeCorners() const;
  /// The camera's front and back clip and, in perspective, a plane just before the lens.
  std::vector<OdGiClipPlane> depthPlanes() const;

  bool operator==(const OdGsProjection& other) const {
    return camera_ == other.camera_ && width_ == other.width_ && height_ == other.height_;
  }

 private:
  OdGsCamera camera_;
  int width_;
  int height_;
  OdGeVector3d xAxis_;
  OdGeVector3d yAxis_;
  OdGeVector3d zAxis_;
  double scale_;
  double distance_;
};
