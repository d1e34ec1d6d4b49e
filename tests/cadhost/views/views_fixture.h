#pragma once

#include <cadhost/api/views.h>
#include <coreentities/records/view_records.h>
#include <drawkit/entities/lines.h>

#include "tests/support/drawing.h"
#include "tests/support/paths.h"
#include "tests/support/shown_drawing_test.h"

namespace support {

// A new drawing, shown in a window for each viewport as a host shows it, without a command line.
class ViewsTest : public ShownDrawingTest {
 protected:
  ViewsTest() : ShownDrawingTest(CommandLine::None) {}

  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to) const {
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return appendToModelSpace(*document().Database(), line);
  }
  /// A line five units long along X at `y`, half a unit above the ground.
  OdDbObjectId addLine(double y) const { return addLine({0, y, 0.5}, {5, y, 0.5}); }
};

}  // namespace support
