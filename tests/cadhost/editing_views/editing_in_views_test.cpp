/*
 * Drives commands and the mouse through the shown views of a document and checks what reaches the
 * drawing, the working plane or the camera. Answers are queued first, as typed text or as
 * callbacks that click, and execute() then runs the command that uses them up. PointCommand lets a
 * test run its own code inside such a command, which picked() uses to get the point a click yields
 * after grid, ortho and object snap. Later tests work on the vertical tracking and grip tracker
 * objects directly.
 */
#include <base/text.h>
#include <cadhost/api/views.h>
#include <cadhost/commands/command_context.h>
#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/database/settings_object.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/command.h>
#include <drawkit/entities/lines.h>
#include <drawkit/graphics/view.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/grip_points_tracker.h>
#include <cadhost/views/vertical_tracking_manager.h>
#include <drawkit/graphics/layout_helper.h>

#include "tests/support/geometry.h"
#include "tests/support/paths.h"
#include "tests/support/shown_drawing_test.h"

namespace {

// A command whose body a test writes, on the command stack while it lives.
class PointCommand : public OdStaticRxObject<OdEdCommand> {
 public:
  explicit PointCommand(std::function<void(ExDbCommandContext&)> body) : body_(std::move(body)) {
    // The command stack knows this object by address from here on, so the destructor takes it off
    // again. While it is registered, execute() finds it under the name PICKPOINT.
    odedRegCmds()->addCommand(this);
  }
  ~PointCommand() override { odedRegCmds()->removeCmd(this); }
  OdString groupName() const override { return u"Tests"; }
  OdString globalName() const override { return u"PICKPOINT"; }
  // The cast is to a reference, so a context of another kind throws std::bad_cast instead of
  // reaching the body.
  void execute(OdEdCommandContext* context) override { body_(dynamic_cast<ExDbCommandContext&>(*context)); }

 private:
  std::function<void(ExDbCommandContext&)> body_;
};

class EditingInViews : public support::ShownDrawingTest {
 protected:
  EditingInViews() {
    // A pixel is 1 cm in the level view, around the origin.
    const double z = levelElevation();
    // The field is the window's pixel size divided by 100, which keeps the scale the same whatever
    // size the window has.
    levelView()->gsView()->setView({0, 0, z + 10}, {0, 0, z}, OdGeVector3d::kYAxis, windows->width() / 100.0,
                                   windows->height() / 100.0);
  }
  static OdGsDCPoint pixelOf(KyView* view, const OdGePoint3d& point) { return support::pixelOf(*view, point); }
  void clickAt(KyView* view, const OdGePoint3d& point) const { support::clickAt(*windows, view, point); }
  void changeSettings(const std::function<void(KySettings&)>& edit) const {
    // The edit works on a copy of the settings and the whole set is written back, so fields it
    // does not touch keep their values.
    const auto settings = database().objectsSettings(OdDb::kForWrite);
    KySettings values = settings->values();
    edit(values);
    settings->setValues(values);
  }
  // The point that a click at `point` answers to a request with these options.
  OdGePoint3d picked(const OdGePoint3d& point, OdEd::Options options = 0, std::optional<OdGePoint3d> last = {}) {
    // A value far outside the drawing, so a request that is never answered cannot pass for a hit
    // in the comparisons.
    OdGePoint3d answer(1e100, 1e100, 1e100);
    PointCommand command([&](ExDbCommandContext& context) {
      // The last point has to be set before the request, since getPoint() measures ortho from it.
      if (last) context.setLastPoint(*last);
      answer = context.getPoint(u"Where:", options);
    });
    // The click is queued before the command starts, because execute() returns after the request
    // has been answered. The captured references stay valid for that long.
    answers->then([&] { clickAt(levelView(), point); });
    answers->execute(u"PICKPOINT");
    return answer;
  }
  double levelElevation() const { return levelView()->UcsPlane().origin().z; }
};

TEST_F(EditingInViews, AClickSnapsToTheGrid) {
  {
    // The inner scope lets go of the record opened for writing before a command uses the view.
    const auto viewport = levelView()->viewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
    viewport->setSnapEnabled(true);
    viewport->setSnapIncrements({0.5, 0.5});
  }
  const double z = levelElevation();
  // The grid step is 0.5: 1.26 / 0.5 = 2.52 rounds to 3 steps, giving 1.5, and -0.74 / 0.5 = -1.48
  // rounds to -1 step, giving -0.5.
  EXPECT_TRUE(isNear(picked({1.26, -0.74, z}), OdGePoint3d(1.5, -0.5, z), 1e-9));
  EXPECT_FALSE(isNear(picked({1.26, -0.74, z}, 0x40), OdGePoint3d(1.5, -0.5, z), 1e-3)) << "option 0x40: no snap";
}

TEST_F(EditingInViews, OrthoKeepsAClickOnAnAxisThroughTheLastPoint) {
  changeSettings([](KySettings& values) {
    values.orthoOn = true;
    // Object snap is off, so that ortho alone can move the click.
    values.osnapOn = false;
  });
  const double z = levelElevation();
  // The longer offset from the last point decides the axis: 3 against 1.5 keeps x, and 1 against 2
  // in the next line keeps y. The tolerance of 0.01 is one pixel, as the click falls on whole
  // pixels.
  EXPECT_TRUE(isNear(picked({3, 1.5, z}, 0x80, OdGePoint3d(0, 0, z)), OdGePoint3d(3, 0, z), 0.01));
  EXPECT_TRUE(isNear(picked({1, 2, z}, 0x80, OdGePoint3d(0, 0, z)), OdGePoint3d(0, 2, z), 0.01));
  EXPECT_FALSE(isNear(picked({1, 2, z}, 0, OdGePoint3d(0, 0, z)), OdGePoint3d(0, 2, z), 0.01)) << "not asked for";
}

TEST_F(EditingInViews, AClickNearAnEndSnapsToIt) {
  const double z = levelElevation();
  auto line = OdDbLine::createObject();
  line->setStartPoint({0, 0, z});
  line->setEndPoint({3, 0, z});
  database().getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(line);
  changeSettings([](KySettings& values) { values.osnapMode = 1 << OdDb::kOsModeEnd; });
  // The scale is read from the view, so the offsets of 3 and 2 pixels hold for its real size on
  // the screen.
  const double pixel = 1.0 / levelView()->gsView()->pixelsPerUnit({3, 0, z}).x;
  EXPECT_TRUE(isNear(picked({3 - 3 * pixel, 2 * pixel, z}), OdGePoint3d(3, 0, z), 1e-9));
}

TEST_F(EditingInViews, ZoomTakesTwoClickedCorners) {
  const double z = levelElevation();
  KyView* view = levelView();
  // Two callbacks answer two requests in order, one corner each. The window spans 2 by 1 units, so
  // the field becomes 2 wide and the target moves to its middle, (1, 0.5).
  answers->then([&] { clickAt(view, {0, 0, z}); }).then([&] { clickAt(view, {2, 1, z}); });
  answers->execute(u"ZOOM");
  EXPECT_NEAR(view->gsView()->fieldWidth(), 2.0, 0.05);
  EXPECT_TRUE(isNear(view->gsView()->target(), OdGePoint3d(1, 0.5, view->gsView()->target().z), 0.02));
}

TEST_F(EditingInViews, DollyDragsTheDrawingWithTheMouse) {
  KyView* view = levelView();
  const OdGePoint3d before = view->gsView()->target();
  const int x = windows->width() / 2;
  const int y = windows->height() / 2;
  // The first click takes hold of the drawing, the moves drag it, and the last click ends the
  // command at the same pixel as the last move.
  answers->then([&] { windows->click(view, x, y); }).then([&] {
    windows->mouseMove(view, x + 50, y);
    windows->mouseMove(view, x + 100, y + 40);
    windows->click(view, x + 100, y + 40);
  });
  answers->execute(u"DOLLY");
  const double pixel = 1.0 / view->gsView()->pixelsPerUnit(before).x;
  const OdGeVector3d moved = view->gsView()->target() - before;
  // The drawing follows the mouse, so the target goes the other way: 100 pixels to the right moves
  // it 100 to the left, and 40 down moves it 40 up.
  EXPECT_NEAR(moved.x, -100 * pixel, 2 * pixel);
  EXPECT_NEAR(moved.y, 40 * pixel, 2 * pixel) << "pixel y runs down";
  EXPECT_FALSE(answers->said(u"cancel"));
}

TEST_F(EditingInViews, GlobalPutsTheWorkingPlaneOnTheLevel) {
  const double z = levelElevation();
  // The plane is shifted, lifted and turned by 90 degrees first, so that both its origin and its
  // axes have to be put back.
  levelView()->SetUCS({1, 2, z + 3}, {0, 1, 0}, {-1, 0, 0});
  answers->type(u"Global");
  answers->execute(u"REF_SYS");
  const KyUcs ucs = levelView()->ucs();
  EXPECT_TRUE(isNear(ucs.origin, OdGePoint3d(0, 0, z)));
  EXPECT_TRUE(isNear(ucs.xAxis, OdGeVector3d::kXAxis));
}

TEST_F(EditingInViews, ThreePointsBuildsTheWorkingPlaneOfA3DView) {
  KyView* view = view3D();
  windows->click(view, 10, 10);  // Makes it the active view.
  windows->pumpMessages();
  // The three texts are the origin, a point on the x axis and a point on the y side. (1, 3, 0)
  // lies along Y from the origin. The third is (-1, 2, 1) away, and without its part along Y that
  // leaves (-1, 0, 1) for the y axis.
  answers->type(u"ThreePoints").type(u"1,1,0").type(u"1,3,0").type(u"0,3,1");
  answers->execute(u"REF_SYS");
  const KyUcs ucs = view->ucs();
  EXPECT_TRUE(isNear(ucs.origin, OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(isNear(ucs.xAxis, OdGeVector3d::kYAxis));
  EXPECT_TRUE(isNear(ucs.yAxis, OdGeVector3d(-1, 0, 1).normal()));
}

TEST_F(EditingInViews, ZaxisTakesATypedHeightAboveTheOrigin) {
  struct Case {
    std::vector<std::u16string> typed;
    double height;
  };
  // 0 and what is no number leave the origin where it is, so the height is asked again.
  for (const Case& c : {Case{{u"2.5"}, 2.5}, Case{{u"0", u"-1.25"}, -1.25}, Case{{u"abc", u"+3 m"}, 3.0}}) {
    KyView* view = view3D();
    windows->click(view, 10, 10);  // Makes it the active view.
    windows->pumpMessages();
    // The view is shared by the cases, so the plane left by the one before is set back to the
    // world axes.
    view->SetUCS({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    answers->type(u"Zaxis").type(u"1,1,0");
    for (const std::u16string& text : c.typed) answers->type(text);
    answers->execute(u"REF_SYS");
    EXPECT_TRUE(isNear(view->ucs().origin, OdGePoint3d(1, 1, c.height))) << base::ToUtf8String(c.typed.back());
  }
}

TEST_F(EditingInViews, ANew3DViewIsActiveAndLooksFromTheSouthEast) {
  const std::size_t before = document().viewsManager().ViewCount();
  answers->type(u"Create3DView");
  answers->execute(u"3DView");
  windows->pumpMessages();
  ASSERT_EQ(document().viewsManager().ViewCount(), before + 1);
  KyView* created = document().viewsManager().ActiveKyView();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->ViewType(), ViewType::View3D);
  EXPECT_EQ(created->GetViewType3D(), ViewType3D::TopSouthEast);
}

TEST_F(EditingInViews, TheSnapMarkerFollowsTheMouseDuringARequest) {
  const double z = levelElevation();
  auto line = OdDbLine::createObject();
  line->setStartPoint({-2, -1, z});
  line->setEndPoint({1, 1, z});
  database().getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(line);
  // Shifts bind tighter than the bitwise or, so this is a mask of two modes, end point and
  // midpoint.
  changeSettings([](KySettings& values) { values.osnapMode = 1 << OdDb::kOsModeEnd | 1 << OdDb::kOsModeMid; });

  KyView* view = levelView();
  OdGePoint3d answer;
  PointCommand command([&](ExDbCommandContext& context) { answer = context.getPoint(u"Where:", 0); });
  OdGiRasterImagePtr picture;
  // The picture has to be taken inside the callback, while the request is still waiting; the final
  // click ends it. The update comes before the snapshot so that the marker set by the mouse move
  // is in the image.
  answers->then([&] {
    // The midpoint of (-2, -1) and (1, 1) is (-0.5, 0). At 1 cm a pixel the cursor is about 3
    // pixels right of it and 2 above.
    const OdGsDCPoint near = pixelOf(view, {-0.5 + 0.03, 0.02, z});
    windows->mouseMove(view, near.x, near.y);
    view->device()->update();
    picture = view->device()->snapshot();
    windows->savePicture(view, support::picturePath("osnap_in_view"));
    windows->click(view, near.x, near.y);
  });
  answers->execute(u"PICKPOINT");
  EXPECT_TRUE(isNear(answer, OdGePoint3d(-0.5, 0, z), 1e-9)) << "the midpoint";
  ASSERT_TRUE(picture);
  // The yellow triangle around the midpoint.
  const OdGsDCPoint mid = pixelOf(view, {-0.5, 0, z});
  // The search covers a square of 17 by 17 pixels, so the test does not depend on where exactly
  // the marker's lines run.
  bool yellow = false;
  for (int dx = -8; dx <= 8; ++dx) {
    for (int dy = -8; dy <= 8; ++dy) yellow |= picture->colorAt(mid.x + dx, mid.y + dy) == odRgb(255, 255, 0);
  }
  EXPECT_TRUE(yellow);
}

TEST_F(EditingInViews, VerticalTrackingStandsThePlaneOfThe3DViewUpright) {
  KyViewsManager& views = document().viewsManager();
  {
    // In a level view only the switch changes.
    KyVerticalTrackingManager tracking(&views);
    const KyUcs before = levelView()->ucs();
    tracking.ToggleVerticalTracking({1, 2, 0}, OdGeVector3d::kXAxis);
    EXPECT_TRUE(tracking.IsVerticalTrackingOn());
    EXPECT_TRUE(tracking.CheckTrackingView());
    EXPECT_TRUE(levelView()->ucs().isEqualTo(before));
  }
  KyView* view = view3D();
  // The tracking acts on the active view, so the click and the pumped messages have to make the 3D
  // view active first.
  windows->click(view, 10, 10);
  windows->pumpMessages();
  ASSERT_EQ(views.ActiveKyView(), view);
  KyVerticalTrackingManager tracking(&views);
  // Switched on, the plane's x axis points up and its y axis is Z x X = Y. Its normal is then Z x
  // Y = -X, so the plane stands across the given direction.
  tracking.ToggleVerticalTracking({1, 2, 0}, OdGeVector3d::kXAxis);
  KyUcs ucs = view->ucs();
  EXPECT_TRUE(isNear(ucs.origin, OdGePoint3d(1, 2, 0)));
  EXPECT_TRUE(isNear(ucs.xAxis, OdGeVector3d::kZAxis));
  EXPECT_TRUE(isNear(ucs.yAxis, OdGeVector3d::kYAxis));

  // The tracking remembers the view it was switched on in. That view is made active again
  // afterwards, before the second toggle.
  views.SetActiveView(levelView());
  EXPECT_FALSE(tracking.CheckTrackingView()) << "input from another view";
  views.SetActiveView(view);

  // The second toggle switches off, but still uses its arguments: the flat plane starts at the new
  // point, with x along the direction.
  tracking.ToggleVerticalTracking({3, 2, 1}, OdGeVector3d::kXAxis);
  ucs = view->ucs();
  EXPECT_TRUE(isNear(ucs.origin, OdGePoint3d(3, 2, 1)));
  EXPECT_TRUE(isNear(ucs.xAxis, OdGeVector3d::kXAxis)) << "flat again, along the chain";
  EXPECT_TRUE(isNear(ucs.normal(), OdGeVector3d::kZAxis));
}

TEST_F(EditingInViews, VerticalTrackingSurvivesTheDestructionOfItsView) {
  KyView* view = view3D();
  windows->click(view, 10, 10);
  windows->pumpMessages();
  KyVerticalTrackingManager tracking(&document().viewsManager());
  tracking.ToggleVerticalTracking({1, 2, 0}, OdGeVector3d::kXAxis);
  // The view goes while the tracking is on, so the pointer taken above must not be used from here
  // on. The second toggle has to switch off without that view.
  windows->destroy(drawing.viewport(ViewType::View3D));
  EXPECT_TRUE(tracking.CheckTrackingView());
  tracking.ToggleVerticalTracking({1, 2, 0}, OdGeVector3d::kXAxis);
  EXPECT_FALSE(tracking.IsVerticalTrackingOn());
}

TEST_F(EditingInViews, AGripHoversWithinItsSizeInPixels) {
  const double z = levelElevation();
  // The numbers 3 and 4 are the grips' own indices, and the tracker reports these rather than
  // positions in the list.
  KyBaseGripPointsTracker tracker({KyGripAppData::createMovableGripPoint({}, {0, 0, z}, {}, 3),
                                   KyGripAppData::createMovableGripPoint({}, {1, 0, z}, {}, 4)},
                                  &database());
  const double pixel = 1.0 / levelView()->gsView()->pixelsPerUnit({0, 0, z}).x;
  // The reach is tested on both sides of 5 pixels: 4.5 hovers and 5.5 does not.
  tracker.setValue({4.5 * pixel, 0, z});
  EXPECT_EQ(tracker.hoverGripIdx(), 3);
  tracker.setValue({1 - 4.5 * pixel, 0, z});
  EXPECT_EQ(tracker.hoverGripIdx(), 4) << "the other goes back to warm";
  tracker.setValue({5.5 * pixel, 0, z});
  EXPECT_FALSE(tracker.hoverGripIdx());

  // Making grip 4 hot excludes it from hovering, so a cursor exactly on it finds nothing while the
  // hot index stays.
  tracker.setHotGripIdx(4);
  tracker.setValue({1, 0, z});
  EXPECT_FALSE(tracker.hoverGripIdx()) << "a hot grip does not hover";
  EXPECT_EQ(tracker.hotGripIdx(), 4);
}

}  // namespace
