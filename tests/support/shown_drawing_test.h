#pragma once

#include <base/text.h>
#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <drawkit/graphics/view.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/application.h"
#include "host/drawing.h"
#include "host/windows.h"
#include "tests/support/temp_dir.h"

namespace support {

// A new drawing shown in a window for each viewport, as a host shows it, with a command line that answers from a
// list: when the answers run out, a request is cancelled as by Esc. Link with `hostlib`.
// A test fails when the core asks for a resource key that has no English text.
class ShownDrawingTest : public testing::Test {
 protected:
  /// Without a command line, `answers` is null and the drawing's command callbacks are left unset.
  enum class CommandLine { Answering, None };

  explicit ShownDrawingTest(CommandLine commandLine = CommandLine::Answering)
      : drawing(app), windows(std::make_unique<host::Windows>(drawing)) {
    drawing.open(dir / "plan.drawing");
    windows->pumpMessages();
    if (commandLine == CommandLine::Answering) answers = std::make_unique<host::Answers>(drawing);
  }
  ~ShownDrawingTest() override {
    answers.reset();
    windows.reset();
    for (const std::u16string& key : app.missingTexts()) ADD_FAILURE() << "No text for " << base::ToUtf8String(key);
  }

  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }
  KyDbDatabase& database() const { return *document().Database(); }
  KyView* levelView() const { return windows->view(ViewType::Level); }
  KyView* view3D() const { return windows->view(ViewType::View3D); }

  /// Looks down on `center` in the level view, with `width` units across it.
  void lookDownOn(const OdGePoint3d& center, double width) const {
    levelView()->gsView()->setView(center + OdGeVector3d::kZAxis, center, OdGeVector3d::kYAxis, width,
                                   width * windows->height() / windows->width());
    windows->pumpMessages();
  }
  /// The texts of the boxes shown since the last call.
  std::vector<std::u16string> messages() {
    std::vector<std::u16string> texts;
    for (const host::MessageBox& box : app.takeMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  TempDir dir;
  host::Application app;
  host::Drawing drawing;
  std::unique_ptr<host::Windows> windows;
  std::unique_ptr<host::Answers> answers;
};

/// The pixel of the view's window that shows a world point.
inline OdGsDCPoint pixelOf(const KyView& view, const OdGePoint3d& point) {
  const OdGePoint3d pixel = view.gsView()->worldToDeviceMatrix() * point;
  return {static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
}

// The mouse over the pixel of a view that shows a world point.

inline void moveMouseTo(host::Windows& windows, KyView* view, const OdGePoint3d& point) {
  const OdGsDCPoint pixel = pixelOf(*view, point);
  windows.mouseMove(view, pixel.x, pixel.y);
}

inline void clickAt(host::Windows& windows, KyView* view, const OdGePoint3d& point) {
  const OdGsDCPoint pixel = pixelOf(*view, point);
  windows.click(view, pixel.x, pixel.y);
}

}  // namespace support
