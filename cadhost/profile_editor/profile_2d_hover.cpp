// How the profile editor follows the cursor: the grips of the selected contour, what lies under the cursor, and the
// grips that a drag moves.

#include <cadhost/profile_editor/profile_2d_tracker.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/helpers/geometric_utilities.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/graphics/view.h>

namespace {

using FacetModeler::Contour2D;

// The reach in device pixels for both grips and edges, so the catch area looks the same at any
// zoom. The tests use a strict less-than, so a distance of exactly 5 is a miss.
constexpr double kHoverPixels = 5.0;

// Edges that are not straight lines, or are no longer than the threshold, get no grips and are
// passed over by the hover test.
bool isGrippedEdge(const Contour2D& contour, std::size_t edge) {
  return contour.edgeKind(edge) == FacetModeler::EdgeKind::kLine && contour.edge(edge).length() > KyThresholds::Mm;
}

OdGePoint3d flat(const OdGePoint2d& point) { return {point.x, point.y, 0.0}; }

}  // namespace

OdGePoint3d KyBaseProfile2DTracker::toWorld(const OdGePoint2d& point) const {
  return KyGeometricUtilities::ToXYZ(point, origin_, xAxis_, yAxis_);
}

// Each gripped edge adds two entries, one at its start and one at its middle. Skipped edges make
// grip numbers and edge numbers drift apart: if edge 1 of three is skipped, grips 2 and 3 belong
// to edge 2. That is why each Grip stores its edge.
void KyBaseProfile2DTracker::rebuildGrips() {
  grips_.clear();
  if (!hasSelectedContour()) return;
  const Contour2D& contour = selectedContour();
  for (std::size_t edge = 0; edge < contour.numEdges(); ++edge) {
    if (!isGrippedEdge(contour, edge)) continue;
    const OdGeLineSeg2d line = contour.edge(edge);
    const int index = static_cast<int>(grips_.size());
    grips_.push_back({KyGripAppData::createStretchableGripPoint({}, toWorld(line.startPoint()), levelId_, index), 0,
                      kVertexGrip, edge});
    grips_.push_back(
        {KyGripAppData::createMovableGripPoint({}, toWorld(line.midPoint()), levelId_, index + 1), 0, kEdgeGrip, edge});
  }
}

// Rewrites positions in place instead of rebuilding, so that selectedGrip_ still names the grip
// being dragged. The moved contour needs the same edge numbering as the one rebuildGrips read,
// because grip.edge indexes it unchecked.
void KyBaseProfile2DTracker::moveGrips(const Contour2D& moved) {
  for (Grip& grip : grips_) {
    const OdGeLineSeg2d line = moved.edge(grip.edge);
    grip.data->gripPoint = toWorld(grip.kind == kVertexGrip ? line.startPoint() : line.midPoint());
  }
}

bool KyBaseProfile2DTracker::isSegmentNearPoint(const Contour2D& contour, std::size_t edge,
                                                const OdGePoint2d& point) const {
  if (!isGrippedEdge(contour, edge)) return false;
  const OdGeMatrix3d toDevice = view_->gsView()->worldToDeviceMatrix();
  // The nearest point is found in drawing units, and only the gap between the two points is then
  // measured in pixels.
  const OdGePoint2d nearest = contour.edge(edge).closestPointTo(point);
  return (toDevice * flat(point)).distanceTo(toDevice * flat(nearest)) < kHoverPixels;
}

// Returns the first edge within reach, not the nearest one. For contours other than the selected
// one, setValue uses only whether there was a hit.
int KyBaseProfile2DTracker::edgeNearMouse(const Contour2D& contour) const {
  for (std::size_t edge = 0; edge < contour.numEdges(); ++edge) {
    if (isSegmentNearPoint(contour, edge, mousePoint_)) return static_cast<int>(edge);
  }
  return -1;
}

void KyBaseProfile2DTracker::hoverGrips(int& hoveredVertex) {
  const OdGeMatrix3d toDevice = view_->gsView()->worldToDeviceMatrix();
  // Taken once before the passes, because a hit moves mousePoint_ onto the grip and a later pass
  // must still measure from the real cursor.
  const OdGePoint3d cursor = toDevice * flat(mousePoint_);
  // Where grips crowd, the nearest wins: the reach shrinks until at most one is within it.
  for (double reach = kHoverPixels; reach > 0.0; reach /= 2.0) {
    int within = 0;
    for (std::size_t index = 0; index < grips_.size(); ++index) {
      Grip& grip = grips_[index];
      const OdGePoint3d at = grip.data->gripPoint;
      if ((toDevice * OdGePoint3d(at.x, at.y, 0.0)).distanceTo(cursor) < reach) {
        ++within;
        grip.status = 1;
        mousePoint_ = {at.x, at.y};
        selectedGrip_ = static_cast<int>(index);
        selectedGripKind_ = grip.kind;
        if (grip.kind == kVertexGrip) hoveredVertex = static_cast<int>(grip.edge);
      } else {
        // Also unmarks a grip that an earlier, wider pass had marked.
        grip.status = 0;
      }
    }
    // With grips 1 and 4 pixels away, the reach of 5 holds both and the next reach of 2.5 holds
    // only the nearer, which ends the search.
    if (within <= 1) return;
  }
}

void KyBaseProfile2DTracker::setValue(const OdGePoint3d& point) {
  // Cursor moves are ignored unless the tracker's own view is the active one.
  if (!views_ || !view_ || views_->ActiveKyView() != view_) return;
  mousePoint_ = point.convert2d(OdGePlane::kXYPlane);

  switch (state_) {
    case kSelect: {
      int grip = -1;
      int edge = -1;
      int contour = -1;
      int hoveredVertex = -1;
      if (hasSelectedContour()) {
        // hoverGrips writes selectedGrip_ only on a hit, so without this reset the previous hover
        // would linger.
        selectedGrip_ = -1;
        hoverGrips(hoveredVertex);
        grip = selectedGrip_;
        if (grip < 0) edge = edgeNearMouse(selectedContour());
      }
      // Grips come before edges, and both come before other contours, so the contour being edited
      // wins where outlines overlap.
      if (grip < 0 && edge < 0) {
        for (std::size_t other = 0; other < profile_.size() && contour < 0; ++other) {
          if (static_cast<int>(other) != selectedContour_ && edgeNearMouse(profile_[other]) >= 0) {
            contour = static_cast<int>(other);
          }
        }
      }
      // Passing over a vertex grip is enough to select its vertex, and the selection stays when
      // the cursor moves on.
      if (hoveredVertex >= 0) {
        selectedPoint_ = hoveredVertex;
        selectedEdge_ = -1;
        if (pointSelectedCallback) pointSelectedCallback();
      }
      selectableEdge_ = edge;
      selectedGrip_ = grip;
      selectableContour_ = contour;
      break;
    }
    case kModifyPoint: {
      if (!hasSelectedContour() || selectedPoint_ < 0 ||
          static_cast<std::size_t>(selectedPoint_) >= selectedContour().numVerts()) {
        break;
      }
      // The drag works on a copy; the stored contour changes only through updateSelectedPoint.
      Contour2D moved = selectedContour();
      moved.setVertex(selectedPoint_, mousePoint_);
      moveGrips(moved);
      break;
    }
    case kModifySegment: {
      const int edge = draggedEdge();
      if (!hasSelectedContour() || edge < 0) break;
      Contour2D moved = selectedContour();
      const auto start = static_cast<std::size_t>(edge);
      const std::size_t end = (start + 1) % moved.numVerts();
      // Measured from the stored midpoint on every move, so offsets do not add up. An edge from
      // (0,0) to (4,0) with the cursor at (2,3) is shown from (0,3) to (4,3).
      const OdGeVector2d offset = mousePoint_ - moved.edge(start).midPoint();
      moved.setVertex(start, moved.vertex(start) + offset);
      moved.setVertex(end, moved.vertex(end) + offset);
      moveGrips(moved);
      break;
    }
    default: break;
  }
  // Reached in states without a case too, since the preview of a new point also follows
  // mousePoint_.
  invalidate();
}

OdGePoint3d KyBaseProfile2DTracker::basePoint() const {
  const OdGePoint3d mouse = flat(mousePoint_);
  switch (state_) {
    case kAddNewPoint:
    case kModifyPoint:
      // Contour 0 measures from the cursor itself.
      if (innerContourIsSelected() && hasSelectedContour() && !selectedContour().isEmpty()) {
        return flat(selectedContour().vertices().back());
      }
      return mouse;
    case kModifySegment: {
      // The edge whose grip is dragged takes precedence; the selected edge serves when there is
      // none.
      const int edge = draggedEdge() >= 0 ? draggedEdge() : selectedEdge_;
      if (hasSelectedContour() && edge >= 0 && static_cast<std::size_t>(edge) < selectedContour().numEdges() &&
          isGrippedEdge(selectedContour(), static_cast<std::size_t>(edge))) {
        return flat(selectedContour().edge(edge).midPoint());
      }
      return mouse;
    }
    default: return mouse;
  }
}
