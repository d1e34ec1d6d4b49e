/*
 * Checks the grips made by the KyGripAppData factories: the data they carry, how they are drawn,
 * and how they answer operations. A grip is a plain OdDbGripData whose callbacks read a
 * KyGripAppData through its appData pointer, so much here depends on that data being present and
 * of the right kind. Drawing is tested by calling viewportDraw into a recording and looking at the
 * polygons and colour indices.
 */
#include <cadhost/views/grip_app_data.h>
#include <drawkit/graphics/recording.h>

#include "tests/drawkit/support/scripted.h"
#include "tests/support/drawing_test.h"

namespace {

using drawkit::recorded::Polygon;
using support::DrawingTest;
using support::ScriptedDrawable;
using testing::ElementsAre;
using testing::SizeIs;

// The two lists need not match in length: a colour is kept for each recorded primitive, a polygon
// for those that are polygons.
struct Drawn {
  std::vector<Polygon> polygons;
  std::vector<int> colors;
};

// The default recording shows 80 pixels a unit in plan, so eye and world coordinates agree up to the target.
Drawn draw(OdDbGripData& grip, OdDbGripData::DrawType type, int size = 5) {
  const ScriptedDrawable drawable([&](OdGiViewportDraw& draw) {
    // The entity id comes from the grip's data. A grip that has released its data is drawn with a
    // null id, so that this helper can be used on it too.
    grip.viewportDraw(&grip, &draw, KyGripAppData::of(&grip) ? KyGripAppData::of(&grip)->entityId() : OdDbObjectId(),
                      type, nullptr, size);
  });
  Drawn drawn;
  for (const auto& primitive : odgiRecord(drawable).primitives) {
    if (const Polygon* polygon = primitive.as<Polygon>()) drawn.polygons.push_back(*polygon);
    drawn.colors.push_back(primitive.traits.colorIndex());
  }
  return drawn;
}

// Starts from empty extents and grows them by the corners, in world units; callers multiply by 80
// to get pixels.
OdGeExtents3d boxOf(const Polygon& polygon) {
  OdGeExtents3d box;
  for (const OdGePoint3d& point : polygon.points) box.addPoint(point);
  return box;
}

using Grips = DrawingTest;

TEST_F(Grips, FactoriesGiveTheirActionShapeAndCallbacks) {
  const OdDbObjectId none;
  const OdGePoint3d at(1, 2, 0);
  struct Case {
    OdDbGripDataPtr grip;
    KyGripActionType action;
    KyGripShape shape;
  };
  // The checks after the loop pick cases by position, 0 for movable, 2 for rotation and 5 for
  // driven stretch, so the order has to be kept.
  const std::vector<Case> cases = {
      {KyGripAppData::createMovableGripPoint(none, at, none, 7), KyGripActionType::Movable, KyGripShape::Square},
      {KyGripAppData::createStretchableGripPoint(none, at, none, 7), KyGripActionType::Stretchable,
       KyGripShape::Circle},
      {KyGripAppData::createRotableGripPoint(none, at, none, 7, {0, 1, 0}, {1, 1, 1}, {0, 0, -1}),
       KyGripActionType::Rotatable, KyGripShape::Triangle},
      {KyGripAppData::createSelectableGripPoint(none, at, none, 7), KyGripActionType::Selectable, KyGripShape::Circle},
      {KyGripAppData::createLeftClickableGripPoint(none, at, none, 7, {0, 1, 0}), KyGripActionType::LeftClickable,
       KyGripShape::Arrow},
      {KyGripAppData::createDrivenStretchableGripPoint(none, at, none, 7, {{0, 0, 1}}),
       KyGripActionType::DrivenStretchable, KyGripShape::Circle},
      {KyGripAppData::createDrivenMovableGripPoint(none, at, none, 7, {{0, 0, 1}}), KyGripActionType::DrivenMovable,
       KyGripShape::Square},
  };
  for (const Case& c : cases) {
    const KyGripAppData* data = KyGripAppData::of(c.grip.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->actionType(), c.action);
    EXPECT_EQ(data->shape(), c.shape);
    EXPECT_EQ(data->index(), 7);
    EXPECT_EQ(c.grip->gripPoint, at);
    // A click callback is set for the left clickable grip alone; the draw and status callbacks are
    // set for all seven.
    EXPECT_EQ(c.grip->hotGrip != nullptr, c.action == KyGripActionType::LeftClickable);
    EXPECT_NE(c.grip->viewportDraw, nullptr);
    EXPECT_NE(c.grip->operationStatus, nullptr);
    EXPECT_EQ(KyGripAppData::fromAppData(c.grip->appData), data);
  }

  // A movable grip is created without vectors and falls back on defaults: direction X, axis Z and
  // X as its single drive vector.
  const KyGripAppData* plain = KyGripAppData::of(cases[0].grip.get());
  EXPECT_EQ(plain->direction(), OdGeVector3d::kXAxis);
  EXPECT_EQ(plain->axis(), OdGeVector3d::kZAxis);
  EXPECT_THAT(plain->driveVectors(), ElementsAre(OdGeVector3d::kXAxis));
  const KyGripAppData* rotation = KyGripAppData::of(cases[2].grip.get());
  EXPECT_EQ(rotation->center(), OdGePoint3d(1, 1, 1));
  EXPECT_EQ(rotation->axis(), OdGeVector3d(0, 0, -1));
  EXPECT_THAT(KyGripAppData::of(cases[5].grip.get())->driveVectors(), ElementsAre(OdGeVector3d::kZAxis));
}

TEST_F(Grips, ASquareOfSizeFiveIsTenPixelsWide) {
  const OdDbGripDataPtr grip = KyGripAppData::createMovableGripPoint({}, {1, 2, 0}, {}, 0);
  // The size is half the side of the square: 5 pixels to each side of the grip point make 10, or
  // 0.125 units at 80 pixels a unit.
  const Drawn drawn = draw(*grip, OdDbGripData::kWarmGrip);
  ASSERT_THAT(drawn.polygons, SizeIs(1));
  const OdGeExtents3d box = boxOf(drawn.polygons[0]);
  EXPECT_NEAR((box.maxPoint().x - box.minPoint().x) * 80.0, 10.0, 1e-9);
  EXPECT_NEAR((box.maxPoint().y - box.minPoint().y) * 80.0, 10.0, 1e-9);
  EXPECT_NEAR(box.center().x, 1.0, 1e-9);
  EXPECT_NEAR(box.center().y, 2.0, 1e-9);
}

TEST_F(Grips, WarmColoursFollowTheActionButHoverAndHotDoNot) {
  const OdDbGripDataPtr movable = KyGripAppData::createMovableGripPoint({}, {}, {}, 0);
  const OdDbGripDataPtr rotation = KyGripAppData::createRotableGripPoint({}, {}, {}, 0, {1, 0, 0}, {}, {0, 0, 1});
  const OdDbGripDataPtr stretch = KyGripAppData::createStretchableGripPoint({}, {}, {}, 0);
  EXPECT_THAT(draw(*movable, OdDbGripData::kWarmGrip).colors, ElementsAre(4));
  EXPECT_THAT(draw(*rotation, OdDbGripData::kWarmGrip).colors, ElementsAre(3));
  EXPECT_THAT(draw(*stretch, OdDbGripData::kWarmGrip).colors, ElementsAre(5));
  // The same three grips differ when warm, but share one colour in each of the other states.
  for (const OdDbGripDataPtr& grip : {movable, rotation, stretch}) {
    EXPECT_THAT(draw(*grip, OdDbGripData::kHoverGrip).colors, ElementsAre(1));
    EXPECT_THAT(draw(*grip, OdDbGripData::kHotGrip).colors, ElementsAre(6));
    EXPECT_THAT(draw(*grip, OdDbGripData::kDragImageGrip).colors, ElementsAre(5));
  }
}

TEST_F(Grips, ATriangleWithoutDirectionPointsAlongX) {
  // The direction is a zero vector, which cannot be normalized, so the drawing has to choose an
  // axis itself.
  const OdDbGripDataPtr grip = KyGripAppData::createRotableGripPoint({}, {0, 0, 0}, {}, 0, {0, 0, 0}, {}, {0, 0, 1});
  const Drawn drawn = draw(*grip, OdDbGripData::kWarmGrip, 8);
  ASSERT_THAT(drawn.polygons, SizeIs(1));
  ASSERT_THAT(drawn.polygons[0].points, SizeIs(3));
  // The tip is the first corner. At size 8 it lies 8 pixels from the grip point, and no other
  // corner reaches further along X.
  const OdGePoint3d tip = drawn.polygons[0].points[0];
  EXPECT_NEAR(tip.x * 80.0, 8.0, 1e-9);
  EXPECT_NEAR(tip.y, 0.0, 1e-9);
  const OdGeExtents3d box = boxOf(drawn.polygons[0]);
  EXPECT_NEAR(box.maxPoint().x, tip.x, 1e-9);
}

TEST_F(Grips, AnArrowPointsItsWayWithSevenCorners) {
  // The direction is 3 long, but its length does not count: the arrow still reaches 8 pixels
  // forward and 8 back, the size given below.
  const OdDbGripDataPtr grip = KyGripAppData::createLeftClickableGripPoint({}, {0, 0, 0}, {}, 0, {0, 3, 0});
  const Drawn drawn = draw(*grip, OdDbGripData::kWarmGrip, 8);
  ASSERT_THAT(drawn.polygons, SizeIs(1));
  ASSERT_THAT(drawn.polygons[0].points, SizeIs(7));
  const OdGeExtents3d box = boxOf(drawn.polygons[0]);
  EXPECT_NEAR(box.maxPoint().y * 80.0, 8.0, 1e-9);
  EXPECT_NEAR(box.minPoint().y * 80.0, -8.0, 1e-9);
  // Across its direction the arrow reaches 6 pixels to a side, three quarters of the size.
  EXPECT_NEAR(box.maxPoint().x * 80.0, 6.0, 1e-9);
}

TEST_F(Grips, AnEndedOperationReleasesTheDataAndTheGripDrawsNothing) {
  const OdDbGripDataPtr grip = KyGripAppData::createMovableGripPoint({}, {}, {}, 0);
  // Starting an operation keeps the data. Ending it releases the data and clears appData, so a
  // later callback finds null instead of a dangling pointer.
  grip->operationStatus(grip.get(), {}, OdDbGripData::kGripStart);
  EXPECT_NE(KyGripAppData::of(grip.get()), nullptr);
  grip->operationStatus(grip.get(), {}, OdDbGripData::kGripEnd);
  EXPECT_EQ(KyGripAppData::of(grip.get()), nullptr);
  EXPECT_EQ(grip->appData, nullptr);
  // The draw callback is still set after the release, so it has to cope with a grip that has no
  // data.
  EXPECT_TRUE(draw(*grip, OdDbGripData::kWarmGrip).polygons.empty());

  // Another maker's grip is left alone.
  OdDbGripData foreign;
  // The address of a local int plays the other maker's data. An abort has to recognise that it is
  // not a KyGripAppData and must not free it or clear the pointer.
  int marker = 0;
  foreign.appData = &marker;
  KyGripAppData::subGripOpStatus(&foreign, {}, OdDbGripData::kGripAbort);
  EXPECT_EQ(foreign.appData, &marker);
  EXPECT_EQ(KyGripAppData::of(&foreign), nullptr);
}

TEST_F(Grips, AHotClickAnswersBySharingActionAndEntity) {
  const OdDbGripDataPtr arrow = KyGripAppData::createLeftClickableGripPoint({}, {}, {}, 0, {1, 0, 0});
  const OdDbGripDataPtr square = KyGripAppData::createMovableGripPoint({}, {}, {}, 0);
  EXPECT_EQ(KyGripAppData::subHotGrip(arrow.get(), {}, OdDbGripData::kSharedGrip), OdResult::kOk);
  // The action is looked at before the rest: a grip that is not left clickable is refused as
  // invalid, although this call also lacks the shared flag and an entity.
  EXPECT_EQ(KyGripAppData::subHotGrip(square.get(), {}, 0), OdResult::kInvalidInput);
  // With a null entity id the arrow's answer depends on the flag: kOk when the grip is shared, and
  // kNotApplicable here without it.
  EXPECT_EQ(KyGripAppData::subHotGrip(arrow.get(), {}, 0), OdResult::kNotApplicable);
}

}  // namespace
