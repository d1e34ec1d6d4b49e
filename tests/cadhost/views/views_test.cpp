/*
 * These tests drive a new drawing's level and 3D views with simulated mouse, wheel and key input
 * and with the exported Ky functions, then read the outcome from the live camera, the viewport
 * record and the notices sent to the host. Presets, zoom, pan and orbit act on the camera, while
 * level, section and undo changes start in the database and must reach the views from there. Where
 * a viewport or section is created, moved or erased, messages are pumped before the view is looked
 * at. Tests that look for a notice first take those already waiting, so that setup does not count.
 * Two derived fixtures add a held Shift key for orbiting and a section with its own viewport.
 */
#include <cadhost/commands/user_io.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/orbit_tracker.h>
#include <cadhost/views/view_overlays.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <desktop/desktop.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/entities/lines.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/graphics/selection.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/cadhost/views/views_fixture.h"
#include "tests/support/drawing_test.h"

namespace {

using support::ViewsTest;

// Returns a copy, so a camera stored before an action keeps its values while the view moves on,
// and the two can be compared afterwards.
OdGsCamera cameraOf(const KyView* view) { return view->gsView()->camera(); }

TEST_F(ViewsTest, ANewDrawingHasALevelViewAndA3DViewLookingFromTheSouthEast) {
  // The null checks are ASSERTs because the lines below dereference both views.
  ASSERT_NE(levelView(), nullptr);
  ASSERT_NE(view3D(), nullptr);
  EXPECT_EQ(windows->viewports().size(), 2u);
  EXPECT_EQ(KyGetViewType3D(view3D()), ViewType3D::TopSouthEast);
  // The drawing's active viewport is the level view's, and that view takes the clicks.
  EXPECT_EQ(KyGetDocumentActiveViewportId(drawing), drawing.viewport(ViewType::Level));
  EXPECT_TRUE(levelView()->IsActiveView());
  EXPECT_EQ(levelView()->ViewType(), ViewType::Level);
}

// Refusing a second view for a viewport is a quiet null result. The buffer starts zeroed, so a
// zero first unit afterwards means no message was left in it.
TEST_F(ViewsTest, AViewportThatHasAViewGetsNoSecondOneAndNoErrorText) {
  char16_t error[base::kTextCapacity] = {};
  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  EXPECT_EQ(KyCreateView(drawing, window, drawing.viewport(ViewType::Level), error), nullptr);
  EXPECT_EQ(error[0], 0);
  // Viewport handle 0 also gives null; whether that leaves a text is not checked here.
  EXPECT_EQ(KyCreateView(drawing, window, 0, error), nullptr);
  DesktopDestroyWindow(window);
}

TEST_F(ViewsTest, AllPresetsReadBackInA3DViewAndNoneChangesALevelView) {
  // Runs through the preset values 0 to 25. Each must be recognised again from the view after
  // being set, so no two of them may end in a state that reads the same.
  for (int preset = 0; preset < 26; ++preset) {
    KySetViewType3D(view3D(), static_cast<ViewType3D>(preset));
    EXPECT_EQ(KyGetViewType3D(view3D()), static_cast<ViewType3D>(preset)) << preset;
  }
  // The side views lay the working plane upright.
  KySetViewType3D(view3D(), ViewType3D::South);
  // Seen from the south, up on the screen is world Z, so the plane's y axis is Z.
  EXPECT_TRUE(view3D()->ucs().yAxis.isEqualTo(OdGeVector3d::kZAxis));
  KySetViewType3D(view3D(), ViewType3D::East);
  // A viewer in the east looks along -X with Z up. Right on the screen is (-1, 0, 0) x (0, 0, 1) =
  // (0, 1, 0), hence world Y as the plane's x axis.
  EXPECT_TRUE(view3D()->ucs().xAxis.isEqualTo(OdGeVector3d::kYAxis));
  KySetViewType3D(view3D(), ViewType3D::TopNorthEast);
  // A slanted top view lays the plane flat again after the upright ones.
  EXPECT_TRUE(view3D()->ucs().yAxis.isEqualTo(OdGeVector3d::kYAxis));
  // Up must stand square to the line of sight: (-0.5, -0.5, 1) . (1, 1, 1) = 0 for a viewer to the
  // north-east and above.
  EXPECT_TRUE(cameraOf(view3D()).up.normal().isEqualTo(OdGeVector3d(-0.5, -0.5, 1).normal(), OdGeTol(1e-9)));
  const OdGsCamera before = cameraOf(levelView());
  KySetViewType3D(levelView(), ViewType3D::TopNorthEast);
  // Compared exactly, without a tolerance, because the call must leave a level view's camera
  // untouched.
  EXPECT_EQ(cameraOf(levelView()), before);
  // Null is accepted as a view and reads as no preset.
  EXPECT_EQ(KyGetViewType3D(nullptr), ViewType3D::None);
}

TEST_F(ViewsTest, ModifierAndADigitChooseAPreset) {
  KyView* view = view3D();
  // The last argument is the modifier; the two before it stay false here.
  windows->keyDown(view, '1', false, false, true);
  EXPECT_EQ(KyGetViewType3D(view), ViewType3D::Top);
  windows->keyDown(view, '0', false, false, true);
  EXPECT_EQ(KyGetViewType3D(view), ViewType3D::TopSouthWest);
  // 96 is the Windows key code of 0 on the number pad, so 96 + 7 is its 7. The pad's digits choose
  // presets as the top row does.
  windows->keyDown(view, 96 + 7, false, false, true);
  EXPECT_EQ(KyGetViewType3D(view), ViewType3D::TopNorthEast);
  windows->keyDown(view, '3');  // Without the modifier a digit is no preset.
  EXPECT_EQ(KyGetViewType3D(view), ViewType3D::TopNorthEast);
}

TEST_F(ViewsTest, TheWheelKeepsThePointUnderThePointerInPlace) {
  KyView* view = levelView();
  struct Case {
    int x, y, delta;
    double fieldRatio;
  };
  // One notch forward narrows the field to 0.9 of its width and one notch back divides it by 0.9.
  // A delta of 0 counts as backwards, so it widens the field too. The ratios are per step, as
  // fieldBefore is read anew in the loop.
  for (const Case& step : {Case{600, 120, 120, 0.9}, Case{37, 411, 0, 1.0 / 0.9}, Case{400, 250, -120, 1.0 / 0.9}}) {
    const OdGePoint3d before = view->ToEyeToWorld(step.x, step.y);
    const double fieldBefore = cameraOf(view).fieldWidth;
    windows->wheel(view, step.x, step.y, step.delta);
    // Zooming about the pointer means that the same pixel maps to the same world point before and
    // after, which for a pointer off the centre needs the target to shift along with the field.
    EXPECT_TRUE(view->ToEyeToWorld(step.x, step.y).isEqualTo(before, OdGeTol(1e-9))) << step.x;
    EXPECT_NEAR(cameraOf(view).fieldWidth / fieldBefore, step.fieldRatio, 1e-12) << step.delta;
  }
  // The record has the zoomed camera.
  const auto record = view->viewportId().openAs<OdDbViewportTableRecord>();
  EXPECT_NEAR(record->camera().fieldWidth, cameraOf(view).fieldWidth, 1e-9);
}

TEST_F(ViewsTest, AMiddleDragPansAndTheCameraSurvivesSavingAndReopening) {
  KyView* view = view3D();
  // The 3D view is made the active one before it is changed, so the drawing is saved with that
  // viewport active and not the level view's.
  KySetDocumentActiveViewportId(drawing, drawing.viewport(ViewType::View3D));
  KySetViewType3D(view, ViewType3D::BottomNorthWest);
  windows->wheel(view, 100, 100, 120);
  // This world point is under the pointer at the press. After the drag of 40 pixels across and 30
  // up it must be under the pointer's new place, (340, 170).
  const OdGePoint3d grabbed = view->ToEyeToWorld(300, 200);
  windows->mouseDown(view, MouseButtons::Middle, 300, 200);
  windows->mouseMove(view, 340, 170);
  windows->mouseUp(view, MouseButtons::Middle, 340, 170);
  EXPECT_TRUE(view->ToEyeToWorld(340, 170).isEqualTo(grabbed, OdGeTol(1e-9)));
  // Copied out before the windows go, because `view` is not used again after the reset.
  const OdGsCamera shown = cameraOf(view);

  // The windows are dropped before saving, so the camera that comes back has to come from what the
  // drawing itself keeps, not from a live view.
  windows.reset();
  drawing.save();
  host::Drawing again(app);
  // The second set of windows exists before the drawing is opened, and its messages are pumped
  // before a view is asked for.
  host::Windows shownAgain(again);
  again.open(drawing.path());
  shownAgain.pumpMessages();
  KyView* reopened = shownAgain.view(ViewType::View3D);
  ASSERT_NE(reopened, nullptr);
  const OdGsCamera restored = cameraOf(reopened);
  EXPECT_TRUE(restored.target.isEqualTo(shown.target, OdGeTol(1e-9)));
  EXPECT_TRUE(restored.direction().isEqualTo(shown.direction(), OdGeTol(1e-9)));
  EXPECT_NEAR(restored.fieldWidth, shown.fieldWidth, 1e-9);
  // Rounding on the way through the file must not keep the camera from being recognised as the
  // preset it was set to before the zoom and pan.
  EXPECT_EQ(KyGetViewType3D(reopened), ViewType3D::BottomNorthWest);
}

TEST_F(ViewsTest, ALevelViewDrawsAndPicksOnlyItsLevel) {
  drawing.addLevel(u"Upper", 3.0);
  const OdDbObjectId onLevel = addLine({0, 0.37, 1}, {10, 0.37, 1});
  // This line lies at z = 4 and has the same length and direction as the first, so only its place
  // tells the two apart.
  addLine({0, 5.37, 4}, {10, 5.37, 4});
  KyView* view = levelView();
  const OdDbObjectId viewportId = view->viewportId();
  const auto picked = [&](double y) {
    // The box reaches from -100 to 100 in z, so it would catch both lines. It is the level view's
    // own limits that have to leave the upper one out.
    const OdGePoint3d box[] = {{4.9, y - 0.1, -100}, {5.1, y + 0.1, 100}};
    const OdDbObjectIdArray ids = odgsPick(viewportId, box, OdDbSelectionMode::kCrossing);
    return std::vector<OdDbObjectId>(ids.begin(), ids.end());
  };
  EXPECT_EQ(picked(0.37), std::vector<OdDbObjectId>{onLevel});
  EXPECT_TRUE(picked(5.37).empty());

  // Looks straight down on (5, 2.5) with a field of 14 by 14, which covers x from -2 to 12 and y
  // from -4.5 to 9.5. Both lines fall inside it, so a black pixel means that a line is not drawn
  // rather than off the picture.
  view->gsView()->setView({5, 2.5, 2}, {5, 2.5, 1}, OdGeVector3d::kYAxis, 14, 14);
  // Read after setView, since the matrix belongs to the camera in force when it is taken.
  const OdGeMatrix3d toPixels = view->gsView()->worldToDeviceMatrix();
  // The device is updated before the snapshot so that the picture has the camera just set.
  view->device()->update();
  const OdGiRasterImagePtr picture = view->device()->snapshot();
  const auto colorAt = [&](const OdGePoint3d& point) {
    const OdGePoint3d pixel = toPixels * point;
    return picture->colorAt(int(pixel.x), int(pixel.y));
  };
  EXPECT_EQ(colorAt({3.3, 0.37, 1}), odRgb(255, 255, 255));
  // The pixel where the upper line would be shows the black background.
  EXPECT_EQ(colorAt({3.3, 5.37, 4}), odRgb(0, 0, 0));
  // And from the side, in 3D, both are there.
  EXPECT_EQ(odgsPick(view3D()->viewportId(), std::vector<OdGePoint3d>{{-100, -100, -100}, {100, 100, 100}},
                     OdDbSelectionMode::kCrossing)
                .size(),
            2u);
}

TEST_F(ViewsTest, TheLevelViewFollowsTheCurrentLevel) {
  const host::Handle upper = drawing.addLevel(u"Upper", 3.0);
  // The elevation is read back from the record, and the checks below use that value instead of
  // assuming 3.0.
  const double upperElevation = drawing.record<KyBaseLevelObjectDataList>(upper)->data.elevation;
  // The level has to lie above zero, where the first level is, or the view could pass without
  // having moved.
  ASSERT_GT(upperElevation, 0.0);
  KySetDocumentCurrentLevelId(drawing, upper);
  KyView* view = levelView();
  EXPECT_NEAR(view->gsView()->target().z, upperElevation, 1e-9);
  EXPECT_NEAR(view->ucs().origin.z, upperElevation, 1e-9);
  // A level view is bounded by two planes: the first lies above the level and the second at the
  // level or below it.
  const std::vector<OdGiClipPlane>& planes = view->gsView()->clipPlanes();
  ASSERT_EQ(planes.size(), 2u);
  EXPECT_GT(planes[0].point.z, upperElevation);
  EXPECT_LE(planes[1].point.z, upperElevation + 1e-9);
  // The record keeps the new camera.
  const auto record = view->viewportId().openAs<OdDbViewportTableRecord>();
  EXPECT_NEAR(record->camera().target.z, upperElevation, 1e-9);
}

TEST_F(ViewsTest, OneUndoTakesBackALevelChangeAndTheLevelViewFollows) {
  const host::Handle level = drawing.currentLevel();
  // The current level itself is raised, so the view must follow a changed record and not just a
  // change of the current level.
  drawing.modify<KyBaseLevelObjectDataList>(level,
                                            [](KyBaseLevelObjectDataList& record) { record.data.elevation = 7.0; });
  EXPECT_NEAR(levelView()->gsView()->target().z, 7.0, 1e-9);
  // A single undo must bring back the record, and the view must follow that change as it followed
  // the edit.
  KyUndo(drawing);
  EXPECT_DOUBLE_EQ(drawing.record<KyBaseLevelObjectDataList>(level)->data.elevation, 0.0);
  EXPECT_NEAR(levelView()->gsView()->target().z, 0.0, 1e-9);
}

TEST_F(ViewsTest, ErasingAViewportDestroysItsViewAndTellsTheHost) {
  const host::Handle viewport = drawing.viewport(ViewType::View3D);
  drawing.takeNotices();
  {
    // The inner block lets go of the record opened for writing before the messages are pumped.
    const auto record = document().Database()->getOdDbObjectId(OdDbHandle(viewport)).openObject(OdDb::kForWrite);
    record->erase();
  }
  windows->pumpMessages();
  EXPECT_EQ(windows->view(viewport), nullptr);
  // Of the two views only the level view is left.
  EXPECT_EQ(document().viewsManager().ViewCount(), 1u);
  EXPECT_THAT(drawing.takeNotices(), testing::Contains(host::Notice{host::Notice::kViewportErased, viewport}));
}

TEST_F(ViewsTest, ALeftClickInAnInactiveViewOnlyActivatesIt) {
  drawing.takeNotices();
  // The level view is active at the start, so this is the first click that the 3D view gets.
  windows->click(view3D(), 400, 250);
  EXPECT_TRUE(view3D()->IsActiveView());
  EXPECT_EQ(KyGetDocumentActiveViewportId(drawing), drawing.viewport(ViewType::View3D));
  EXPECT_EQ(support::countOf(drawing.takeNotices(), host::Notice::kActiveViewport), 1u);
  // The click must not reach the command controller as an answer, or activating a view would also
  // pick a point.
  EXPECT_EQ(document().CommandController().responseType(), KyUserIO::ResponseType::None);
}

TEST_F(ViewsTest, DestroyingTheActiveViewActivatesTheOtherAndTheTableFollows) {
  KySetDocumentActiveViewportId(drawing, drawing.viewport(ViewType::View3D));
  drawing.takeNotices();
  windows->destroy(drawing.viewport(ViewType::View3D));
  KyView* remaining = levelView();
  // Activity passes to the view that is left, without a click or a call from the host, and the
  // host is told just once.
  EXPECT_TRUE(remaining->IsActiveView());
  EXPECT_EQ(document().viewsManager().ActiveViewportId(), remaining->viewportId());
  EXPECT_EQ(support::countOf(drawing.takeNotices(), host::Notice::kActiveViewport), 1u);
}

TEST_F(ViewsTest, TheCubeTurnsTheViewToThePartThatIsClicked) {
  KyView* view = view3D();
  // Without this click the one on the cube would be spent on activating the view.
  windows->click(view, 400, 250);  // Activates it.
  KySetViewType3D(view, ViewType3D::Top);
  KyViewOnPaint(view);
  // The cube's centre is 57 pixels from the left edge and 57 from the bottom, with y counted
  // downwards.
  const int cx = 57, cy = windows->height() - 57;
  windows->mouseMove(view, cx, cy);
  EXPECT_FALSE(KyIsMouseCursorVisible(view));  // Over the cube the cross-hair goes.
  // Right and up from the centre is the north-east corner when looking from the top. An offset of
  // 22 pixels hits the cube, while 29 further down misses it, so the edge of the clickable square
  // lies between.
  windows->click(view, cx + 22, cy - 22);
  EXPECT_EQ(KyGetViewType3D(view), ViewType3D::TopNorthEast);
  // Outside the square that takes clicks the click goes on to the drawing.
  KySetViewType3D(view, ViewType3D::Top);
  KyViewOnPaint(view);
  windows->click(view, cx + 29, cy);
  EXPECT_EQ(KyGetViewType3D(view), ViewType3D::Top);
}

TEST_F(ViewsTest, AShiftedPanAfterAnOrbitDoesNotJumpBackToTheOrbitsCamera) {
  KyView* view = view3D();
  windows->click(view, 400, 250);
  windows->holdKey(VK_SHIFT, true);
  windows->mouseDown(view, MouseButtons::Middle, 400, 250);
  windows->mouseMove(view, 480, 250);
  // Shift is let go before the button, so the orbit ends with the key already up.
  windows->holdKey(VK_SHIFT, false);
  windows->mouseUp(view, MouseButtons::Middle, 480, 250);
  const OdGsCamera orbited = cameraOf(view);
  EXPECT_THAT(windows->takeCursorTypes(), testing::Contains(MouseCursorType::Orbiting));

  // Moves the camera away from where the orbit left it. A drag that went on from the orbit's
  // stored camera would then show as a jump.
  KySetViewType3D(view, ViewType3D::North);
  const OdGsCamera turned = cameraOf(view);
  windows->mouseDown(view, MouseButtons::Middle, 300, 300);
  // Shift goes down only after the button, so this drag began as a pan and has to stay one: the
  // camera may shift but its direction may not change.
  windows->holdKey(VK_SHIFT, true);
  windows->mouseMove(view, 310, 300);
  windows->holdKey(VK_SHIFT, false);
  windows->mouseUp(view, MouseButtons::Middle, 310, 300);
  EXPECT_FALSE(cameraOf(view) == orbited);
  EXPECT_TRUE(cameraOf(view).direction().isEqualTo(turned.direction()));
}

TEST_F(ViewsTest, EscClearsTheSelectionAndDeleteErasesIt) {
  const OdDbObjectId first = addLine(1.0), second = addLine(2.0);
  KyView* view = levelView();
  KySelectEntity(drawing, first.getHandle());
  ASSERT_EQ(document().CommandController().GetWorkingSelectionSet()->numEntities(), 1u);
  windows->keyPress(view, 27);
  EXPECT_EQ(document().CommandController().GetWorkingSelectionSet()->numEntities(), 0u);
  EXPECT_EQ(document().CommandController().responseType(), KyUserIO::ResponseType::Cancel);

  KySelectEntity(drawing, second.getHandle());
  windows->keyDown(view, 46);
  // `true` lets an erased object be opened, which is needed to ask it whether it is erased.
  EXPECT_TRUE(second.openObject(OdDb::kForRead, true)->isErased());
  // The first line survives because Esc had already taken it out of the selection.
  EXPECT_FALSE(first.openObject()->isErased());
}

TEST_F(ViewsTest, ViewportDataAndViewParametersGoBothWays) {
  KyView* view = levelView();
  const host::Record<KyBaseViewportObjectDataList> data(KyGetViewViewportData(view));
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->data.gridOn);
  // One field of the data just read is changed and the whole is written back, as a host would do
  // it.
  data->data.gridOn = false;
  ASSERT_TRUE(KySetViewViewportData(view, data.get()));
  EXPECT_FALSE(view->viewportId().openAs<OdDbViewportTableRecord>()->gridEnabled());

  const host::Record<KyBaseViewParamsObjectDataList> parameters(KyGetViewParamData(view));
  ASSERT_TRUE(parameters);
  const OdGsCamera camera = cameraOf(view);
  EXPECT_NEAR(parameters->data.target.x, camera.target.x, 1e-9);
  // The direction in this data points from the target towards the viewer, so a plan seen from
  // above has z = +1.
  EXPECT_NEAR(parameters->data.viewDirection.z, 1.0, 1e-9);
  EXPECT_NEAR(parameters->data.upVector.y, 1.0, 1e-9);
}

// The callback is a plain function pointer without a context argument, so what it hears is kept at
// namespace scope for the test to read.
OdGePoint3d g_heardPoint;
OdGePoint3d g_heardUcsPoint;
bool g_heardTransformed = false;

// Receives the point twice: in world coordinates, and in those of the view's working plane, with a
// flag for whether the second triple was worked out.
void hearMousePoint(double x, double y, double z, bool transformed, double tx, double ty, double tz) {
  g_heardPoint = {x, y, z};
  g_heardTransformed = transformed;
  g_heardUcsPoint = {tx, ty, tz};
}

TEST_F(ViewsTest, TheHostHearsTheMousePointOnTheWorkingPlane) {
  KyView* view = levelView();
  // The fields are absolute, elevation and handle: a plane at world height 2.5, tied to no level.
  const KyViewElevationData raised{true, 2.5, 0};
  KySetViewElevationData(view, &raised);
  KyViewCallbacks callbacks;
  callbacks.mousePoint3D = &hearMousePoint;
  KySetViewCallbacks(view, &callbacks);
  windows->mouseMove(view, 300, 200);
  // Used for x and y alone. The height comes from the working plane: 2.5 in the world, and 2.5 -
  // 2.5 = 0 in the plane's own coordinates.
  const OdGePoint3d expected = view->ToEyeToWorld(300, 200);
  EXPECT_NEAR(g_heardPoint.x, expected.x, 1e-9);
  EXPECT_NEAR(g_heardPoint.y, expected.y, 1e-9);
  EXPECT_NEAR(g_heardPoint.z, 2.5, 1e-9);
  EXPECT_TRUE(g_heardTransformed);
  EXPECT_NEAR(g_heardUcsPoint.z, 0.0, 1e-9);
  // The view's cursor must hold the same point that the host was told.
  EXPECT_TRUE(view->cursor().getValue().isEqualTo(g_heardPoint));
}

TEST_F(ViewsTest, ResizingToNothingIsIgnored) {
  KyView* view = levelView();
  const OdGsDCRect before = view->gsView()->deviceRect();
  // Just the height is zero. The width of 640 must not be taken over either, so the rectangle is
  // refused as a whole.
  const KyViewRectangle flat(640, 0);
  KyViewOnResize(view, &flat);
  const OdGsDCRect after = view->gsView()->deviceRect();
  EXPECT_EQ(after.min.x, before.min.x);
  EXPECT_EQ(after.min.y, before.min.y);
  EXPECT_EQ(after.max.x, before.max.x);
}

TEST_F(ViewsTest, ElevationDataOfTheLevelViewIsAnOffsetFromTheCurrentLevel) {
  const KyViewElevationData raised{true, 2.5, 0};
  EXPECT_TRUE(KySetViewElevationData(levelView(), &raised));
  KyViewElevationData read;
  ASSERT_TRUE(KyGetViewElevationData(levelView(), &read));
  // Set as an absolute height, it reads back as an offset from the current level: 2.5 - 0 = 2.5,
  // with that level's handle.
  EXPECT_FALSE(read.absolute);
  EXPECT_DOUBLE_EQ(read.elevation, 2.5);
  EXPECT_EQ(read.handle, drawing.currentLevel());
  EXPECT_NEAR(levelView()->ucs().origin.z, 2.5, 1e-12);

  ASSERT_TRUE(KyGetViewElevationData(view3D(), &read));
  // The 3D view, whose elevation was not set, reports an absolute height.
  EXPECT_TRUE(read.absolute);
}

}  // namespace

namespace {

// The drawing object is built but never opened, so there is no database behind it.
TEST(ViewsWithoutDrawing, ADocumentWithoutItsDrawingHasNoViewsAndSaysSo) {
  host::Application app;
  host::Drawing drawing(app);
  char16_t error[base::kTextCapacity] = {};
  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  EXPECT_EQ(KyCreateView(drawing, window, 1, error), nullptr);
  // Unlike a viewport that already has a view, a drawing that is not open gives a text, and its
  // first 12 characters name the failing call.
  EXPECT_EQ(base::textOf(error).substr(0, 12), u"CreateView: ");
  EXPECT_EQ(KyCreateViewAndViewport(drawing, window, nullptr), nullptr);
  EXPECT_EQ(KyGetDocumentActiveViewportId(drawing), 0u);
  // Nothing is expected of this call except that it returns.
  KySetDocumentActiveViewportId(drawing, 1);
  DesktopDestroyWindow(window);
}

}  // namespace

namespace {

// Keeps Shift down for the whole test so that a middle drag orbits instead of panning. The click
// comes first and without Shift, to make the 3D view active. The destructor lifts the key while
// the base class's windows still exist.
class OrbitTest : public ViewsTest {
 protected:
  OrbitTest() {
    windows->click(view3D(), 400, 250);
    windows->holdKey(VK_SHIFT, true);
  }
  ~OrbitTest() override { windows->holdKey(VK_SHIFT, false); }
};

TEST_F(OrbitTest, ASideMarkerTurnsAboutTheVerticalHalfATurnForADiameter) {
  KyView* view = view3D();
  const OdGsCamera before = cameraOf(view);
  // 500 / 9 * 7 / 2 = 194.4, so the press falls at x = 400 + 194 = 594, on the right-hand marker.
  const double radius = 500.0 / 9.0 * 7.0 / 2.0;  // Pixels, in a window 500 high.
  const int pressX = 400 + static_cast<int>(radius), pressY = 250;
  windows->mouseDown(view, MouseButtons::Middle, pressX, pressY);
  windows->mouseMove(view, pressX, pressY + 40);  // Up or down turns nothing in this mode.
  EXPECT_TRUE(cameraOf(view).direction().isEqualTo(before.direction(), OdGeTol(1e-9)));

  // A diameter is 388.9 pixels, rounded to 389. Half a turn about the vertical reverses x and y of
  // the direction and leaves z, and the rounding is why x and y get a tolerance of 1e-2 while z
  // gets 1e-9.
  const int across = static_cast<int>(std::lround(2.0 * radius));
  windows->mouseMove(view, pressX - across, pressY);
  const OdGeVector3d d = before.direction(), turned = cameraOf(view).direction();
  EXPECT_NEAR(turned.x, -d.x, 1e-2);
  EXPECT_NEAR(turned.y, -d.y, 1e-2);
  EXPECT_NEAR(turned.z, d.z, 1e-9);
  EXPECT_NEAR(cameraOf(view).position.distanceTo(cameraOf(view).target), before.position.distanceTo(before.target),
              1e-9);

  // Returning to the press point must give back the starting camera, so the moves in between may
  // leave no drift.
  windows->mouseMove(view, pressX, pressY);  // Back where it started.
  EXPECT_TRUE(cameraOf(view).position.isEqualTo(before.position, OdGeTol(1e-9)));
  EXPECT_TRUE(cameraOf(view).up.isEqualTo(before.up, OdGeTol(1e-9)));
  windows->mouseUp(view, MouseButtons::Middle, pressX, pressY);
  EXPECT_TRUE(KyIsMouseCursorVisible(view));
}

// After a zoom to extents the field has the drawing's shape, and the window shows more than the field above and
// below it. A press on the marker that is drawn must still choose the turn of that marker.
TEST_F(OrbitTest, APressOnTheDrawnSideMarkerTurnsWhateverTheShapeOfTheField) {
  KyView* view = view3D();
  addLine({-100, -100, 0}, {100, 100, 0});  // Across the screen of a view from the south-east.
  // Shift is lifted for the double click, which here has to zoom to extents, and is pressed again
  // for the orbit.
  windows->holdKey(VK_SHIFT, false);
  windows->doubleClick(view, MouseButtons::Middle, 400, 250);
  windows->holdKey(VK_SHIFT, true);
  // Makes sure of the case under test: the field must be more than twice as wide in proportion as
  // the window, or the press would prove nothing about its shape.
  ASSERT_GT(cameraOf(view).fieldWidth / cameraOf(view).fieldHeight, 2.0 * windows->width() / windows->height());

  // The control shows while the button is down: the first of its green pixels from the left on the middle row is the
  // outer edge of the left marker, r + r/20 from the centre.
  const int cx = windows->width() / 2, cy = windows->height() / 2;
  // This press at the centre serves only to bring up the control for the picture. It is released
  // again so that the press on the marker starts a drag of its own.
  windows->mouseDown(view, MouseButtons::Middle, cx, cy);
  const HWND window = windows->window(drawing.viewport(ViewType::View3D));
  KyViewOnPaint(view);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(windows->width() * windows->height()));
  ASSERT_TRUE(DesktopCopyPixels(window, pixels.data(), pixels.size(), nullptr, nullptr));
  windows->mouseUp(view, MouseButtons::Middle, cx, cy);
  // Green sits in bits 8 to 15 of a pixel. It has to be strong and the other two channels weak, so
  // white or grey lines are passed over.
  const auto isGreen = [&](int x, int y) {
    const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * windows->width() + x)];
    return (pixel >> 8 & 0xFF) > 0x80 && (pixel >> 16 & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40;
  };
  // Three rows are searched, so a marker drawn one pixel off the middle is still found. If there
  // is none, `edge` stops at the centre and the assertion below reports it.
  int edge = 0;
  while (edge < cx && !isGreen(edge, cy - 1) && !isGreen(edge, cy) && !isGreen(edge, cy + 1)) ++edge;
  ASSERT_LT(edge, cx) << "no marker drawn";
  // The outer edge is r + r/20 = 1.05 r from the centre. For r = 194.4 that is about 204 pixels,
  // and dividing gives r back.
  const double radius = (cx - edge) / 1.05;
  EXPECT_NEAR(radius, windows->height() / 9.0 * 7.0 / 2.0, 2.0) << "7/9 of the window's smaller side across";

  const OdGsCamera before = cameraOf(view);
  const int pressX = static_cast<int>(std::lround(cx - radius));
  windows->mouseDown(view, MouseButtons::Middle, pressX, cy);
  EXPECT_EQ(view->orbitTracker().mode(), KyOrbit3DTracker::kTurn);
  // 100 pixels of a 389-pixel diameter are about 46 degrees, well over the 1e-3 by which the
  // direction must at least differ.
  windows->mouseMove(view, pressX + 100, cy);
  EXPECT_NEAR(cameraOf(view).direction().z, before.direction().z, 1e-9) << "a turn about the vertical";
  EXPECT_FALSE(cameraOf(view).direction().isEqualTo(before.direction(), OdGeTol(1e-3)));
  windows->mouseUp(view, MouseButtons::Middle, pressX + 100, cy);
}

TEST_F(OrbitTest, WithCtrlThePressedPointIsThePivot) {
  KyView* view = view3D();
  windows->holdKey(VK_CONTROL, true);
  windows->mouseDown(view, MouseButtons::Middle, 420, 260);
  // Ctrl matters at the press alone. Once it is up, the pivot must still be the pressed point and
  // the mode still free orbit.
  windows->holdKey(VK_CONTROL, false);
  EXPECT_TRUE(view->orbitTracker().pivot().isEqualTo(view->ToEyeToWorld(420, 260), OdGeTol(1e-9)));
  EXPECT_EQ(view->orbitTracker().mode(), KyOrbit3DTracker::kFree);
  windows->mouseUp(view, MouseButtons::Middle, 420, 260);
}

TEST_F(OrbitTest, OutsideTheCircleItRollsAboutTheLineOfSight) {
  KyView* view = view3D();
  const OdGsCamera before = cameraOf(view);
  // From the centre (400, 250) this is 390 pixels across and 240 up, some 458 away and far outside
  // the circle of radius 194.
  windows->mouseDown(view, MouseButtons::Middle, 790, 10);
  EXPECT_EQ(view->orbitTracker().mode(), KyOrbit3DTracker::kRoll);
  windows->mouseMove(view, 700, 10);
  EXPECT_TRUE(cameraOf(view).direction().isEqualTo(before.direction(), OdGeTol(1e-9)));
  // A roll turns only the up vector; the line of sight was checked just above.
  EXPECT_FALSE(cameraOf(view).up.isEqualTo(before.up, OdGeTol(1e-6)));
  windows->mouseUp(view, MouseButtons::Middle, 700, 10);
}

}  // namespace

namespace {

class SectionViewTest : public ViewsTest {
 protected:
  // A section from (0, 0) to (10, 0) at height 1, and the view of it.
  KyView* showSection(bool clipping) {
    const KyBaseSectionEntityPtr section = KyBaseSectionEntity::createObject();
    section->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(0, 0, 1), OdGePoint3d(10, 0, 1)));
    section->setEnableClipping(clipping);
    section->setClipDepth(4.0);
    KyDbDatabase* database = document().Database();
    // The section has to be in model space first, because the viewport's extension refers to it by
    // handle.
    sectionId = database->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(section);

    const auto viewport = host::newRecord<KyBaseViewportObjectDataList>();
    auto extension = host::newRecord<KyBaseViewportExtDicObjectDataList>();
    extension->data.viewType = ViewType::Section;
    extension->data.sectionHandle = sectionId.getHandle();
    // `release` gives up the wrapper's hold on the extension, which from here on hangs on the
    // viewport record.
    viewport->childs = extension.release();
    viewport->data.gridOn = true;
    const host::Handle handle = drawing.create(*viewport);
    // The link is needed both ways: the extension names the section, and the section now gets the
    // id of the viewport just created.
    sectionId.openAs<KyBaseSectionEntity>(OdDb::kForWrite)->setViewportId(database->getOdDbObjectId(handle));
    windows->pumpMessages();
    return windows->view(handle);
  }

  // Set by showSection; a second call replaces it with the newer section.
  OdDbObjectId sectionId;
};

TEST_F(SectionViewTest, ASectionViewLooksAlongTheSectionAndIsCutByItsPlanes) {
  for (const bool clipping : {false, true}) {
    KyView* view = showSection(clipping);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewType(), ViewType::Section);
    const auto section = sectionId.openAs<KyBaseSectionEntity>();
    // The view aims at the middle of the line: (0, 0, 1) to (10, 0, 1) gives (5, 0, 1).
    EXPECT_TRUE(view->gsView()->target().isEqualTo({5, 0, 1}));
    // The signs differ because a view's direction points back to the viewer while the section's
    // points into the drawing.
    EXPECT_TRUE(view->ViewDirection().isEqualTo(-section->sectionViewDirection(), OdGeTol(1e-9)));
    EXPECT_TRUE(view->ucs().yAxis.isEqualTo(OdGeVector3d::kZAxis));
    // Turning clipping on adds one plane to the three that are there anyway.
    EXPECT_EQ(view->gsView()->clipPlanes().size(), clipping ? 4u : 3u);
    // A new section view is named for the user.
    const auto viewport = view->viewportId().openAs<OdDbViewportTableRecord>();
    EXPECT_EQ(KyBaseViewportExtDicObject::kyGetExtDicObject(viewport)->viewName(), OdString(u"Section"));
  }
}

TEST_F(SectionViewTest, TheDepthGripTakesOnlyTheDragAlongTheViewDirection) {
  showSection(true);
  const KyBaseSectionEntityPtr section = sectionId.openAs<KyBaseSectionEntity>(OdDb::kForWrite);
  OdDbGripDataPtrArray grips;
  ASSERT_EQ(KyViewsManager::getGripPoints(section, grips, 0.01, 5, OdGeVector3d::kZAxis, 0), OdResult::kOk);
  ASSERT_EQ(grips.size(), 5u);
  // A move is told which grip is dragged by this pointer. In the list, 1 is the middle of the
  // line, 2 its end, 3 the depth and 4 the arrow.
  const OdArray<void*> depthGrip{grips[3]->appData};
  // Both values are kept from before the drags, since the section may turn round and the later
  // offsets are still measured along the first direction.
  const OdGeVector3d forward = section->sectionViewDirection();
  const bool inverted = section->invertViewDirection();

  // Snapped to a point at another height, a forward drag only deepens the section.
  EXPECT_EQ(KyViewsManager::moveGripPointsAt(section, depthGrip, forward * 1.5 + OdGeVector3d(0, 0, 2), 0),
            OdResult::kOk);
  // 4 + 1.5 = 5.5; the 2 units upwards are dropped.
  EXPECT_DOUBLE_EQ(section->clipDepth(), 5.5);
  EXPECT_EQ(section->invertViewDirection(), inverted);
  // Dragged behind the line it turns round.
  KyViewsManager::moveGripPointsAt(section, depthGrip, -forward * 8.0, 0);
  // 5.5 - 8 = -2.5: the depth keeps the size 2.5 and the sign becomes the turned direction.
  EXPECT_NEAR(section->clipDepth(), 2.5, 1e-12);
  EXPECT_NE(section->invertViewDirection(), inverted);
  // Along the line nothing changes.
  KyViewsManager::moveGripPointsAt(section, depthGrip, section->sectionLineDirection() * 3.0, 0);
  EXPECT_NEAR(section->clipDepth(), 2.5, 1e-12);

  // A click on the arrow turns the section round once more, back to its first direction, and
  // reports itself handled. Grip 0 has no such action and returns kOk.
  EXPECT_EQ(KyViewsManager::hotGripPointFunc(section, grips[4].get()), OdResult::kGripHandled);
  EXPECT_EQ(section->invertViewDirection(), inverted);
  EXPECT_EQ(KyViewsManager::hotGripPointFunc(section, grips[0].get()), OdResult::kOk);

  // Its ends move the line; a grip it does not know stops the move.
  const OdArray<void*> endGrip{grips[2]->appData};
  KyViewsManager::moveGripPointsAt(section, endGrip, {2, 0, 0}, 0);
  // The end goes from (10, 0, 1) to (12, 0, 1).
  EXPECT_TRUE(section->sectionLineLocation().endPoint().isEqualTo({12, 0, 1}));
  section->setEnableClipping(false);
  grips.clear();
  KyViewsManager::getGripPoints(section, grips, 0.01, 5, OdGeVector3d::kZAxis, 0);
  // Without clipping there is no depth to drag, so one grip fewer is offered.
  EXPECT_EQ(grips.size(), 4u);
}

// With the default depth and grip size the arrow would lie on the depth grip, and a click could not tell them apart.
TEST_F(SectionViewTest, TheArrowGripStandsClearOfTheDepthGrip) {
  showSection(true);
  const KyBaseSectionEntityPtr section = sectionId.openAs<KyBaseSectionEntity>(OdDb::kForWrite);
  // Goes from the default depth to a deep one, since the depth grip moves with the depth and the
  // arrow has to keep its distance throughout.
  for (const double depth : {KyBaseSectionEntity::DEFAULT_CLIPDEPTH, 4.0, 6.0, 20.0}) {
    section->setClipDepth(depth);
    OdDbGripDataPtrArray grips;
    ASSERT_EQ(KyViewsManager::getGripPoints(section, grips, 0.01, 5, OdGeVector3d::kZAxis, 0), OdResult::kOk);
    ASSERT_EQ(grips.size(), 5u);
    const double between = grips[4]->gripPoint.distanceTo(grips[3]->gripPoint);
    EXPECT_GE(between, 2.0) << depth;
    EXPECT_GE(grips[4]->gripPoint.distanceTo(grips[1]->gripPoint), 2.0) << depth << ": off the middle grip too";
  }
}

TEST_F(SectionViewTest, ASectionViewFollowsItsSection) {
  KyView* view = showSection(false);
  ASSERT_NE(view, nullptr);
  // Moves the line and also turns it by a right angle. The new middle is (0, (4 + 14) / 2, 2) =
  // (0, 9, 2), and the working plane must start there too.
  sectionId.openAs<KyBaseSectionEntity>(OdDb::kForWrite)
      ->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(0, 4, 2), OdGePoint3d(0, 14, 2)));
  windows->pumpMessages();
  EXPECT_TRUE(view->gsView()->target().isEqualTo({0, 9, 2}));
  EXPECT_TRUE(view->ucs().origin.isEqualTo({0, 9, 2}));
  // Leaves a picture to look at; nothing is checked on it.
  windows->savePicture(view, support::picturePath("section_view"));
}

TEST_F(SectionViewTest, ErasingTheViewportOfASectionErasesTheSectionOnce) {
  KyView* view = showSection(false);
  ASSERT_NE(view, nullptr);
  // The handle is copied first because `view` must not be used once the erased viewport's view is
  // gone.
  const host::Handle viewport = view->viewportId().getHandle();
  drawing.takeNotices();
  view->viewportId().openObject(OdDb::kForWrite)->erase();
  windows->pumpMessages();
  EXPECT_EQ(windows->view(viewport), nullptr);
  EXPECT_TRUE(sectionId.openObject(OdDb::kForRead, true)->isErased());
  // The section goes along with its viewport, and that second erasure must not send the host
  // another notice.
  EXPECT_EQ(support::countOf(drawing.takeNotices(), host::Notice::kViewportErased), 1u);
}

// A plane that is not finite, or above something that is no level, is refused and the plane stays where it was.
TEST_F(ViewsTest, ElevationDataThatMovesNoPlaneIsRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const host::Handle level = drawing.currentLevel();
  const host::Handle notALevel = drawing.viewport(ViewType::Level);
  // The largest 64-bit value serves as a handle that belongs to no object.
  const host::Handle nothing = std::numeric_limits<std::uint64_t>::max();
  const struct {
    const char* what;
    KyView* view;
    KyViewElevationData data;
  } refused[] = {
      {"level view, NaN", levelView(), {true, std::nan(""), 0}},
      {"level view, infinite", levelView(), {true, inf, 0}},
      {"level view, infinite offset", levelView(), {false, -inf, level}},
      {"level view, other handle", levelView(), {false, 1, notALevel}},
      {"3D view, NaN", view3D(), {true, std::nan(""), 0}},
      {"3D view, infinite", view3D(), {true, inf, 0}},
      {"3D view, above no level", view3D(), {false, 1, notALevel}},
      {"3D view, above nothing", view3D(), {false, 1, nothing}},
  };
  for (const auto& [what, view, data] : refused) {
    const double before = view->ucs().origin.z;
    EXPECT_FALSE(KySetViewElevationData(view, &data)) << what;
    // Compared exactly: a refused value may not even be set and taken back with a rounding error.
    EXPECT_EQ(view->ucs().origin.z, before) << what;
    KyViewElevationData read;
    // The level view is read back after the 3D cases too, so a refusal in one view may not leave a
    // trace in the other.
    ASSERT_TRUE(KyGetViewElevationData(levelView(), &read));
    EXPECT_EQ(read.elevation, 0.0) << what;
  }
  // After all the refusals a proper offset from a real level is still accepted, and the plane lies
  // 1.5 above that level.
  const KyViewElevationData above{false, 1.5, level};
  EXPECT_TRUE(KySetViewElevationData(view3D(), &above));
  EXPECT_NEAR(view3D()->ucs().origin.z, drawing.levels()[0].data.elevation + 1.5, 1e-12);
}

}  // namespace
