/*
 * Checks how a graphics view, its device, the drawing database and the viewport record act on one
 * another. The tests put entities into the fixture's database or drawables straight into the view,
 * change a camera, a clip range or a definition, and then read pixels or count drawings. The
 * counts are running totals, so the numbers expected in a test build on the updates before them
 * and the order of the steps matters. An entity that no change concerns keeps its earlier drawing,
 * while a drawable added to the view itself is transient and no part of the database.
 */
#include <desktop/desktop.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/entities/lines.h>

#include <functional>
#include <optional>

#include "tests/drawkit/graphics/scene.h"
#include "tests/drawkit/support/sample_entities.h"

namespace {

class View : public Scene {
 protected:
  // Opens the record anew at each call. The tests use the result as a temporary, so write access
  // ends with the statement and is not held across an update or an undo.
  OdDbViewportTableRecordPtr viewport() { return screen.viewportId().safeOpenObject(OdDb::kForWrite); }
};

TEST_F(View, MatricesAreCurrentWithoutAPaint) {
  // The bottom is at 400 and the top at 0, so device y grows downward over a picture of 1000 by
  // 400 pixels.
  screen.device().onSize({{0, 400}, {1000, 0}});
  // The view looks along +Y. The up vector given is not square to that, so its part along the view
  // direction drops out and {0, 0, 1} is left.
  view().setView({5, -1, 3}, {5, 0, 3}, {0, 1, 1}, 4.0, 2.0);
  EXPECT_TRUE(isNear(view().upVector(), {0, 0, 1}));
  // Eye coordinates start at the target, not at the camera: x is 6 - 5, y is 4 - 3, and z, which
  // points to the viewer, is 0 - (-2) = 2.
  EXPECT_TRUE(isNear(view().viewingMatrix() * OdGePoint3d(6, -2, 4), {1, 1, 2}));
  // The field's height decides: 200 pixels a unit.
  const OdGePoint3d point(6, 0, 3.5);
  // 400 pixels over a height of 2 give 200, where the width would give 250. From the centre (500,
  // 200) the point lies one unit right and half a unit up: 500 + 200 and 200 - 100.
  EXPECT_TRUE(isNear(view().worldToDeviceMatrix() * point, {700, 100, 0}));
  EXPECT_TRUE(isNear(view().projection().toPixels(point), {700, 100, 0}));

  // The step is taken along the view's own right and up axes, so the target goes to (6, 0, 3.5).
  // The zoom then makes it 400 pixels a unit, and device x 900 is one unit right of the centre.
  view().dolly({1, 0.5, 0});
  view().zoom(2.0);
  EXPECT_TRUE(isNear(view().worldToDeviceMatrix().inverse() * OdGePoint3d(900, 200, 0), {7, 0, 3.5}));

  view().setView({0, 0, 10}, {}, OdGeVector3d::kYAxis, 4.0, 2.0, OdGsView::kPerspective);
  // The scale is 200 at the target, 10 away from the camera. A point at z = 5 is half as far away
  // and appears twice as large, so x = 1 falls on 500 + 400.
  EXPECT_DOUBLE_EQ(view().pixelsPerUnit({0, 0, 5}).x, 400.0);
  EXPECT_DOUBLE_EQ(view().projection().toPixels(OdGePoint3d(1, 0, 5)).x, 900.0);
  EXPECT_EQ(errorOf([&] { view().setView(OdGePoint3d::kInvalid, {}, {0, 1, 0}, 1, 1); }), OdResult::kInvalidInput);
}

TEST_F(View, ExtentsCoverTheClippedDrawingAndNoOverlay) {
  OdGeExtents3d box;
  ScriptedDrawable overlay(lineScript({-50, 0, 0}, {50, 0, 0}));
  view().add(&overlay, nullptr);
  // The overlay is all there is so far, and it gives no extents to zoom to.
  EXPECT_FALSE(view().viewExtents(box));

  add(lineScript({0, 0, 0}, {8, 4, 4}));
  add(lineScript({20, 20, 9}, {30, 20, 9}));
  // Cuts the first line at z = 2, halfway, which leaves (0, 0) to (4, 2); the second, at z = 9,
  // drops out. Hence the centre (2, 1) and the width 4 * 1.02 = 4.08.
  clipBetween(0.0, 2.0);
  ASSERT_TRUE(OdAbstractViewPEPtr(&view())->zoomExtents(&view(), nullptr, 1.02));
  EXPECT_TRUE(isNear(view().target(), {2, 1, 0}));
  EXPECT_NEAR(view().fieldWidth(), 4.08, 1e-9);
}

TEST_F(View, FollowsItsRecordOnlyWhenThatCameraChanges) {
  const OdDbAbstractViewportDataPtr data = viewport();
  // Gives the record the view's camera first, so that the copy kept next is the state to which the
  // last step returns.
  data->setView(viewport(), &view());
  const OdDbViewCamera stored = viewport()->camera();
  database->startUndoRecord();
  view().dolly({3, 0, 0});
  // Edits the record but not its camera. If the view were set from its record here, the dolly
  // would be lost.
  viewport()->setUcs({0, 0, 1}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  EXPECT_TRUE(isNear(view().target(), {3, 0, 0}));

  // The record's own target stays at the origin and the shift of 3 is passed as an offset;
  // data->camera() puts the two together again.
  data->setCamera(viewport(), view().camera(), {3, 0});
  EXPECT_TRUE(isNear(viewport()->camera().target, {0, 0, 0}));
  EXPECT_TRUE(isNear(data->camera(viewport()).target, {3, 0, 0}));
  EXPECT_TRUE(isNear(view().target(), {3, 0, 0}));

  // The undo takes back the coordinate system, an edit, but not the camera, which is none.
  database->undo();
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  viewport()->getUcs(origin, xAxis, yAxis);
  EXPECT_TRUE(isNear(origin, {0, 0, 0}));
  EXPECT_TRUE(isNear(data->camera(viewport()).target, {3, 0, 0}));
  EXPECT_TRUE(isNear(view().target(), {3, 0, 0}));
  viewport()->setCamera(stored);
  EXPECT_TRUE(isNear(view().target(), {0, 0, 0}));
}

TEST_F(View, ShowsEachEditAtTheNextUpdate) {
  EXPECT_EQ(screen.colorAt({}), kBlack);
  database->startUndoRecord();
  const OdDbObjectId line = add(lineScript({-1, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(screen.colorAt({}), kWhite);
  // The line still takes its colour from layer zero, so an edit of the layer has to reach it too.
  database->getLayerZeroId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromRgb(kGreen));
  EXPECT_EQ(screen.colorAt({}), kGreen);
  edit(line)->setColor(OdCmColor::fromRgb(kRed));
  EXPECT_EQ(screen.colorAt({}), kRed);
  edit(line)->highlight();
  EXPECT_GT(odGreen(screen.colorAt({})), 200);
  edit(line)->highlight(false);
  // A record of its own for the erasure: the undo brings back a red line and leaves the earlier
  // edits alone.
  database->startUndoRecord();
  edit(line)->erase(true);
  EXPECT_EQ(screen.colorAt({}), kBlack);
  database->undo();
  EXPECT_EQ(screen.colorAt({}), kRed);
}

TEST_F(View, RegeneratesOnlyWhatAChangeConcerns) {
  const OdDbObjectId plain = add(lineScript({}, {1, 0, 0}));
  // Opening `plain` while drawing makes this entity depend on it, so the later edit of `plain`
  // raises both counts from 1 to 2.
  const OdDbObjectId reader = add([=](OdGiViewportDraw&) { plain.openObject(); });
  const OdDbObjectId scaled = add([](OdGiViewportDraw& draw) { draw.viewport().pixelsPerUnit({}); });
  // The box lets the clip planes rule this entity out without drawing it: z = 5 is beyond -1 to 1,
  // so its count stays 0.
  const OdDbObjectId upstairs = add(lineScript({0, 0, 5}, {1, 0, 5}), {{0, 0, 5}, {1, 0, 5}});
  ScriptedDrawable cursor(lineScript({}, {0, 1, 0}));
  view().add(&cursor, nullptr);
  clipBetween(-1.0, 1.0);
  const auto drawCounts = [&] {
    // Forces a paint though nothing may have changed. Entities keep their drawings through it,
    // unlike the invalidation of the model below, which raises the three visible counts.
    screen.device().invalidate();
    screen.device().update();
    return std::vector{timesDrawn(plain), timesDrawn(reader), timesDrawn(scaled), timesDrawn(upstairs)};
  };
  EXPECT_EQ(drawCounts(), (std::vector{1, 1, 1, 0}));
  view().dolly({1, 0, 0});
  OdDbAbstractViewportDataPtr(viewport())->setView(viewport(), &view());
  EXPECT_EQ(drawCounts(), (std::vector{1, 1, 1, 0}));
  view().zoom(2.0);
  EXPECT_EQ(drawCounts(), (std::vector{1, 1, 2, 0}));
  edit(plain)->setLinetypeScale(2.0);
  EXPECT_EQ(drawCounts(), (std::vector{2, 2, 2, 0}));
  screen.device().gsModel()->invalidate();
  EXPECT_EQ(drawCounts(), (std::vector{3, 3, 3, 0}));
  // A transient drawable is drawn at each paint, and drawCounts() has painted five times.
  EXPECT_EQ(cursor.timesDrawn(), 5);
}

// A change of the camera draws again what asked about it when it was last drawn, and only that.
TEST_F(View, AZoomRegeneratesWhatAskedAboutTheScaleAtItsLastDrawing) {
  bool asks = true;
  const OdDbObjectId sometimes = add([&asks](OdGiViewportDraw& draw) {
    if (asks) draw.viewport().pixelsPerUnit({});
  });
  const auto drawnAfter = [&](const std::function<void()>& change) {
    change();
    screen.device().update();
    return timesDrawn(sometimes);
  };
  const auto zoom = [&] { view().zoom(2.0); };
  double linetypeScale = 1.0;
  // Turning `asks` over tells the view nothing, so an edit is needed to have the entity drawn
  // under the new setting. The scale grows with each call to make every edit a real change.
  const auto redraw = [&] { edit(sometimes)->setLinetypeScale(linetypeScale += 1.0); };
  EXPECT_EQ(drawnAfter([] {}), 1);
  EXPECT_EQ(drawnAfter(zoom), 2);
  asks = false;
  EXPECT_EQ(drawnAfter(redraw), 3);
  // The third drawing did not ask for the scale, so the dependence noted at the first two is gone
  // and zooming leaves the count at 3.
  EXPECT_EQ(drawnAfter(zoom), 3);
  EXPECT_EQ(drawnAfter(zoom), 3);
  asks = true;
  EXPECT_EQ(drawnAfter(redraw), 4);
  EXPECT_EQ(drawnAfter(zoom), 5);
  EXPECT_EQ(drawnAfter(zoom), 6);
}

// As a level view gets for each storey that is made current: new planes draw what they let through that they did not
// before, and no longer show what they leave out. What changed or came back while it was left out shows as it is now;
// what gives no box shows under any planes, and is drawn again only for a change that it may read.
TEST_F(View, NewClipPlanesDrawWhatTheyLetThroughAndNoMore) {
  const auto onStorey = [&](double z, double x, OdRgb color) {
    const OdGePoint3d center(x, 0, z);
    const OdGeVector3d half(0.5, 0.5, 0.0);
    // The box is flat at the height of the square, so a storey is let through or left out as a
    // whole.
    return add(filledSquare(center, 0.5, color), {center - half, center + half});
  };
  const OdDbObjectId ground = onStorey(1.0, -3.0, kRed);
  const OdDbObjectId first = onStorey(5.0, 0.0, kGreen);
  const OdDbObjectId second = onStorey(9.0, 3.0, kBlue);
  const OdDbObjectId unbounded = add(lineScript({-6, 2, 0}, {6, 2, 0}));
  const auto shown = [&] {
    screen.device().update();
    return std::vector{screen.colorAt({-3, 0, 0}), screen.colorAt({0, 0, 0}), screen.colorAt({3, 0, 0})};
  };
  const auto drawCounts = [&] {
    screen.device().update();
    return std::vector{timesDrawn(ground), timesDrawn(first), timesDrawn(second), timesDrawn(unbounded)};
  };

  clipBetween(0.0, 4.0);
  EXPECT_EQ(shown(), (std::vector{kRed, kBlack, kBlack}));
  EXPECT_EQ(drawCounts(), (std::vector{1, 0, 0, 1}));
  clipBetween(4.0, 8.0);
  EXPECT_EQ(shown(), (std::vector{kBlack, kGreen, kBlack}));
  EXPECT_EQ(drawCounts(), (std::vector{1, 1, 0, 1}));
  clipBetween(0.0, 8.0);
  EXPECT_EQ(shown(), (std::vector{kRed, kGreen, kBlack}));
  // The ground square was out of sight under 4 to 8 and is drawn anew on its return; the first
  // storey is in both ranges and keeps its drawing.
  EXPECT_EQ(drawCounts(), (std::vector{2, 1, 0, 1}));

  // Erased and brought back while the planes leave it out.
  database->startUndoRecord();
  edit(second)->erase(true);
  clipBetween(8.0, 12.0);
  EXPECT_EQ(shown(), (std::vector{kBlack, kBlack, kBlack}));
  clipBetween(0.0, 4.0);
  database->undo();
  EXPECT_EQ(shown(), (std::vector{kRed, kBlack, kBlack}));
  clipBetween(8.0, 12.0);
  EXPECT_EQ(shown(), (std::vector{kBlack, kBlack, kBlue}));
  // The ground square came back once more under 0 to 4, which makes 3. The second storey is drawn
  // for the first time, since it was erased when the planes first reached it.
  EXPECT_EQ(drawCounts(), (std::vector{3, 1, 1, 1}));

  // Entities may draw their marks in the plane of the coordinate system: a new one has what shows drawn again.
  viewport()->setUcs({0, 0, 1}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  EXPECT_EQ(drawCounts(), (std::vector{3, 1, 2, 2}));
  EXPECT_EQ(shown(), (std::vector{kBlack, kBlack, kBlue}));

  // Moved from a storey out of sight into sight, and left behind by the planes where it lies now.
  OdDbLinePtr wide = support::makeLine({-6, -2, 9}, {6, -2, 9});
  wide->setLineWeight(OdDb::kLineWeight100);
  const OdDbObjectId moved = support::appendToModelSpace(*database, wide);
  const auto movedShows = [&] {
    screen.device().update();
    return screen.colorAt({0, -2, 0}) != kBlack;
  };
  clipBetween(0.0, 4.0);
  EXPECT_FALSE(movedShows());
  // Takes the line from z = 9 to z = 1, into the current range of 0 to 4.
  edit(moved)->transformBy(OdGeMatrix3d::translation({0, 0, -8}));
  EXPECT_TRUE(movedShows());
  clipBetween(8.0, 12.0);
  EXPECT_FALSE(movedShows());
  clipBetween(0.0, 4.0);
  EXPECT_TRUE(movedShows());
}

// Which level is current decides only how entities look: its change has what shows drawn again and leaves the rest to
// the planes, where a change of any other definition has everything drawn again.
TEST_F(View, AChangeThatDecidesOnlyLooksDrawsAgainWhatShows) {
  // The entity reads this by reference while it draws. The database does not know of it, so a new
  // colour on the screen proves a new drawing.
  int shade = 1;
  const OdGeExtents3d below({-1, -1, 0}, {1, 1, 1});
  const OdDbObjectId shaded =
      add([&shade](OdGiViewportDraw& draw) { filledSquare({}, 0.5, shade == 1 ? kRed : kGreen)(draw); }, below);
  const OdDbObjectId above = add(filledSquare({3, 0, 5}, 0.5, kBlue), {{2, -1, 5}, {4, 1, 6}});
  const OdDbObjectId layer = addRecord<OdDbLayerTableRecord>(database->getLayerTableId(), u"Looks")->objectId();
  clipBetween(0.0, 4.0);
  EXPECT_EQ(screen.colorAt({}), kRed);

  layer.openObject(OdDb::kForWrite)->setDecidesOnlyLooks(true);
  shade = 2;
  layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromRgb(kBlue));
  // Reading the colour brings the picture up to date, so it has to come before the counts are
  // compared.
  EXPECT_EQ(screen.colorAt({}), kGreen);
  EXPECT_EQ(timesDrawn(shaded), 2);
  EXPECT_EQ(timesDrawn(above), 0);

  shade = 1;
  database->getLayerZeroId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromRgb(kBlue));
  EXPECT_EQ(screen.colorAt({}), kRed);
  EXPECT_EQ(timesDrawn(shaded), 3);
  EXPECT_EQ(timesDrawn(above), 0);
}

TEST_F(View, OutlivesItsDrawablesAndItsDatabase) {
  add(filledSquare({}, 1.0, kRed));
  // Held in an optional so that it can be destroyed while the view still lists it; the view must
  // then drop it by itself.
  std::optional<ScriptedDrawable> overlay(filledSquare({}, 1.0, kGreen));
  view().add(&*overlay, nullptr);
  EXPECT_EQ(view().numTransientDrawables(), 1u);
  EXPECT_EQ(screen.colorAt({}), kGreen);
  overlay.reset();
  EXPECT_EQ(view().numTransientDrawables(), 0u);
  EXPECT_EQ(screen.colorAt({}), kRed);
  database.reset();
  EXPECT_EQ(screen.colorAt({}), kBlack);
}

TEST_F(View, ARecordForgetsAViewThatDied) {
  {
    const support::Screen second(*database);
    // The screen made last takes the record over from the fixture's view.
    EXPECT_EQ(viewport()->gsView(), &second.view());
    EXPECT_EQ(second.view().device(), &second.device());
  }
  // The record is not handed back to the earlier view. That one has to be set again, as below.
  EXPECT_EQ(viewport()->gsView(), nullptr);
  OdDbAbstractViewportDataPtr(viewport())->setGsView(viewport(), &view());
  EXPECT_EQ(viewport()->gsView(), &view());
}

TEST_F(View, EveryActiveRecordGetsAViewWithItsOwnCamera) {
  const auto addRecord = [&](const OdString& name, const OdGePoint3d& target, int renderMode) {
    // The qualifier is needed: within its own initialiser the lambda's name hides the fixture's
    // function.
    const auto record = Scene::addRecord<OdDbViewportTableRecord>(database->getViewportTableId(), name);
    OdDbViewCamera camera;
    camera.target = target;
    record->setCamera(camera);
    record->setRenderMode(renderMode);
    return record->objectId();
  };
  // Shares its name with the record that is already active. Both get a view, while the record
  // named otherwise gets none, so the device ends up with two.
  const OdDbObjectId second = addRecord(viewportActiveNameStr, {7, 0, 0}, 5);
  addRecord(u"Saved", {9, 0, 0}, 0);

  const support::Screen both(*database);
  ASSERT_EQ(both.device().numViews(), 2);
  EXPECT_EQ(both.device().activeView(), &both.view());
  const OdGsView& other = *both.device().viewAt(1);
  EXPECT_EQ(other.clientViewInfo().viewportObjectId, second.stub());
  EXPECT_EQ(second.openAs<OdDbViewportTableRecord>()->gsView(), &other);
  EXPECT_TRUE(isNear(other.target(), {7, 0, 0}));
  EXPECT_EQ(other.renderMode(), OdGsRenderMode::kFlatShadedWithWireframe);
  EXPECT_EQ(both.view().renderMode(), OdGsRenderMode::k2DOptimized);
}

TEST_F(View, AFailingEntityIsReportedOnceAndHidesNoOther) {
  add([](OdGiViewportDraw&) { throw OdError(OdResult::kDegenerateGeometry); });
  add(filledSquare({}, 1.0, kRed));
  // The error comes out after the rest was painted, as the red square in the snapshot shows. The
  // next update does not throw it again.
  EXPECT_EQ(errorOf([&] { screen.device().update(); }), OdResult::kDegenerateGeometry);
  EXPECT_EQ(screen.device().snapshot()->colorAt(640, 400), kRed);
  EXPECT_NO_THROW(screen.device().update());
}

TEST_F(View, EveryDeviceModulePaintsIntoAWindow) {
  for (const char16_t* name : {u"WinOpenGL.txv", u"WinDirectX.txv", u"WinGDI.txv", u"WinGLES2.txv"}) {
    const OdGsDevicePtr device = OdGsModulePtr(odrxDynamicLinker()->loadModule(name))->createDevice();
    const HWND window = DesktopCreateWindow(nullptr, nullptr);
    device->properties()->putAt(u"WindowHWND", drawkit::create<OdRxVariant>(reinterpret_cast<std::int64_t>(window)));
    device->setBackgroundColor(odRgb(1, 2, 3));
    device->onSize({{0, 2}, {3, 0}});
    device->update();
    std::uint32_t pixels[6] = {};
    std::int32_t width = 0;
    std::int32_t height = 0;
    EXPECT_TRUE(DesktopCopyPixels(window, pixels, 6, &width, &height));
    // The last of 3 by 2 pixels, as alpha, red, green, blue: the background 1, 2, 3 fully opaque.
    EXPECT_EQ(pixels[5], 0xFF010203);
    DesktopDestroyWindow(window);
    // The device still holds the handle of a window that is gone, and an update must bear that.
    EXPECT_NO_THROW(device->update());
  }
}

}  // namespace
