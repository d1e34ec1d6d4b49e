/*
 * Checks the desktop interface through its plain functions: messages and waiting, pixels, debug
 * output, keys and windows that are gone. Hooks and key states outlive the call that sets them, so
 * the tests put them back at their end; the hooks' contexts are locals of the test and must not be
 * used after it.
 */
#include <desktop/desktop.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

// Defined in a C file, so without C linkage the name would not be found when linking.
extern "C" HWND createPaintCountingWindow(int* count);

namespace {

// Empties the queue of the calling thread and returns without waiting; messages posted by a
// handler meanwhile are dispatched too.
void dispatchAll() {
  for (MSG message; PeekMessageW(&message);) DispatchMessageW(&message);
}

TEST(Desktop, PaintsAreMergedPerWindowAndThoseOfADeadWindowDropped) {
  int paints[2] = {};
  const HWND kept = createPaintCountingWindow(&paints[0]);
  const HWND closed = createPaintCountingWindow(&paints[1]);
  // Three paints go to the first window and one to the second. The three merge into one, and the
  // one is dropped with its window, which gives the counts 1 and 0 below.
  for (const HWND window : {kept, closed, kept, kept}) EXPECT_TRUE(PostMessageW(window, WM_PAINT, 0, 0));
  DesktopDestroyWindow(closed);
  EXPECT_FALSE(PostMessageW(closed, WM_PAINT, 0, 0));
  dispatchAll();
  EXPECT_EQ(paints[0], 1);
  EXPECT_EQ(paints[1], 0);

  // The other thread finds nothing to dispatch, so the count stays 1 until this thread empties its
  // own queue. Joining first keeps the two from touching the count at once.
  std::thread([&] {
    PostMessageW(kept, WM_PAINT, 0, 0);
    dispatchAll();
  }).join();
  EXPECT_EQ(paints[0], 1) << "a message goes to the thread that made the window";
  dispatchAll();
  EXPECT_EQ(paints[0], 2);
}

TEST(Desktop, AWaitIsFedByTheHookAndQuitWithoutOne) {
  // With no message and no hook nothing could ever end the wait, so it returns false instead of
  // blocking.
  EXPECT_FALSE(WaitMessage());

  bool answered = false;
  DesktopHooks hooks = {};
  hooks.context = &answered;
  // The hook only queues the callback. That ends the wait, but the flag is set no sooner than the
  // message is dispatched.
  hooks.wait = [](void* flag) {
    DesktopPostCallback([](void* flag) { *static_cast<bool*>(flag) = true; }, flag);
    return true;
  };
  DesktopSetHooks(&hooks);
  EXPECT_TRUE(WaitMessage());
  EXPECT_FALSE(answered);
  dispatchAll();
  EXPECT_TRUE(answered);
  DesktopSetHooks(nullptr);
}

TEST(Desktop, PixelsAreCopiedOnlyIntoABufferWithRoom) {
  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  EXPECT_EQ(AcquireWindowPixels(window, 1 << 20, 1 << 20), nullptr);
  // Three by two makes six pixels, so index 5 is the last one: column 2 of row 1.
  AcquireWindowPixels(window, 3, 2)[5] = 0xFF102030;

  uint32_t copy[6] = {};
  int32_t width = 0, height = 0;
  // Room is counted in pixels: 5 is one too few, but the size is still reported, so a caller can
  // learn how much it needs.
  EXPECT_FALSE(DesktopCopyPixels(window, copy, 5, &width, &height));
  EXPECT_EQ(std::pair(width, height), std::pair(3, 2));
  EXPECT_TRUE(DesktopCopyPixels(window, copy, 6, nullptr, nullptr));
  EXPECT_EQ(copy[5], 0xFF102030);
}

TEST(Desktop, AMessageBoxThatNobodyShowsGoesToTheDebugOutput) {
  std::u16string output;
  DesktopHooks hooks = {};
  hooks.context = &output;
  hooks.debugOutput = [](void* output, const char16_t* text) { *static_cast<std::u16string*>(output) += text; };
  DesktopSetHooks(&hooks);
  MessageBoxW(nullptr, u"No device", u"Paint", MB_ICONERROR);
  EXPECT_EQ(output, u"Paint: No device\n");
  // The debug output itself adds nothing, not even a line end.
  OutputDebugStringW(u"INFO: ");
  OutputDebugStringW(u"ready");
  EXPECT_EQ(output, u"Paint: No device\nINFO: ready");
  DesktopSetHooks(nullptr);
}

TEST(Desktop, KeysAreHeldUntilTheHostLetsThemGo) {
  DesktopSetKeyState(VK_SHIFT, true);
  DesktopSetKeyState(VK_CONTROL, true);
  DesktopSetKeyState(VK_CONTROL, false);
  // A held key reads as negative, a released one as 0.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
  std::thread([] { EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "the state is the whole desktop's"; }).join();
  DesktopSetKeyState(VK_SHIFT, false);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);

  // Keys run from 0 to 255; setting one outside that range has no effect.
  for (const int32_t outside : {-1, 256, 0x100000}) {
    DesktopSetKeyState(outside, true);
    EXPECT_EQ(GetKeyState(outside), 0) << outside;
  }
}

TEST(Desktop, MenusAndDeadWindowsAnswerHarmlessly) {
  EXPECT_EQ(TrackPopupMenu(nullptr, {1, 2}, nullptr), 0);
  DestroyMenu(nullptr);

  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  DesktopSetWindowOrigin(window, {100, 50});
  DesktopSetActiveWindow(window);
  POINT point = {1, 2};
  EXPECT_TRUE(ClientToScreen(window, &point));
  // The window's origin is added to the point: 100 + 1 and 50 + 2.
  EXPECT_EQ(std::pair(point.x, point.y), std::pair(101, 52));
  const HDC context = GetDC(window);
  EXPECT_TRUE(ReleaseDC(window, context));
  EXPECT_EQ(GetActiveWindow(), window);

  // From here on the handle is dead: calls answer null or false, and destroying it again does
  // nothing.
  DesktopDestroyWindow(window);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetDC(window), nullptr);
  EXPECT_FALSE(ClientToScreen(window, &point));
  EXPECT_EQ(AcquireWindowPixels(window, 2, 2), nullptr);
  EXPECT_FALSE(DesktopCopyPixels(window, nullptr, 0, nullptr, nullptr));
  DesktopDestroyWindow(window);
  EXPECT_NE(DesktopCreateWindow(nullptr, nullptr), window) << "a handle is never reused";
}

}  // namespace
