// Zooming the view of the active viewport, and keeping its record up to date.

#include <cadhost/api/commands.h>
#include <cadhost/commands/zoom.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/entities/lines.h>
#include <drawkit/graphics/view.h>

#include <cmath>

#include "tests/cadhost/commands/command_fixture.h"
#include "tests/support/screen.h"

namespace support {
namespace {

// Each test starts from a plan view 20 units wide around the origin. The zoom functions change the
// live view, and several tests also read the camera back from the viewport record, because the two
// are kept separately.
class ZoomTest : public CommandTest {
 protected:
  ZoomTest() : screen(*document().Database()) { screen.showPlan({0.0, 0.0, 0.0}, 20.0); }

  // The matrix is asked for at each call, so the result follows the zoom of that moment.
  OdGePoint3d pixelOf(const OdGePoint3d& world) const { return screen.view().worldToDeviceMatrix() * world; }
  double storedFieldWidth() const { return screen.viewportId().openAs<OdDbViewportTableRecord>()->camera().fieldWidth; }

  Screen screen;
};

TEST_F(ZoomTest, ZoomingAtAPixelKeepsWhatItShows) {
  const OdGePoint3d world(3.0, 2.0, 0.0);
  // The pixel has to be taken before the zoom, since afterwards the same point may map elsewhere.
  const OdGePoint3d pixel = pixelOf(world);
  // Factor 4 narrows the field from 20 to 5. The function takes whole pixels, so the point is only
  // expected to stay within one pixel.
  zoomActiveViewportAtPoint(document().Database(), static_cast<int>(pixel.x), static_cast<int>(pixel.y), 4.0);
  EXPECT_NEAR(screen.view().fieldWidth(), 5.0, 1e-9);
  EXPECT_NEAR(pixelOf(world).x, pixel.x, 1.0);
  EXPECT_NEAR(pixelOf(world).y, pixel.y, 1.0);
  EXPECT_NEAR(storedFieldWidth(), 5.0, 1e-9) << "the record keeps the camera";

  // A factor of zero or below has no meaningful width and must leave the 5 from before.
  for (const double factor : {0.0, -2.0}) {
    zoomActiveViewportAtPoint(document().Database(), 10, 10, factor);
    EXPECT_NEAR(screen.view().fieldWidth(), 5.0, 1e-9) << factor;
  }
}

TEST_F(ZoomTest, AWindowFillsTheViewUnlessItHasNoArea) {
  // Both corners have x = 1, so the window has no width and the view stays at 20.
  zoomViewToWindow({1.0, 1.0, 0.0}, {1.0, 5.0, 0.0}, &screen.view());
  EXPECT_NEAR(screen.view().fieldWidth(), 20.0, 1e-9);
  // This window is 2 wide and 4 high around (2, 3). The view is wider than it is high, so the
  // height is what has to fit and becomes exactly 4.
  zoomViewToWindow({1.0, 1.0, 0.0}, {3.0, 5.0, 0.0}, &screen.view());
  EXPECT_NEAR(screen.view().target().x, 2.0, 1e-9);
  EXPECT_NEAR(screen.view().target().y, 3.0, 1e-9);
  EXPECT_NEAR(screen.view().fieldHeight(), 4.0, 1e-6);
}

TEST_F(ZoomTest, ADollyMovesWhatThePixelsShowByAsManyPixels) {
  const OdGePoint3d world(3.0, 2.0, 0.0);
  const OdGePoint3d pixel = pixelOf(world);
  dollyViewByPixels(&screen.view(), 40, -25);
  EXPECT_NEAR(pixelOf(world).x, pixel.x + 40, 1e-6);
  EXPECT_NEAR(pixelOf(world).y, pixel.y - 25, 1e-6);
  EXPECT_NEAR(screen.view().fieldWidth(), 20.0, 1e-9) << "a dolly does not zoom";
  EXPECT_NEAR(storedFieldWidth(), 20.0, 1e-9);
  // A missing view must simply be passed over; the call only has to return.
  dollyViewByPixels(nullptr, 40, 0);
}

TEST_F(ZoomTest, ExtentsShowWhatIsDrawnOrRoomOnTheEmptyLevel) {
  const OdDbObjectPtr viewport = screen.viewportId().openObject();
  // Nothing is drawn yet, so there are no extents to fit, and the width must still come out finite
  // and usable.
  zoomViewToExtents(&screen.view(), viewport.get());
  const double emptyWidth = screen.view().fieldWidth();
  EXPECT_TRUE(std::isfinite(emptyWidth));
  EXPECT_GT(emptyWidth, 1.0) << "some room to start a drawing in";

  // The line is 6 long with its middle at (13, 10) and has no height, so the width alone decides
  // the zoom and must lie between 6 and 9.
  const OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint({10.0, 10.0, 0.0});
  line->setEndPoint({16.0, 10.0, 0.0});
  document().Database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(line);
  zoomViewToExtents(&screen.view(), viewport.get());
  EXPECT_NEAR(screen.view().target().x, 13.0, 1e-6);
  EXPECT_NEAR(screen.view().target().y, 10.0, 1e-6);
  EXPECT_GE(screen.view().fieldWidth(), 6.0);
  EXPECT_LT(screen.view().fieldWidth(), 6.0 * 1.5) << "the line fills the width but for a margin";
  zoomViewToExtents(nullptr, viewport.get());
}

TEST_F(ZoomTest, AWindowOfTwoAskedCornersIsKeptInTheRecord) {
  answers.type(u"-2,-2").type(u"2,2");
  zoomWindowByTwoPoints(screen.viewportId(), &dynamic_cast<ExDbCommandContext&>(*controller().cmdCtx()));
  // The window is 4 by 4 and the view has the proportions 20 to 12.5, so the height decides and
  // the field becomes 6.4 wide.
  EXPECT_NEAR(storedFieldWidth(), 4.0 * 20.0 / 12.5, 1e-6);
  answers.press(KyCancelCommand);
  // The widths are compared exactly, as a cancelled corner must not touch the view at all.
  const double before = screen.view().fieldWidth();
  zoomWindowByTwoPoints(screen.viewportId(), &dynamic_cast<ExDbCommandContext&>(*controller().cmdCtx()));
  EXPECT_EQ(screen.view().fieldWidth(), before) << "an answer that is no corner leaves the view";
}

}  // namespace
}  // namespace support
