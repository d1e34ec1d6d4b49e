// The guides that keep the next bend of a chain one that can be made: which arm the cursor falls on, where the point
// lands, and what the drawing tracker shows of them.

#include <base/format.h>
#include <cadhost/api/command_records.h>
#include <cadhost/pipe_commands/constraints_track_manager.h>
#include <cadhost/pipe_commands/pipe_chain_tracker.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/vertical_tracking_manager.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/placement/level_relative_placement.h>
#include <coreentities/records/view_records.h>
#include <drawkit/graphics/color.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/graphics/view.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/cadhost/pipe_commands/pipe_chains_fixture.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/paths.h"

namespace {

using std::numbers::pi;

bool isValid(const OdGePoint3d& point) { return point != OdGePoint3d::kInvalid; }

// A chain being drawn by hand, whose corner lies on the level view's working plane, and the constraint manager on it.
class Constraints : public support::PipeChainsTest {
 protected:
  Constraints() : manager(document().kyGetLogicDocumentById(KyZAMModuleType::BaseLogic)) {
    document().viewsManager().SetActiveView(levelView());
  }

  OdGePoint3d at(double x, double y, double z = 0) const { return {x, y, elevation + z}; }
  /// A chain through the points with the frames given, the last point's frame also that of a trailing point 2 cm on.
  void makeChain(const std::vector<std::pair<OdGePoint3d, Axis2Placement3D>>& points) {
    chain = manager.CreatePipeChain(nullptr);
    for (const auto& [location, frame] : points) {
      chain->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(&database(), frame.movedTo(location)));
    }
    const Axis2Placement3D last = points.back().second;
    chain->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(
        &database(), last.movedTo(points.back().first + last.axis() * 0.02)));
  }
  /// The top of a riser from 2 below the plane, turned towards +X at the corner (0, 0) as the tracker leaves it.
  void makeRiserTop() {
    const Axis2Placement3D up(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    const Axis2Placement3D along(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                                 OdGeVector3d::kZAxis);
    makeChain({{at(0, 0, -2), up}, {at(0, 0), along}});
  }
  /// A duct that rises at 45 degrees along +X to the corner (0, 0), its section upright.
  void makeSlopeTop() {
    const OdGeVector3d axis = OdGeVector3d(1, 0, 1).normal();
    const Axis2Placement3D sloped(OdGePoint3d::kOrigin, axis, OdGeVector3d::kYAxis,
                                  axis.crossProduct(OdGeVector3d::kYAxis));
    makeChain({{at(-2, 0, -2), sloped}, {at(0, 0), sloped}});
  }
  KyConstraintsPipeChainTrackManager makeConstraints(bool enabled = true) {
    return {&database(), &manager, &document().viewsManager(), nullptr, chain.get(), enabled};
  }

  support::DrawnDuctsManager manager;
  KyBasePipeChainEntityPtr chain;
};

void expectAxes(const KyConstraintsPipeChainTrackManager& constraints, const OdGeVector3d& first,
                const OdGeVector3d& second) {
  EXPECT_TRUE(constraints.hasConstrainedAxes());
  EXPECT_TRUE(constraints.firstAxis().isEqualTo(first, OdGeTol(1e-9)));
  EXPECT_TRUE(constraints.secondAxis().isEqualTo(second, OdGeTol(1e-9)));
  EXPECT_TRUE(constraints.thirdAxis().isEqualTo(first.crossProduct(second), OdGeTol(1e-9)));
}

TEST_F(Constraints, AtTheTopOfARiserTheCursorFallsOnOneOfFourArmsSquareToIt) {
  makeRiserTop();
  struct Case {
    double degrees;
    int arm;
    OdGeVector3d direction;
    OdGeVector3d reference;  ///< Keeps the section's cross direction as it came up the riser.
  };
  const OdGeVector3d x = OdGeVector3d::kXAxis;
  const OdGeVector3d y = OdGeVector3d::kYAxis;
  const OdGeVector3d z = OdGeVector3d::kZAxis;
  // Each bound belongs to the arm below it.
  const Case cases[] = {
      {30, 0, x, y},   {45, 0, x, y},   {60, 1, y, -z},  {135, 1, y, -z}, {150, 2, -x, y},
      {225, 2, -x, y}, {240, 3, -y, z}, {315, 3, -y, z}, {330, 0, x, y},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    KyConstraintsPipeChainTrackManager constraints = makeConstraints();
    const double angle = c.degrees * pi / 180;
    OdGePoint3d point = at(2 * std::cos(angle), 2 * std::sin(angle));
    const OdGePoint3d cursor = point;
    constraints.trackPoint(point);
    EXPECT_EQ(constraints.chosenArm(), c.arm);
    // The point lands on the arm, square from the cursor.
    const double reach = (cursor - at(0, 0)).dotProduct(c.direction);
    EXPECT_TRUE(point.isEqualTo(at(0, 0) + c.direction * reach, OdGeTol(1e-9))) << point.x << ", " << point.y;
    expectAxes(constraints, c.direction, c.reference);
    EXPECT_TRUE(constraints.corner().isEqualTo(at(0, 0)));
    // Four arms, a quarter longer than the cursor is far.
    for (int arm = 0; arm < 4; ++arm) {
      const OdGeVector3d along = OdGeVector3d(x).rotateBy(arm * pi / 2, z);
      EXPECT_TRUE(constraints.arms()[arm].isEqualTo(at(0, 0) + along * 2.5, OdGeTol(1e-9))) << "arm " << arm;
    }
  }
}

TEST_F(Constraints, AfterASlopeTheCursorFallsStraightOnOrStraightBack) {
  makeSlopeTop();
  const struct {
    OdGePoint3d cursor;
    int arm;
    OdGePoint3d landing;
    OdGeVector3d direction;
  } cases[] = {
      {at(3, 1), 0, at(3, 0), OdGeVector3d::kXAxis},
      {at(-2, -1.5), 1, at(-2, 0), -OdGeVector3d::kXAxis},
  };
  for (const auto& c : cases) {
    KyConstraintsPipeChainTrackManager constraints = makeConstraints();
    OdGePoint3d point = c.cursor;
    constraints.trackPoint(point);
    EXPECT_EQ(constraints.chosenArm(), c.arm);
    EXPECT_TRUE(point.isEqualTo(c.landing, OdGeTol(1e-9))) << point.x << ", " << point.y;
    expectAxes(constraints, c.direction, OdGeVector3d::kYAxis);
    const double reach = 1.25 * (c.cursor - at(0, 0)).length();
    EXPECT_TRUE(constraints.arms()[0].isEqualTo(at(reach, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(constraints.arms()[1].isEqualTo(at(-reach, 0), OdGeTol(1e-9)));
    EXPECT_FALSE(isValid(constraints.arms()[2]));
  }
}

TEST_F(Constraints, NoGuideWhereNoneIsNeededOrWanted) {
  const auto unmoved = [&](const char* what, const OdGePoint3d& cursor, bool enabled = true) {
    SCOPED_TRACE(what);
    KyConstraintsPipeChainTrackManager constraints = makeConstraints(enabled);
    OdGePoint3d point = cursor;
    constraints.trackPoint(point);
    EXPECT_TRUE(point.isEqualTo(cursor)) << point.x << ", " << point.y;
    EXPECT_EQ(constraints.chosenArm(), -1);
    EXPECT_FALSE(constraints.hasConstrainedAxes());
    EXPECT_TRUE(constraints.hookedElement().isNull());
    EXPECT_EQ(constraints.hookedSegment(), KyConstraintsPipeChainTrackManager::kNoSegment);
  };
  makeRiserTop();
  unmoved("switched off", at(2, 1), false);
  unmoved("on the corner", at(0, 0));
  unmoved("straight on, a bend that can be made", at(3, 0));

  makeChain({{at(0, 0), Axis2Placement3D()}});
  unmoved("a chain with no fixed segment", at(2, 1));

  makeSlopeTop();
  levelView()->SetUCS(at(0, 0), OdGeVector3d::kXAxis, OdGeVector3d(0, 1, 1).normal());
  unmoved("a tilted working plane", at(3, 1, 1));
}

}  // namespace

namespace {

// The drawing command, with the mouse over the plan: a pixel is 2 cm, x from -2 to 14 and y from -5 to 5.
class ConstraintGuides : public support::PipeChainsTest {
 protected:
  ConstraintGuides() {
    showPlan(6, 0, 16);
    support::riseBy(*answers, 2.0);
  }
  void moveBy(double x, double y) {
    answers->then([this, x, y] {
      moveTo(x + 0.3, y + 0.3);
      moveTo(x, y);
    });
  }
  void savePicture(const char* name) {
    answers->then([this, name] { windows->savePicture(levelView(), support::picturePath(name)); });
  }
  // How many pixels of the level view show the colour.
  std::size_t pixelsOf(const OdRgb& colour) const {
    levelView()->device()->update();
    const OdGiRasterImagePtr image = levelView()->device()->snapshot();
    std::size_t count = 0;
    for (int y = 0; y < windows->height(); ++y) {
      for (int x = 0; x < windows->width(); ++x) count += image->colorAt(x, y) == colour;
    }
    return count;
  }
};

constexpr OdRgb kChosenArm = odRgb(255, 255, 0);
constexpr OdRgb kOtherArm = odRgb(125, 125, 125);
constexpr OdRgb kHookedSegment = odRgb(0, 255, 0);

TEST_F(ConstraintGuides, AtTheTopOfARiserTheGuidesShowAndTheClickLandsOnTheChosenArm) {
  std::size_t chosen = 0;
  std::size_t others = 0;
  answers->type(u"0,0").type(u"4,0").type(u"KYVERTICALTRACKING");
  // Straight on from the riser's bend first, then off to the side, where no bend could go.
  moveBy(6, 0);
  moveBy(6, 1.2);
  answers->then([&] {
    chosen = pixelsOf(kChosenArm);
    others = pixelsOf(kOtherArm);
  });
  answers->then([this] { showPlan(5, 0.5, 6); });
  savePicture("pipe_chain_constraint_guides");
  answers->then([this] {
    showPlan(6, 0, 16);
    clickAt(6, 1.2);
  });
  draw();
  EXPECT_EQ(messages(), std::vector<std::u16string>{});
  // The arm along +X is yellow, the three others grey; each reaches 1.25 times the cursor's distance.
  EXPECT_GT(chosen, 50u);
  EXPECT_GT(others, 3 * 50u);
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  support::expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {6, 0, 2}});
}

TEST_F(ConstraintGuides, PicturesOfTheDrawingTracker) {
  std::size_t hooked = 0;
  answers->type(u"0,3").type(u"10,3").type(u"KYENDCHAINPIPE");
  // A second chain, its last segment on its way to the first.
  answers->type(u"2,-3").type(u"8,-3");
  moveBy(8, -1);
  savePicture("pipe_chain_tracker_drawing");
  // Just short of the first chain, so that the cursor's cross hides nothing of it.
  moveBy(8, 2.94);
  answers->then([&] { hooked = pixelsOf(kHookedSegment); });
  savePicture("pipe_chain_tracker_hooking");
  answers->type(u"KYCANCEL");
  draw();
  EXPECT_TRUE(messages().empty());
  // The segment it would hook to is green from end to end: 10 m is 500 pixels.
  EXPECT_GT(hooked, 400u);
  EXPECT_EQ(ducts().size(), 1u);
}

}  // namespace
