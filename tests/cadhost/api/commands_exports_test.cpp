// The command controller's callbacks, set through the exported function as a host sets them.

#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>

#include "tests/support/drawing_test.h"

namespace {

using support::DrawingTest;

int g_selectionNotices = 0;

KyCommandControllerCallbacks countingSelections() {
  KyCommandControllerCallbacks callbacks;
  callbacks.selectionChanged = [] { ++g_selectionNotices; };
  return callbacks;
}

TEST_F(DrawingTest, CommandControllerCallbacksHearTheSelectionUntilTheyAreTakenAway) {
  g_selectionNotices = 0;
  const KyCommandControllerCallbacks callbacks = countingSelections();
  KySetCommandControllerCallbacks(drawing, &callbacks);
  drawing.addLevel(u"Upper", 3);
  const int before = g_selectionNotices;
  KyUndo(drawing);
  // Stepping through the history may change what is selected, so the host hears of it.
  EXPECT_EQ(g_selectionNotices, before + 1);
  KyRedo(drawing);
  EXPECT_EQ(g_selectionNotices, before + 2);

  KySetCommandControllerCallbacks(drawing, nullptr);
  KyUndo(drawing);
  EXPECT_EQ(g_selectionNotices, before + 2);
  KySetCommandControllerCallbacks(nullptr, &callbacks);
}

TEST_F(DrawingTest, CommandControllerCallbacksMayBeSetBeforeTheDrawingIsOpen) {
  g_selectionNotices = 0;
  host::Drawing second(app);
  const KyCommandControllerCallbacks callbacks = countingSelections();
  KySetCommandControllerCallbacks(second, &callbacks);
  second.open(dir / "second.drawing");
  second.addLevel(u"Upper", 3);
  const int before = g_selectionNotices;
  KyUndo(second);
  EXPECT_EQ(g_selectionNotices, before + 1);
  EXPECT_EQ(second.levels().size(), 1u);
}

}  // namespace
