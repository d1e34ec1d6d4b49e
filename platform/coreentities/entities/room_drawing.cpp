/*
 * Shows a room in a viewport and answers the queries for its body, extents and snap points.
 * Drawing and snapping work from the flat footprint, while the body and the extents come from the
 * stored profile. Both are kept without height above the project's zero, so the elevation of the
 * owning level is added in each path. Drawing also adds a shift that depends on the viewport.
 */
#include <coreentities/entities/room_entity.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/utilities.h>
#include <coreentities/levels/level_helpers.h>

#include "platform/coreentities/ducts/chain_layout.h"
#include "platform/coreentities/entities/snap_points.h"

namespace {

using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

constexpr std::int16_t kRoomSelectionPriority = 5;
/// Faint, so that the background drawing and the ducts stay easy to read.
constexpr std::uint8_t kFloorAlpha = 40;

void drawFloor(OdGiViewportDraw* draw, const Profile2D& footprint, const OdGePoint3d& floor) {
  std::vector<Profile2D> faces;
  footprint.getFaces(faces);
  // Stays alive to the end of the function and so limits the trait changes below to the floor; the
  // walls and the label are drawn after it.
  const KySubEntityTraitsSaver saver(draw);
  draw->traits().setFillType(OdGiFillType::kAlways);
  draw->traits().addDrawFlags(OdGiTraits::kFillInWireframe);
  // 40 of 255 is about 16 per cent opaque.
  draw->traits().setTransparency(OdCmTransparency::fromAlpha(kFloorAlpha));
  for (const Profile2D& face : faces) {
    KyUtilities::DrawShellOf(draw->geometry(), face, floor, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                             OdGiEdgeVisibility::kInvisible);
  }
}

/// Edges only: walls would hide the ducts in a shaded view.
void drawWalls(OdGiGeometry& geometry, const Contour2D& contour, const OdGePoint3d& floor, double height) {
  // The outline is drawn at the floor and again at this height, joined by one upright per vertex:
  // a rectangular room gets two loops and four uprights. A curved edge has uprights at its ends
  // alone.
  const OdGeVector3d up = OdGeVector3d::kZAxis * height;
  KyUtilities::DrawPolylineOf(geometry, contour, floor, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  KyUtilities::DrawPolylineOf(geometry, contour, floor + up, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  for (const OdGePoint2d& vertex : contour.vertices()) {
    const OdGePoint3d corner(vertex, floor.z);
    geometry.line(corner, corner + up);
  }
}

}  // namespace

std::int16_t KyBaseRoomEntity::kySelectionPriority() const { return kRoomSelectionPriority; }

FacetModeler::Body KyBaseRoomEntity::kyGetBodyOCS() const {
  if (!levelRelativePlacement().isValid()) return {};
  FacetModeler::Body body = profile();
  // profile() is in world coordinates, so the inverse of the placement takes it back into the
  // entity's own system.
  body.transform(computeTransformMatrix().inverse());
  return body;
}

std::vector<OdString> KyBaseRoomEntity::buildRoomLabel(bool, bool isFootprintValid) const {
  // An invalid key ends the label here, without a word on the footprint. An unassigned room with a
  // bad footprint gets two lines. A key whose application room cannot be found gives an empty
  // first line, as name() is then empty.
  if (appRoomKey_ == kInvalidRoomKey) return {invalidRoomLabel()};
  std::vector<OdString> lines{appRoomKey_ == kUnassignedRoomKey ? notAssignedRoomLabel() : name()};
  if (!isFootprintValid) lines.push_back(invalidFootprintLabel());
  return lines;
}

void KyBaseRoomEntity::subViewportDraw(OdGiViewportDraw* draw) const {
  const OdGeVector3d shift = coreentities::levelShift(draw->viewportObjectId(), ownedLevelId());
  const OdGePoint3d floor = OdGePoint3d(0.0, 0.0, KyLevelHelpers::getLevelElevation(ownedLevelId())) + shift;

  // From the footprint rather than the profile, which lags behind while a grip is dragged.
  drawFloor(draw, footprint_, floor);
  for (const Contour2D& contour : footprint_) drawWalls(draw->geometry(), contour, floor, netHeight());
  KyUtilities::DrawLabel(draw, buildRoomLabel(selected(), footprint_.isValidRegion()), location() + shift,
                         {.centered = true, .minPixels = 0.0, .maxPixels = 14.0, .backgroundAlpha = 0});
}

OdResult KyBaseRoomEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  if (relativeProfile_.isNull()) return OdResult::kInvalidExtents;
  // Moves the box instead of a copy of the whole body, as profile() would. A body from 0 to 2500
  // on a level at 3000 gives 3000 to 5500.
  const OdGeVector3d rise = OdGeVector3d::kZAxis * KyLevelHelpers::getLevelElevation(ownedLevelId());
  extents.addExt(relativeProfile_.extents().transformBy(OdGeMatrix3d::translation(rise)));
  return OdResult::kOk;
}

OdResult KyBaseRoomEntity::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                             OdArray<OdGePoint3d>& snapPoints) const {
  // A room that is not in the database offers no snap points.
  if (!isPersistent()) return OdResult::kInvalidInput;
  const double floor = KyLevelHelpers::getLevelElevation(ownedLevelId());
  std::vector<OdGeLineSeg3d> walls;
  for (const Contour2D& contour : footprint_) {
    for (std::size_t index = 0; index < contour.numEdges(); ++index) {
      const OdGeLineSeg2d wall = contour.edge(index);
      // Takes the edge as the straight line between its ends, at floor height; the upper outline
      // and the uprights offer no snaps.
      walls.emplace_back(OdGePoint3d(wall.startPoint(), floor), OdGePoint3d(wall.endPoint(), floor));
    }
  }
  coreentities::addSnapPointsOf(walls, mode, pickPoint, lastPoint, worldToEye, snapPoints);
  return OdResult::kOk;
}
