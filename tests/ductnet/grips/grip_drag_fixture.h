#pragma once

#include <cadhost/commands/user_io.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/grip_manager.h>
#include <cadhost/views/view.h>
#include <drawkit/graphics/view.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/windows.h"
#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/support/network_invariants.h"
#include "tests/support/shown_drawing_test.h"

namespace support {

// HVACR elements in windows whose level view shows a pixel as a centimetre, dragged by their grips with the mouse.
class HvacrGripDragTest : public HvacrNetworkTest {
 protected:
  HvacrGripDragTest() : windows(std::make_unique<host::Windows>(drawing)) {
    answers = std::make_unique<host::Answers>(drawing);
    z = levelView()->UcsPlane().origin().z;
    levelView()->gsView()->setView({4, 1.5, z + 10}, {4, 1.5, z}, OdGeVector3d::kYAxis, windows->width() / 100.0,
                                   windows->height() / 100.0);
  }
  ~HvacrGripDragTest() override {
    answers.reset();
    windows.reset();
  }

  KyView* levelView() const { return windows->view(ViewType::Level); }
  KyGripManager& grips() const { return document().CommandController().editorObject().gripManager(); }
  OdGePoint3d at(double x, double y) const { return {x, y, z}; }

  void moveTo(const OdGePoint3d& point) const { moveMouseTo(*windows, levelView(), point); }
  void clickAt(const OdGePoint3d& point) const { support::clickAt(*windows, levelView(), point); }

  /// Selects the element alone, and drags its grip at `from` to `to` as a person would.
  void drag(const OdDbObjectId& id, const OdGePoint3d& from, const OdGePoint3d& to) {
    select(id);
    answers->then([this, to] {
      moveTo(to);
      clickAt(to);
    });
    clickAt(from);
  }
  /// The same, but Esc instead of the last click.
  void dragAndCancel(const OdDbObjectId& id, const OdGePoint3d& from, const OdGePoint3d& to) {
    select(id);
    answers->then([this, to] {
      moveTo(to);
      windows->keyDown(levelView(), VK_ESCAPE);
    });
    clickAt(from);
  }
  void select(const OdDbObjectId& id) {
    document().ClearSelection(true);
    document().SelectEntities({id});
  }

  /// The indices of the grips that the selected element shows, in order.
  std::vector<int> gripIndicesOf(const OdDbObjectId& id) {
    select(id);
    std::vector<int> indices;
    for (const OdExGripDataPtr& grip : grips().entryOf(id).grips) {
      indices.push_back(KyGripAppData::of(grip->data())->index());
    }
    return indices;
  }
  std::vector<std::u16string> warnings() {
    std::vector<std::u16string> texts;
    for (const host::MessageBox& box : app.takeMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  std::unique_ptr<host::Windows> windows;
  std::unique_ptr<host::Answers> answers;
  double z = 0.0;
};

}  // namespace support
