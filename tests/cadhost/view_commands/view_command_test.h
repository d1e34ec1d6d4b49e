#pragma once

#include <cadhost/document/document.h>
#include <drawkit/graphics/abstract_view.h>

#include "tests/cadhost/view_commands/scripted_context.h"
#include "tests/support/drawing.h"
#include "tests/support/drawing_test.h"
#include "tests/support/geometry.h"
#include "tests/support/screen.h"

namespace support {

// A new drawing whose active viewport is shown on a screen of 1280 by 800 pixels, in plan at 80 pixels a unit.
class ViewCommandTest : public DrawingTest {
 protected:
  ViewCommandTest() { screen.showPlan({}, 16.0); }

  OdDbDatabase* database() const { return document().Database(); }
  OdGsView& view() const { return screen.view(); }

  // The camera as the viewport record keeps it.
  OdGsCamera storedCamera() const {
    const OdDbObjectPtr record = database()->activeViewportId().openObject();
    return OdDbAbstractViewportDataPtr(record)->camera(record);
  }
  // The world point that a pixel shows, on the plane of the target.
  OdGePoint3d worldAt(int x, int y) const {
    return view().worldToDeviceMatrix().inverse() *
           OdGePoint3d(x, y, (view().worldToDeviceMatrix() * view().target()).z);
  }
  // Takes the record's view away, as the host does when it destroys the window.
  void unlinkView() const {
    const OdDbObjectPtr record = database()->activeViewportId().openObject();
    OdDbAbstractViewportDataPtr(record)->setGsView(record, nullptr);
  }

  Screen screen{*database()};
  ScriptedContext context{database()};
};

}  // namespace support
