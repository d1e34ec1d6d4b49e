// The preview of a section while its end and its side are asked.

#include <cadhost/object_commands/section_entity_tracker.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/geometry/plane.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kArrowPixels = 14.0;
constexpr OdCmEntityColor kMarkerColor(255, 255, 0);

}  // namespace

KyBaseSectionEntityTracker::KyBaseSectionEntityTracker(KyBaseSectionEntity* section,
                                                       KyBaseSectionEntityDataList* parameters)
    : section_(section), parameters_(parameters) {}

KyBaseSectionEntityTracker::~KyBaseSectionEntityTracker() = default;

int KyBaseSectionEntityTracker::addDrawables(OdGsView* view) { return drawable_.addDrawables(view); }

void KyBaseSectionEntityTracker::removeDrawables(OdGsView* view) { drawable_.removeDrawables(view); }

void KyBaseSectionEntityTracker::setValue(const OdGePoint3d& point) {
  // Two phases share this entry. At first the start stays put and the end follows the point; once
  // the direction is asked, the line is left alone and the point only decides to which side the
  // section looks.
  if (!directionPhase_) {
    const OdGePoint3d start = section_->sectionLineLocation().startPoint();
    // A point within a millimetre of the start is ignored, so the line keeps its previous end
    // instead of shrinking to nothing under the cursor.
    if (point.distanceTo(start) > KyThresholds::Mm) section_->setSectionLineLocation(OdGeLineSeg3d(start, point));
  } else {
    // Kept because subViewportDraw hangs the arrow on it.
    cursor_ = point;
    section_->setInvertViewDirection(invertViewDirectionForPoint(section_, point));
  }
  redraw();
}

void KyBaseSectionEntityTracker::redraw() { drawable_.invalidateGsModel(); }

// For a line along +X the normal is +Z x +X = +Y, so a point at y = 5 gives false and one at y =
// -5 gives true. The normal is horizontal, hence the point's height has no influence. Null, a
// degenerate section and a point on the plane itself give false.
bool KyBaseSectionEntityTracker::invertViewDirectionForPoint(const KyBaseSectionEntity* section,
                                                             const OdGePoint3d& point) {
  if (!section || section->isDegenerate(KyThresholds::zero_CmTol)) return false;
  const OdGeVector3d normal = OdGeVector3d::kZAxis.crossProduct(section->sectionLineDirection()).normal();
  const OdGePlane plane(section->sectionLineLocation().midPoint(0.5), normal);
  OdGePoint3d foot;
  if (!plane.project(point, foot) || point.isEqualTo(foot)) return false;
  return !(point - foot).normal().isCodirectionalTo(normal);
}

void KyBaseSectionEntityTracker::KyBaseSectionEntityUI::subViewportDraw(OdGiViewportDraw* draw) const {
  const KySubEntityTraitsSaver saved(draw);
  const KyBaseSectionEntity* section = tracker_->section_;
  // Drawn before the marker colour is set, so that the colour does not reach the section.
  draw->geometry().draw(section);
  if (!tracker_->directionPhase_) return;

  draw->traits().setTrueColor(kMarkerColor);
  const OdGeVector2d pixel = GetPixelSize(draw->viewport());
  const double pixelSize = std::min(pixel.x, pixel.y);
  if (section->isDegenerate(KyThresholds::zero_CmTol)) return;
  const OdGePoint3d middle = section->sectionLineLocation().midPoint(0.5);
  const OdGeVector3d along = section->sectionLineDirection();
  const OdGeVector3d view = section->sectionViewDirection();
  const OdGePoint3d& cursor = tracker_->cursor_;
  OdGePoint3d onPlane;
  if (!OdGePlane(middle, view).project(cursor, onPlane) || cursor.isEqualTo(onPlane)) return;

  if (!(onPlane - cursor).isZeroLength()) draw->geometry().line(onPlane, cursor);
  // An equilateral triangle standing on the cursor along the line, its tip towards the direction of view.
  const double side = kArrowPixels * pixelSize;
  // With a pixel size of 0.5 the side is 14 * 0.5 = 7: the base reaches 3.5 to both sides of the
  // cursor and the tip stands about 6.06 ahead. The first corner is repeated to close the outline.
  const OdGePoint3d first = cursor + along * (side / 2.0);
  draw->geometry().polyline(
      {first, cursor - along * (side / 2.0), cursor + view * (std::sqrt(3.0) / 2.0 * side), first});
}
