/*
 * Offers grips on a room and applies their drags to its location and footprint. The two methods
 * are tied together by grip numbers: getGripPoints numbers the grips while walking the straight
 * edges, and moveGripPointsAt turns a number back into an edge. Both must therefore list the edges
 * through grippedEdgesOf. A persistent room takes a new footprint only if it is a valid region
 * with a point inside for the location, while other rooms take it unchecked.
 */
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/rooms/rooms_manager.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/helpers/geometric_utilities.h>
#include <coreentities/viewports/viewport_helpers.h>

#include <vector>

namespace {

using FacetModeler::Profile2D;

// Grip numbers: 1 is the location, and from 2 on each gripped edge takes two, its start and then
// its middle.
constexpr int kLocationGrip = 1;
constexpr int kFirstEdgeGrip = 2;
constexpr int kGripsPerEdge = 2;

struct Edge {
  std::size_t contour = 0;
  std::size_t index = 0;
};

// The edges that have grips, in the order of their numbers.
std::vector<Edge> grippedEdgesOf(const Profile2D& footprint) {
  std::vector<Edge> edges;
  for (std::size_t contour = 0; contour < footprint.size(); ++contour) {
    for (std::size_t index = 0; index < footprint[contour].numEdges(); ++index) {
      const bool isLine = footprint[contour].edgeKind(index) == FacetModeler::EdgeKind::kLine;
      if (isLine && footprint[contour].edge(index).length() > KyThresholds::Mm) edges.push_back({contour, index});
    }
  }
  return edges;
}

// In a level view only rooms of the current level can be edited; in other views any room can.
bool isEditable(const KyBaseRoomEntity& room, const KyDocument& document) {
  return KyViewportHelpers::getViewportViewType(document.Database()->activeViewportId()) != ViewType::Level ||
         room.ownedLevelId() == document.Database()->kyGetCurrentLevelId();
}

// A point on the border counts as outside.
bool liesStrictlyInside(const OdGePoint2d& point, const Profile2D& footprint) {
  bool onBorder = false;
  return footprint.contains(point, &onBorder) && !onBorder;
}

// Each vertex goes from where it was, so one that two of the dragged grips share moves once.
void moveEdge(const Profile2D& original, const Edge& edge, bool bothEnds, const OdGeVector2d& offset,
              Profile2D& moved) {
  const FacetModeler::Contour2D& contour = original[edge.contour];
  const std::size_t next = (edge.index + 1) % contour.numVerts();
  moved[edge.contour].setVertex(edge.index, contour.vertex(edge.index) + offset);
  // A start grip moves one vertex and a middle grip moves both ends. The next vertex wraps round,
  // so the last edge ends at vertex 0.
  if (bothEnds) moved[edge.contour].setVertex(next, contour.vertex(next) + offset);
}

}  // namespace

OdResult KyBaseRoomsManager::getGripPoints(const KyBaseRoomEntity* room, OdDbGripDataPtrArray& grips, double, int,
                                           const OdGeVector3d&, int) const {
  // The room simply gets no grips; this is not reported as an error.
  if (!isEditable(*room, *logicDocument_->kyDocument())) return OdResult::kOk;
  const OdDbObjectId roomId = room->objectId();
  const OdDbObjectId levelId = room->ownedLevelId();
  const OdGePoint3d location = room->location();
  grips.append(KyGripAppData::createMovableGripPoint(roomId, location, levelId, kLocationGrip));

  const Profile2D footprint = room->footprint();
  // The footprint is flat, so its grips take their height from the room's location.
  const auto atLocationHeight = [&](const OdGePoint2d& point) { return OdGePoint3d(point.x, point.y, location.z); };
  int index = kFirstEdgeGrip;
  for (const Edge& edge : grippedEdgesOf(footprint)) {
    const OdGeLineSeg2d line = footprint[edge.contour].edge(edge.index);
    grips.append(
        KyGripAppData::createStretchableGripPoint(roomId, atLocationHeight(line.startPoint()), levelId, index++));
    grips.append(KyGripAppData::createMovableGripPoint(roomId, atLocationHeight(line.midPoint()), levelId, index++));
  }
  return OdResult::kOk;
}

OdResult KyBaseRoomsManager::moveGripPointsAt(KyBaseRoomEntity* room, const OdDbVoidPtrArray& appData,
                                              const OdGeVector3d& offset, int) {
  // A grip let go where it was moves nothing; refused silently, as the network elements do, so that it leaves no
  // undo step that changes nothing.
  if (offset.isZeroLength(OdGeContext::gTol)) return OdResult::kGripMoveRefused;
  if (!isEditable(*room, *logicDocument_->kyDocument())) return OdResult::kOk;
  const OdGePoint3d location = room->location();
  const Profile2D original = room->footprint();
  // Listed once from the untouched footprint, so the grip numbers keep their meaning while the
  // loop below changes the room.
  const std::vector<Edge> edges = grippedEdgesOf(original);
  // Gathers the moves of all dragged grips. A shape refused after one grip stays in here, so a
  // later grip can still make it valid.
  Profile2D footprint = original;

  for (const void* data : appData) {
    const KyGripAppData* grip = KyGripAppData::fromAppData(data);
    if (!grip || grip->index() < kLocationGrip) continue;
    if (grip->index() == kLocationGrip) {
      const OdGePoint3d target = location + offset;
      // A persistent room ignores a location that would fall on or outside its present footprint.
      if (!room->isPersistent() || liesStrictlyInside(target.convert2d(), room->footprint())) room->setLocation(target);
      continue;
    }

    // Grips 4 and 5 give (4 - 2) / 2 = 1 and (5 - 2) / 2 = 1, so both belong to the second gripped
    // edge.
    const auto edge = static_cast<std::size_t>((grip->index() - kFirstEdgeGrip) / kGripsPerEdge);
    if (edge >= edges.size()) continue;
    moveEdge(original, edges[edge], grip->actionType() == KyGripActionType::Movable, offset.convert2d(), footprint);
    // The present location is kept if it is still inside the new shape; otherwise another inside
    // point is looked for and stored here.
    OdGePoint2d inside = room->location().convert2d();
    if (!room->isPersistent()) {
      room->setFootprint(footprint);
    } else if (footprint.isValidRegion() &&
               (liesStrictlyInside(inside, footprint) ||
                KyGeometricUtilities::GetPointInsideClosedHoledProfile(footprint, inside))) {
      FinalizeRoomData(room, footprint, inside);
    }
  }
  return OdResult::kOk;
}
