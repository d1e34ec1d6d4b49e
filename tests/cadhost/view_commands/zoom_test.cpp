/*
 * Checks zooming and panning at two levels: the functions that change a view directly, and the
 * commands that ask for points, factors or keywords first. The commands are run on scripted
 * answers, after which both the live view and the camera in the viewport record are compared,
 * since a command has to change the first and write it back to the second. The fixture starts with
 * a field 16 units wide on 1280 by 800 pixels, so expected widths follow from 16 and from the
 * ratio 1.6.
 */
#include <cadhost/commands/zoom.h>
#include <cadhost/views/view_commands.h>
#include <drawkit/entities/lines.h>

#include <cmath>
#include <limits>

#include "tests/cadhost/view_commands/view_command_test.h"

namespace {

using Context = support::ScriptedContext;
using Zoom = support::ViewCommandTest;

TEST_F(Zoom, AtAPointKeepsWhatThePixelShows) {
  const OdGePoint3d before = worldAt(300, 200);
  // Factor 2 halves the field from 16 to 8 units, while the world point under pixel (300, 200)
  // stays where it was.
  zoomViewAtPoint(&view(), 300, 200, 2.0);
  EXPECT_NEAR(view().fieldWidth(), 8.0, 1e-9);
  EXPECT_TRUE(isNear(worldAt(300, 200), before, 1e-9));

  const OdGsCamera zoomed = view().camera();
  // Factor 1 changes nothing by its meaning; zero, a negative factor and NaN give no usable field.
  // The cameras are compared exactly, so even a rounding change would fail.
  for (const double factor : {1.0, 0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    zoomViewAtPoint(&view(), 300, 200, factor);
    EXPECT_TRUE(view().camera() == zoomed) << factor;
  }
  zoomViewAtPoint(nullptr, 300, 200, 2.0);
}

TEST_F(Zoom, ToAWindowShowsAllOfItInTheMiddle) {
  // The window is 4 by 1 units. At a ratio of 1.6 a width of 4 shows a height of 2.5, which covers
  // the 1 unit asked for, so the width decides.
  zoomViewToWindow({1, 1, 0}, {5, 2, 0}, &view());
  EXPECT_TRUE(isNear(view().target(), OdGePoint3d(3, 1.5, 0), 1e-9));
  EXPECT_NEAR(view().fieldWidth(), 4.0, 1e-9) << "the wider side decides";

  const OdGsCamera camera = view().camera();
  zoomViewToWindow({1, 1, 0}, {1, 1, 0}, &view());
  zoomViewToWindow({1, 1, 0}, {1, 3, 0}, &view());
  EXPECT_TRUE(view().camera() == camera) << "a window without width";
}

TEST_F(Zoom, TheCommandTakesTwoCornersAndStoresTheCamera) {
  // The corners span 4 by 2 units around (0, -1); a field 4 wide is 2.5 high and holds them.
  context.answer(Context::Point{{-2, -2, 0}}).answer(Context::Point{{2, 0, 0}});
  KyBaseZoomCommand().execute(&context);
  EXPECT_NEAR(view().fieldWidth(), 4.0, 1e-9);
  EXPECT_TRUE(isNear(storedCamera().target, OdGePoint3d(0, -1, 0), 1e-9));
  EXPECT_NEAR(storedCamera().fieldWidth, 4.0, 1e-9);
  EXPECT_EQ(context.options[0], 0xc0000042u);
  EXPECT_EQ(context.options[1], 0x4au);
  ASSERT_EQ(context.output.size(), 1u);
  EXPECT_TRUE(context.output[0].isEmpty());
}

TEST_F(Zoom, TypedFactors) {
  struct Case {
    const char16_t* text;
    double width;
  };
  // A plain number or one followed by x in either case divides the width: 16 / 2 = 8 and 16 / 0.5
  // = 32. The other texts leave 16, among them 1e999, which is too large for a double.
  const Case cases[] = {{u"2", 8},   {u"2x", 8}, {u"0.5X", 32}, {u"2xp", 16},   {u"abc", 16},
                        {u"x2", 16}, {u"0", 16}, {u"-2", 16},   {u"1e999", 16}, {u"nan", 16}};
  for (const Case& c : cases) {
    // Back to 16 units, so that the factors do not build up from case to case.
    screen.showPlan({}, 16.0);
    context.answer(Context::Text{c.text});
    KyBaseZoomCommand().execute(&context);
    EXPECT_NEAR(view().fieldWidth(), c.width, 1e-9) << base::ToUtf8String(c.text);
    EXPECT_NEAR(storedCamera().fieldWidth, c.width, 1e-9) << base::ToUtf8String(c.text);
  }
}

TEST_F(Zoom, ExtentsOfAnEmptyLevelViewShowRoomToStart) {
  context.answer(Context::Keyword{3});
  KyBaseZoomCommand().execute(&context);
  // From (-1, -1) to (50, 50), with 2 % to spare; the screen is wider than high.
  EXPECT_NEAR(view().fieldHeight(), 51 * 1.02, 1e-6);
  // The middle of -1 and 50 is 24.5. The target's own z is put in the expected point, so x and y
  // alone are tested.
  EXPECT_TRUE(isNear(view().target(), OdGePoint3d(24.5, 24.5, view().target().z), 1e-6));
}

TEST_F(Zoom, ExtentsShowTheDrawing) {
  auto line = OdDbLine::createObject();
  line->setStartPoint({10, 10, 0});
  line->setEndPoint({30, 10, 0});
  support::appendToModelSpace(*database(), line);
  context.answer(Context::Keyword{3});
  KyBaseZoomCommand().execute(&context);
  EXPECT_NEAR(view().fieldWidth(), 20 * 1.02, 1e-6);
  EXPECT_TRUE(isNear(view().target(), OdGePoint3d(20, 10, 0), 1e-6));
}

TEST_F(Zoom, WindowAndQuickZoomKeywords) {
  // The keyword comes first, so the request for the first corner is at index 1 of the records.
  context.answer(Context::Keyword{6}).answer(Context::Point{{0, 0, 0}}).answer(Context::Point{{2, 1, 0}});
  KyBaseZoomCommand().execute(&context);
  EXPECT_NEAR(view().fieldWidth(), 2.0, 1e-9);
  EXPECT_EQ(context.options[1], 0x42u);

  // Starts from the 2 units left by the window above: 2 / 0.5 = 4.
  context.answer(Context::Keyword{8}).answer(Context::Number{0.5});
  KyBaseZoomCommand().execute(&context);
  EXPECT_NEAR(view().fieldWidth(), 4.0, 1e-9);

  context.answer(Context::Keyword{8}).answer(Context::Number{0.0});
  KyBaseZoomCommand().execute(&context);
  EXPECT_NEAR(storedCamera().fieldWidth, 4.0, 1e-9) << "no factor, no zoom";

  // These keywords get no answer after them and must leave the 4 units alone.
  for (const int ignored : {0, 1, 2, 4, 5, 7}) {
    context.answer(Context::Keyword{ignored});
    KyBaseZoomCommand().execute(&context);
  }
  EXPECT_NEAR(view().fieldWidth(), 4.0, 1e-9);
}

TEST_F(Zoom, WithTheMouseUntilEscAndThenStoresTheCamera) {
  // Up from the base point zooms in, down zooms out; each drag starts from the field at its start.
  double afterFirstDrag = 0;
  // Empty input at the first request starts the zoom with the mouse. Then come two pairs of a base
  // point and a drag; the sixth request finds the queue empty, and that cancel ends the loop.
  context.answer(Context::Empty{})
      .answer(Context::Point{{0, 0, 0}})
      .answer(Context::Point{{0, 4, 0}, {{0, 2, 0}, {0, 4, 0}}})
      .answer(Context::Point{{0, 0, 0}})
      .answer(Context::Point{{0, -1, 0}, {{0, -1, 0}}});
  context.beforeAnswer = [&] {
    // One answer is left when the second base point is taken, so the first drag is over and the
    // second has not begun.
    if (context.unanswered() == 1) afterFirstDrag = view().fieldWidth();
  };
  EXPECT_THROW(KyBaseZoomCommand().execute(&context), OdEdCancel);
  EXPECT_EQ(context.unanswered(), 0u);
  EXPECT_EQ(context.options[1], 0x80000052u);
  EXPECT_EQ(context.options[2], 0x80000062u);
  EXPECT_NE(context.trackers[2], nullptr);
  EXPECT_LT(afterFirstDrag, 16.0);
  EXPECT_GT(view().fieldWidth(), afterFirstDrag);
  EXPECT_NEAR(storedCamera().fieldWidth, view().fieldWidth(), 1e-9) << "written back when the loop ends";
}

TEST_F(Zoom, NothingHappensWhenTheViewGoesDuringTheRequest) {
  // The view is unlinked while the first corner is being given, so the command has to look for it
  // again afterwards. The screen still holds the view, which is why its width can be read below.
  context.beforeAnswer = [this] { unlinkView(); };
  context.answer(Context::Point{{-2, -2, 0}}).answer(Context::Point{{2, 0, 0}});
  const OdGsCamera before = storedCamera();
  KyBaseZoomCommand().execute(&context);
  EXPECT_NEAR(view().fieldWidth(), 16.0, 1e-9);
  EXPECT_TRUE(storedCamera() == before);
}

TEST_F(Zoom, ViewportToExtentsStoresTheCamera) {
  // Here no margin is added: the box is 8 by 2 units and the field becomes 8 wide. Pixel (640,
  // 400) is the middle of the screen, where factor 2 halves that to 4.
  zoomViewportToExtents(database()->activeViewportId(), OdGeExtents3d({0, 0, 0}, {8, 2, 0}));
  EXPECT_NEAR(storedCamera().fieldWidth, 8.0, 1e-9);
  zoomActiveViewportAtPoint(database(), 640, 400, 2.0);
  EXPECT_NEAR(storedCamera().fieldWidth, 4.0, 1e-9);
}

TEST_F(Zoom, DollyKeepsThePickedPointUnderTheMouse) {
  // The mouse goes 1, then 3 units right and 1 up from where it was pressed; the moving view finds it at (1, 0),
  // then at (2, 1).
  context.answer(Context::Point{{0, 0, 0}}).answer(Context::Point{{2, 1, 0}, {{1, 0, 0}, {2, 1, 0}}});
  KyBaseDollyCommand().execute(&context);
  EXPECT_TRUE(isNear(view().target(), OdGePoint3d(-3, -1, 0), 1e-9));
  EXPECT_TRUE(isNear(storedCamera().target, OdGePoint3d(-3, -1, 0), 1e-9));
  ASSERT_EQ(context.output.size(), 1u);
  EXPECT_TRUE(context.output[0].isEmpty());

  context.answer(Context::Empty{});
  KyBaseDollyCommand().execute(&context);
  context.answer(Context::Text{u"x"});
  KyBaseDollyCommand().execute(&context);
  EXPECT_EQ(context.output.size(), 3u) << "Enter and typed text end it normally";
}

}  // namespace
