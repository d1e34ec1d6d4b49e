// The events and the looks of views, through the exported functions as a host's window procedure calls them.

#include <cadhost/api/objects.h>
#include <cadhost/commands/user_io.h>
#include <desktop/desktop.h>
#include <drawkit/database/block_table.h>
#include <drawkit/entities/lines.h>
#include <drawkit/graphics/view.h>

#include <algorithm>
#include <vector>

#include "tests/cadhost/views/views_fixture.h"

namespace {

using support::ViewsTest;

// Returns a copy, so a camera value taken before an event stays as it was while the view moves on.
OdGsCamera cameraOf(const KyView* view) { return view->gsView()->camera(); }

class ViewExports : public ViewsTest {
 protected:
  // The share of its window's pixels that a view paints in a colour, given as 0xRRGGBB.
  double shareIn(ViewType type, std::uint32_t rgb) {
    const HWND window = windows->window(drawing.viewport(type));
    // Painting comes first, as the pixels copied below are those already in the window.
    KyViewOnPaint(windows->view(type));
    std::int32_t width = 0, height = 0;
    // Called without a buffer, the copy just reports the size, from which the buffer for the
    // second call is made.
    DesktopCopyPixels(window, nullptr, 0, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // A window without pixels, or a failed copy, counts as a share of zero; this also keeps the
    // division below from dividing by zero.
    if (pixels.empty() || !DesktopCopyPixels(window, pixels.data(), pixels.size(), &width, &height)) return 0.0;
    // The top byte of a pixel is masked off, as the colour asked for has just the lower 24 bits.
    const auto count = std::ranges::count_if(pixels, [rgb](std::uint32_t pixel) { return (pixel & 0xFFFFFF) == rgb; });
    return static_cast<double>(count) / static_cast<double>(pixels.size());
  }

  std::size_t selectedCount() const { return document().CommandController().GetWorkingSelectionSet()->numEntities(); }
};

TEST_F(ViewExports, BackgroundColourReachesTheWindowsOfEveryView) {
  // A COLORREF holds red in its lowest byte, while shareIn takes red in the highest of its three.
  // Red therefore goes in as 0x0000FF and is looked for as 0xFF0000, and a missing swap would show
  // up as blue.
  const COLORREF red = 0x000000FF, blue = 0x00FF0000;
  KySetViewsBackgroundColor(drawing, red);
  windows->pumpMessages();
  EXPECT_GT(shareIn(ViewType::Level, 0xFF0000), 0.5);
  EXPECT_GT(shareIn(ViewType::View3D, 0xFF0000), 0.5);
  KySetViewsBackgroundColor(drawing, blue);
  windows->pumpMessages();
  EXPECT_GT(shareIn(ViewType::Level, 0x0000FF), 0.5);
  EXPECT_LT(shareIn(ViewType::Level, 0xFF0000), 0.5);
  KySetViewsBackgroundColor(nullptr, red);
}

TEST_F(ViewExports, RegenQueuesAPaintOfItsOwnWindowOnly) {
  // Empties the queue first, so that paints left over from the setup are not taken for the one
  // asked for below.
  windows->pumpMessages();
  const HWND level = windows->window(drawing.viewport(ViewType::Level));
  const HWND other = windows->window(drawing.viewport(ViewType::View3D));
  KyRegenView(levelView());
  MSG message;
  std::vector<HWND> painted;
  // Messages are still dispatched while they are noted, so the windows handle them as usual. The
  // exact comparison after the loop fails on a second paint as well as on a paint of another
  // window.
  while (PeekMessageW(&message)) {
    if (message.message == WM_PAINT) painted.push_back(message.hwnd);
    DispatchMessageW(&message);
  }
  EXPECT_EQ(painted, std::vector<HWND>{level});
  EXPECT_NE(level, other);
  KyRegenView(nullptr);
}

TEST_F(ViewExports, TheWheelZoomsBothWaysAndAMiddleDoubleClickShowsEverything) {
  KyView* view = levelView();
  const double start = cameraOf(view).fieldWidth;
  // 120 is one notch of the wheel and the sign gives its direction. A notch in and a notch out at
  // the same point must cancel, within a tolerance relative to the starting width.
  const KyViewMouseEventArgs in{MouseButtons::None, 400, 250, 120}, out{MouseButtons::None, 400, 250, -120};
  KyViewOnMouseWheel(view, &in);
  const double zoomedIn = cameraOf(view).fieldWidth;
  EXPECT_LT(zoomedIn, start);
  KyViewOnMouseWheel(view, &out);
  EXPECT_NEAR(cameraOf(view).fieldWidth, start, 1e-9 * start);

  addLine(1.0);
  const KyViewMouseEventArgs middle{MouseButtons::Middle, 400, 250, 0};
  KyViewOnMouseDoubleClick(view, &middle);
  // Everything is a 5 m line, which now fills most of the view.
  EXPECT_LT(cameraOf(view).fieldWidth, 10.0);
  EXPECT_GE(cameraOf(view).fieldWidth, 5.0);
}

TEST_F(ViewExports, AClickOrADoubleClickOnAnotherViewMakesItTheActiveOne) {
  const KyViewMouseEventArgs left{MouseButtons::Left, 100, 100, 0};
  // The plan has to be active at the start, or the first click would not show a change.
  ASSERT_EQ(KyGetDocumentActiveViewportId(drawing), drawing.viewport(ViewType::Level));
  KyViewOnMouseDown(view3D(), &left);
  KyViewOnMouseUp(view3D(), &left);
  windows->pumpMessages();
  EXPECT_EQ(KyGetDocumentActiveViewportId(drawing), drawing.viewport(ViewType::View3D));
  KyViewOnMouseDoubleClick(levelView(), &left);
  windows->pumpMessages();
  EXPECT_EQ(KyGetDocumentActiveViewportId(drawing), drawing.viewport(ViewType::Level));
}

TEST_F(ViewExports, AMiddleDragPansAndTheMouseReportsTheWorldPointUnderIt) {
  KyView* view = levelView();
  const KyViewMouseEventArgs hover{MouseButtons::None, 300, 200, 0};
  KyViewOnMouseMove(view, &hover);
  const auto point = windows->takeMousePoint();
  ASSERT_TRUE(point.has_value());
  // Taken before the drag, because the same pixel shows another world point once the camera has
  // moved.
  const OdGePoint3d under = view->ToEyeToWorld(300, 200);
  EXPECT_NEAR((*point)[0], under.x, 1e-6);
  EXPECT_NEAR((*point)[1], under.y, 1e-6);

  const OdGePoint3d target = cameraOf(view).target;
  // The drag goes 50 pixels to the right, so the world point that was under x = 300 must end up
  // under x = 350.
  const KyViewMouseEventArgs press{MouseButtons::Middle, 300, 200, 0}, drag{MouseButtons::Middle, 350, 200, 0};
  KyViewOnMouseDown(view, &press);
  KyViewOnMouseMove(view, &drag);
  KyViewOnMouseUp(view, &drag);
  windows->pumpMessages();
  // The drawing follows the mouse: what was under the press is under the release.
  EXPECT_FALSE(cameraOf(view).target.isEqualTo(target));
  EXPECT_TRUE(view->ToEyeToWorld(350, 200).isEqualTo(under, OdGeTol(1e-6))) << view->ToEyeToWorld(350, 200).x;
}

TEST_F(ViewExports, KeysChooseAPresetClearTheSelectionAndErase) {
  // The last value is modifier3: here the digit 1 is sent together with that modifier to choose
  // the view from the top.
  const KyViewKeyEventArgs top{'1', 0, 0, 1};
  KyViewOnKeyDown(view3D(), &top);
  EXPECT_EQ(KyGetViewType3D(view3D()), ViewType3D::Top);

  const OdDbObjectId first = addLine(1.0), second = addLine(2.0);
  KySelectEntity(drawing, first.getHandle());
  ASSERT_EQ(selectedCount(), 1u);
  // Escape arrives as a character, 27, through the key press event, while Delete below arrives as
  // key code 46 through key down. As a character 46 would be a full stop.
  const KyViewKeyPressEventArgs escape{27, 0};
  KyViewOnKeyPress(levelView(), &escape);
  EXPECT_EQ(selectedCount(), 0u);

  KySelectEntity(drawing, second.getHandle());
  const KyViewKeyEventArgs del{46, 0, 0, 0};
  KyViewOnKeyDown(levelView(), &del);
  windows->pumpMessages();
  // The second argument lets an erased object be opened. The first line survives because Escape
  // had taken it out of the selection before Delete was sent.
  EXPECT_TRUE(second.openObject(OdDb::kForRead, true)->isErased());
  EXPECT_FALSE(first.openObject()->isErased());
}

}  // namespace
