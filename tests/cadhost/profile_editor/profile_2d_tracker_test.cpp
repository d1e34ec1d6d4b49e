// The profile editor on its own, in the level view of a drawing shown in windows: a pixel is 1 cm there.

#include <base/text.h>
#include <cadhost/document/document.h>
#include <cadhost/profile_editor/profile_2d_tracker.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <drawkit/graphics/view.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/screen.h"
#include "tests/support/shown_drawing_test.h"

namespace {

using FacetModeler::Contour2D;
using FacetModeler::Profile2D;
using Tracker = KyBaseProfile2DTracker;

constexpr std::uint32_t kGreen = 0x0000C000;
constexpr std::uint32_t kYellow = 0xFF00FFFF;
constexpr std::uint32_t kRed = 0xFF0000FF;

Contour2D polygonOf(std::vector<OdGePoint2d> points) { return Contour2D::polygon(std::move(points)); }

// Compares vertex by vertex from index 0, so the same outline started at another vertex fails. The
// ASSERT leaves this helper before a bad index can be read, but the calling test goes on.
void expectVertices(const Contour2D& contour, const std::vector<OdGePoint2d>& expected) {
  ASSERT_EQ(contour.numVerts(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(contour.vertex(i).isEqualTo(expected[i]))
        << "vertex " << i << " is at " << contour.vertex(i).x << ", " << contour.vertex(i).y;
  }
}

// Puts each tracker in the plane of the level with the world's X and Y as its axes, so a profile's
// 2D coordinates are the world's x and y.
class ProfileEditor : public support::ShownDrawingTest {
 protected:
  ProfileEditor() {
    // The cursor points built in hover must lie in the plane of the tracker, so both take this one
    // elevation.
    z = levelView()->UcsPlane().origin().z;
    // Looks straight down. The field is the window's size in pixels divided by 100, which makes an
    // offset of 0.02 in the tests two pixels on the screen.
    levelView()->gsView()->setView({0, 0, z + 10}, {0, 0, z}, OdGeVector3d::kYAxis, windows->width() / 100.0,
                                   windows->height() / 100.0);
  }

  // Without an argument the tracker starts on an empty profile. The callback holds a pointer to
  // the fixture, and all trackers of one test add to the same counter.
  std::unique_ptr<Tracker> editor(const Profile2D& profile = {}) {
    auto tracker = std::make_unique<Tracker>(profile, &document().viewsManager(), levelView(),
                                             document().Database()->kyGetCurrentLevelId(), OdGePoint3d(0, 0, z),
                                             OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, kGreen, kYellow, kRed);
    tracker->pointSelectedCallback = [this] { ++pointsSelected; };
    return tracker;
  }
  void hover(Tracker& tracker, double x, double y) const { tracker.setValue({x, y, z}); }
  // Feeds points as a mouse would: the cursor moves first, then the point read back from the
  // tracker is enqueued. Each must be accepted, even one that makes the contour cross itself,
  // because crossings are judged on finalizing.
  void draw(Tracker& tracker, const std::vector<OdGePoint2d>& points) const {
    for (const OdGePoint2d& point : points) {
      hover(tracker, point.x, point.y);
      EXPECT_TRUE(tracker.enqueuePoint(tracker.mousePnt()));
    }
  }

  double z = 0.0;
  int pointsSelected = 0;
};

TEST_F(ProfileEditor, StartsByDrawingAnEmptyProfileAndByEditingAGivenOne) {
  // A tracker follows the cursor only while its own view is active, so the other tests rest on
  // this as well.
  ASSERT_EQ(document().viewsManager().ActiveKyView(), levelView());
  const auto empty = editor();
  EXPECT_EQ(empty->state(), Tracker::kAddNewPoint);
  // An empty profile is given one empty, closed contour, so that drawing has a contour 0 to fill.
  ASSERT_EQ(empty->profile().size(), 1u);
  EXPECT_TRUE(empty->profile()[0].isEmpty());
  EXPECT_TRUE(empty->profile()[0].isClosed());
  EXPECT_TRUE(empty->outerContourIsSelected());
  EXPECT_EQ(empty->selectedContourNumVerts(), 0);

  const auto given = editor(Profile2D(Contour2D::rectangle({0, 0}, {4, 3})));
  EXPECT_EQ(given->state(), Tracker::kSelect);
  EXPECT_EQ(given->selectedContourIdx(), 0);
  EXPECT_EQ(given->selectedContourNumVerts(), 4);
}

// An outline has to end up counter-clockwise and a hole clockwise, whichever way they were drawn.
// The first outline has a signed area of -12 and must be turned; so must the hole, drawn the other
// way round.
TEST_F(ProfileEditor, ContoursAreTurnedTheirWayWhenFinalizedAndBadHolesAreDropped) {
  const auto tracker = editor();
  draw(*tracker, {{0, 0}, {0, 3}, {4, 3}, {4, 0}});  // clockwise
  // The argument tells which kind of contour is meant: true for the outer one, false for an inner
  // one. It has to match the contour being drawn.
  EXPECT_TRUE(tracker->canFinalizeContour(true));
  EXPECT_FALSE(tracker->canFinalizeContour(false));
  ASSERT_TRUE(tracker->finalizeOuterContour());
  EXPECT_TRUE(tracker->profile()[0].isCCW());
  EXPECT_EQ(tracker->selectedContourIdx(), 0) << "still drawing, so contour 0 stays selected";

  // The order matters: the hole is added in kSelect, and kAddNewPoint then sends the next points
  // into it.
  tracker->setState(Tracker::kSelect);
  ASSERT_TRUE(tracker->addInnerContour());
  tracker->setState(Tracker::kAddNewPoint);
  EXPECT_TRUE(tracker->innerContourIsSelected());
  draw(*tracker, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});  // counter-clockwise
  EXPECT_TRUE(tracker->canFinalizeContour(false));
  ASSERT_TRUE(tracker->finalizeInnerContour());
  ASSERT_EQ(tracker->profile().size(), 2u);
  EXPECT_FALSE(tracker->profile()[1].isCCW());
  EXPECT_TRUE(tracker->profile().isValidRegion());

  // Each of these breaks one rule for holes. In the fourth, the edge from (3.5, 0.5) to (3, 1)
  // meets the closing edge from (3.5, 1) to (3, 0.5) at (3.25, 0.75).
  const std::vector<std::vector<OdGePoint2d>> badHoles = {
      {{5, 1}, {6, 1}, {6, 2}},                          // outside the outline
      {{1.5, 1.5}, {3, 1.5}, {3, 2.5}},                  // across the first hole
      {{0.5, 0.5}, {3.5, 0.5}, {3.5, 2.8}, {0.5, 2.8}},  // around the first hole
      {{3, 0.5}, {3.5, 0.5}, {3, 1}, {3.5, 1}},          // crossing itself
      {{3, 0.5}, {3.5, 0.5}},                            // too few points
  };
  for (const auto& hole : badHoles) {
    tracker->setState(Tracker::kSelect);
    ASSERT_TRUE(tracker->addInnerContour());
    tracker->setState(Tracker::kAddNewPoint);
    draw(*tracker, hole);
    EXPECT_FALSE(tracker->finalizeInnerContour()) << hole.size() << " points from " << hole[0].x << ", " << hole[0].y;
    // A refused hole is taken out of the profile, so the next round starts again from the outline
    // and the one good hole.
    EXPECT_EQ(tracker->profile().size(), 2u);
  }
  EXPECT_TRUE(tracker->profile().isValidRegion());
}

TEST_F(ProfileEditor, AContourThatCrossesItselfIsNotFinalized) {
  const auto tracker = editor();
  // The edge from (4, 0) to (0, 3) crosses the closing edge from (4, 3) to (0, 0) at (2, 1.5).
  // Unlike a bad hole, the refused outline keeps its four points.
  draw(*tracker, {{0, 0}, {4, 0}, {0, 3}, {4, 3}});
  EXPECT_FALSE(tracker->finalizeOuterContour());
  EXPECT_EQ(tracker->selectedContourNumVerts(), 4);
}

TEST_F(ProfileEditor, APointOnTheBorderOfTheDrawnContourIsRefused) {
  const auto tracker = editor();
  draw(*tracker, {{0, 0}, {4, 0}, {4, 3}});
  // Half a pixel above edge 0 still counts as on the border. The next point lies on that edge too,
  // half a pixel from vertex 0.
  EXPECT_FALSE(tracker->enqueuePoint({2, 0.005}));
  EXPECT_FALSE(tracker->enqueuePoint({0.005, 0}));
  EXPECT_FALSE(tracker->enqueuePoint({2, 1.5}));  // on the closing edge
  EXPECT_EQ(tracker->selectedContourNumVerts(), 3);
  // Clear of all three edges, this point is taken as the fourth, and removing it leads back to
  // three.
  EXPECT_TRUE(tracker->enqueuePoint({0, 3}));
  EXPECT_TRUE(tracker->canRemoveLastPoint());
  EXPECT_TRUE(tracker->removeLastPoint());
  EXPECT_EQ(tracker->selectedContourNumVerts(), 3);
}

// A contour may not fall below three points, so removal is refused on the triangle and allowed on
// the square. Hovering a vertex is enough to select it and to fire the callback once.
TEST_F(ProfileEditor, ATriangleKeepsItsPoints) {
  const auto triangle = editor(Profile2D(polygonOf({{0, 0}, {4, 0}, {4, 3}})));
  hover(*triangle, 4, 0);
  EXPECT_EQ(triangle->selectedPointIdx(), 1);
  EXPECT_EQ(pointsSelected, 1);
  EXPECT_FALSE(triangle->canRemoveSelectedPoint());
  EXPECT_FALSE(triangle->removeSelectedPoint());
  EXPECT_EQ(triangle->selectedContourNumVerts(), 3);

  const auto square = editor(Profile2D(Contour2D::rectangle({0, 0}, {4, 3})));
  // Two pixels beside vertex 1 still catch it; its removal joins (0, 0) directly to (4, 3).
  hover(*square, 4, 0.02);
  ASSERT_TRUE(square->canRemoveSelectedPoint());
  EXPECT_TRUE(square->removeSelectedPoint());
  expectVertices(square->profile()[0], {{0, 0}, {4, 3}, {0, 3}});
}

// An arc from vertex 1 has no grips, so grip 4 stands at vertex 3 and grip 5 at the middle of edge 3.
TEST_F(ProfileEditor, EachGripMovesTheVertexOrEdgeItWasMadeFor) {
  // With straight edges vertex i has grip 2i, which would make vertex 3 grip 6. The arc takes two
  // grips out, so the index of a grip cannot simply be halved to find its vertex.
  Contour2D withArc;
  withArc.appendVertex({0, 0});
  withArc.appendVertex({4, 0}, 0.2);
  withArc.appendVertex({4, 3});
  withArc.appendVertex({0, 3});
  withArc.setClosed(true);

  const auto byVertex = editor(Profile2D(withArc));
  hover(*byVertex, 0.01, 2.99);
  EXPECT_EQ(byVertex->selectedGripPointIdx(), 4);
  EXPECT_FALSE(byVertex->isSelectedGripSegment());
  ASSERT_EQ(byVertex->selectedPointIdx(), 3);
  // The state changes before the cursor moves on, because in kSelect the next hover would select
  // anew and lose the grip.
  byVertex->setState(Tracker::kModifyPoint);
  hover(*byVertex, -1, 4);
  ASSERT_TRUE(byVertex->updateSelectedPoint(byVertex->mousePnt()));
  expectVertices(byVertex->profile()[0], {{0, 0}, {4, 0}, {4, 3}, {-1, 4}});

  const auto byEdge = editor(Profile2D(withArc));
  hover(*byEdge, 0, 1.5);
  EXPECT_EQ(byEdge->selectedGripPointIdx(), 5);
  ASSERT_TRUE(byEdge->isSelectedGripSegment());
  byEdge->setState(Tracker::kModifySegment);
  hover(*byEdge, -1, 1.5);
  // The base point stays at the middle of the edge, where the drag began. The cursor is (-1, 0)
  // away from it, and both ends of edge 3 move by that much: (0, 3) to (-1, 3) and (0, 0) to (-1,
  // 0).
  EXPECT_TRUE(byEdge->basePoint().isEqualTo({0, 1.5, 0}));
  ASSERT_TRUE(byEdge->updateSelectedSegment(byEdge->mousePnt()));
  expectVertices(byEdge->profile()[0], {{-1, 0}, {4, 0}, {4, 3}, {-1, 3}});
}

TEST_F(ProfileEditor, AmongCrowdedGripsTheNearestIsHovered) {
  // Vertex 0, the middle of edge 0 and vertex 1 lie 1.5 pixels apart.
  const Profile2D profile(polygonOf({{0, 0}, {0.03, 0}, {2, 2}}));
  // At x = 0.016 vertex 0 is 1.6 pixels away and would be caught as well, so taking the first grip
  // within reach would give 0 instead of 1.
  const struct {
    double x;
    int grip;
  } cases[] = {{0.002, 0}, {0.016, 1}, {0.028, 2}};
  for (const auto& c : cases) {
    const auto tracker = editor(profile);
    hover(*tracker, c.x, 0);
    EXPECT_EQ(tracker->selectedGripPointIdx(), c.grip) << "at x = " << c.x;
  }
}

TEST_F(ProfileEditor, EdgesAndContoursAreSelectedUnderTheCursor) {
  Profile2D profile(Contour2D::rectangle({0, 0}, {4, 3}));
  Contour2D hole = Contour2D::rectangle({1, 1}, {2, 2});
  // The rectangle is counter-clockwise, and a hole has to run clockwise.
  hole.reverse();
  profile.append(hole);
  const auto tracker = editor(profile);

  // Three pixels from edge 0, but a whole unit from both vertex 0 and the edge's middle grip at
  // (2, 0), so the edge answers and no grip does.
  hover(*tracker, 1, 0.03);
  EXPECT_EQ(tracker->selectedGripPointIdx(), -1);
  EXPECT_EQ(tracker->selectableEdgeIdx(), 0);
  // Hovering makes an edge or contour selectable; this separate step makes it the selected one, on
  // which the editing calls work.
  ASSERT_TRUE(tracker->changeProfileContourEdgeSelection());
  EXPECT_EQ(tracker->selectedEdgeIdx(), 0);
  EXPECT_FALSE(tracker->canAddInnerContour());
  ASSERT_TRUE(tracker->canAddPointToSelectedSegm());
  EXPECT_TRUE(tracker->addPointToSelectedSegm(tracker->mousePnt()));
  // The cursor stood at y = 0.03, but the new vertex lies on the edge itself, at (1, 0).
  expectVertices(tracker->profile()[0], {{0, 0}, {1, 0}, {4, 0}, {4, 3}, {0, 3}});

  hover(*tracker, 1.5, 1.02);
  EXPECT_EQ(tracker->selectableContourIdx(), 1);
  // Hovering the hole is not enough to remove it: until it is selected, the outline is still the
  // selected contour.
  EXPECT_FALSE(tracker->canRemoveInnerContour());
  ASSERT_TRUE(tracker->changeProfileContourSelection());
  EXPECT_EQ(tracker->selectedContourIdx(), 1);
  ASSERT_TRUE(tracker->canRemoveInnerContour());
  EXPECT_TRUE(tracker->removeInnerContour());
  EXPECT_EQ(tracker->profile().size(), 1u);

  // The removed hole had a corner here, and the outline is a unit away.
  hover(*tracker, 2, 2);
  EXPECT_EQ(tracker->selectableContourIdx(), -1);
  EXPECT_EQ(tracker->selectableEdgeIdx(), -1);
}

TEST_F(ProfileEditor, TheCursorOverAnotherViewChangesNothing) {
  const auto tracker = editor(Profile2D(Contour2D::rectangle({0, 0}, {4, 3})));
  hover(*tracker, 1, 1);
  KyView* other = windows->view(ViewType::View3D);
  ASSERT_NE(other, nullptr);
  // The click makes the other view the active one, so the next hover, right on vertex 1, must
  // leave both the cursor point and the selection as they were.
  windows->click(other, 10, 10);
  ASSERT_EQ(document().viewsManager().ActiveKyView(), other);
  hover(*tracker, 4, 0);
  EXPECT_TRUE(tracker->mousePnt().isEqualTo({1, 1}));
  EXPECT_EQ(tracker->selectedPointIdx(), -1);
}

// The preview of a room being drawn and of a corner being dragged, for a person to look at.
TEST_F(ProfileEditor, ThePreviewShowsTheRegionAndLeavesWithTheTracker) {
  support::Screen screen(*document().Database());
  screen.showPlan({2, 1.5, z}, 8);
  // Taken outside the profile, even with its corner dragged, and compared with the later samples.
  const OdRgb background = screen.colorAt({-1.5, -0.8, z});

  const auto tracker = editor();
  tracker->addDrawables(&screen.view());
  draw(*tracker, {{0, 0}, {4, 0}, {4, 3}});
  hover(*tracker, 0, 3);
  screen.savePicture("profile_editor_drawing");
  // The three enqueued points are bounded by the diagonal from (0, 0) to (4, 3), and (1, 2) lies
  // above it. It is filled only if the cursor at (0, 3) counts as a fourth corner.
  EXPECT_NE(screen.colorAt({1, 2, z}), background) << "the cursor's corner is filled";

  ASSERT_TRUE(tracker->enqueuePoint(tracker->mousePnt()));
  ASSERT_TRUE(tracker->finalizeOuterContour());
  tracker->setState(Tracker::kSelect);
  hover(*tracker, 4, 3);
  ASSERT_EQ(tracker->selectedGripPointIdx(), 4);
  tracker->setState(Tracker::kModifyPoint);
  hover(*tracker, 5, 4);
  screen.savePicture("profile_editor_dragging");
  // This spot is outside the 4 by 3 rectangle and inside the outline with its corner at (5, 4). No
  // updateSelectedPoint was called, so the preview alone follows the cursor.
  EXPECT_NE(screen.colorAt({4.5, 3.2, z}), background) << "the dragged corner is filled";

  tracker->removeDrawables(&screen.view());
  EXPECT_EQ(screen.colorAt({1, 2, z}), background);
}

}  // namespace
