// The preview of a background drawing while its place is asked.

#include <cadhost/object_commands/block_ref_entity_tracker.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>

#include <utility>

#include "cadhost/object_commands/placement_plane.h"

namespace {

constexpr OdCmEntityColor kOutlineColor(0, 0, 255);
// Screen sizes, turned into drawing units by dividing by the viewport's pixels per unit: at 50
// pixels per unit the text is 0.2 units high and the dimension line lies 0.4 units off the
// outline.
constexpr double kTextPixels = 10.0;
constexpr double kDimensionOffsetPixels = 20.0;

// The extents of the block that the reference shows, or nothing when it has no block or the block is empty.
bool referencedExtents(const OdDbBlockReference& reference, OdGeExtents3d& extents) {
  // The extents are in the block's own coordinates, so both callers apply the scale and position
  // themselves. The out value may be used only after a true result.
  const OdDbBlockTableRecordPtr block = reference.blockTableRecord().openAs<OdDbBlockTableRecord>();
  return block && block->getGeomExtents(extents) == OdResult::kOk && extents.isValidExtents();
}

// Needs a non-null database. A null style id falls back to the Standard style, and the text height
// that drawing sets later goes onto this dimension, not onto the style.
OdDbAlignedDimensionPtr styledDimension(OdDbDatabase* database, const OdDbObjectId& dimStyleId) {
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  dimension->setDatabaseDefaults(database);
  const OdDbObjectId style = dimStyleId.isNull() ? database->getDimStyleStandardId() : dimStyleId;
  dimension->setDimensionStyle(style);
  dimension->setDimstyleData(style);
  return dimension;
}

}  // namespace

// The last initializer reads the member reference_, since the parameter of nearly the same name
// has been moved from by then; reference_ must therefore stay declared before drawable_. The
// parameters, the views manager and the view are held as raw pointers and must outlive the
// tracker.
KyBaseBlockRefEntityTracker::KyBaseBlockRefEntityTracker(KyBaseBlockRefEntityPtr reference,
                                                         KyBaseBlockRefEntityDataList* parameters,
                                                         const OdGeExtents3d& extents, KyViewsManager* views,
                                                         KyView* view, const OdDbObjectId& dimStyleId)
    : reference_(std::move(reference)),
      parameters_(parameters),
      extents_(extents),
      views_(views),
      view_(view),
      drawable_(this, reference_->database(), dimStyleId) {}

KyBaseBlockRefEntityTracker::~KyBaseBlockRefEntityTracker() = default;

int KyBaseBlockRefEntityTracker::addDrawables(OdGsView* view) { return drawable_.addDrawables(view); }

void KyBaseBlockRefEntityTracker::removeDrawables(OdGsView* view) { drawable_.removeDrawables(view); }

void KyBaseBlockRefEntityTracker::redraw() { drawable_.invalidateGsModel(); }

void KyBaseBlockRefEntityTracker::setValue(const OdGePoint3d& point) {
  // While another view is active the cursor is ignored and the reference stays where it last was.
  if (!cadhost::isActivePlacementView(*views_, view_)) return;
  OdGeExtents3d shown;
  // This is only a test that there is something to show; the anchor below is computed from
  // extents_, given at construction.
  if (!referencedExtents(*reference_, shown)) return;
  const OdGePoint3d cursor = cadhost::onPlacementPlane(*view_, point);
  const bool lowerLeft = parameters_->data.anchor == KyBackgroundAnchor::LowerLeft;
  const OdGePoint3d anchor =
      lowerLeft ? extents_.minPoint() : extents_.minPoint() + (extents_.maxPoint() - extents_.minPoint()) * 0.5;
  const OdGeMatrix3d scaling =
      OdGeMatrix3d::scaling(OdGeScale3d(parameters_->data.scaleX, parameters_->data.scaleY, 1.0), OdGePoint3d::kOrigin);
  // The block scales about its own origin, so the scaled anchor is taken off the cursor to bring
  // the anchor under it. With a lower left corner at (2, 1), scales of 10 and the cursor at (100,
  // 50), the position becomes (80, 40), and the corner is drawn at (80 + 20, 40 + 10), on the
  // cursor.
  reference_->setPosition(cursor - scaling * anchor.asVector());
  redraw();
}

KyBaseBlockRefEntityTracker::KyBaseBlockRefEntityUI::KyBaseBlockRefEntityUI(const KyBaseBlockRefEntityTracker* tracker,
                                                                            OdDbDatabase* database,
                                                                            const OdDbObjectId& dimStyleId)
    : tracker_(tracker) {
  // Without a database both dimensions stay null, which subViewportDraw takes as a sign to draw
  // the reference alone.
  if (!database) return;
  width_ = styledDimension(database, dimStyleId);
  height_ = styledDimension(database, dimStyleId);
}

KyBaseBlockRefEntityTracker::KyBaseBlockRefEntityUI::~KyBaseBlockRefEntityUI() = default;

// Although const, this rewrites the two dimensions through their pointers on each draw, so their
// points and text size hold for the viewport being drawn and must not be relied on afterwards.
void KyBaseBlockRefEntityTracker::KyBaseBlockRefEntityUI::subViewportDraw(OdGiViewportDraw* draw) const {
  const KyBaseBlockRefEntity* reference = tracker_->reference_.get();
  draw->geometry().draw(reference);
  OdGeExtents3d extents;
  if (!width_ || !height_ || !referencedExtents(*reference, extents)) return;

  const KySubEntityTraitsSaver saved(draw);
  const double scaleX = tracker_->parameters_->data.scaleX;
  const double scaleY = tracker_->parameters_->data.scaleY;
  const OdGePoint3d& low = extents.minPoint();
  const OdGePoint3d& high = extents.maxPoint();
  const double width = (high.x - low.x) * scaleX;
  const double height = (high.y - low.y) * scaleY;
  const OdGePoint3d position = reference->position();
  // The corners run counterclockwise from the lower left for positive scales. With low (2, 1),
  // high (6, 4), scales of 10 and position (100, 50), c0 is (120, 60) and c2 is (160, 90).
  const OdGePoint3d c0 = position + OdGeVector3d(low.x * scaleX, low.y * scaleY, 0.0);
  const OdGePoint3d c1 = c0 + OdGeVector3d::kXAxis * width;
  const OdGePoint3d c2 = c1 + OdGeVector3d::kYAxis * height;
  const OdGePoint3d c3 = c2 - OdGeVector3d::kXAxis * width;
  draw->traits().setTrueColor(kOutlineColor);
  draw->geometry().polyline({c0, c1, c2, c3, c0});

  // Text and distance keep their size on the screen.
  const OdGeVector2d pixels = draw->viewport().pixelsPerUnit(draw->viewport().cameraLocation(), true);
  // Written as a negated comparison so that NaN is turned away along with zero and negative values
  // before the divisions below. The outline is already drawn by then.
  if (!(pixels.x > 0.0) || !(pixels.y > 0.0)) return;
  const auto place = [&](OdDbAlignedDimension& dimension, const OdGePoint3d& first, const OdGePoint3d& second,
                         const OdGePoint3d& linePoint, double pixelsPerUnit) {
    dimension.setDimtxt(kTextPixels / pixelsPerUnit);
    dimension.setNormal(OdGeVector3d::kZAxis);
    dimension.setElevation(position.z);
    dimension.setXLine1Point(first);
    dimension.setXLine2Point(second);
    dimension.setDimLinePoint(linePoint);
    // The points and text height have just changed, so the dimension's graphics must be rebuilt
    // before it is drawn.
    dimension.recomputeDimBlock(true);
    draw->geometry().draw(&dimension);
  };
  place(*width_, c0, c1, c0 + (c1 - c0) * 0.5 - OdGeVector3d::kYAxis * (kDimensionOffsetPixels / pixels.x), pixels.x);
  place(*height_, c2, c1, c2 + (c1 - c2) * 0.5 + OdGeVector3d::kXAxis * (kDimensionOffsetPixels / pixels.y), pixels.y);
}
