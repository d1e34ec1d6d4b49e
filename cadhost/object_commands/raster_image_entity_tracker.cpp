// The preview of a background picture and of the line by which it is scaled.

#include <cadhost/object_commands/raster_image_entity_tracker.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/utilities.h>

#include <algorithm>

#include "cadhost/object_commands/placement_plane.h"

namespace {

// Brightness, contrast and fade are bytes that could reach 255, so each is cut to this before it
// goes to the preview.
constexpr std::uint8_t kMostPercent = 100;
constexpr double kLinePixels = 2.0;
constexpr std::uint8_t kLineAlpha = 100;
// Red tells the user that the line still lacks a known length, green that one greater than zero
// has been entered.
constexpr OdCmEntityColor kLineWithoutLength(255, 0, 0);
constexpr OdCmEntityColor kLineWithLength(0, 255, 0);

// A null id has no database, so it ends in the exception too. The constructor calls this while
// initializing its members, so no tracker comes into being without a drawing.
KyDbDatabase* drawingOf(const OdDbObjectId& imageDefId) {
  auto* drawing = dynamic_cast<KyDbDatabase*>(imageDefId.database());
  if (!drawing) throw OdError(OdResult::kNoDatabase);
  return drawing;
}

}  // namespace

// The preview is a separate picture that is never appended to the drawing; the command writes the
// outcome to the real one. The parameters and the views manager are held as raw pointers and must
// outlive the tracker. The view active at this moment is the one whose cursor is followed from
// then on.
KyBaseRasterImageEntityTracker::KyBaseRasterImageEntityTracker(const OdDbObjectId& imageDefId,
                                                               const OdGePoint3d& origin, const OdGeVector3d& u,
                                                               const OdGeVector3d& v,
                                                               KyBaseRasterImageEntityDataList* parameters,
                                                               KyViewsManager* views)
    : image_(OdDbRasterImage::createObject()),
      u_(u),
      v_(v),
      parameters_(parameters),
      grips_(drawingOf(imageDefId)),
      views_(views),
      view_(views->ActiveKyView()) {
  image_->setDatabaseDefaults(imageDefId.database());
  image_->setImageDefId(imageDefId);
  image_->setOrientation(origin, u_, v_);
  image_->setDisplayOpt(OdDbRasterImage::kShow, true);
  image_->setDisplayOpt(OdDbRasterImage::kShowUnAligned, true);
  image_->setDisplayOpt(OdDbRasterImage::kTransparent, false);
  if (const OdDbRasterImageDefPtr definition = imageDefId.openAs<OdDbRasterImageDef>()) definition->load();
  // Comes after the definition is set and loaded, since the boundary covers the picture that it
  // describes.
  image_->setClipBoundaryToWholeImage();
  image_->setDisplayOpt(OdDbRasterImage::kClip, true);
  setItemData();
}

KyBaseRasterImageEntityTracker::~KyBaseRasterImageEntityTracker() = default;

OdGePoint3d KyBaseRasterImageEntityTracker::locationPoint() const { return image_->orientation().origin; }

void KyBaseRasterImageEntityTracker::setLocationPoint(const OdGePoint3d& point) {
  // The edges keep their original length, so the preview is never shown scaled, and the reference
  // line does not move with the picture.
  image_->setOrientation(point, u_, v_);
}

double KyBaseRasterImageEntityTracker::scaleFactor() const {
  // A line drawn 4 units long with a stated length of 10 gives 2.5. A line without length gives 1
  // rather than a division by zero, while a stated length of 0 gives 0, which
  // isRasterImageFullyDefined keeps from being confirmed.
  const double drawn = p0_.distanceTo(p1_);
  return drawn > 0.0 ? parameters_->data.refLineLength / drawn : 1.0;
}

bool KyBaseRasterImageEntityTracker::isRasterImageFullyDefined() const {
  return p0_.distanceTo(p1_) > 0.0 && parameters_->data.refLineLength > 0.0;
}

void KyBaseRasterImageEntityTracker::setItemData() {
  const KyBaseRasterImageEntityData& data = parameters_->data;
  image_->setBrightness(std::min(data.brightness, kMostPercent));
  image_->setContrast(std::min(data.contrast, kMostPercent));
  image_->setFade(std::min(data.fade, kMostPercent));
  image_->setTransparency(OdCmTransparency::fromAlpha(data.alpha));
}

// Called when parameters are read during a prompt. The line's length needs no copying, as it is
// read from the record at each use.
void KyBaseRasterImageEntityTracker::updateParams() {
  setItemData();
  drawable_.invalidateGsModel();
}

void KyBaseRasterImageEntityTracker::updateGripPoints() {
  // The hot index is kept across the replacement of the grips, so that a drag goes on with the
  // same end. Grip 0 stands for p0_ and grip 1 for p1_, which the code that moves the ends relies
  // on.
  const std::optional<int> hot = grips_.hotGripIdx();
  OdDbGripDataPtrArray grips;
  grips.push_back(KyGripAppData::createMovableGripPoint(OdDbObjectId(), p0_, OdDbObjectId(), 0));
  grips.push_back(KyGripAppData::createMovableGripPoint(OdDbObjectId(), p1_, OdDbObjectId(), 1));
  grips_.setGripPoints(grips);
  grips_.setHotGripIdx(hot);
}

// Follows the cursor between clicks; moving on to the next state is left to the click handling of
// the placement loop.
void KyBaseRasterImageEntityTracker::setValue(const OdGePoint3d& point) {
  if (!cadhost::isActivePlacementView(*views_, view_)) return;
  const OdGePoint3d cursor = cadhost::onPlacementPlane(*view_, point);
  switch (state_) {
    case kRasterImageLocation: setLocationPoint(cursor); break;
    // Both ends start together, so the line has no length until the next step moves p1_.
    case kRasterImageRefLineStart: p0_ = p1_ = cursor; break;
    case kRasterImageRefLineEnd: p1_ = cursor; break;
    // Here the cursor goes only to the grips and the line stays put; a click then asks them which
    // grip it is over.
    case kRasterImageEditRefLine: grips_.setValue(cursor); break;
    case kRasterImageDragRefLineEnd:
      if (const std::optional<int> hot = grips_.hotGripIdx()) {
        (*hot == 0 ? p0_ : p1_) = cursor;
        // The grip is moved along with its end, or the two would part during the drag.
        grips_.updateGripPoint(*hot, cursor);
      }
      break;
    case kRasterImageConfirmed: break;
  }
  drawable_.invalidateGsModel();
}

int KyBaseRasterImageEntityTracker::addDrawables(OdGsView* view) {
  const int added = drawable_.addDrawables(view);
  grips_.addDrawables(view);
  return 2 * added;
}

void KyBaseRasterImageEntityTracker::removeDrawables(OdGsView* view) {
  drawable_.removeDrawables(view);
  grips_.removeDrawables(view);
}

void KyBaseRasterImageEntityTracker::KyBaseRasterImageEntityUI::subViewportDraw(OdGiViewportDraw* draw) const {
  draw->geometry().draw(tracker_->image_.get());
  const eCmdRasterImageStates state = tracker_->state_;
  // The line is left out while the picture is being located and while its first point is asked,
  // when there is no line to show yet.
  if (state != kRasterImageRefLineEnd && state != kRasterImageEditRefLine && state != kRasterImageDragRefLineEnd) {
    return;
  }
  const OdGeVector2d pixels = draw->viewport().pixelsPerUnit(draw->viewport().cameraTarget(), true);
  // The smaller density gives the larger width in units, so the line is not thinner than intended
  // in either direction: at 50 pixels per unit, 2 pixels become 0.04 units.
  const double pixelsPerUnit = std::min(pixels.x, pixels.y);
  if (!(pixelsPerUnit > 0.0)) return;
  const double width = (draw->viewport().worldToEye() * OdGeVector3d(kLinePixels / pixelsPerUnit, 0.0, 0.0)).length();
  const KySubEntityTraitsSaver saved(draw);
  draw->traits().setTrueColor(tracker_->parameters_->data.refLineLength > 0.0 ? kLineWithLength : kLineWithoutLength);
  KyUtilities::DrawScaleRefLine(draw, tracker_->p0_, tracker_->p1_, width, true, kLineAlpha);
}
