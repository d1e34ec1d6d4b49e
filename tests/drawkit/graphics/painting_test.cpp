/*
 * Paints scripted drawables and reads pixels back to check colours, outlines, depth, clipping,
 * overlays and image adjustments. A script is a function that issues draw calls; add places it in
 * the scene, and the screen paints when a colour is asked for. Tests that hand a drawable straight
 * to a view pass its address, so the object has to live until the last painting. The view's mode,
 * clipping and position carry over from one step to the next within a test.
 */
#include <drawkit/geometry/angle.h>

#include <limits>

#include "tests/drawkit/graphics/scene.h"

namespace {

// Red and green above, blue and white below.
OdGiRasterImagePtr fourColors(int size) {
  // Rows run from the top down and a pixel holds alpha, red, green and blue from the high byte to
  // the low one. The size must be even, since each row is two runs of size / 2.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < size; ++y) {
    pixels.insert(pixels.end(), size / 2, y < size / 2 ? 0xFFFF0000 : 0xFF0000FF);
    pixels.insert(pixels.end(), size / 2, y < size / 2 ? 0xFF00FF00 : 0xFFFFFFFF);
  }
  return std::make_shared<OdGiRasterImage>(size, size, std::move(pixels));
}

DrawScript textScript(const OdGePoint3d& position, const std::u16string& text, double height) {
  // Captures by value, because the script runs at painting time, after the arguments are gone.
  return [=](OdGiViewportDraw& draw) {
    draw.geometry().text(position, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, text, {height});
  };
}

class Painting : public Scene {
 protected:
  // Something of every kind.
  void addSampler() {
    // A positive length is a dash, a negative one a gap and zero a dot.
    const OdDbObjectId dashDot = addLineType(u"Dash dot", {0.25, -0.1, 0.0, -0.1});
    edit(add(lineScript({-7, 4, 0}, {-1, 4, 0})))->setLinetype(addLineType(u"Dashed", {0.125, -0.0625}));
    edit(add(lineScript({-7, 3.6, 0}, {-1, 3.1, 0})))->setLineWeight(OdDb::kLineWeight100);
    add(lineScript({-7, 3.2, 0}, {-1, 2.7, 0}));
    edit(add([](auto& draw) {
      draw.geometry().circle({-6, 1.5, 0}, 1.0, OdGeVector3d::kZAxis);
    }))->setLinetype(dashDot);
    add([](OdGiViewportDraw& draw) {
      OdGiShell room;
      room.vertices = {{-4, 0, 0},   {0, 0, 0},      {0, 1, 0},      {-2, 1, 0},     {-2, 2.4, 0},
                       {-4, 2.4, 0}, {-3.5, 0.5, 0}, {-3.5, 1.5, 0}, {-2.5, 1.5, 0}, {-2.5, 0.5, 0}};
      // The outline is an L whose inner corner is at (-2, 1), so (-1, 2) lies outside it although
      // it is within its bounds.
      room.addFace({0, 1, 2, 3, 4, 5});
      room.addHole({6, 7, 8, 9});
      draw.traits().setTrueColor({0, 190, 255});
      // An alpha of 75 over black leaves 255 * 75 / 255 = 75 of the blue, which the plan test
      // reads.
      draw.traits().setTransparency(OdCmTransparency::fromAlpha(75));
      draw.traits().setFillType(OdGiFillType::kAlways);
      draw.traits().addDrawFlags(OdGiTraits::kFillInWireframe);
      draw.geometry().shell(room);
    });
    add(textScript({-7, -1, 0}, u"Büro Ø 250 · 1200 m³/h · Δp 45 Pa", 0.3));
    add(textScript({-7, -1.5, 0}, u"Приточная вентиляция, 21 °C, ten pixels high", 0.125));
    add([](auto& draw) { draw.geometry().image(fourColors(64), {-7, -4.5, 0}, {2, 0.4, 0}, {-0.4, 2, 0}, {}); });

    const OdDbObjectId symbol = addBlock(u"Symbol");
    addTo(symbol, [](auto& draw) { draw.geometry().circle({}, 0.5, OdGeVector3d::kZAxis); });
    addTo(symbol, textScript({-0.2, -0.2, 0}, u"F", 0.4));
    add(insertion(symbol, OdGeMatrix3d::translation({-3.5, -3.4, 0})));
    // The scale acts first, about the block's own origin; the negative x mirrors the letter, and
    // the unequal factors turn the circle into an ellipse.
    add(insertion(symbol, OdGeMatrix3d::translation({-1.7, -3.4, 0}) * OdGeMatrix3d::scaling(OdGeScale3d(-2, 1.4, 1))));

    const OdCmEntityColor supply(90, 150, 235);
    add(bodyScript(boxBody({1, -4, 0}, {2.2, 4, 0.7}), supply));
    add(bodyScript(tubeBody({1.6, 2, 0.35}, {7, 2, 0.35}, 0.3), supply));
    add(bodyScript(tubeBody({1.6, -2, 0.35}, {6, -4, 0.35}, 0.25), supply));
    add(bodyScript(tubeBody({4.5, -3.8, 1.2}, {4.5, 4, 1.2}, 0.4), {235, 140, 70}));
    add(bodyScript(tubeBody({4.5, 0, 1.2}, {4.5, 0, 3}, 0.3), {235, 140, 70}));
    edit(add(bodyScript(FacetModeler::Body::sphere({6.5, 0, 0.7}, 0.7), {200, 200, 200})))->highlight();
  }
};

TEST_F(Painting, ASamplerInPlanAndInThreeDimensions) {
  addSampler();
  screen.savePicture("sampler_plan");
  EXPECT_NEAR(odBlue(screen.colorAt({-1, 0.5, 0})), 75, 1);
  EXPECT_EQ(screen.colorAt({-3, 1, 0}), kBlack) << "the hole";
  EXPECT_EQ(screen.colorAt({-1, 2, 0}), kBlack) << "the concave corner";
  // From x = -7 the dash reaches -6.875 and the gap -6.8125, so -6.94 falls in ink and -6.84 in
  // the gap.
  EXPECT_EQ(screen.colorAt({-6.94, 4, 0}), kWhite) << "a dash";
  EXPECT_EQ(screen.colorAt({-6.84, 4, 0}), kBlack) << "a gap";
  // The image is tilted. This point lies a quarter along its width and three quarters up its
  // height, the next one the other way round.
  EXPECT_EQ(screen.colorAt({-6.8, -2.9, 0}), kRed) << "the image's upper left";
  EXPECT_EQ(screen.colorAt({-5.6, -3.7, 0}), kWhite) << "its lower right";

  // From here on the test only takes pictures and reads no single pixel.
  screen.showShaded({1, -1.6, 1.2});
  screen.savePicture("sampler_shaded");
  clipBetween(-1.0, 1.3);
  view().setView({9, -14, 9}, {}, OdGeVector3d::kZAxis, 18.0, 11.0, OdGsView::kPerspective);
  screen.savePicture("sampler_cut_perspective");
}

TEST_F(Painting, ARoundDuctShowsItsOutlineAndNoFacets) {
  add(bodyScript(tubeBody({-3, 0, 0}, {3, 0, 0}, 1.0), {}));
  const OdGiRasterImagePtr picture = screen.paint();
  std::vector<int> litRows;
  for (int y = 0; y < picture->pixelHeight(); ++y) {
    // Column 640 crosses the duct in its middle. Facet edges would light further rows between the
    // two outlines.
    if (picture->colorAt(640, y) != kBlack) litRows.push_back(y);
  }
  ASSERT_EQ(litRows.size(), 2u);
  // A diameter of 2 units at 80 pixels each.
  EXPECT_NEAR(litRows[1] - litRows[0], 160, 3);
}

TEST_F(Painting, BodiesThatRunIntoEachOtherHideWhatIsBehindThem) {
  // The tube rises from z = -2 to z = 2 through the slab, so it is above the slab at x = 3 and
  // hidden below it at x = -2.5.
  add(bodyScript(tubeBody({-4, 0, -2}, {4, 0, 2}, 0.5), OdCmColor::fromRgb(kRed)));
  add(bodyScript(boxBody({-5, -1, -0.1}, {5, 1, 0.1}), OdCmColor::fromRgb(kBlue)));
  add(lineScript({4.5, -2, -1}, {4.5, 2, -1}));
  add(textScript({-5, -0.5, -1}, u"█", 0.5));
  add(textScript({-4, -0.5, 0.1}, u"█", 0.5));
  view().setRenderMode(OdGsRenderMode::kFlatShadedWithWireframe);
  // Taken at y = 0.8, clear of the tube's radius of 0.5, as the reference for all places where the
  // slab must win.
  const OdRgb slab = screen.colorAt({0, 0.8, 0});
  EXPECT_GT(odBlue(slab), 150);
  EXPECT_GT(odRed(screen.colorAt({3, 0.1, 0})), 100);
  EXPECT_EQ(screen.colorAt({-2.5, 0.1, 0}), slab);
  EXPECT_EQ(screen.colorAt({4.5, 0, 0}), slab);
  // The same line at z = -1 shows again here, because the slab ends at y = 1.
  EXPECT_EQ(screen.colorAt({4.5, 1.5, 0}), kWhite);
  EXPECT_EQ(screen.colorAt({-4.8, -0.3, 0}), slab);
  EXPECT_EQ(screen.colorAt({-3.8, -0.3, 0}), kWhite) << "text that lies in a face";
}

TEST_F(Painting, OverlaysKeepTheirOrderAndAreNeverClipped) {
  const auto modelOf = [&](OdGsModel::RenderType type) {
    OdGsModelPtr model = screen.device().createModel();
    model->setRenderType(type);
    return model;
  };
  // The heights contradict the expected order on purpose: the cursor is lowest and the grid high
  // up. All three also lie outside the clip range of -1 to 1, so neither depth nor clipping may
  // decide.
  ScriptedDrawable cursor(filledSquare({0, 0, -9}, 1.0, kWhite));
  ScriptedDrawable grip(filledSquare({0, 0, 9}, 2.0, kBlue));
  ScriptedDrawable grid(filledSquare({0, 0, 9}, 4.0, kGreen));
  view().add(&cursor, modelOf(OdGsModel::kTopmost));
  view().add(&grip, nullptr);
  view().add(&grid, modelOf(OdGsModel::kUnderDrawing));
  add(filledSquare({}, 3.0, kRed));
  clipBetween(-1.0, 1.0);
  view().setRenderMode(OdGsRenderMode::kFlatShadedWithWireframe);
  view().setBorder(kBlue, 8);
  view().showBorder(true);

  std::vector<OdRgb> colors;
  // The squares have half widths 1, 2, 3 and 4, so each step outwards leaves one more behind. At
  // 80 pixels a unit the border of 8 pixels covers 0.1, which takes in x = 7.95.
  for (const double x : {0.5, 1.5, 2.5, 3.5, 4.5, 7.95}) colors.push_back(screen.colorAt({x, 0, 0}));
  EXPECT_THAT(colors, testing::ElementsAre(kWhite, kBlue, kRed, kGreen, kBlack, kBlue));
}

TEST_F(Painting, ALaterViewHasItsOwnModeAndDepth) {
  // Higher than everything in the second view, so with a shared depth it would cover the cube.
  add(bodyScript(boxBody({-3, -3, 5}, {3, 3, 6}), OdCmColor::fromRgb(kRed)));
  view().setRenderMode(OdGsRenderMode::kFlatShadedWithWireframe);
  ScriptedDrawable cube([](OdGiViewportDraw& draw) {
    textScript({-0.9, -0.9, 1}, u"█", 0.5)(draw);
    textScript({0.2, -0.9, -1}, u"█", 0.5)(draw);
    OdGiShell shell = boxBody({-1, -1, -1}, {1, 1, 1}).toShell();
    // The faces' own colours are dropped so that the colours at the vertices show.
    shell.faceColors.clear();
    shell.vertexColors.assign(shell.vertices.size(), OdCmColor::fromRgb(kGreen));
    draw.geometry().shell(shell);
  });
  const OdGsViewPtr own = screen.device().createView();
  screen.device().addView(own);
  own->copyViewParameters(view());
  own->setRenderMode(OdGsRenderMode::kFlatShadedWithWireframe);
  own->add(&cube, screen.device().createModel());

  const OdRgb top = screen.colorAt({});
  EXPECT_GT(odGreen(top), 150);
  // Beside the cube the later view leaves the first view's picture standing.
  EXPECT_GT(odRed(screen.colorAt({2, 2, 0})), 150);
  EXPECT_EQ(screen.colorAt({-0.7, -0.7, 0}), kWhite) << "the letter on the near face";
  EXPECT_EQ(screen.colorAt({0.4, -0.7, 0}), top) << "the letter on the far face";
  screen.device().eraseView(own);
  EXPECT_EQ(odGreen(screen.colorAt({})), 0);
}

TEST_F(Painting, ImagesAreAdjustedAndClipped) {
  add([](OdGiViewportDraw& draw) {
    const auto show = [&](double x, const OdGiImageAdjustment& adjustment) {
      draw.geometry().image(fourColors(1024), {x, -1, 0}, {2, 0, 0}, {0, 2, 0}, adjustment);
    };
    show(-6, {.brightness = 25});
    show(-3, {.contrast = 0});
    show(0, {.fade = 75});
    // Keeps the side its normal points to, x below 4. It affects only what is drawn after it, so
    // the three images before stay whole.
    const OdGiClipPlane leftHalf[] = {{{4, 0, 0}, -OdGeVector3d::kXAxis}};
    draw.geometry().pushClip(leftHalf);
    show(3, {});
  });
  // Brightness 25 is half of the neutral 50, so 255 becomes 128. No contrast turns every colour
  // into middle grey, and a fade of 75 leaves a quarter of 255, about 64.
  EXPECT_EQ(screen.colorAt({-5.5, 0.5, 0}), odRgb(128, 0, 0));
  EXPECT_EQ(screen.colorAt({-2.5, 0.5, 0}), odRgb(128, 128, 128));
  EXPECT_NEAR(odRed(screen.colorAt({0.5, 0.5, 0})), 64, 1);
  EXPECT_EQ(screen.colorAt({3.5, 0.5, 0}), kRed);
  EXPECT_EQ(screen.colorAt({4.5, 0.5, 0}), kBlack);
}

TEST_F(Painting, ExtremeZoomsAndCoordinatesDoNoHarm) {
  addSampler();
  const OdDbObjectId fine = addLineType(u"Fine", {1e-9, -1e-9});
  const OdDbObjectId dots = addLineType(u"Dots", {0.0, 0.0});
  // Beyond about 1e154 squares overflow; the last two values are infinity and not a number.
  for (const double far : {1e9, 1e17, 1e200, HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
    edit(add(lineScript({-far, -far, 0}, {far, far, 0})))->setLinetype(fine);
    edit(add(lineScript({-far, 0, 0}, {far, 0, 0})))->setLinetype(dots);
    add([=](auto& draw) { draw.geometry().circle({far, 0, 0}, far, OdGeVector3d::kZAxis); });
    add(textScript({}, u"W", far));
    add([=](auto& draw) {
      draw.geometry().image(fourColors(2), {-far, -far, 0}, {2 * far, 0, 0}, {0, 3 * far, 0}, {});
    });
  }
  screen.device().onSize({{0, 100}, {160, 0}});
  for (const auto mode : {OdGsRenderMode::k2DOptimized, OdGsRenderMode::kFlatShadedWithWireframe}) {
    for (const double field : {1e-300, 1e-6, 1e6, 1e300}) {
      for (const OdGePoint3d& target : {OdGePoint3d(), OdGePoint3d(-6.5, -3, 0), OdGePoint3d(1e15, 0, 0)}) {
        screen.showPlan(target, field);
        view().setRenderMode(mode);
        EXPECT_NO_THROW(screen.device().update());
        screen.pick(OdDbSelectionMode::kPoint, {target});
        // Picking and panning need the way back from pixels to the world, so the matrix must stay
        // invertible even with a field of 1e-300.
        EXPECT_TRUE(view().worldToDeviceMatrix().tryInverse());
      }
    }
  }
  // Back at a normal field, the same device must still paint, which shows that the extremes left
  // nothing broken behind.
  screen.showPlan({}, 16.0);
  ScriptedDrawable stillPaints(filledSquare({}, 1.0, kGreen));
  view().add(&stillPaints, nullptr);
  EXPECT_EQ(screen.colorAt({}), kGreen);
}

}  // namespace
