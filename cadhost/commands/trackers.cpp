/*
 * Draws the previews that follow the pointer while a command asks for a point, a distance or an
 * angle. A drawing tracker takes each new point in setValue, stores it and marks itself modified
 * in its graphics model, and the view then calls its draw method. The model is made when the
 * tracker is first added to a view with a device, so until then a new value triggers no redraw.
 * Other trackers draw nothing themselves: they pass the point on to two trackers, or turn it into
 * a number for an inner one.
 */
#include <drawkit/database/database.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/database/visual_styles.h>
#include <drawkit/editor/units_formatter.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/graphics/context.h>
#include <drawkit/graphics/device.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/graphics/traits.h>
#include <drawkit/graphics/view.h>

#include <cmath>
#include <numbers>

#include "cadhost/commands/trackers.h"

namespace {

constexpr int kRubberBandColor = 40;
constexpr int kWindowColor = 5;
constexpr int kCrossingColor = 3;
constexpr double kDashPixels = 20.0;
constexpr double kGapPixels = 10.0;
constexpr std::uint32_t kOverlayDrawFlags = 0x80;
constexpr std::uint32_t kFilledFrameDrawFlags = 0x100010;
constexpr std::uint32_t kSolidLines = 1;
constexpr OdCmTransparency kHalfTransparent = OdCmTransparency::fromPacked(0x0200007F);

// Sets draw flags for one drawing, and puts the old ones back.
class DrawFlagsScope {
 public:
  // The old flags are read before the new ones are added, and the destructor writes back that
  // whole value, so flags that were already set stay set. The traits must outlive the scope.
  DrawFlagsScope(OdGiTraits& traits, std::uint32_t flags) : traits_(traits), saved_(traits.drawFlags()) {
    traits_.addDrawFlags(flags);
  }
  // A copy would restore the flags a second time, at the wrong moment.
  DrawFlagsScope(const DrawFlagsScope&) = delete;
  DrawFlagsScope& operator=(const DrawFlagsScope&) = delete;
  ~DrawFlagsScope() { traits_.setDrawFlags(saved_); }

 private:
  OdGiTraits& traits_;
  std::uint32_t saved_;
};

struct UcsAxes {
  explicit UcsAxes(const OdDbDatabase& database) {
    database.getUcs(origin, x, y);
    z = x.crossProduct(y);
  }
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
};

// Points from the target towards the viewer, with length one.
OdGeVector3d directionOfView(const OdGsView& view) { return (view.position() - view.target()).normal(); }

// The drawing's plain wireframe style, so that a shaded view does not shade the preview; null when it has none.
OdDbStub* wireframeStyleOf(const OdGsView& view) {
  auto* drawing = view.context() ? dynamic_cast<OdDbDatabase*>(view.context()->database()) : nullptr;
  return drawing ? OdDbBaseDatabasePEPtr(drawing)->getVisualStyleId(drawing, u"2dWireframe").stub() : nullptr;
}

}  // namespace

namespace cadhost {

// Unlinks the graphics node before the drawable is gone, so that the node is not left tied to a
// dead object.
GraphTrackerBase::~GraphTrackerBase() { setGsNode(nullptr); }

// Returns the number of drawables added, zero or one, which ComboTracker sums up.
int GraphTrackerBase::addDrawables(OdGsView* view) {
  if (!view) return 0;
  // Made once and reused for later views. Without a device model_ stays null and the drawable is
  // added without a model.
  if (!model_ && view->device()) {
    model_ = view->device()->createModel();
    model_->setRenderType(OdGsModel::kDirect);
    // Keeps the preview from enlarging the extents of the view.
    model_->setCountsInViewExtents(false);
    model_->setRenderModeOverride(OdGsRenderMode::k2DOptimized);
    if (OdDbStub* style = wireframeStyleOf(*view)) model_->setVisualStyle(style);
  }
  view->add(this, model_.get());
  return 1;
}

void GraphTrackerBase::removeDrawables(OdGsView* view) {
  if (view) view->erase(this);
}

void GraphTrackerBase::changed() const {
  if (model_) model_->onModified(this);
}

void RubberBand::setValue(const OdGePoint3d& point) {
  current_ = point;
  changed();
}

// Lays the dashes in pixels, so they look the same at any zoom. At 2 pixels per unit a dash is 10
// units and a gap 5, so on a line of 95 units dashes start at 0, 15 and so on up to 90, and the
// last is cut at 95.
void RubberBand::subViewportDraw(OdGiViewportDraw* draw) const {
  OdGiTraits& traits = draw->traits();
  traits.setColorIndex(kRubberBandColor);
  const DrawFlagsScope flags(traits, kOverlayDrawFlags);

  const OdGeVector3d along = current_ - start_;
  const double length = along.length();
  const double pixelsPerUnit = draw->viewport().pixelsPerUnit(start_).x;
  // A zero length has no direction to divide out, and a negative scale would give a negative step
  // and an endless loop. Written with a negation, the test also catches a NaN scale.
  if (length <= 0.0 || !(pixelsPerUnit > 0.0)) {
    draw->geometry().line(start_, current_);
    return;
  }
  const OdGeVector3d direction = along / length;
  const double dash = kDashPixels / pixelsPerUnit;
  const double gap = kGapPixels / pixelsPerUnit;
  for (double from = 0.0; from < length; from += dash + gap) {
    draw->geometry().line(start_ + direction * from, start_ + direction * std::min(from + dash, length));
  }
}

void RectFrame::setValue(const OdGePoint3d& point) {
  current_ = point;
  changed();
}

std::uint32_t RectFrame::subSetAttributes(OdGiTraits* traits) const {
  if (traits) traits->setFillType(OdGiFillType::kNever);
  return kSolidLines;
}

// Compares in eye coordinates, so left means left on the screen, however the view is turned in the
// world.
bool RectFrame::isDraggedLeft(const OdGiViewport& viewport) const {
  const OdGeMatrix3d toEye = viewport.worldToEye();
  return (toEye * first_).x > (toEye * current_).x;
}

void RectFrame::subViewportDraw(OdGiViewportDraw* draw) const {
  const OdGiViewport& viewport = draw->viewport();
  const OdGeMatrix3d toEye = viewport.worldToEye();
  const OdGeMatrix3d toWorld = viewport.eyeToWorld();
  const OdGePoint3d first = toEye * first_;
  const OdGePoint3d current = toEye * current_;
  // The two given points stay as they are. The other two are formed in eye space and mapped back,
  // so the sides run parallel to the screen: (0, 0) and (4, 3) there add (0, 3) and (4, 0). The
  // order runs around the frame, so its sides do not cross.
  OdGePoint3d corners[] = {first_, toWorld * OdGePoint3d(first.x, current.y, current.z), current_,
                           toWorld * OdGePoint3d(current.x, first.y, current.z)};

  // Between two clipping planes the frame lies half-way, or it would be cut away.
  const auto front = viewport.frontClip();
  const auto back = viewport.backClip();
  if (gsNode() && front.enabled && back.enabled) {
    const OdGeVector3d direction = viewport.viewDirection().normal();
    // With the front plane at distance 2 and the back plane at 10, the frame goes to distance 6
    // from the camera.
    const OdGePlane middle(viewport.cameraLocation() + direction * ((front.distance + back.distance) / 2), direction);
    for (OdGePoint3d& corner : corners) {
      if (!middle.isOn(corner)) middle.project(corner, corner);
    }
  }
  draw->geometry().polygon(corners);
}

int EnhRectFrame::addDrawables(OdGsView* view) {
  // Found out here because drawing relies on it, so the tracker has to be added to a view before
  // its first draw.
  blending_ = view && view->device() && view->device()->properties()->has(u"BlendingMode");
  return RectFrame::addDrawables(view);
}

// With blending the frame is filled and its color shows the drag direction; otherwise the plain
// outline is drawn. The fill type set here overrides the unfilled one from subSetAttributes.
void EnhRectFrame::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!blending_) {
    RectFrame::subViewportDraw(draw);
    return;
  }
  OdGiTraits& traits = draw->traits();
  traits.setTransparency(kHalfTransparent);
  traits.setColorIndex(isDraggedLeft(draw->viewport()) ? kCrossingColor : kWindowColor);
  traits.setFillType(OdGiFillType::kAlways);
  const DrawFlagsScope flags(traits, kFilledFrameDrawFlags);
  RectFrame::subViewportDraw(draw);
}

void PolylineSelectionTracker::setValue(const OdGePoint3d& point) {
  current_ = point;
  changed();
}

// The first picked point, or a default point while there is none.
OdGePoint3d PolylineSelectionTracker::basePoint() const {
  return points_ && !points_->empty() ? points_->front() : OdGePoint3d();
}

bool PolylineSelectionTracker::subWorldDraw(OdGiWorldDraw* draw) const {
  if (!points_ || points_->empty()) return true;
  const DrawFlagsScope flags(draw->traits(), kOverlayDrawFlags);
  if (points_->size() > 1) draw->geometry().polyline(OdGiGeometry::Points(points_->begin(), points_->size()));
  draw->geometry().line(points_->back(), current_);
  // With a single point the closing line would only retrace the line to the pointer.
  if (isClosed() && points_->size() > 1) draw->geometry().line(current_, points_->front());
  return true;
}

void ComboTracker::setValue(const OdGePoint3d& point) {
  first_->setValue(point);
  second_->setValue(point);
}

int ComboTracker::addDrawables(OdGsView* view) { return first_->addDrawables(view) + second_->addDrawables(view); }

void ComboTracker::removeDrawables(OdGsView* view) {
  first_->removeDrawables(view);
  second_->removeDrawables(view);
}

int PointToDistTracker::addDrawables(OdGsView* view) {
  // Remembered because the measuring below needs the direction of the view in which the tracker is
  // shown.
  view_ = view;
  return tracker_->addDrawables(view);
}

void PointToDistTracker::removeDrawables(OdGsView* view) {
  tracker_->removeDrawables(view);
  // Removal from some other view leaves the remembered one in use.
  if (view == view_) view_ = nullptr;
}

void PointToDistTracker::setValue(const OdGePoint3d& point) { tracker_->setValue(distanceTo(point)); }

// Returns a zero vector when no direction is known, which distanceTo takes as a sign to return the
// plain length. Not const, as it may remember the view.
OdGeVector3d PointToDistTracker::viewDirection() {
  if (view_) return directionOfView(*view_);
  const auto viewport = database_->activeViewportId().openAs<OdDbViewportTableRecord>();
  if (!viewport) return {};
  if (OdGsView* shown = viewport->gsView()) {
    // Kept for the next points; this one is measured plainly.
    view_ = shown;
    return {};
  }
  return viewport->camera().direction.normal();
}

// Starts from the plain length between base and point and refines it only if a signed or
// perpendicular distance is asked for, a database is set and a view direction is known.
double PointToDistTracker::distanceTo(const OdGePoint3d& point) {
  const bool isSigned = options_ & OdEd::kDistanceSigned;
  const bool isPerpendicular = options_ & OdEd::kDistancePerpendicular;
  OdGePoint3d from = base_;
  OdGePoint3d to = point;
  if (isSigned && database_) {
    const OdDbUnitsFormatter units(*database_);
    from = units.toUCS(from);
    to = units.toUCS(to);
  }
  OdGeVector3d offset = to - from;
  // An offset of (3, 4, 12) then measures 5 instead of 13.
  if (options_ & OdEd::kDistanceFlat) offset.z = 0.0;
  double distance = offset.length();
  if (!database_ || !(isSigned || isPerpendicular)) return distance;

  const OdGeVector3d direction = viewDirection();
  if (direction.isZeroLength()) return distance;
  const UcsAxes ucs(*database_);
  // Slides the point along the view direction onto one plane through the base, then onto the
  // other. The planes share the UCS z axis, so the result lies on that axis and its height can be
  // read off. Looking along z gives no height, so that case is left to the code below.
  if (isPerpendicular && !direction.isParallelTo(ucs.z)) {
    const OdGePlane first(base_, ucs.x, ucs.z);
    const OdGePlane second(base_, ucs.y, ucs.z);
    OdGePoint3d crossing;
    OdGePoint3d projected;
    if (first.project(point, direction, crossing)) {
      second.project(crossing, projected);
    } else if (second.project(point, direction, crossing)) {
      first.project(crossing, projected);
    }
    const double height = (projected - base_).dotProduct(ucs.z);
    return isSigned ? height : std::abs(height);
  }
  if (isSigned) {
    const OdGeVector3d diagonal = ucs.x + ucs.y + ucs.z;
    if ((diagonal.dotProduct(direction) < 0.0) == (diagonal.dotProduct(offset) < 0.0)) distance = -distance;
  }
  return distance;
}

void DbPointToOrientTracker::setValue(const OdGePoint3d& point) {
  tracker_->setValue(angleInUcs(*database_, base_, point));
}

int DbPointToOrientTracker::addDrawables(OdGsView* view) { return tracker_->addDrawables(view); }

void DbPointToOrientTracker::removeDrawables(OdGsView* view) { tracker_->removeDrawables(view); }

// The angle in the UCS plane from base to point, in radians and relative to ANGBASE; heights are
// ignored, and coinciding points count as angle zero.
double angleInUcs(const OdDbDatabase& database, const OdGePoint3d& base, const OdGePoint3d& point) {
  const OdDbUnitsFormatter units(database);
  const OdGeVector3d offset = units.toUCS(point) - units.toUCS(base);
  double angle = std::atan2(offset.y, offset.x);
  // Brings the range of atan2 to one turn counted from zero: straight down gives -π/2, which
  // becomes 3π/2, and an ANGBASE of π/2 then leaves π.
  if (angle < 0.0) angle += 2.0 * std::numbers::pi;
  return angle - database.getANGBASE();
}

}  // namespace cadhost
