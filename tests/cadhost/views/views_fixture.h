#pragma once

#include <cadhost/api/views.h>
#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <coreentities/records/view_records.h>
#include <drawkit/entities/lines.h>

#include <base/text.h>
#include <gtest/gtest.h>

#include "host/windows.h"
#include "tests/support/drawing.h"
#include "tests/support/paths.h"
#include "tests/support/temp_dir.h"

namespace support {

// A new drawing, shown in a window for each viewport as a host shows it.
class ViewsTest : public testing::Test {
 protected:
  ViewsTest() : drawing(app), windows(std::make_unique<host::Windows>(drawing)) {
    drawing.open(dir / "plan.drawing");
    windows->pumpMessages();
  }
  ~ViewsTest() override {
    windows.reset();
    for (const std::u16string& key : app.missingTexts()) ADD_FAILURE() << "No text for " << base::ToUtf8String(key);
  }

  KyView* levelView() const { return windows->view(ViewType::Level); }
  KyView* view3D() const { return windows->view(ViewType::View3D); }
  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }

  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to) const {
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return appendToModelSpace(*document().Database(), line);
  }
  /// A line five units long along X at `y`, half a unit above the ground.
  OdDbObjectId addLine(double y) const { return addLine({0, y, 0.5}, {5, y, 0.5}); }

  TempDir dir;
  host::Application app;
  host::Drawing drawing;
  std::unique_ptr<host::Windows> windows;
};

}  // namespace support
