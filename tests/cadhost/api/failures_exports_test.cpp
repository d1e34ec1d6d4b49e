// What an exported function does when its work fails: a host that is not written in C++ cannot catch an exception,
// so none may leave; the function gives its failure result and tells why.

#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/views.h>
#include <cadhost/service/export_guard.h>
#include <desktop/desktop.h>
#include <drawkit/runtime/error.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/drawing_test.h"

namespace {

using support::DrawingTest;

std::string textOf(const char16_t* buffer) { return base::ToUtf8String(base::textOf(buffer, base::kTextCapacity)); }

TEST_F(DrawingTest, WhatEscapesAnExportIsToldAndGivesTheFailureResult) {
  struct Case {
    std::function<void()> fail;
    std::string text;
  };
  const Case cases[] = {
      {[] { throw OdError(OdResult::kDuplicateKey); }, "Export: Duplicate key"},
      {[] { throw std::out_of_range("no such slot"); }, "Export: no such slot"},
      {[] { throw 7; }, "Export: Undefined Error!"},
  };
  app.takeDebugOutput();
  for (const Case& c : cases) {
    char16_t error[base::kTextCapacity] = {};
    EXPECT_EQ(cadhost::guardExport("KyExport", -1, error,
                                   [&] {
                                     c.fail();
                                     return 1;
                                   }),
              -1);
    EXPECT_EQ(textOf(error), c.text);
    EXPECT_EQ(base::ToUtf8String(app.takeDebugOutput()), c.text + "\n");
    cadhost::guardExport("KyExport", c.fail);
    EXPECT_EQ(base::ToUtf8String(app.takeDebugOutput()), c.text + "\n");
  }
  EXPECT_EQ(cadhost::guardExport("KyExport", -1, [] { return 1; }), 1);
  EXPECT_TRUE(app.takeDebugOutput().empty());
  try {
    throw OdError(OdResult::kInvalidInput);
  } catch (...) {
    cadhost::reportEscapedError("Export", nullptr);
  }
  EXPECT_EQ(base::ToUtf8String(app.takeDebugOutput()), "Export: Invalid input\n");
}

TEST_F(DrawingTest, EndingATransactionThatWasNeverStartedIsToldAndChangesNothing) {
  const host::Handle level = drawing.currentLevel();
  app.takeDebugOutput();
  KyEndTransaction(drawing, true, true);
  KyEndTransaction(drawing, false, true);
  EXPECT_EQ(base::ToUtf8String(app.takeDebugOutput()),
            "EndTransaction: No active transaction\nEndTransaction: No active transaction\n");
  // The drawing goes on as before.
  drawing.addLevel(u"Upper", 3);
  EXPECT_EQ(drawing.levels().size(), 2u);
  EXPECT_EQ(drawing.currentLevel(), level);
  EXPECT_TRUE(drawing.canUndo());
}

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
