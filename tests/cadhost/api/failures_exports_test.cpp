// What an exported function does when its work fails: a host that is not written in C++ cannot catch an exception,
// so none may leave; the function gives its failure result and tells why.

#include <base/text.h>
#include <cadhost/api/views.h>
#include <desktop/desktop.h>

#include <string>

#include "tests/support/drawing_test.h"

namespace {

using support::DrawingTest;

std::string textOf(const char16_t* buffer) { return base::ToUtf8String(base::textOf(buffer, base::kTextCapacity)); }

// The view would be the plan's, and the plan could then never have a view of its own.
TEST_F(DrawingTest, AViewIsOnlyMadeForAViewport) {
  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  for (const host::Handle notAViewport : {drawing.currentLevel(), host::Handle{0xFFFFFF}}) {
    char16_t error[base::kTextCapacity] = {};
    EXPECT_EQ(KyCreateView(drawing, window, notAViewport, error), nullptr) << notAViewport;
    EXPECT_EQ(textOf(error), "CreateView: no viewport has that handle") << notAViewport;
  }
  char16_t error[base::kTextCapacity] = {};
  KyView* plan = KyCreateView(drawing, window, drawing.viewport(ViewType::Level), error);
  ASSERT_NE(plan, nullptr) << textOf(error);
  EXPECT_EQ(textOf(error), "");
  KyDestroyView(plan);
  DesktopDestroyWindow(window);
}

}  // namespace
