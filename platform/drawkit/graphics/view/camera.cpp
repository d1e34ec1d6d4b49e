/*
 * Derives an eye frame from a camera and maps world points and boxes through it to pixels. The
 * frame has its origin in the target and its Z axis towards the viewer, so a greater eye Z is
 * nearer. A projection computes its axes, scale and distance once, when it is built, and the
 * mappings rest on them; they do not follow later changes of the camera.
 */
#include <drawkit/geometry/extents.h>
#include <drawkit/graphics/camera.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestField = 1e-9;
constexpr double kLargestField = 1e15;
// Below this share of the distance from the origin, neighbouring pixels would be the same point.
constexpr double kSmallestRelativeField = 1e-12;
// What is nearer to a perspective camera than this share of its distance to the target is not seen.
constexpr double kNearestDistance = 1e-3;

bool isPositive(double value) { return value > 0.0 && std::isfinite(value); }

// Half the length of a box's shadow on the axis. Half sizes (3, 4, 0) on the axis (0.6, 0.8, 0)
// give 1.8 + 3.2 = 5.
double reachAlong(const OdGeVector3d& axis, const OdGeVector3d& half) {
  return std::abs(axis.x) * half.x + std::abs(axis.y) * half.y + std::abs(axis.z) * half.z;
}

}  // namespace

OdGeVector3d OdGsCamera::direction() const {
  const OdGeVector3d offset = position - target;
  return offset.isZeroLength() ? OdGeVector3d::kZAxis : offset.normal();
}

// An up vector along the line of sight leaves no cross product, so any perpendicular direction
// serves then.
OdGeVector3d OdGsCamera::xAxis() const {
  const OdGeVector3d across = up.normal().crossProduct(direction());
  return across.isZeroLength() ? direction().perpVector() : across.normal();
}

OdGeVector3d OdGsCamera::yAxis() const { return direction().crossProduct(xAxis()); }

OdGeMatrix3d OdGsCamera::eyeToWorld() const { return OdGeMatrix3d::coordSystem(target, xAxis(), yAxis(), direction()); }

OdGeMatrix3d OdGsCamera::worldToEye() const { return eyeToWorld().inverse(); }

// Position and target move together, which keeps the direction and the distance.
void OdGsCamera::dolly(const OdGeVector3d& eyeOffset) {
  const OdGeVector3d offset = eyeToWorld() * eyeOffset;
  position += offset;
  target += offset;
}

void OdGsCamera::zoom(double factor) {
  if (isPositive(factor)) setField(fieldWidth / factor, fieldHeight / factor);
}

void OdGsCamera::fit(const OdGeExtents3d& eyeBox, double margin) {
  if (!eyeBox.isValidExtents()) return;
  // The target keeps its depth, since a section's clip planes are laid through it.
  dolly({eyeBox.center().x, eyeBox.center().y, 0.0});
  const OdGeVector3d size = eyeBox.diagonal() * margin;
  const double longer = std::max(size.x, size.y);
  // A box that is a point in the view is centred, but the field keeps its size.
  if (longer <= kSmallestField) return;
  constexpr double kThinnestShape = 0.01;
  // A flat box must not give a field without height: 100 by 0 becomes 100 by 1.
  setField(std::max(size.x, longer * kThinnestShape), std::max(size.y, longer * kThinnestShape));
}

void OdGsCamera::setField(double width, double height) {
  if (!isPositive(width) || !isPositive(height)) return;
  // A target 1e6 from the origin allows no field below 1e-6. The upper bound here keeps the limits
  // of the next clamps in order.
  const double smallest =
      std::clamp(target.asVector().length() * kSmallestRelativeField, kSmallestField, kLargestField);
  fieldWidth = std::clamp(width, smallest, kLargestField);
  fieldHeight = std::clamp(height, smallest, kLargestField);
}

OdGsProjection::OdGsProjection(const OdGsCamera& camera, int width, int height)
    : camera_(camera),
      width_(width),
      height_(height),
      xAxis_(camera.xAxis()),
      yAxis_(camera.yAxis()),
      zAxis_(camera.direction()),
      scale_(std::min(width / camera.fieldWidth, height / camera.fieldHeight)),
      distance_(std::max(camera.position.distanceTo(camera.target), kSmallestField)) {}

// 1 in the target's plane, 2 halfway to the camera, and at most 1000, which also keeps points at
// or behind the camera from dividing by zero or turning over.
double OdGsProjection::magnification(double eyeZ) const {
  return camera_.perspective ? distance_ / std::max(distance_ - eyeZ, distance_ * kNearestDistance) : 1.0;
}

OdGePoint3d OdGsProjection::toEye(const OdGePoint3d& world) const {
  const OdGeVector3d offset = world - camera_.target;
  return {offset.dotProduct(xAxis_), offset.dotProduct(yAxis_), offset.dotProduct(zAxis_)};
}

// Pixel Y runs downwards, hence the minus. Depth is scaled like X and Y.
OdGePoint3d OdGsProjection::toPixels(const OdGePoint3d& world) const {
  const OdGePoint3d eye = toEye(world);
  const double factor = scale_ * magnification(eye.z);
  return {0.5 * width_ + eye.x * factor, 0.5 * height_ - eye.y * factor, eye.z * factor};
}

OdGeExtents3d OdGsProjection::toPixels(const OdGeExtents3d& world) const {
  if (!world.isValidExtents()) return {};
  if (!camera_.perspective) {
    const OdGePoint3d center = toPixels(world.center());
    const OdGeVector3d half = world.diagonal() * (0.5 * scale_);
    const OdGeVector3d reach(reachAlong(xAxis_, half), reachAlong(yAxis_, half), reachAlong(zAxis_, half));
    return {center - reach, center + reach};
  }
  OdGeExtents3d box;
  for (int index = 0; index < 8; ++index) {
    // A corner beside or behind the camera has no usable image, so the box counts as reaching
    // everywhere. Otherwise the eight corners bound the image of the whole box.
    if (toEye(world.corner(index)).z > distance_ * (1.0 - kNearestDistance)) {
      return OdGeExtents3d::around(OdGePoint3d::kOrigin, HUGE_VAL);
    }
    box.addPoint(toPixels(world.corner(index)));
  }
  return box;
}

OdGeVector3d OdGsProjection::towardsViewer(const OdGePoint3d& world) const {
  return camera_.perspective ? camera_.position - world : zAxis_;
}

// Takes eye coordinates to a unit square with Y upwards, leaving perspective out. Depth is divided
// by the width, which screenMatrix() multiplies in again, so the two together agree with
// toPixels() for a parallel camera.
OdGeMatrix3d OdGsProjection::projectionMatrix() const {
  const double perWidth = scale_ / width_;
  return OdGeMatrix3d::coordSystem({0.5, 0.5, 0.0}, {perWidth, 0.0, 0.0}, {0.0, scale_ / height_, 0.0},
                                   {0.0, 0.0, perWidth});
}

OdGeMatrix3d OdGsProjection::screenMatrix() const {
  const double width = width_;
  const double height = height_;
  return OdGeMatrix3d::coordSystem({0.0, height, 0.0}, {width, 0.0, 0.0}, {0.0, -height, 0.0}, {0.0, 0.0, width});
}

// The side that does not limit the scale shows more than the field: 100 by 100 on 1280 by 800
// pixels has scale 8 and reaches 80 to the right but 50 to the top.
OdGiViewport::Corners OdGsProjection::eyeCorners() const {
  const double right = 0.5 * width_ / scale_;
  const double top = 0.5 * height_ / scale_;
  return {{-right, -top}, {right, top}};
}

// Each normal points to the side that is kept. The last plane lies where magnification() stops
// growing.
std::vector<OdGiClipPlane> OdGsProjection::depthPlanes() const {
  std::vector<OdGiClipPlane> planes;
  const auto at = [&](double eyeZ) { return camera_.target + zAxis_ * eyeZ; };
  if (camera_.frontClip.enabled) planes.push_back({at(camera_.frontClip.distance), -zAxis_});
  if (camera_.backClip.enabled) planes.push_back({at(camera_.backClip.distance), zAxis_});
  if (camera_.perspective) planes.push_back({at(distance_ * (1.0 - kNearestDistance)), -zAxis_});
  return planes;
}
