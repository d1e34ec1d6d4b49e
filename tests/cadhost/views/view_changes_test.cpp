// Changes of view through the exported functions, as a host makes them: what the view then shows, and that looking
// elsewhere is no edit of the drawing.

#include <base/text.h>
#include <cadhost/api/base_commands.h>
#include <cadhost/api/commands.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/records/view_records.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/graphics/view.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/drawing.h"
#include "tests/support/shown_drawing_test.h"

namespace {

using support::ShownDrawingTest;

// Adds to a drawing shown in windows the means to compare the live view with the camera stored in
// its record.
class ViewChanges : public ShownDrawingTest {
 protected:
  OdGsView& view() const { return *levelView()->gsView(); }
  // In drawing units: what the level view's window shows, which is more than the field when their shapes differ.
  OdGeVector2d shownSize() const {
    // Measured from the projection's corners, because the field alone does not tell how much a
    // window of another shape shows.
    const OdGiViewport::Corners shown = view().projection().eyeCorners();
    return shown.upperRight - shown.lowerLeft;
  }
  // A square field in the window of 800 by 500: the view shows more of the drawing left and right of it.
  void showSquareField() const {
    // At 500 pixels for 20 units the 800 pixels across show 32, so the view shows 32 by 20 units.
    view().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 20.0, 20.0);
    windows->pumpMessages();
  }
  OdDbViewCamera storedCamera(KyDocument* document, host::Handle viewport) const {
    // Reads the record and not the window, so it also works for a copy of the drawing that has no
    // window.
    return document->Database()->getOdDbObjectId(OdDbHandle(viewport)).openAs<OdDbViewportTableRecord>()->camera();
  }
  double clipDepth(host::Handle section) const {
    return drawing.record<KyBaseSectionEntityDataList>(section)->data.clipDepth;
  }
};

TEST_F(ViewChanges, AZoomWindowFillsWhatTheViewShowsWhateverTheShapeOfTheField) {
  // The window is 1.6 times as wide as high. The box of 8 by 5 fits exactly; 12 by 3 is decided by
  // its width, 12 / 1.6 = 7.5; 4 by 5 by its height, 5 * 1.6 = 8.
  const struct {
    std::vector<std::u16string> answers;
    std::function<void()> run;
    double width, height;
  } cases[] = {
      {{u"0,0", u"8,5"}, [&] { answers->execute(u"ZOOM"); }, 8.0, 5.0},
      {{u"0,0", u"12,3"}, [&] { answers->execute(u"ZOOM"); }, 12.0, 7.5},
      {{u"W", u"0,0", u"4,5"}, [&] { answers->execute(u"ZOOM"); }, 8.0, 5.0},
      // The quick zoom window at a prompt of an object command; the section is never placed.
      {{u"KYQUICKZOOMWINDOW", u"0,0", u"12,3"},
       [&] { KyExecuteCommandObject(drawing, KyZAMModuleType::BaseLogic, KyBaseCommandType::InsertSection, 0); },
       12.0,
       7.5},
  };
  for (const auto& each : cases) {
    // Every case starts from the square field, so none depends on the zoom before it.
    showSquareField();
    // The answers are queued before the command starts, which takes them as it asks.
    for (const std::u16string& answer : each.answers) answers->type(answer);
    each.run();
    EXPECT_NEAR(shownSize().x, each.width, 1e-6) << base::ToUtf8String(each.answers.back());
    EXPECT_NEAR(shownSize().y, each.height, 1e-6) << base::ToUtf8String(each.answers.back());
    // Field is compared with field here, since what the window shows may be larger than either.
    EXPECT_NEAR(storedCamera(drawing, drawing.viewport(ViewType::Level)).fieldWidth, view().fieldWidth(), 1e-9);
  }
}

TEST_F(ViewChanges, AreNoEditsAndLeaveUndoAndRedoAsTheyWere) {
  const KyBaseSectionEntityPtr section = KyBaseSectionEntity::createObject();
  section->setSectionLineLocation(OdGeLineSeg3d(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0)));
  const OdDbObjectId sectionId = support::appendToModelSpace(database(), section);
  const std::uint64_t handle = sectionId.getHandle();
  // The edit to undo and redo changes nothing that a view follows.
  drawing.modify<KyBaseSectionEntityDataList>(handle, [](auto& record) { record.data.clipDepth = 7.0; });
  KyUndo(drawing);
  ASSERT_NE(clipDepth(handle), 7.0);
  ASSERT_TRUE(database().hasRedo());

  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"wheel", [&] { windows->wheel(levelView(), 300, 200, 120); }},
      {"ZOOM Extents", [&] { answers->execute(u"ZOOM Extents"); }},
      {"ZOOM window",
       [&] {
         answers->type(u"-2,-2").type(u"3,1");
         answers->execute(u"ZOOM");
       }},
      {"quick zoom at a prompt",
       [&] {
         answers->type(u"KYQUICKZOOMIN");
         KyExecuteCommandObject(drawing, KyZAMModuleType::BaseLogic, KyBaseCommandType::InsertSection, 0);
       }},
      {"zoom to a selection", [&] { KyZoomAndSelectEntities(drawing, &handle, 1); }},
      {"pan",
       [&] {
         // The drag goes 50 pixels right and 20 down.
         windows->mouseDown(levelView(), MouseButtons::Middle, 400, 250);
         windows->mouseMove(levelView(), 450, 270);
         windows->mouseUp(levelView(), MouseButtons::Middle, 450, 270);
       }},
  };
  for (const auto& each : cases) {
    const OdGsCamera before = view().camera();
    each.change();
    const OdGsCamera changed = view().camera();
    EXPECT_FALSE(changed == before) << each.what << ": the view changed";
    // Asked twice, of the database and of the host's interface, since the two could disagree.
    EXPECT_TRUE(database().hasRedo()) << each.what;
    EXPECT_TRUE(drawing.canRedo()) << each.what << ": the host is told so";

    // Redoing and undoing the edit shows that it is still the next in line, and it leaves the same
    // redo waiting for the next case.
    KyRedo(drawing);
    EXPECT_EQ(clipDepth(handle), 7.0) << each.what;
    KyUndo(drawing);
    EXPECT_NE(clipDepth(handle), 7.0) << each.what << ": the undo takes back the edit, not the view";
    // Neither the redo nor the undo may bring back an earlier camera.
    EXPECT_TRUE(view().camera() == changed) << each.what;
  }
}

TEST_F(ViewChanges, StayWhenAnEditOfTheirViewportIsUndoneOrRedone) {
  const host::Handle viewport = drawing.viewport(ViewType::Level);
  const auto gridMajor = [&] { return drawing.record<KyBaseViewportObjectDataList>(viewport)->data.gridMajor; };
  const int before = gridMajor();
  // This edit is made to the same viewport whose camera the wheel then changes. Undoing it must
  // put back the grid value and leave the later zoom alone.
  drawing.modify<KyBaseViewportObjectDataList>(viewport, [&](auto& record) { record.data.gridMajor = before + 3; });
  windows->wheel(levelView(), 300, 200, 120);
  const OdGsCamera zoomed = view().camera();
  KyUndo(drawing);
  EXPECT_EQ(gridMajor(), before);
  EXPECT_TRUE(view().camera() == zoomed);
  KyRedo(drawing);
  EXPECT_EQ(gridMajor(), before + 3);
  EXPECT_TRUE(view().camera() == zoomed);
}

TEST_F(ViewChanges, ReachTheSavedFile) {
  // The box of 12 by 3 changes the camera and nothing else, so the copy shows whether a view
  // change alone gets into the file.
  answers->type(u"0,0").type(u"12,3");
  answers->execute(u"ZOOM");
  const OdGsCamera zoomed = view().camera();
  drawing.saveCopy(dir / "copy.drawing");

  host::Drawing copy(app);
  copy.open(dir / "copy.drawing");
  // The viewport's handle is asked of the copy, and its camera read from the copy's own database.
  const OdDbViewCamera stored = storedCamera(copy, copy.viewport(ViewType::Level));
  EXPECT_NEAR(stored.fieldWidth, zoomed.fieldWidth, 1e-9);
  EXPECT_NEAR(stored.fieldHeight, zoomed.fieldHeight, 1e-9);
  EXPECT_TRUE(stored.target.isEqualTo(zoomed.target, OdGeTol(1e-9)));
}

}  // namespace
