/*
 * Draws small scripted scenes and checks which entities a pick gives back. Whole id lists are
 * compared, so the order counts as well as the choice. screen.pick takes world points and answers
 * with top level entities, while view().select takes pixels and reports paths to a PathCollector,
 * down to the parts of nested blocks. The fixture's first view shows 16 by 10 units on 1280 by 800
 * pixels, which makes a pixel 0.0125 units.
 */
#include <drawkit/editor/selection_set.h>

#include <random>

#include "tests/drawkit/graphics/scene.h"

namespace {

using Mode = OdDbSelectionMode;
using Ids = std::vector<OdDbObjectId>;
using Picking = Scene;

// Copies what a reported leaf carries, so that a test can look at it after select has returned,
// and asks to go on after every hit.
struct PathCollector : OdGsSelectionReactor {
  struct Path {
    Ids ids;
    const OdGiDrawable* transient;
    OdGsMarker marker;
    OdGeMatrix3d modelToWorld;
  };

  Answer selected(const OdGiPathNode& leaf) override {
    paths.push_back({{}, leaf.transientDrawable, leaf.marker, leaf.modelToWorld ? *leaf.modelToWorld : OdGeMatrix3d()});
    // Walking up from the leaf puts the innermost entity first and the top level reference last,
    // as in {line, inner, outer}.
    for (const OdGiPathNode* node = &leaf; node; node = node->parent) paths.back().ids.push_back(node->persistentId);
    return Answer::kContinue;
  }

  std::vector<Path> paths;
};

TEST_F(Picking, EachModeFindsAllItsHits) {
  const OdDbObjectId level = add(lineScript({-3, 0, 0}, {3, 0, 0}));
  const OdDbObjectId behindCamera = add(lineScript({0, -1, 50}, {0, 1, 50}));
  const OdDbObjectId ring = add([](OdGiViewportDraw& draw) { draw.geometry().circle({}, 2.0, OdGeVector3d::kZAxis); });
  const OdDbObjectId label = add([](OdGiViewportDraw& draw) {
    draw.geometry().text({5, 3, 0}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"OO", {1.0});
  });
  // Expected ids stand in the order in which the entities were added. The first point is 0.03
  // units, or 2.4 pixels, from both lines and still takes them. Ends that lie on a window's border
  // count as inside, a box drawn from right to left works as a crossing, and a fence takes what it
  // cuts, not what it surrounds. Too few points for a shape give an empty result.
  const struct {
    Mode mode;
    std::vector<OdGePoint3d> points;
    Ids expected;
  } cases[] = {
      {Mode::kPoint, {{0.03, 0.03, 0}}, {level, behindCamera}},
      {Mode::kPoint, {{1, 1, 0}}, {}},
      {Mode::kPoint, {{5.5, 3.5, 0}}, {label}},
      {Mode::kWindow, {{-2.5, -2.5, 0}, {2.5, 2.5, 0}}, {behindCamera, ring}},
      {Mode::kWindow, {{-3, -1, 0}, {3, 1, 0}}, {level, behindCamera}},
      {Mode::kCrossing, {{1, -0.5, 0}, {2.5, 0.5, 0}}, {level, ring}},
      {Mode::kCrossing, {{1, 0.005, -1}, {1, 0.005, 1}}, {level}},
      {Mode::kBox, {{-0.5, -1.5, 0}, {0.5, 1.5, 0}}, {behindCamera}},
      {Mode::kBox, {{0.5, -1.5, 0}, {-0.5, 1.5, 0}}, {level, behindCamera}},
      {Mode::kFence, {{-1, 0.5, 0}, {1, 0.5, 0}, {1, 3, 0}}, {behindCamera, ring}},
      {Mode::kFence, {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}}, {}},
      // The notch cuts the level line, whose ends are both inside.
      {Mode::kWindowPolygon,
       {{-4, -3, 0}, {4, -3, 0}, {4, 3, 0}, {2.5, -1, 0}, {2.4, 3, 0}, {-4, 3, 0}},
       {behindCamera, ring}},
      {Mode::kCrossingPolygon, {{0.5, 0.5, 0}, {3, 0.5, 0}, {0.5, 3, 0}}, {ring}},
      {Mode::kCrossingPolygon, {{-4, -4, 0}, {4, 4, 0}}, {}},
      {Mode::kWindow, {}, {}},
  };
  for (const auto& each : cases) EXPECT_EQ(screen.pick(each.mode, each.points), each.expected) << &each - cases;

  const OdGePoint3d onRing[] = {{0, 2, 0}};
  EXPECT_TRUE(OdDbSelectionSet::select(screen.viewportId(), onRing, Mode::kPoint)->isMember(ring));
}

// As an entity is picked at a point: a crossing of 2 cm about it, which may be far below a pixel. It is taken as two
// pixels across at least, so a zoomed out view also finds what lies that close.
TEST_F(Picking, ACrossingBelowAPixelStillFindsWhatRunsThroughIt) {
  // The box is 0.02 units across, or 1.6 pixels. Widened to two pixels it ends at y = 0.3125,
  // short of the second line at 0.32.
  const OdDbObjectId line = add(lineScript({-3, 0.3, 0}, {3, 0.3, 0}));
  const OdDbObjectId near = add(lineScript({-3, 0.32, 0}, {3, 0.32, 0}));
  const std::vector<OdGePoint3d> box{{1.99, 0.29, 0}, {2.01, 0.31, 0}};
  view().setRenderMode(OdGsRenderMode::kHiddenLine);
  EXPECT_EQ(screen.pick(Mode::kCrossing, box), Ids{line});
  // At a width of 1000 units a pixel covers about 0.78 of them, so two pixels reach both lines.
  for (const double width : {1e3, 1e6, 1e9}) {
    screen.showPlan({}, width);
    view().setRenderMode(OdGsRenderMode::kHiddenLine);
    EXPECT_EQ(screen.pick(Mode::kCrossing, box), (Ids{line, near})) << width;
  }
  view().setView({2, -5, 0.3}, {2, 0, 0.3}, OdGeVector3d::kZAxis, 16.0, 10.0);
  EXPECT_EQ(screen.pick(Mode::kCrossing, box), (Ids{line, near})) << "seen edge-on, one hides the other";
  view().setView({2, 0.3, -5}, {2, 0.3, 0}, OdGeVector3d::kYAxis, 16.0, 10.0);
  EXPECT_EQ(screen.pick(Mode::kCrossing, box), Ids{line}) << "seen from below";
}

TEST_F(Picking, FacesCountOnlyWhereTheModeShowsThem) {
  // The point (2, 0) is a unit away from the frame's nearest edges, so a hit on the body there
  // comes from a face. The line below is found in both modes: a covering face adds a hit and takes
  // none away.
  const FacetModeler::Profile2D frame{FacetModeler::Contour2D::rectangle({-3, -3}, {3, 3}),
                                      FacetModeler::Contour2D::rectangle({-1, -1}, {1, 1})};
  const OdDbObjectId body = add(bodyScript(FacetModeler::Body::extrusion(frame, {0, 0, 1}), {}));
  const OdDbObjectId hidden = add(lineScript({2, -1, -5}, {2, 1, -5}));
  EXPECT_EQ(screen.pick(Mode::kPoint, {{2, 0, 0}}), Ids{hidden});
  view().setRenderMode(OdGsRenderMode::kHiddenLine);
  EXPECT_EQ(screen.pick(Mode::kPoint, {{2, 0, 0}}), (Ids{body, hidden}));
  EXPECT_EQ(screen.pick(Mode::kPoint, {{0, 0, 0}}), Ids{});
}

TEST_F(Picking, ClipPlanesCutWhatIsDrawnAndPickedAlike) {
  const OdDbObjectId ramp = add(lineScript({-4, 0, -4}, {4, 0, 4}));
  const OdDbObjectId onPlane = add(lineScript({-1, 1, 1}, {1, 1, 1}));
  const OdDbObjectId riser = add(bodyScript(boxBody({3, 2, -5}, {4, 3, 5}), {}));
  clipBetween(-1.0, 1.0);
  // The ramp has z = x, so what is left of it runs from x = -1 to 1. A line exactly on the upper
  // plane stays. The riser loses its ends at z = ±5 but must still show its side at y = 2, with
  // nothing in the middle.
  const std::pair<OdGePoint3d, Ids> cases[] = {{{0.5, 0, 0}, {ramp}},  {{2, 0, 0}, {}},        {{-2, 0, 0}, {}},
                                               {{0, 1, 0}, {onPlane}}, {{3.5, 2, 0}, {riser}}, {{3.5, 2.5, 0}, {}}};
  for (const auto& [point, expected] : cases) {
    EXPECT_EQ(screen.pick(Mode::kPoint, {point}), expected) << point.x;
    EXPECT_EQ(screen.colorAt(point), expected.empty() ? kBlack : kWhite) << point.x;
  }
  // Uncut, the ramp would reach x = ±4 and stick out of this window.
  EXPECT_EQ(screen.pick(Mode::kWindow, {{-1.5, -0.5, 0}, {1.5, 0.5, 0}}), Ids{ramp});
}

TEST_F(Picking, PathsReachIntoBlocksAndTransients) {
  const OdDbObjectId innerBlock = addBlock(u"Inner");
  const OdDbObjectId outerBlock = addBlock(u"Outer");
  const OdDbObjectId line = addTo(innerBlock, lineScript({-1, 0, 0}, {1, 0, 0}));
  addTo(innerBlock, lineScript({-1, 1, 0}, {1, 1, 0}));
  const OdDbObjectId inner = addTo(outerBlock, insertion(innerBlock, OdGeMatrix3d::translation({1, 0, 0})));
  const OdDbObjectId outer = add(insertion(outerBlock, OdGeMatrix3d::scaling(2.0)));
  // All three lines pass through (2, 0), which is pixel (800, 400), the centre of the selection
  // below. The two with marker 7 give one path between them, and the third is left out by its
  // flag.
  ScriptedDrawable crosses([](OdGiViewportDraw& draw) {
    draw.traits().setSelectionMarker(7);
    draw.geometry().line({2, -1, 0}, {2, 1, 0});
    draw.geometry().line({1, -1, 0}, {3, 1, 0});
    draw.traits().setSelectionMarker(8);
    draw.traits().setSelectionFlags(OdGiTraits::kIgnoredBySelection);
    draw.geometry().line({1, 1, 0}, {3, -1, 0});
  });
  view().add(&crosses, nullptr);

  PathCollector collector;
  view().select({{795, 395}, {805, 405}}, OdGsView::SelectionMode::kCrossing, collector);
  ASSERT_EQ(collector.paths.size(), 2u);
  EXPECT_EQ(collector.paths[0].ids, (Ids{line, inner, outer}));
  EXPECT_TRUE(isNear(collector.paths[0].modelToWorld * OdGePoint3d(1, 0, 0), {4, 0, 0}));
  EXPECT_EQ(collector.paths[1].transient, &crosses);
  EXPECT_EQ(collector.paths[1].marker, 7);
  // Both lines of the inner block are touched, yet their reference comes back once.
  EXPECT_EQ(screen.pick(Mode::kCrossing, {{1, -1, 0}, {3, 3, 0}}), Ids{outer});
}

// Two lines of a block inside a block, at y = 0 and y = 2 in the world, from x = 0 to 4. A window takes the reference
// only when all of it lies inside, and then gives every part.
TEST_F(Picking, EveryShapeReachesIntoBlocks) {
  const OdDbObjectId innerBlock = addBlock(u"Inner");
  const OdDbObjectId outerBlock = addBlock(u"Outer");
  const OdDbObjectId low = addTo(innerBlock, lineScript({-1, 0, 0}, {1, 0, 0}));
  const OdDbObjectId high = addTo(innerBlock, lineScript({-1, 1, 0}, {1, 1, 0}));
  const OdDbObjectId inner = addTo(outerBlock, insertion(innerBlock, OdGeMatrix3d::translation({1, 0, 0})));
  const OdDbObjectId outer = add(insertion(outerBlock, OdGeMatrix3d::scaling(2.0)));
  // World to pixels for the fixture's first view: the origin is at (640, 400), and y runs
  // downwards on the screen.
  const auto pixel = [](double x, double y) { return OdGePoint2d(640 + 80 * x, 400 - 80 * y); };

  using Shape = OdGsView::SelectionMode;
  // Crossings and fences give just the leaves they touch. The window polygon with its tip at (2,
  // 2.5) holds the low line, being open from x = -0.14 to 4.14 at y = 0, but not the high one, so
  // it gives neither.
  const struct {
    Shape shape;
    std::vector<OdGePoint2d> points;
    std::vector<OdDbObjectId> leaves;
  } cases[] = {
      {Shape::kWindow, {pixel(-0.5, -0.5), pixel(4.5, 2.5)}, {low, high}},
      {Shape::kWindow, {pixel(-0.5, -0.5), pixel(3.5, 2.5)}, {}},
      {Shape::kCrossing, {pixel(1.9, -0.1), pixel(2.1, 2.1)}, {low, high}},
      {Shape::kCrossing, {pixel(1.9, 0.1), pixel(2.1, 1.9)}, {}},
      {Shape::kFence, {pixel(-1, 1), pixel(1, 3), pixel(3, -1)}, {low, high}},
      {Shape::kFence, {pixel(-1, 1), pixel(5, 1)}, {}},
      {Shape::kWindowPolygon, {pixel(-1, -1), pixel(5, -1), pixel(5, 2.5), pixel(-1, 2.5)}, {low, high}},
      {Shape::kWindowPolygon, {pixel(-1, -1), pixel(5, -1), pixel(2, 2.5)}, {}},
      {Shape::kCrossingPolygon, {pixel(3, 1.5), pixel(5, 1.5), pixel(4, 3)}, {high}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    PathCollector collector;
    view().select(each.points, each.shape, collector);
    ASSERT_EQ(collector.paths.size(), each.leaves.size());
    for (std::size_t i = 0; i < each.leaves.size(); ++i) {
      EXPECT_EQ(collector.paths[i].ids, (Ids{each.leaves[i], inner, outer}));
      EXPECT_TRUE(isNear(collector.paths[i].modelToWorld * OdGePoint3d(-1, 0, 0), {0, 0, 0}));
    }
  }
}

TEST_F(Picking, StaysExactThroughManyEdits) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
  std::vector<std::pair<OdDbObjectId, OdGePoint3d>> dots;
  for (int round = 0; round < 12; ++round) {
    for (int i = 0; i < 40; ++i) {
      const OdGePoint3d point(coordinate(random), coordinate(random), coordinate(random));
      dots.emplace_back(add(lineScript(point, point)), point);
    }
    // The id is needed for the erase in the drawing, so the dot leaves the list after that.
    // Erasing from the vector keeps the others in the order of their creation, which is the order
    // the pick must give.
    const auto victim = dots.begin() + random() % dots.size();
    edit(victim->first)->erase(true);
    dots.erase(victim);

    // The left edge falls between -7 and 3, so it stays below the right edge at 5. The depth spans
    // every dot, which leaves x and y to decide, as for a window in plan.
    const OdGeExtents3d box({coordinate(random) - 2, -3, -5}, {5, 3, 5});
    Ids expected;
    for (const auto& [id, point] : dots) {
      if (box.contains(point)) expected.push_back(id);
    }
    EXPECT_EQ(screen.pick(Mode::kWindow, {box.minPoint(), box.maxPoint()}), expected);
  }
}

}  // namespace
