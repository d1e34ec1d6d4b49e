#pragma once

#include <base/export.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/point.h>
#include <drawkit/graphics/raster_image.h>
#include <drawkit/graphics/shell.h>
#include <drawkit/graphics/text.h>
#include <drawkit/graphics/traits.h>

#include <initializer_list>
#include <span>
#include <string_view>

class OdGiContext;
class OdGiDrawable;

/// A half-space. The side that the normal points to is kept, and so is the plane itself.
struct OdGiClipPlane {
  OdGePoint3d point;
  OdGeVector3d normal;
};

/// What a drawable draws with. Coordinates are the model's: world coordinates under the pushed transforms. Everything
/// takes the current traits. What is not finite, or holds the "no value" figure, is left out.
class DUCT_API OdGiGeometry {
 public:
  using Points = std::span<const OdGePoint3d>;
  using PointList = std::initializer_list<OdGePoint3d>;

  void line(const OdGePoint3d& from, const OdGePoint3d& to) { polyline({from, to}); }

  /// A single point is drawn as a dot.
  virtual void polyline(Points points) = 0;
  void polyline(PointList points) { polyline(Points(points.begin(), points.size())); }

  /// Closes itself, may be concave, and is filled when the fill type is "always".
  virtual void polygon(Points points) = 0;
  void polygon(PointList points) { polygon(Points(points.begin(), points.size())); }

  /// The same in eye coordinates, whatever transforms are pushed.
  virtual void polylineEye(Points points) = 0;
  virtual void polygonEye(Points points) = 0;
  void polylineEye(PointList points) { polylineEye(Points(points.begin(), points.size())); }
  void polygonEye(PointList points) { polygonEye(Points(points.begin(), points.size())); }

  /// Filled when the fill type is "always". Radius 0 gives a dot.
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal);

  /// From the direction `start`, counter-clockwise about the normal; clockwise for a negative sweep.
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                   double sweep);

  /// The points center + u cos t + v sin t, for t from `startAngle` on. A full turn is filled like a circle.
  virtual void ellipticArc(const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v, double startAngle,
                           double sweep) = 0;

  /// One line without formatting codes. Its baseline starts at `position` and runs along `direction`; up is
  /// normal × direction. `{height}` and `{height, widthFactor, oblique}` are styles in the default font.
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    std::u16string_view text, const OdGiTextStyle& style) = 0;

  /// Throws OdError when an index or the length of a list is wrong.
  virtual void shell(const OdGiShell& shell) = 0;

  /// A picture with its lower left corner at `origin`; u and v are its whole width and height. It takes the traits'
  /// transparency, and has no frame.
  virtual void image(OdGiRasterImagePtr image, const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                     const OdGiImageAdjustment& adjustment) = 0;

  /// Draws another drawable, which starts from the current traits; these are what "by block" means to it, and are
  /// restored afterwards. Null draws nothing, and so does a drawable that is already being drawn.
  virtual void draw(const OdGiDrawable* drawable) = 0;

  /// The matrix maps the coordinates that follow to the current ones.
  virtual void pushTransform(const OdGeMatrix3d& matrix) = 0;
  virtual void popTransform() = 0;

  /// Limits what follows to the inside of these planes, which are in the current coordinates.
  virtual void pushClip(std::span<const OdGiClipPlane> planes) = 0;
  virtual void popClip() = 0;

 protected:
  ~OdGiGeometry() = default;
};

/// Pushes a transform for the length of a scope.
class OdGiTransformScope {
 public:
  OdGiTransformScope(OdGiGeometry& geometry, const OdGeMatrix3d& matrix) : geometry_(geometry) {
    geometry_.pushTransform(matrix);
  }
  ~OdGiTransformScope() { geometry_.popTransform(); }
  OdGiTransformScope(const OdGiTransformScope&) = delete;
  OdGiTransformScope& operator=(const OdGiTransformScope&) = delete;

 private:
  OdGiGeometry& geometry_;
};

/// The camera as a drawable sees it. Eye space has its origin at the target, +z towards the camera and y up.
///
/// An entity's cached graphics are regenerated when an answer that it asked for changes. So ask only for what you
/// need: the view direction and a parallel view's pixel density survive a pan, the rest does not.
class DUCT_API OdGiViewport {
 public:
  struct Corners {
    OdGePoint2d lowerLeft;
    OdGePoint2d upperRight;
  };
  struct DepthClip {
    bool enabled = false;
    double distance = 0.0;  ///< From the target, towards the camera.

    bool operator==(const DepthClip&) const = default;
  };

  virtual OdGePoint3d cameraLocation() const = 0;
  virtual OdGePoint3d cameraTarget() const = 0;
  /// A unit vector, square to the view direction.
  virtual OdGeVector3d cameraUpVector() const = 0;
  /// A unit vector towards the viewer.
  virtual OdGeVector3d viewDirection() const = 0;

  virtual OdGeMatrix3d worldToEye() const = 0;
  virtual OdGeMatrix3d eyeToWorld() const = 0;
  /// Push it to draw in eye coordinates.
  virtual OdGeMatrix3d eyeToModel() const = 0;

  virtual bool isPerspective() const = 0;
  /// Scales an eye point's x and y to where it appears on the target plane. A parallel view changes nothing.
  virtual OdGePoint3d applyPerspective(const OdGePoint3d& eyePoint) const = 0;

  /// Pixels per drawing unit, in x and y, at a world point.
  virtual OdGeVector2d pixelsPerUnit(const OdGePoint3d& point, bool withPerspective = true) const = 0;
  /// In eye coordinates.
  virtual Corners corners() const = 0;

  virtual DepthClip frontClip() const = 0;
  virtual DepthClip backClip() const = 0;

 protected:
  ~OdGiViewport() = default;
};

enum class OdGiRegenType { kStandardDisplay = 2 };

/// What world drawing and viewport drawing have in common. Helpers that serve both take this.
class DUCT_API OdGiCommonDraw {
 public:
  virtual OdGiTraits& traits() = 0;
  virtual OdGiGeometry& geometry() = 0;
  /// May be null.
  virtual OdGiContext* context() const = 0;
  OdGiRegenType regenType() const { return OdGiRegenType::kStandardDisplay; }

 protected:
  ~OdGiCommonDraw() = default;
};

class DUCT_API OdGiWorldDraw : public OdGiCommonDraw {
 protected:
  ~OdGiWorldDraw() = default;
};

class DUCT_API OdGiViewportDraw : public OdGiCommonDraw {
 public:
  virtual const OdGiViewport& viewport() const = 0;
  /// The viewport record that the view shows; null when it has none.
  virtual OdDbStub* viewportObjectId() const = 0;

 protected:
  ~OdGiViewportDraw() = default;
};
