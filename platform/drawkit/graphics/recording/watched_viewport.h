/*
 * Answers a drawable's questions about the view from the projection, and notes in a set of flags
 * what each answer rests on. The getters go through wholeView, orientation or asked, which add the
 * flag before handing out the projection. The flags only accumulate, so they are complete once
 * drawing has ended.
 */
#pragma once

#include <drawkit/graphics/recording.h>

namespace drawkit::graphics {

/// The viewport that drawables see. It notes what they ask, which tells when their graphics go out of date.
class WatchedViewport final : public OdGiViewport {
 public:
  /// `modelToWorld` is the recorder's current transform, and is read at each use.
  WatchedViewport(const OdGsProjection& projection, const OdGeMatrix3d& modelToWorld)
      : projection_(projection), modelToWorld_(modelToWorld) {}

  /// A set of OdGiRecording::Dependency.
  std::uint8_t dependencies() const { return dependencies_; }

  OdGePoint3d cameraLocation() const override { return wholeView().camera().position; }
  OdGePoint3d cameraTarget() const override { return wholeView().camera().target; }
  OdGeVector3d cameraUpVector() const override { return orientation().camera().yAxis(); }
  OdGeVector3d viewDirection() const override { return orientation().direction(); }

  OdGeMatrix3d worldToEye() const override { return wholeView().camera().worldToEye(); }
  OdGeMatrix3d eyeToWorld() const override { return wholeView().camera().eyeToWorld(); }
  OdGeMatrix3d eyeToModel() const override {
    // Read from right to left: eye to world, then world to model. A transform without an inverse
    // counts as the identity.
    return modelToWorld_.tryInverse().value_or(OdGeMatrix3d::kIdentity) * eyeToWorld();
  }

  bool isPerspective() const override { return orientation().camera().perspective; }
  OdGePoint3d applyPerspective(const OdGePoint3d& eyePoint) const override {
    const double factor = wholeView().magnification(eyePoint.z);
    return {eyePoint.x * factor, eyePoint.y * factor, eyePoint.z};
  }

  OdGeVector2d pixelsPerUnit(const OdGePoint3d& point, bool withPerspective) const override {
    // Only in a perspective view does the scale vary with the point. Otherwise one scale holds
    // everywhere, and the weaker dependency is enough.
    const bool byDepth = withPerspective && projection_.camera().perspective;
    const double scale = byDepth ? wholeView().scaleAt(point) : asked(OdGiRecording::kOnScale).scale();
    return {scale, scale};
  }
  Corners corners() const override { return wholeView().eyeCorners(); }

  DepthClip frontClip() const override { return wholeView().camera().frontClip; }
  DepthClip backClip() const override { return wholeView().camera().backClip; }

 private:
  const OdGsProjection& asked(OdGiRecording::Dependency dependency) const {
    dependencies_ |= dependency;
    return projection_;
  }
  const OdGsProjection& wholeView() const { return asked(OdGiRecording::kOnWholeView); }
  const OdGsProjection& orientation() const { return asked(OdGiRecording::kOnOrientation); }

  const OdGsProjection& projection_;
  // A reference, so the matrix must outlive this object and stay at its address.
  const OdGeMatrix3d& modelToWorld_;
  // Mutable because the getters that note dependencies are const.
  mutable std::uint8_t dependencies_ = 0;
};

}  // namespace drawkit::graphics
