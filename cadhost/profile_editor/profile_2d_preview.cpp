// What the profile editor shows: the region as it would be, the contour being edited, its grips and what the cursor
// is over.

#include <cadhost/profile_editor/profile_2d_tracker.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/common/constants.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/helpers/utilities.h>
#include <drawkit/graphics/traits.h>

namespace {

using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

constexpr int kGripSize = 5;
constexpr std::uint32_t kFillTransparency = 0x0200004B;  // alpha 75
constexpr int kSelectedEdgeColorIndex = 6;
// Fewer points than this enclose no area to fill.
constexpr std::size_t kLeastFillPoints = 3;

OdCmEntityColor colorOf(std::uint32_t colorRef) {
  return OdCmEntityColor(redOf(colorRef), greenOf(colorRef), blueOf(colorRef));
}

// A grip without a draw function is skipped silently.
void drawGrip(OdGiViewportDraw* draw, OdDbGripData& grip, OdDbGripData::DrawType type) {
  if (grip.viewportDraw) grip.viewportDraw(&grip, draw, OdDbObjectId(), type, nullptr, kGripSize);
}

}  // namespace

// Gives the selected contour as it would be if the cursor position were accepted now, leaving
// profile_ untouched. The fill and the outline both start from this list. It is empty when no
// contour is selected.
std::vector<OdGePoint2d> KyBaseProfile2DTracker::previewPoints() const {
  std::vector<OdGePoint2d> points;
  if (!hasSelectedContour()) return points;
  const Contour2D& contour = selectedContour();
  if (contour.isEmpty() && state_ != kAddNewPoint) return points;

  points = contour.vertices();
  const int dragged = draggedEdge();
  if (state_ == kModifySegment && dragged >= 0 && static_cast<std::size_t>(dragged) < contour.numEdges()) {
    const auto start = static_cast<std::size_t>(dragged);
    // The last edge ends at the first vertex: with 4 points, edge 3 moves points 3 and 0.
    const std::size_t end = (start + 1) % points.size();
    const OdGeVector2d offset = mousePoint_ - contour.edge(start).midPoint();
    points[start] += offset;
    points[end] += offset;
  } else if (state_ == kModifyPoint && selectedPoint_ >= 0 &&
             static_cast<std::size_t>(selectedPoint_) < points.size()) {
    points[selectedPoint_] = mousePoint_;
  } else if (state_ == kAddNewPoint) {
    // The cursor counts as one more vertex, so a contour with two stored points already previews
    // as a triangle.
    points.push_back(mousePoint_);
  }
  return points;
}

Profile2D KyBaseProfile2DTracker::fillProfile(const std::vector<OdGePoint2d>& preview) const {
  // In the other states the stored profile is filled as it stands, without the preview points.
  if (state_ != kAddNewPoint && state_ != kModifyPoint) return profile_;
  Profile2D fill;
  for (std::size_t index = 0; index < profile_.size(); ++index) {
    if (static_cast<int>(index) != selectedContour_) {
      // Empty contours, such as one just added, are left out of the region.
      if (!profile_[index].isEmpty()) fill.append(profile_[index]);
      continue;
    }
    if (preview.size() < kLeastFillPoints) continue;
    // In its own place, so that an outline being drawn stays the first contour.
    Contour2D drawn = Contour2D::polygon(preview);
    const bool outline = index == 0;
    // Both branches give the outline counter-clockwise and a hole clockwise. The flag comes from
    // updateWrongOrientation, which enqueuePoint calls once three vertices are stored.
    if (wrongOrientation_) {
      reverseContour(drawn, outline);
    } else {
      drawn.setOrientation(outline ? FacetModeler::Orientation::kCounterClockwise
                                   : FacetModeler::Orientation::kClockwise);
    }
    fill.append(std::move(drawn));
  }
  return fill;
}

// Draws in three steps: the filled region, the contour lines, then the selection and grips. Each
// step has its own traits saver, so the transparency and fill type of the first do not carry over
// to the lines.
void KyBaseProfile2DTracker::Profile2DUI::subViewportDraw(OdGiViewportDraw* draw) const {
  const KyBaseProfile2DTracker& tracker = tracker_;
  const std::vector<OdGePoint2d> preview = tracker.previewPoints();
  OdGiGeometry& geometry = draw->geometry();

  {
    const KySubEntityTraitsSaver saver(draw);
    OdGiTraits& traits = draw->traits();
    traits.setTransparency(OdCmTransparency::fromPacked(kFillTransparency));
    traits.setTrueColor(colorOf(tracker.profileColor_));
    traits.setFillType(OdGiFillType::kAlways);
    // The standard display shows wireframe, where the fill would not appear without this flag.
    if (draw->regenType() == OdGiRegenType::kStandardDisplay) traits.addDrawFlags(OdGiTraits::kFillInWireframe);
    const Profile2D fill = tracker.fillProfile(preview);
    if (!fill.empty()) {
      KyUtilities::DrawShellOf(geometry, fill, tracker.origin_, tracker.xAxis_, tracker.yAxis_,
                               OdGiEdgeVisibility::kInvisible);
    }
  }

  {
    const KySubEntityTraitsSaver saver(draw);
    draw->traits().setTrueColor(colorOf(tracker.profileColor_));
    for (std::size_t index = 0; index < tracker.profile_.size(); ++index) {
      // The selected contour is drawn from the preview points below; drawing it here too would
      // show its old shape beside the new one.
      if (static_cast<int>(index) == tracker.selectedContour_) continue;
      KyUtilities::DrawPolylineOf(geometry, tracker.profile_[index], tracker.origin_, tracker.xAxis_, tracker.yAxis_);
    }
    if (preview.size() >= 2) {
      // While points are being added the contour keeps the profile colour set above; in the other
      // states it takes the preview colour.
      if (tracker.state_ != kAddNewPoint) draw->traits().setTrueColor(colorOf(tracker.previewColor_));
      std::vector<OdGePoint3d> outline;
      outline.reserve(preview.size() + 1);
      for (const OdGePoint2d& point : preview) outline.push_back(tracker.toWorld(point));
      // Repeating the first point closes the loop, so 4 preview points make a polyline of 5. This
      // is the extra place reserved above.
      outline.push_back(outline.front());
      geometry.polyline(outline);
    }
  }

  const KySubEntityTraitsSaver saver(draw);
  drawSelection(draw);
}

// Runs inside the caller's traits saver, so the colours set here need no restoring. While points
// are being added it draws nothing.
void KyBaseProfile2DTracker::Profile2DUI::drawSelection(OdGiViewportDraw* draw) const {
  const KyBaseProfile2DTracker& tracker = tracker_;
  const bool hasContour = tracker.hasSelectedContour();
  OdGiGeometry& geometry = draw->geometry();
  OdGiTraits& traits = draw->traits();
  const auto drawEdge = [&](const Contour2D& contour, int edge) {
    // An index of -1 means no edge, and one past the end is ignored as well, so callers pass their
    // indices unchecked.
    if (edge < 0 || static_cast<std::size_t>(edge) >= contour.numEdges()) return;
    const OdGeLineSeg2d line = contour.edge(edge);
    geometry.line(tracker.toWorld(line.startPoint()), tracker.toWorld(line.endPoint()));
  };
  const auto drawGrips = [&] {
    for (const Grip& grip : tracker.grips_) {
      // A saver for each grip keeps the traits that one grip's draw function sets from reaching
      // the next grip.
      const KySubEntityTraitsSaver gripTraits(draw);
      // The status is the 0 or 1 that hoverGrips left in the grip, used directly as the draw type.
      drawGrip(draw, *grip.data, static_cast<OdDbGripData::DrawType>(grip.status));
    }
  };

  switch (tracker.state_) {
    case kSelect: {
      if (hasContour) {
        const Contour2D& contour = tracker.selectedContour();
        traits.setTrueColor(colorOf(tracker.highlightColor_));
        drawEdge(contour, tracker.selectableEdge_);
        // Drawn after the hovered edge, so an edge that is both hovered and selected gets its
        // second line in the selected colour.
        traits.setColorIndex(kSelectedEdgeColorIndex);
        drawEdge(contour, tracker.selectedEdge_);
        drawGrips();
        if (tracker.selectedPoint_ >= 0 && static_cast<std::size_t>(tracker.selectedPoint_) < contour.numVerts()) {
          // A temporary grip made just for this draw; it is not in grips_, so hovering and
          // dragging do not see it.
          const OdDbGripDataPtr hot = KyGripAppData::createStretchableGripPoint(
              {}, tracker.toWorld(contour.vertex(tracker.selectedPoint_)), tracker.levelId_, tracker.selectedPoint_);
          const KySubEntityTraitsSaver gripTraits(draw);
          drawGrip(draw, *hot, OdDbGripData::kHotGrip);
        }
      }
      const int other = tracker.selectableContour_;
      if (other >= 0 && static_cast<std::size_t>(other) < tracker.profile_.size()) {
        traits.setTrueColor(colorOf(tracker.highlightColor_));
        KyUtilities::DrawPolylineOf(geometry, tracker.profile_[other], tracker.origin_, tracker.xAxis_, tracker.yAxis_);
      }
      break;
    }
    case kModifyPoint:
    case kModifySegment:
      // No preview geometry is worked out here: moveGrips has already put the grips where the drag
      // would leave them.
      if (hasContour) drawGrips();
      break;
    default: break;
  }
}
