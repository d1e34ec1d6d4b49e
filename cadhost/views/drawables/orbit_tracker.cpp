/*
 * Turns a drag into an orbit of the camera around a pivot and draws the circle with four handles
 * that goes with it. Init records the camera and picks a mode from where the press fell; setValue
 * then rotates that recorded camera, not the last one shown, so rounding does not build up over a
 * drag. The drawn control and the press test share orbitRadius and must keep the same proportions.
 */
#include <cadhost/views/orbit_tracker.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/graphics/context.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The orbit circle of a viewport of that size: 7/9 of its smaller side across.
double orbitRadius(double width, double height) { return std::min(width, height) / 9.0 * 7.0 / 2.0; }

bool within(const OdGePoint3d& p, double cx, double cy, double radiusSquared) {
  const double dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= radiusSquared;
}

}  // namespace

OdSmartPtr<KyOrbit3DTracker> KyOrbit3DTracker::createObject() { return drawkit::create<KyOrbit3DTracker>(); }

KyOrbit3DTracker::KyOrbit3DTracker() = default;

KyOrbit3DTracker::~KyOrbit3DTracker() = default;

void KyOrbit3DTracker::viewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const {
  // What the window shows, not the field: a window of another shape shows more on two sides, and the control is
  // drawn from the viewport's corners, so presses must be tested against the same circle.
  const OdGePoint3d target = view_->viewingMatrix() * view_->target();
  // The corners are taken as offsets from the target, hence the target's eye position is added to
  // them.
  const OdGiViewport::Corners shown = view_->projection().eyeCorners();
  lowerLeft = {target.x + shown.lowerLeft.x, target.y + shown.lowerLeft.y};
  upperRight = {target.x + shown.upperRight.x, target.y + shown.upperRight.y};
}

void KyOrbit3DTracker::Init(OdGsView* view, const OdGePoint3d& pressed, const OdGePoint3d* pivot) {
  view_ = view;
  // With a null view setValue leaves the camera alone and just refreshes the control.
  if (!view_) return;
  position_ = view_->position();
  target_ = view_->target();
  up_ = view_->upVector();
  // Up cross the viewing direction points to the left of the screen: with up Z and a look along +Y
  // it is -X.
  horizontalAxis_ = up_.crossProduct(target_ - position_).normal();
  const OdGeMatrix3d toEye = view_->viewingMatrix();
  pressed_ = toEye * pressed;
  // Depth is dropped, since the press is compared with circles lying flat in the view.
  pressed_.z = 0.0;
  eyeToWorld_ = toEye.inverse();

  OdGePoint2d lowerLeft, upperRight;
  viewportDcCorners(lowerLeft, upperRight);
  const double r = orbitRadius(upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y);
  diameter_ = 2.0 * r;
  const double cx = (lowerLeft.x + upperRight.x) / 2.0, cy = (lowerLeft.y + upperRight.y) / 2.0;
  // Square of r / 20, the radius at which the handles are drawn; for r = 100 a press within 5 of a
  // handle's center hits it.
  const double marker = r * r / 400.0;
  // The handles sit on the circle and lie partly inside it, so they are tested before the circle;
  // otherwise a press on their inner part would start a free orbit.
  if (within(pressed_, cx, cy + r, marker) || within(pressed_, cx, cy - r, marker)) {
    mode_ = kTilt;
  } else if (within(pressed_, cx + r, cy, marker) || within(pressed_, cx - r, cy, marker)) {
    mode_ = kTurn;
  } else if (within(pressed_, cx, cy, r * r)) {
    mode_ = kFree;
  } else {
    mode_ = kRoll;
  }

  // A given pivot wins, then the center of the model space extents, and last the center of what
  // the view reports.
  if (pivot) {
    pivot_ = *pivot;
    return;
  }
  const OdGiContext* context = view_->context();
  OdDbDatabase* database = context ? OdDbDatabase::cast(context->database()).get() : nullptr;
  // Reached only without a given pivot.
  if (!database) throw OdError_NotThatKindOfClass();
  if (const auto block = database->getModelSpaceId().openAs<OdDbBlockTableRecord>()) {
    OdGeExtents3d extents;
    if (block->getGeomExtents(extents) == OdResult::kOk && extents.isValidExtents()) {
      pivot_ = extents.center();
      return;
    }
  }
  const OdAbstractViewPEPtr protocol(view_);
  OdGeExtents3d eyeBox;
  protocol->viewExtents(view_, eyeBox);
  // The box is in eye coordinates, so its center is taken back to world.
  pivot_ = eyeToWorld_ * eyeBox.center();
}

// A drag across the whole diameter makes half a turn: with a diameter of 200, moving by 50 gives a
// quarter of pi.
double KyOrbit3DTracker::angle(const OdGePoint3d& point) const {
  const OdGePoint3d p = view_->viewingMatrix() * point;
  if (mode_ == kTilt) return (p.y - pressed_.y) * kPi / diameter_;
  if (mode_ == kTurn) return (p.x - pressed_.x) * kPi / diameter_;
  return 0.0;
}

double KyOrbit3DTracker::angleZ(const OdGePoint3d& point) const {
  const OdGeMatrix3d toEye = view_->viewingMatrix();
  OdGePoint3d p = toEye * point, t = toEye * pivot_;
  // Equal depths keep both vectors flat, so the angle is measured in the plane of the screen
  // around the pivot.
  p.z = t.z = pressed_.z;
  const OdGeVector3d from = p - t, to = pressed_ - t;
  // On the pivot itself there is no direction and so no roll.
  if (from.isZeroLength() || to.isZeroLength()) return 0.0;
  return from.angleTo(to, OdGeVector3d::kZAxis);
}

void KyOrbit3DTracker::setValue(const OdGePoint3d& point) {
  if (view_ && diameter_ > 0.0) {
    OdGeMatrix3d rotation;
    switch (mode_) {
      case kTilt: rotation = OdGeMatrix3d::rotation(-angle(point), horizontalAxis_, pivot_); break;
      // The camera turns against the drag, which makes the model seem to follow the pointer.
      case kTurn: rotation = OdGeMatrix3d::rotation(-angle(point), OdGeVector3d::kZAxis, pivot_); break;
      case kFree: {
        const OdGePoint3d p = view_->viewingMatrix() * point;
        const OdGeMatrix3d tilt =
            OdGeMatrix3d::rotation(-(p.y - pressed_.y) * kPi / diameter_, horizontalAxis_, pivot_);
        const OdGeMatrix3d turn =
            OdGeMatrix3d::rotation(-(p.x - pressed_.x) * kPi / diameter_, OdGeVector3d::kZAxis, pivot_);
        // The tilt acts first, while the recorded horizontal axis still fits the camera; after the
        // turn that axis would no longer lie across the view.
        rotation = turn * tilt;
        break;
      }
      case kRoll: rotation = OdGeMatrix3d::rotation(-angleZ(point), target_ - position_, pivot_); break;
    }
    const OdGePoint3d target = rotation * target_;
    const double distance = (position_ - target_).length();
    // The recorded distance is imposed again, so rounding in the rotation cannot zoom the view.
    const OdGePoint3d position = target + (rotation * position_ - target).normal() * distance;
    view_->setView(position, target, rotation * up_, view_->fieldWidth(), view_->fieldHeight(),
                   view_->isPerspective() ? OdGsView::kPerspective : OdGsView::kParallel);
  }
  control_.modified();
}

int KyOrbit3DTracker::addDrawables(OdGsView* view) { return control_.addDrawables(view); }

void KyOrbit3DTracker::removeDrawables(OdGsView* view) { control_.removeDrawables(view); }

void KyOrbit3DTracker::KyOrbit3DUI::subViewportDraw(OdGiViewportDraw* draw) const {
  OdGiTraits& traits = draw->traits();
  const OdGiTraits saved = traits;
  traits.setColorIndex(3);
  traits.setFillType(OdGiFillType::kNever);
  traits.setDrawFlags(traits.drawFlags() | 0x80);
  const OdGiViewport& viewport = draw->viewport();
  const OdGiViewport::Corners corners = viewport.corners();
  const double r = orbitRadius(corners.upperRight.x - corners.lowerLeft.x, corners.upperRight.y - corners.lowerLeft.y);
  const OdGePoint3d c((corners.lowerLeft.x + corners.upperRight.x) / 2.0,
                      (corners.lowerLeft.y + corners.upperRight.y) / 2.0, 0.0);
  {
    // The circle and its handles are given in eye coordinates; the pivot marker is in world
    // coordinates and must stay outside this scope.
    const OdGiTransformScope eye(draw->geometry(), viewport.eyeToModel());
    OdGiGeometry& geometry = draw->geometry();
    geometry.circle(c, r, OdGeVector3d::kZAxis);
    for (const OdGeVector3d& offset :
         {OdGeVector3d(0, r, 0), OdGeVector3d(0, -r, 0), OdGeVector3d(r, 0, 0), OdGeVector3d(-r, 0, 0)}) {
      geometry.circle(c + offset, r / 20.0, OdGeVector3d::kZAxis);
    }
  }
  // The flag added above ends here, so the pivot marker is drawn without it.
  traits.setDrawFlags(saved.drawFlags());
  draw->geometry().circle(tracker_.pivot_, r / 40.0, OdGeVector3d::kZAxis);
  traits = saved;
}
