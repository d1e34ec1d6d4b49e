#pragma once

#include <base/export.h>
#include <drawkit/graphics/camera.h>
#include <drawkit/graphics/model.h>
#include <drawkit/runtime/object.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class OdGsDevice;

namespace drawkit::graphics {
class ViewState;
}

struct OdGsDCPoint {
  int x = 0;
  int y = 0;
};

/// A rectangle of pixels. Pixel y runs down, so a window is min = (0, height) and max = (width, 0).
struct OdGsDCRect {
  OdGsDCPoint min;
  OdGsDCPoint max;
};

struct OdGsClientViewInfo {
  OdDbStub* viewportObjectId = nullptr;  ///< Null for a view that shows no viewport record.
  bool paperSpace = false;
};

/// A view is clipped by planes alone, so its outline boundary is always empty.
struct OdGiClipBoundary {};

/// Asks for the outlines along which the planes cut sectionable shells. It has no settings.
struct OdGiSectionGeometryOutput {};

struct OdGiPlanarClipBoundary {
  std::vector<OdGiClipPlane> planes;  ///< In world coordinates.
  std::optional<OdGiSectionGeometryOutput> sectionOutput = OdGiSectionGeometryOutput{};
};

/// One step of the path to something that a pick hit. It is valid during the reactor's call only.
struct OdGiPathNode {
  const OdGiPathNode* parent = nullptr;  ///< The enclosing block reference; null at the top.
  OdDbStub* persistentId = nullptr;
  const OdGiDrawable* transientDrawable = nullptr;
  OdGsMarker marker = kNoGsMarker;
  const OdGeMatrix3d* modelToWorld = nullptr;  ///< Null when no block transforms it.
};

class DUCT_API OdGsSelectionReactor {
 public:
  enum class Answer { kStop = 1, kContinue = 2 };

  virtual ~OdGsSelectionReactor() = default;
  virtual Answer selected(const OdGiPathNode& leaf) = 0;
};

/// A camera on a drawing and on transient drawables, filling the window of its device. Matrices, extents and picks
/// are always current: they need no paint before them. Views are made by OdGsDevice::createView.
class DUCT_API OdGsView : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdGsView, OdRxObject);

  using RenderMode = OdGsRenderMode;
  enum Projection { kParallel = 0, kPerspective = 1 };

  /// Window and crossing take two corners. A window finds what lies wholly inside, the others what they touch.
  enum class SelectionMode { kWindow = 0, kCrossing = 1, kFence = 2, kWindowPolygon = 3, kCrossingPolygon = 4 };

  OdGsView(OdGiContext* context, const OdGsClientViewInfo& info);
  ~OdGsView() override;

  /// Null while the view is in no device.
  OdGsDevice* device() const;
  /// May be null.
  OdGiContext* context() const;
  const OdGsClientViewInfo& clientViewInfo() const;

  /// A view of a viewport record follows it whenever the record's camera or render mode is changed.
  OdGsCamera camera() const;
  /// Squares up the up vector. Throws OdError(kInvalidInput) when a point or vector is not finite.
  void setCamera(const OdGsCamera& camera);
  void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& up, double fieldWidth,
               double fieldHeight, Projection projection = kParallel);
  void copyViewParameters(const OdGsView& source) { setCamera(source.camera()); }

  OdGePoint3d position() const { return camera().position; }
  OdGePoint3d target() const { return camera().target; }
  OdGeVector3d upVector() const { return camera().up; }
  double fieldWidth() const { return camera().fieldWidth; }
  double fieldHeight() const { return camera().fieldHeight; }
  bool isPerspective() const { return camera().perspective; }

  /// Moves position and target by a vector in eye space.
  void dolly(const OdGeVector3d& eyeOffset);
  /// Enlarges for a factor above 1.
  void zoom(double factor);
  /// Fits a world box.
  void zoomExtents(const OdGePoint3d& min, const OdGePoint3d& max);
  /// The box, in eye space, around what the view's clip leaves of the drawing. False when there is nothing.
  bool viewExtents(OdGeExtents3d& eyeBox) const;

  OdGsProjection projection() const;
  OdGeMatrix3d viewingMatrix() const { return camera().worldToEye(); }
  OdGeMatrix3d projectionMatrix() const { return projection().projectionMatrix(); }
  OdGeMatrix3d screenMatrix() const { return projection().screenMatrix(); }
  OdGeMatrix3d worldToDeviceMatrix() const;
  OdGeVector2d pixelsPerUnit(const OdGePoint3d& point, bool withPerspective = true) const;
  OdGsDCRect deviceRect() const;

  void show();
  void hide();
  bool isVisible() const;

  RenderMode renderMode() const;
  void setRenderMode(RenderMode mode);
  /// Stored only.
  OdDbStub* visualStyle() const;
  void setVisualStyle(OdDbStub* style);

  void setBorder(OdRgb color, int widthInPixels);
  void showBorder(bool shown);

  /// Limits painting, picking and extents, whatever becomes of the camera. No planes switch it off.
  void setClipping(const OdGiClipBoundary& outline, const OdGiPlanarClipBoundary& boundary);
  const std::vector<OdGiClipPlane>& clipPlanes() const;

  /// Shows a drawable, drawn anew for each frame, until it is erased or destroyed; the view does not own it. With no
  /// model it is a direct overlay. Adding it again only changes its model. False for null.
  bool add(OdGiDrawable* drawable, OdGsModel* model);
  /// False when it was not in the view.
  bool erase(const OdGiDrawable* drawable);
  /// How many drawables the view shows besides the drawing.
  std::size_t numTransientDrawables() const;

  /// Reports every hit, hidden or not, once for each path and marker: the drawing in its order, then the transient
  /// drawables. The points are pixels. Edges and text always count, faces from kHiddenLine on.
  void select(std::span<const OdGePoint2d> points, SelectionMode mode, OdGsSelectionReactor& reactor) const;
  void select(const OdGsDCRect& box, SelectionMode mode, OdGsSelectionReactor& reactor) const;

  /// Lets a reactor tell a search for snap points from a selection. The hits are the same.
  bool isSnapping() const;
  void setSnapping(bool snapping);

  /// For the kit's own use.
  drawkit::graphics::ViewState& state() const { return *state_; }

 private:
  std::unique_ptr<drawkit::graphics::ViewState> state_;
};
using OdGsViewPtr = OdSmartPtr<OdGsView>;
