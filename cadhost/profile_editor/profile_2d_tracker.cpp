// The profile editor's state and the operations through which its owner changes the profile.

#include <cadhost/profile_editor/profile_2d_tracker.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/helpers/geometric_utilities.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

constexpr std::size_t kLeastVertices = 3;

// New contours start closed because canCloseContour later refuses any that is not.
Contour2D emptyClosedContour() {
  Contour2D contour;
  contour.setClosed(true);
  return contour;
}

// Only the border flag matters here; whether the point is inside is deliberately dropped.
bool liesOnBorder(const Contour2D& contour, const OdGePoint2d& point) {
  bool onBorder = false;
  contour.contains(point, &onBorder, KyThresholds::zero_CmTol);
  return onBorder;
}

// Unlike the hover test, this also checks the index, so a stale edge number gives false.
bool isStraightGrippable(const Contour2D& contour, std::size_t edge) {
  return edge < contour.numEdges() && contour.edgeKind(edge) == FacetModeler::EdgeKind::kLine &&
         contour.edge(edge).length() > KyThresholds::Mm;
}

// The least a contour needs before it can be finalized, whether it is the outline or a hole.
bool canCloseContour(const Contour2D& contour) {
  return contour.numVerts() >= kLeastVertices && contour.isClosed() && !contour.isSelfIntersecting();
}

// A hole that meets, holds or lies in another hole would leave no valid region to keep.
bool keepsClearOfOtherHoles(const Profile2D& profile, std::size_t hole) {
  // Starts at 1 because contour 0 is the outline, which finalizeInnerContour tests separately.
  for (std::size_t other = 1; other < profile.size(); ++other) {
    if (other == hole || profile[other].isEmpty()) continue;
    // Containment is tested both ways, since a new hole may surround an old one without their
    // borders meeting.
    if (profile[hole].intersects(profile[other]) || profile[hole].isInsideContour(profile[other]) ||
        profile[other].isInsideContour(profile[hole])) {
      return false;
    }
  }
  return true;
}

}  // namespace

KyBaseProfile2DTracker::KyBaseProfile2DTracker(const Profile2D& profile, const KyViewsManager* views,
                                               const KyView* view, const OdDbObjectId& levelId,
                                               const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                               const OdGeVector3d& yAxis, std::uint32_t profileColor,
                                               std::uint32_t highlightColor, std::uint32_t previewColor)
    : levelId_(levelId),
      origin_(origin),
      xAxis_(xAxis),
      yAxis_(yAxis),
      views_(views),
      view_(view),
      profileColor_(profileColor),
      highlightColor_(highlightColor),
      previewColor_(previewColor),
      profile_(profile) {
  // An empty profile gets an empty contour and starts in the adding state, so that there is
  // something for enqueuePoint to fill and for the selection below to name.
  if (profile_.empty()) {
    profile_.append(emptyClosedContour());
    state_ = kAddNewPoint;
  }
  setSelectedContour(0);
}

KyBaseProfile2DTracker::~KyBaseProfile2DTracker() = default;

int KyBaseProfile2DTracker::addDrawables(OdGsView* view) { return drawable_.addDrawables(view); }

void KyBaseProfile2DTracker::removeDrawables(OdGsView* view) { drawable_.removeDrawables(view); }

int KyBaseProfile2DTracker::selectedContourNumVerts() const {
  return hasSelectedContour() ? static_cast<int>(selectedContour().numVerts()) : 0;
}

// Has to hold before selectedContour() is used. The index is checked against the present profile,
// because contours can be erased or cleared.
bool KyBaseProfile2DTracker::hasSelectedContour() const {
  return selectedContour_ >= 0 && static_cast<std::size_t>(selectedContour_) < profile_.size();
}

// Turns the selected grip into an edge number. It gives -1 for no grip, a stale grip number or a
// vertex grip, so a result of 0 or more means that an edge is held by its middle.
int KyBaseProfile2DTracker::draggedEdge() const {
  if (selectedGrip_ < 0 || static_cast<std::size_t>(selectedGrip_) >= grips_.size()) return -1;
  const Grip& grip = grips_[selectedGrip_];
  return grip.kind == kEdgeGrip ? static_cast<int>(grip.edge) : -1;
}

// Clears the selected contour along with everything picked on it. Methods that want to stay on the
// same contour therefore save its index first and pass it to setSelectedContour afterwards, which
// also rebuilds the grips from the changed geometry.
void KyBaseProfile2DTracker::resetSelection() {
  selectableContour_ = selectableEdge_ = selectedContour_ = selectedPoint_ = selectedEdge_ = selectedGrip_ = -1;
  grips_.clear();
  wrongOrientation_ = false;
}

// An index out of range leaves the current selection alone. Point and edge indices are not cleared
// here, so callers that switch contours or change vertices call resetSelection first.
void KyBaseProfile2DTracker::setSelectedContour(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= profile_.size()) return;
  selectedContour_ = index;
  rebuildGrips();
}

// Contours

bool KyBaseProfile2DTracker::addOuterContour() {
  // Starts over: the holes go together with the old outline.
  profile_.clear();
  profile_.append(emptyClosedContour());
  resetSelection();
  setSelectedContour(0);
  return true;
}

bool KyBaseProfile2DTracker::finalizeOuterContour() {
  if (selectedContour_ != 0 || !hasSelectedContour() || !canCloseContour(selectedContour())) return false;
  // The outline is stored counter-clockwise, whichever way it was drawn.
  if (!selectedContour().isCCW()) KyGeometricUtilities::ReverseContour(selectedContour());
  resetSelection();
  // Only in the adding state does the outline stay selected; in the others nothing is.
  if (state_ == kAddNewPoint) setSelectedContour(0);
  return true;
}

// The new hole goes last and becomes the selected contour. Without an outline it is refused, since
// index 0 is reserved for that.
bool KyBaseProfile2DTracker::addInnerContour() {
  if (profile_.empty()) return false;
  profile_.append(emptyClosedContour());
  resetSelection();
  setSelectedContour(static_cast<int>(profile_.size()) - 1);
  return true;
}

// Keeps the hole only if it is a proper loop, lies inside the outline and stays clear of the other
// holes. A hole that fails is erased, so the user has to draw it again. Either way no contour is
// selected afterwards.
bool KyBaseProfile2DTracker::finalizeInnerContour() {
  if (selectedContour_ < 1 || !hasSelectedContour()) return false;
  const auto hole = static_cast<std::size_t>(selectedContour_);
  const bool good = canCloseContour(profile_[hole]) && profile_[hole].isInsideContour(profile_[0]) &&
                    keepsClearOfOtherHoles(profile_, hole);
  if (good) {
    // Holes are stored clockwise, opposite to the outline.
    if (profile_[hole].isCCW()) KyGeometricUtilities::ReverseContour(profile_[hole]);
  } else {
    profile_.erase(hole);
  }
  resetSelection();
  return good;
}

bool KyBaseProfile2DTracker::removeInnerContour() {
  // The index test comes first, so the outline can never be erased this way.
  if (selectedContour_ < 1 || !profile_.erase(static_cast<std::size_t>(selectedContour_))) return false;
  resetSelection();
  return true;
}

// Leaves no contour at all, so enqueuePoint and addInnerContour refuse until addOuterContour has
// been called.
void KyBaseProfile2DTracker::resetProfile() {
  profile_.clear();
  resetSelection();
}

bool KyBaseProfile2DTracker::resetContour() {
  if (!hasSelectedContour()) return false;
  const int contour = selectedContour_;
  // Replaced in its place rather than erased, so the other contours keep their indices and an
  // outline stays contour 0.
  selectedContour() = emptyClosedContour();
  resetSelection();
  setSelectedContour(contour);
  return true;
}

// Points and edges

bool KyBaseProfile2DTracker::enqueuePoint(const OdGePoint2d& point) {
  // Refuses a point that falls on the border already drawn, which would add a repeated vertex or
  // fold the contour back onto itself.
  if (!hasSelectedContour() || liesOnBorder(selectedContour(), point)) return false;
  if (!selectedContour().appendVertex(point)) return false;
  // Two points enclose nothing, so there is no direction to judge before the third.
  if (selectedContour().numVerts() >= kLeastVertices) updateWrongOrientation();
  rebuildGrips();
  invalidate();
  return true;
}

void KyBaseProfile2DTracker::updateWrongOrientation() {
  // The outline is kept counter-clockwise and holes clockwise; the preview shows it either way.
  const bool counterClockwise = selectedContour().isCCW();
  // True when the drawn direction is opposite to the one to be stored: clockwise for the outline,
  // counter-clockwise for a hole.
  wrongOrientation_ = outerContourIsSelected() ? !counterClockwise : counterClockwise;
}

bool KyBaseProfile2DTracker::removeLastPoint() {
  // At least two vertices always remain: three can become two, but two are refused. Emptying the
  // contour is left to resetContour.
  if (!hasSelectedContour() || selectedContour().numVerts() < kLeastVertices) return false;
  const int contour = selectedContour_;
  selectedContour().removePointAt(selectedContour().numVerts() - 1);
  resetSelection();
  setSelectedContour(contour);
  invalidate();
  return true;
}

bool KyBaseProfile2DTracker::updateSelectedPoint(const OdGePoint2d& point) {
  if (!hasSelectedContour() || selectedPoint_ < 0 ||
      static_cast<std::size_t>(selectedPoint_) >= selectedContour().numVerts()) {
    return false;
  }
  Contour2D& contour = selectedContour();
  // A vertex dropped where it was lies on its own border and would fail the test below. Here it
  // counts as a success that just ends the drag.
  if (!point.isEqualTo(contour.vertex(selectedPoint_))) {
    if (liesOnBorder(contour, point) || !contour.setVertex(selectedPoint_, point)) return false;
  }
  const int selected = selectedContour_;
  resetSelection();
  setSelectedContour(selected);
  invalidate();
  return true;
}

bool KyBaseProfile2DTracker::removeSelectedPoint() {
  // canRemoveSelectedPoint demands more than three vertices, so a triangle is never reduced to a
  // line.
  if (!canRemoveSelectedPoint() || !selectedContour().removePointAt(selectedPoint_)) return false;
  const int contour = selectedContour_;
  resetSelection();
  setSelectedContour(contour);
  invalidate();
  return true;
}

bool KyBaseProfile2DTracker::addPointToSelectedSegm(const OdGePoint2d& point) {
  if (!hasSelectedContour() || selectedEdge_ < 0 ||
      !isStraightGrippable(selectedContour(), static_cast<std::size_t>(selectedEdge_))) {
    return false;
  }
  // The point is brought onto the edge first, so adding it does not change the contour's shape.
  const OdGePoint2d onEdge = selectedContour().edge(selectedEdge_).closestPointTo(point);
  // Edge n runs from vertex n to the next, so the new vertex takes index n + 1. On edge 3 of 4
  // that is index 4, the end of the list.
  selectedContour().insertVertex(static_cast<std::size_t>(selectedEdge_) + 1, onEdge);
  const int contour = selectedContour_;
  resetSelection();
  setSelectedContour(contour);
  invalidate();
  return true;
}

bool KyBaseProfile2DTracker::splitSelectedSegm() {
  if (!hasSelectedContour() || selectedEdge_ < 0 ||
      !isStraightGrippable(selectedContour(), static_cast<std::size_t>(selectedEdge_))) {
    return false;
  }
  // The midpoint already lies on the edge, so the projection in addPointToSelectedSegm leaves it
  // in place.
  return addPointToSelectedSegm(selectedContour().edge(selectedEdge_).midPoint());
}

// Works on the edge whose middle grip is held, not on selectedEdge_. Both ends shift by the same
// offset, so the edge keeps its length and direction while its neighbours stretch.
bool KyBaseProfile2DTracker::updateSelectedSegment(const OdGePoint2d& point) {
  const int edge = draggedEdge();
  if (!hasSelectedContour() || edge < 0 || !isStraightGrippable(selectedContour(), static_cast<std::size_t>(edge))) {
    return false;
  }
  Contour2D& contour = selectedContour();
  const std::size_t start = static_cast<std::size_t>(edge);
  const std::size_t end = (start + 1) % contour.numVerts();
  const OdGeVector2d offset = point - contour.edge(start).midPoint();
  // Both targets are worked out before either vertex is set, because moving the first would
  // already change the edge.
  const OdGePoint2d newStart = contour.vertex(start) + offset;
  const OdGePoint2d newEnd = contour.vertex(end) + offset;
  if (!contour.setVertex(start, newStart) || !contour.setVertex(end, newEnd)) return false;
  const int selected = selectedContour_;
  resetSelection();
  setSelectedContour(selected);
  invalidate();
  return true;
}

bool KyBaseProfile2DTracker::removeSelectedSegm() {
  if (!hasSelectedContour() || selectedEdge_ < 0 ||
      static_cast<std::size_t>(selectedEdge_) >= selectedContour().numVerts() ||
      selectedContour().numVerts() <= kLeastVertices) {
    return false;
  }
  // Removing the start vertex joins the one before it to the edge's end. In A, B, C, D, removing
  // edge 1 drops B and leaves A, C, D.
  selectedContour().removePointAt(static_cast<std::size_t>(selectedEdge_));
  const int contour = selectedContour_;
  resetSelection();
  setSelectedContour(contour);
  invalidate();
  return true;
}

// Selection

bool KyBaseProfile2DTracker::changeProfileContourSelection() {
  // Copied first, because resetSelection clears selectableContour_ too.
  const int wanted = selectableContour_;
  if (wanted < 0 || static_cast<std::size_t>(wanted) >= profile_.size() || wanted == selectedContour_) return false;
  // Indices of points and edges belong to the contour they were picked on.
  resetSelection();
  setSelectedContour(wanted);
  return true;
}

bool KyBaseProfile2DTracker::changeProfileContourEdgeSelection() {
  if (!hasSelectedContour() || selectableEdge_ < 0 ||
      static_cast<std::size_t>(selectableEdge_) >= selectedContour().numEdges()) {
    return false;
  }
  selectedEdge_ = selectableEdge_;
  selectableEdge_ = -1;
  // A point and an edge are not selected together; setValue drops the edge in the same way when a
  // vertex is hovered.
  selectedPoint_ = -1;
  return true;
}

void KyBaseProfile2DTracker::clearSelection() { resetSelection(); }

// The stored contour was not touched by the drag, so rebuilding the grips puts them back where
// they were. If no contour was selected, none is afterwards.
void KyBaseProfile2DTracker::cancelDragging() {
  const int contour = selectedContour_;
  resetSelection();
  setSelectedContour(contour);
}

// What the owner may offer

bool KyBaseProfile2DTracker::canFinalizeContour(bool outer) const {
  if (state_ != kAddNewPoint || !hasSelectedContour()) return false;
  if (outer ? selectedContour_ != 0 : selectedContour_ < 1) return false;
  return selectedContour().numVerts() >= kLeastVertices;
}

bool KyBaseProfile2DTracker::canAddInnerContour() const {
  return state_ == kSelect && selectedGrip_ < 0 && selectedEdge_ < 0;
}

bool KyBaseProfile2DTracker::canRemoveInnerContour() const { return state_ == kSelect && selectedContour_ >= 1; }

// Tells only that an edge is selected; addPointToSelectedSegm itself turns down one that is curved
// or too short.
bool KyBaseProfile2DTracker::canAddPointToSelectedSegm() const { return selectedEdge_ >= 0; }

bool KyBaseProfile2DTracker::canRemoveSelectedPoint() const {
  return selectedPoint_ >= 0 && hasSelectedContour() && selectedContour().numVerts() > kLeastVertices &&
         static_cast<std::size_t>(selectedPoint_) < selectedContour().numVerts();
}

bool KyBaseProfile2DTracker::canRemoveLastPoint() const {
  return state_ == kAddNewPoint && hasSelectedContour() && selectedContour().numVerts() >= kLeastVertices;
}

bool KyBaseProfile2DTracker::canResetSelectedContour() const {
  return state_ == kAddNewPoint && hasSelectedContour() && !selectedContour().isEmpty();
}

// Rebuilds the contour from its vertices in reverse, so A, B, C becomes C, B, A, and then fixes
// the requested direction. fillProfile uses it on its own copy, never on the stored contour.
void KyBaseProfile2DTracker::reverseContour(Contour2D& contour, bool counterClockwise) {
  std::vector<OdGePoint2d> vertices(contour.vertices().rbegin(), contour.vertices().rend());
  contour = Contour2D::polygon(std::move(vertices));
  contour.setOrientation(counterClockwise ? FacetModeler::Orientation::kCounterClockwise
                                          : FacetModeler::Orientation::kClockwise);
  contour.setClosed(true);
}
