/*
 * Checks what is drawn over the drawing in a view: grid, axes, cross hair, the view cube and the
 * previews of dimensions. Some tests paint a window and look for known colours in the snapshot;
 * others record what a drawable draws and read its texts or primitives without a window. A small
 * subclass opens up the drawable base, to check how its model and its own view come and go as it
 * is added to views and removed. Where pixels are tested, the view or the pointer is set first and
 * the device updated before the snapshot is taken.
 */
#include <base/files.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/graphics/recording.h>

#include <gmock/gmock.h>

#include "tests/cadhost/views/views_fixture.h"

namespace {

using support::ViewsTest;

class OverlaysTest : public ViewsTest {
 protected:
  void savePicture(KyView* view, std::string_view name) { windows->savePicture(view, support::picturePath(name)); }

  // How many pixels of the picture have this colour.
  static int countOf(const OdGiRasterImage& picture, OdRgb color) {
    // The colour must match exactly, so pixels blended at the edge of a line are not counted.
    int count = 0;
    for (int y = 0; y < picture.pixelHeight(); ++y) {
      for (int x = 0; x < picture.pixelWidth(); ++x) count += picture.colorAt(x, y) == color;
    }
    return count;
  }

  OdGiRasterImagePtr paint(KyView* view) {
    // The update comes first so that the snapshot holds the changes made just before the call.
    view->device()->update();
    return view->device()->snapshot();
  }
};

TEST_F(OverlaysTest, TheLevelViewShowsTheGridTheAxesAndTheCrossHair) {
  KyView* view = levelView();
  // A field 30 units wide and 18.75 high has the shape of the window, 800 by 500. Around (5, 5) it
  // runs from -10 to 20 and from -4.375 to 14.375, so the origin and both axes are in sight.
  view->gsView()->setView({5, 5, 1}, {5, 5, 0}, OdGeVector3d::kYAxis, 30, 30 * 500.0 / 800.0);
  windows->mouseMove(view, 500, 200);
  EXPECT_TRUE(KyIsMouseCursorVisible(view));
  const OdGiRasterImagePtr picture = paint(view);
  EXPECT_GT(countOf(*picture, odRgb(80, 90, 120)), 0);          // Major lines.
  EXPECT_GT(countOf(*picture, odRgb(40, 45, 60)), 0);           // Minor lines.
  EXPECT_GT(countOf(*picture, odRgb(255, 0, 0)), 0);            // The X axis.
  EXPECT_GT(countOf(*picture, odRgb(0, 255, 0)), 0);            // The Y axis.
  EXPECT_EQ(picture->colorAt(500, 200), odRgb(255, 255, 255));  // The cross.
  savePicture(view, "level_view_grid_and_cursor");
}

TEST_F(OverlaysTest, AGridWithoutSpacingDrawsOnlyTheAxes) {
  KyView* view = levelView();
  // The spacing is zero in both directions, so stepping from line to line would never get across
  // the view.
  view->viewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite)->setGridIncrements({0.0, 0.0});
  KySetMouseCursorVisible(view, false);  // It would hide the short axes.
  view->gsView()->setView({5, 5, 1}, {5, 5, 0}, OdGeVector3d::kYAxis, 30, 30 * 500.0 / 800.0);
  const OdGiRasterImagePtr picture = paint(view);
  picture->writePng(base::fromPath(support::picturePath("grid_without_spacing")));
  EXPECT_EQ(countOf(*picture, odRgb(40, 45, 60)), 0);
  EXPECT_EQ(countOf(*picture, odRgb(80, 90, 120)), 0);
  EXPECT_GT(countOf(*picture, odRgb(255, 0, 0)), 0);
}

TEST_F(OverlaysTest, The3DViewShowsTheCubeInItsLowerLeftCorner) {
  KyView* view = view3D();
  windows->click(view, 400, 250);
  // The middle of the cube lies 57 pixels from the left and lower edges. Pixel rows count
  // downwards, so subtracting from cy moves the pointer up.
  const int cx = 57, cy = windows->height() - 57;
  windows->mouseMove(view, cx + 22, cy - 22);  // Hovers the top north east corner.
  const OdGiRasterImagePtr picture = paint(view);
  EXPECT_GT(countOf(*picture, odRgb(200, 200, 200)) + countOf(*picture, odRgb(0, 255, 0)), 0);
  savePicture(view, "view_3d_cube_hovered");
  KySetViewType3D(view, ViewType3D::Top);
  KyViewOnPaint(view);  // The cube is hit where it was last drawn.
  windows->mouseMove(view, cx, cy);
  savePicture(view, "view_3d_cube_top");
  // Seen from the top the face is a square of 60 pixels, lit the hover colour under the pointer.
  const OdGiRasterImagePtr top = paint(view);
  // Twelve pixels right and down from the middle is still inside the face, which reaches 30 pixels
  // from its middle.
  const OdRgb hovered = top->colorAt(cx + 12, cy + 12);  // Beside the letter.
  EXPECT_LT(odRed(hovered), 50);
  EXPECT_GT(odGreen(hovered), 150);
  // The edge of the face lies between 25 and 35 pixels from its middle, so these two pixels must
  // differ.
  EXPECT_NE(top->colorAt(cx + 35, cy), top->colorAt(cx + 25, cy));
}

TEST_F(OverlaysTest, DimensionPreviewsReadTheirMeasure) {
  KyView* view = levelView();
  view->gsView()->setView({2, 1, 1}, {2, 1, 0}, OdGeVector3d::kYAxis, 8, 5);
  const OdDbObjectId style = document().Database()->getDimStyleStandardId();
  const KyAlignedDimensionDrawablePtr aligned = KyAlignedDimensionDrawable::createObject(style);
  aligned->setStartPoint({0, 0, 0}, true);
  aligned->setEndPoint({1.5, 0, 0});
  const Ky3PointAngularDimensionDrawablePtr angular =
      Ky3PointAngularDimensionDrawable::createObject(style, OdDbObjectId(), 0xFFFFFFFF);
  angular->initialize({3, 0, 0}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, true);
  // From the vertex (3, 0) one leg runs along X and the other up to (3, 2), a right angle. The arc
  // has the length of the second leg, 2, as its radius, and its point lies halfway at 45 degrees,
  // near (4.41, 1.41).
  angular->setSecondDefLineEndPoint({3, 2, 0});
  aligned->addDrawables(view->gsView());
  angular->addDrawables(view->gsView());
  savePicture(view, "dimension_previews");
  EXPECT_TRUE(aligned->endPoint().isEqualTo({1.5, 0, 0}));
  EXPECT_TRUE(angular->arcPoint().isEqualTo(OdGePoint3d(3, 0, 0) + OdGeVector3d(1, 1, 0).normal() * 2.0));
  // The view belongs to the window and outlives these local previews, so they are taken out before
  // they go.
  aligned->removeDrawables(view->gsView());
  angular->removeDrawables(view->gsView());
}

}  // namespace

namespace {

// Shows what the base keeps.
class ProbeDrawable : public KyDrawableBase {
 public:
  // The flag chooses between drawing in the view that is passed in and drawing in a view of the
  // drawable's own.
  explicit ProbeDrawable(OdGsModel::RenderType type, bool ownView = false)
      : KyDrawableBase(type, OdGsRenderMode::k2DOptimized, ownView ? Placement::kInOwnView : Placement::kInView) {}
  OdGsModel* model() const { return gsModel(); }
};

TEST_F(OverlaysTest, ADrawableKeepsOneModelAcrossViewsAndAddingAgain) {
  OdStaticRxObject<ProbeDrawable> drawable(OdGsModel::kOverDrawing);
  drawable.addDrawables(levelView()->gsView());
  OdGsModel* model = drawable.model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->renderType(), OdGsModel::kOverDrawing);
  EXPECT_FALSE(model->countsInViewExtents());
  // The second view is added before the first is removed, so the drawable is shown somewhere
  // throughout. The model must be the same one after the level view is added again.
  drawable.addDrawables(view3D()->gsView());
  drawable.removeDrawables(levelView()->gsView());
  drawable.addDrawables(levelView()->gsView());
  EXPECT_EQ(drawable.model(), model);
  drawable.removeDrawables(levelView()->gsView());
  drawable.removeDrawables(view3D()->gsView());
}

TEST_F(OverlaysTest, ADrawableOfItsOwnViewNeedsADevice) {
  OdStaticRxObject<ProbeDrawable> drawable(OdGsModel::kTopmost, true);
  // This view is made without a device, so there is nothing to which a further view could be
  // added. The call returns 1 and no model is made.
  const OdGsViewPtr loose = drawkit::create<OdGsView>(nullptr, OdGsClientViewInfo{});
  EXPECT_EQ(drawable.addDrawables(loose), 1);
  EXPECT_EQ(drawable.model(), nullptr);
  // Counted beforehand, because the device already has views. Adding the drawable must raise the
  // count by one, and removing it must bring the count back.
  const int views = levelView()->device()->numViews();
  drawable.addDrawables(levelView()->gsView());
  EXPECT_EQ(levelView()->device()->numViews(), views + 1);
  drawable.removeDrawables(levelView()->gsView());
  EXPECT_EQ(levelView()->device()->numViews(), views);
}

}  // namespace

namespace {

// The texts that a drawable draws, nested drawables included.
std::vector<std::u16string> textsOf(const OdGiDrawable& drawable, double unitsAcross) {
  OdGiRecordingSetup setup;
  // Ten units across 800 pixels, for example, make 80 pixels a unit.
  setup.projection = OdGsProjection({.fieldWidth = unitsAcross, .fieldHeight = unitsAcross}, 800, 800);
  std::vector<std::u16string> texts;
  for (const auto& text : odgiRecord(drawable, setup).all<drawkit::recorded::Text>()) texts.push_back(text.text);
  return texts;
}

TEST_F(OverlaysTest, TheAlignedPreviewWritesItsLengthAsTheStyleSays) {
  const OdDbObjectId styleId = document().Database()->getDimStyleStandardId();
  struct Case {
    std::int16_t decimals;
    double factor;
    const char16_t* suffix;
    const char16_t* expected;
  };
  for (const Case& style :
       {Case{2, 1000.0, u" mm", u"1500.00 mm"}, Case{1, 1.0, u"%d%s", u"1.5%d%s"}, Case{3, 0.0, u"", u"0.000"}}) {
    {
      // The block ends the write access to the style before the preview is made from it.
      const auto record = styleId.openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
      OdDbDimVariables variables = record->variables();
      variables.dimdec = style.decimals;
      variables.dimlfac = style.factor;
      variables.dimpost = style.suffix;
      record->setVariables(variables);
    }
    const KyAlignedDimensionDrawablePtr preview = KyAlignedDimensionDrawable::createObject(styleId);
    preview->setStartPoint({0, 0, 0}, true);
    EXPECT_TRUE(textsOf(*preview, 10.0).empty());  // Nothing to measure yet.
    preview->setEndPoint({1.5, 0, 0});
    EXPECT_THAT(textsOf(*preview, 10.0), testing::Contains(std::u16string(style.expected)));
  }
}

TEST_F(OverlaysTest, TheAngularPreviewDrawsNothingForAStraightAngle) {
  const OdDbObjectId styleId = document().Database()->getDimStyleStandardId();
  const Ky3PointAngularDimensionDrawablePtr preview =
      Ky3PointAngularDimensionDrawable::createObject(styleId, OdDbObjectId(), odRgb(255, 255, 255));
  // The first leg points along +X and the second goes to (-3, 0, 0), so they are opposite. The two
  // directions cancel out and name no side on which to put the arc.
  preview->initialize({0, 0, 0}, OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), true);
  EXPECT_TRUE(preview->secondDefLineEndPoint().isEqualTo({0, 0, 0}));  // Not drawn yet.
  preview->setSecondDefLineEndPoint({-3, 0, 0});
  OdGiRecordingSetup setup;
  EXPECT_TRUE(odgiRecord(*preview, setup).primitives.empty());
}

}  // namespace
