/*
 * Converts between the camera of a database record and the two-point camera of a view, in both
 * directions. Reading starts from a default OdGsCamera and overwrites a figure only where the
 * stored one passes its check, so later steps work with usable values. The position is derived
 * last from target, direction and, in perspective, lens length. The pan offset is then applied as
 * a dolly, and writing takes the same offset out of the target again.
 */
#include "platform/drawkit/graphics/view/stored_camera.h"

#include <cmath>

namespace drawkit::graphics {
namespace {

// A lens length is that of a camera for 35 mm film, whose frame has this diagonal.
constexpr double kFilmDiagonal = 43.27;
constexpr double kFarthestCoordinate = 1e18;

// A NaN length fails this comparison too, so one test refuses both NaN and huge vectors.
bool isUsable(const OdGeVector3d& vector) { return vector.length() < kFarthestCoordinate; }

}  // namespace

OdGsCamera toViewCamera(const OdDbViewCamera& stored) {
  OdGsCamera camera;
  camera.perspective = stored.perspective;
  camera.frontClip = {stored.frontClipEnabled, stored.frontClipDistance};
  camera.backClip = {stored.backClipEnabled, stored.backClipDistance};
  if (stored.lensLength > 0.0 && stored.lensLength < kFarthestCoordinate) camera.lensLength = stored.lensLength;
  if (isUsable(stored.target.asVector())) camera.target = stored.target;
  if (isUsable(stored.up)) camera.up = stored.up;
  camera.setField(stored.fieldWidth, stored.fieldHeight);

  OdGeVector3d towardsCamera = OdGeVector3d::kZAxis;
  // A zero direction cannot be normalized below, so it leaves the Z axis in place.
  if (isUsable(stored.direction) && !stored.direction.isZeroLength()) towardsCamera = stored.direction;
  if (camera.perspective) {
    // The lens length fixes the distance at which the field fills the film frame: a field of 30 by
    // 40 has a diagonal of 50, and a 50 mm lens puts the camera 50 * 50 / 43.27, about 57.8 units,
    // from the target. The stored length of the direction counts only without perspective.
    const double distance = std::hypot(camera.fieldWidth, camera.fieldHeight) * camera.lensLength / kFilmDiagonal;
    towardsCamera = towardsCamera.normal() * distance;
  }
  camera.position = camera.target + towardsCamera;
  camera.up = camera.yAxis();
  if (const OdGeVector3d offset(stored.offset, 0.0); isUsable(offset)) camera.dolly(offset);
  return camera;
}

OdDbViewCamera toStoredCamera(const OdGsCamera& camera, const OdGeVector2d& offset) {
  // With view axes along world X and Y, a target at (10, 5) and an offset of (2, 1) store the
  // target (8, 4).
  return {.target = camera.target - camera.xAxis() * offset.x - camera.yAxis() * offset.y,
          .direction = camera.direction(),
          .up = camera.yAxis(),
          .fieldWidth = camera.fieldWidth,
          .fieldHeight = camera.fieldHeight,
          .offset = offset,
          .perspective = camera.perspective,
          .lensLength = camera.lensLength,
          .frontClipEnabled = camera.frontClip.enabled,
          .frontClipDistance = camera.frontClip.distance,
          .backClipEnabled = camera.backClip.enabled,
          .backClipDistance = camera.backClip.distance};
}

}  // namespace drawkit::graphics
