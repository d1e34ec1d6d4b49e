// A drawing as a level's background, placed by the base module's object command.

#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/service/service.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/entities/lines.h>
#include <drawkit/files/file_kind.h>

#include <fstream>

#include "tests/cadhost/object_commands/background_fixture.h"
#include "tests/support/geometry.h"
#include "tests/support/paths.h"

namespace support {
namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kDrawing = KyBaseCommandType::InsertBlockRef;

// The command asks for its input while it runs, so the answers are queued first: chooseDrawing for
// the file dialog, then a click or typed text for the point, and run last. finishPlacing checks
// that the command used them all.
class BackgroundDrawing : public BackgroundTest {
 protected:
  // Places the drawing with its anchor at the point.
  OdDbObjectId place(const fs::path& file, const OdGePoint3d& at,
                     KyBackgroundAnchor anchor = KyBackgroundAnchor::LowerLeft, double scale = 0.001) {
    // The same factor goes to both scale arguments. The default of 0.001 makes 1000 units of the
    // drawing one unit on the level.
    chooseDrawing(file, anchor, scale, scale);
    clickAt(at);
    return finishPlacing();
  }
  // The same with the place typed.
  OdDbObjectId placeTyped(const fs::path& file, const std::u16string& at, KyBackgroundAnchor anchor) {
    chooseDrawing(file, anchor);
    answers->type(at);
    return finishPlacing();
  }
  OdDbObjectId finishPlacing() {
    run(kDrawing);
    // An answer left over means the command ended before it asked for everything that was queued.
    EXPECT_EQ(answers->pending(), 0u);
    // Null if the level has no background after the command, so the tests check the id before they
    // open it.
    return backgroundOf(currentLevel());
  }

  // Measures the block in its own coordinates, before the scale and position of the reference are
  // applied.
  OdGeExtents3d blockExtents(const OdDbObjectId& background) const {
    OdGeExtents3d extents;
    const KyBaseBlockRefEntityPtr reference = background.safeOpenObject();
    EXPECT_EQ(OdDbBlockTableRecordPtr(reference->blockTableRecord().safeOpenObject())->getGeomExtents(extents),
              OdResult::kOk);
    return extents;
  }

  // Counts the block definitions that come from an outside drawing. It shows whether a refused,
  // cancelled or undone placement has left its definition behind, which counting the references
  // would not.
  std::size_t xrefBlocks() const {
    std::size_t count = 0;
    const OdDbBlockTablePtr blocks = database().getBlockTableId().safeOpenObject();
    for (OdDbObjectIterator it = blocks->newIterator(); !it.done(); it.step()) {
      if (OdDbBlockTableRecordPtr(it.open())->xrefStatus() != OdDb::kXrfNotAnXref) ++count;
    }
    return count;
  }
};

TEST_F(BackgroundDrawing, AForeignPlanLandsWithItsAnchorOnTheClickInOneUndoStep) {
  for (const KyBackgroundAnchor anchor : {KyBackgroundAnchor::LowerLeft, KyBackgroundAnchor::Center}) {
    // Clicked, the point would be snapped to the lines of the preview under the cursor.
    const OdDbObjectId id = placeTyped(foreignPlan(), u"2,3", anchor);
    ASSERT_FALSE(id.isNull());
    EXPECT_TRUE(messages().empty());
    const OdGeExtents3d block = blockExtents(id);
    ASSERT_TRUE(block.isValidExtents());
    const KyBaseBlockRefEntityPtr reference = id.safeOpenObject();
    // The anchor in block coordinates: the lowest corner, or for Center the point halfway along
    // the diagonal.
    const OdGePoint3d anchored = anchor == KyBackgroundAnchor::LowerLeft
                                     ? block.minPoint()
                                     : block.minPoint() + (block.maxPoint() - block.minPoint()) * 0.5;
    // Scale and position together must bring the anchor to the typed point. With an anchor at
    // (1000, 2000), say, the reference would sit at (1, 1), since 1 + 1000 * 0.001 = 2 and 1 +
    // 2000 * 0.001 = 3.
    const OdGePoint3d shown = reference->position() + anchored.asVector() * 0.001;
    EXPECT_TRUE(isNear(shown, onLevel(2, 3), 1e-9)) << static_cast<int>(anchor);
    EXPECT_EQ(reference->scaleFactors().sx, 0.001);
    EXPECT_EQ(reference->originalFilePath(), OdString(base::fromPath(foreignPlan())));
    EXPECT_EQ(reference->ownedLevelId(), currentLevel());
    ASSERT_EQ(reference->clipBound().size(), 4u);

    // The drawing refers to a copy of its own, a drawing file whatever the source.
    const std::string copy =
        "KYLevel" + std::to_string(currentLevel().getHandle()) + "_KYBkGrnd" + std::to_string(id.getHandle()) + ".bkgr";
    // The name is made of the handles of the level and of the reference, so each background has a
    // file of its own.
    ASSERT_TRUE(fs::exists(copies() / copy));
    EXPECT_FALSE(drawkit::isDxfFile(OdString(base::fromPath(copies() / copy))));
    EXPECT_EQ(xrefBlocks(), 1u);

    // Saved for one anchor only, since the second round would write to the same name.
    if (anchor == KyBackgroundAnchor::LowerLeft) {
      windows->savePicture(levelView(), picturePath("background_drawing_placed"));
    }
    // One undo must remove the reference, the level's link to it and the block definition. It also
    // clears the level for the next anchor, which would otherwise meet the question about
    // replacing.
    KyUndo(drawing);
    EXPECT_TRUE(backgroundOf(currentLevel()).isNull());
    EXPECT_TRUE(entities<KyBaseBlockRefEntity>().empty());
    EXPECT_EQ(xrefBlocks(), 0u);
  }
}

TEST_F(BackgroundDrawing, TheCopyIsFlattenedAndPurged) {
  const OdDbObjectId id = place(writePlan("plan.dxf"), onLevel(0, 0), KyBackgroundAnchor::LowerLeft, 1.0);
  ASSERT_FALSE(id.isNull());
  const OdGeExtents3d block = blockExtents(id);
  EXPECT_TRUE(isNear(block.minPoint(), {0, 0, 0}, 1e-9));
  // The height must be 0 as well: what lies higher in the source has been brought down to the
  // plane.
  EXPECT_TRUE(isNear(block.maxPoint(), {10, 4, 0}, 1e-9)) << "the roof lies on the floor";
  // The copy is reached by the path stored in the block, resolved against the database, and read
  // as a drawing of its own. This checks what was written to disk and not what the host has
  // loaded.
  const OdDbDatabasePtr copy = g_KyZAMBaseService.readFile(database().resolvePath(
      OdDbBlockTableRecordPtr(KyBaseBlockRefEntityPtr(id.safeOpenObject())->blockTableRecord().safeOpenObject())
          ->pathName()));
  ASSERT_TRUE(copy);
  EXPECT_FALSE(OdDbLayerTablePtr(copy->getLayerTableId().safeOpenObject())->has(u"Unused"));
}

TEST_F(BackgroundDrawing, OnlyCancelEndsThePlacementAndItLeavesTheOldBackground) {
  const OdDbObjectId old = place(writePlan("old.dxf"), onLevel(0, 0));
  ASSERT_FALSE(old.isNull());
  // Counts how often the prompt for the location has been shown since the host was set up. Placing
  // the old background has already asked once, hence the count taken before the command.
  const auto asked = [&] {
    return std::ranges::count(answers->texts(), app.text(u"strCmdCreateBlockRef_GetLocation"));
  };
  const auto askedBefore = asked();
  chooseDrawing(writePlan("new.dxf"));
  // Confirming without a point does not end the placement, and the prompt comes a second time.
  // Cancel then ends it, which makes the two prompts expected below.
  answers->type(u"KYCONFIRM").type(u"KYCANCEL");
  run(kDrawing);
  EXPECT_EQ(asked() - askedBefore, 2);
  EXPECT_EQ(backgroundOf(currentLevel()), old);
  EXPECT_EQ(entities<KyBaseBlockRefEntity>(), std::vector<OdDbObjectId>{old});
  // The definition made for the new drawing is gone again, and the one left belongs to the old
  // background.
  EXPECT_EQ(xrefBlocks(), 1u);
  // The question was asked, and nothing else was shown.
  EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(u"strCmdCreateBlockRef_BackgroundAlreadyPresent")});
}

TEST_F(BackgroundDrawing, ALevelWithABackgroundAsksBeforeItIsReplaced) {
  const OdDbObjectId old = place(writePlan("old.dxf"), onLevel(0, 0));
  const fs::path second = writePlan("new.dxf");

  // Cancel keeps the old one and asks nothing more.
  app.answerNextBox(DialogResult::Cancel);
  chooseDrawing(second);
  run(kDrawing);
  EXPECT_EQ(backgroundOf(currentLevel()), old);
  // The question comes before the file dialog, so a Cancel here leaves the chosen file unused.
  EXPECT_EQ(entities<KyBaseBlockRefEntity>().size(), 1u);

  // Agreeing and then leaving the file dialog leaves the level without one, as an undo step of its own.
  chooseDrawing(second);
  answers->dialogAnswer = DialogResult::Cancel;
  // No answer is set for the question this time, and the box agrees by default. The old background
  // is removed before the file dialog opens, so leaving that dialog does not keep it, whereas a
  // Cancel at the location does.
  run(kDrawing);
  EXPECT_TRUE(backgroundOf(currentLevel()).isNull());
  EXPECT_TRUE(entities<KyBaseBlockRefEntity>().empty());
  KyUndo(drawing);
  EXPECT_EQ(backgroundOf(currentLevel()), old);

  // The answer to the file dialog stays in force until it is changed, so it has to be set back
  // before the next placement.
  answers->dialogAnswer = DialogResult::Ok;
  const OdDbObjectId replacing = place(second, onLevel(5, 5));
  EXPECT_NE(replacing, old);
  EXPECT_TRUE(old.isErased());
  EXPECT_EQ(entities<KyBaseBlockRefEntity>(), std::vector<OdDbObjectId>{replacing});

  // The old copy is no longer used, and goes with the next cleaning.
  const auto copyOf = [&](const OdDbObjectId& background) {
    return copies() / ("KYLevel" + std::to_string(currentLevel().getHandle()) + "_KYBkGrnd" +
                       std::to_string(background.getHandle()) + ".bkgr");
  };
  // Replacing a background does not delete its file; the cleaning does, and it must spare the copy
  // that is still in use.
  EXPECT_TRUE(fs::exists(copyOf(old)));
  KyRemoveTempBkGrndFiles(drawing);
  EXPECT_FALSE(fs::exists(copyOf(old)));
  EXPECT_TRUE(fs::exists(copyOf(replacing)));
}

TEST_F(BackgroundDrawing, AFileThatIsNoDrawingGivesAnErrorAndChangesNothing) {
  const OdDbObjectId old = place(writePlan("old.dxf"), onLevel(0, 0));
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the command reads it.
  std::ofstream(dir / "broken.dxf") << "this is no drawing";
  const struct {
    fs::path file;
    const char16_t* error;
  } cases[] = {
      {dir / "broken.dxf", u"strCmdCreateBlockRef_NoXRefDefBlock"},
      {dir / "missing.dxf", u"strCmdCreateBlockRef_NoXRefDefBlock"},
      {{}, u"strCmdCreateBlockRef_InvalidFilePath"},
  };
  // The cases are a file with the wrong content, a file that does not exist and an empty path. The
  // old background must survive each of them although the question about replacing it was agreed
  // to.
  for (const auto& each : cases) {
    chooseDrawing(each.file);
    clickAt(onLevel(3, 3));
    run(kDrawing);
    // Both messages are expected in this order: the question first, then the error that ends the
    // command.
    EXPECT_EQ(messages(), (std::vector<std::u16string>{app.text(u"strCmdCreateBlockRef_BackgroundAlreadyPresent"),
                                                       app.text(each.error)}));
    EXPECT_EQ(backgroundOf(currentLevel()), old);
    EXPECT_FALSE(old.isErased());
    EXPECT_EQ(entities<KyBaseBlockRefEntity>(), std::vector<OdDbObjectId>{old});
    EXPECT_EQ(xrefBlocks(), 1u);
    // The click was not asked for. The old host must let go of the drawing before the new one takes it.
    answers.reset();
    // The assignment alone would not do, because make_unique builds the new object before the old
    // one is destroyed.
    answers = std::make_unique<host::Answers>(drawing);
  }
}

TEST_F(BackgroundDrawing, APathThatIsNotValidUtf16IsRefusedAndCopiesNothing) {
  // A file whose name has the replacement character U+FFFD where the chosen path has a lone
  // surrogate. A conversion that swaps one for the other would find this file and place it, so the
  // refusal below shows that no such swap is made.
  writePlan("plan\xEF\xBF\xBD.dxf");
  chooseDrawing(base::fromPath(dir.path()) + u"/plan\xDFFF.dxf");
  clickAt(onLevel(3, 3));
  run(kDrawing);
  EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(u"strCmdCreateBlockRef_InvalidFilePath")});
  EXPECT_TRUE(backgroundOf(currentLevel()).isNull());
  EXPECT_TRUE(entities<KyBaseBlockRefEntity>().empty());
  EXPECT_EQ(xrefBlocks(), 0u);
  // Not even the folder for the copies has been made, so the path is refused before any file work
  // starts.
  EXPECT_FALSE(fs::exists(copies()));
}

TEST_F(BackgroundDrawing, IsThereAgainAfterReopening) {
  const OdDbObjectId id = place(foreignPlan(), onLevel(2, 3));
  const OdGeExtents3d before = blockExtents(id);
  // Copied out as plain points, to be compared after the drawing has been opened a second time.
  const std::vector<OdGePoint3d> clip(KyBaseBlockRefEntityPtr(id.safeOpenObject())->clipBound().begin(),
                                      KyBaseBlockRefEntityPtr(id.safeOpenObject())->clipBound().end());
  drawing.save();
  const host::Drawing reopened(app, drawing.path());
  KyDbDatabase& read = *static_cast<KyDocument*>(reopened)->Database();
  // Object ids belong to one open database, while handles are stored in the file. The background
  // and the level are therefore looked up by handle in the reopened drawing.
  const KyBaseBlockRefEntityPtr background = read.getOdDbObjectId(id.getHandle()).safeOpenObject();
  OdGeExtents3d after;
  // Valid extents show that the reopened drawing has loaded the background's content again, not
  // just the reference to it.
  ASSERT_EQ(OdDbBlockTableRecordPtr(background->blockTableRecord().safeOpenObject())->getGeomExtents(after),
            OdResult::kOk);
  EXPECT_TRUE(isNear(after.minPoint(), before.minPoint(), 1e-9));
  EXPECT_TRUE(isNear(after.maxPoint(), before.maxPoint(), 1e-9));
  EXPECT_EQ(std::vector<OdGePoint3d>(background->clipBound().begin(), background->clipBound().end()), clip);
  const auto level = read.getOdDbObjectId(currentLevel().getHandle()).openAs<KyBaseLevelObject>();
  EXPECT_EQ(level->backgroundId(), background->objectId());
}

// A point picked near a line of the background is snapped onto it, here the start of a section.
TEST_F(BackgroundDrawing, ItsLinesAreSnappedTo) {
  const OdDbObjectId id = place(writePlan("plan.dxf"), onLevel(1, 1), KyBackgroundAnchor::LowerLeft, 1.0);
  ASSERT_FALSE(id.isNull());
  // The wall along y = 1 from x = 1 to 11; five centimetres is a pixel.
  clickAt(onLevel(6.02, 1.07));
  // The first point is clicked so that it can snap. The other two are typed, which gives exact
  // places without snapping.
  answers->type(u"6,8").type(u"9,9");
  run(KyBaseCommandType::InsertSection);
  const std::vector<OdDbObjectId> sections = entities<KyBaseSectionEntity>();
  ASSERT_EQ(sections.size(), 1u);
  const OdGePoint3d start = sections.front().openAs<KyBaseSectionEntity>()->sectionLineLocation().startPoint();
  // The click was 0.07 above the wall, a little more than a pixel. Without the snap y would be
  // near 1.07, far outside this tolerance.
  EXPECT_NEAR(start.y, 1.0, 1e-9);
  EXPECT_NEAR(start.z, z, 1e-9);
}

// The grip on the lower edge of the clip, dragged up by a metre, crops the drawing.
TEST_F(BackgroundDrawing, ItsGripsCropIt) {
  const OdDbObjectId id = place(writePlan("plan.dxf"), onLevel(0, 0), KyBackgroundAnchor::LowerLeft, 1.0);
  // The grips belong to the selection, so the background must be selected before one can be
  // clicked.
  document().SelectEntities({id});
  // The drag asks for its end while the grip is held.
  clickAt(onLevel(5, 1));
  // The plan covers (0, 0) to (10, 4), so this is the middle of its lower edge. The end of the
  // drag was queued above, because the drag asks for it as soon as the grip is taken.
  click(onLevel(5, 0));
  // Runs the waiting messages, and with them the click and the whole drag. The clip bound is read
  // after that.
  windows->pumpMessages();
  const KyBaseBlockRefEntityPtr reference = id.safeOpenObject();
  ASSERT_EQ(reference->clipBound().size(), 4u);
  // Within the pixel of the click.
  EXPECT_TRUE(isNear(reference->clipBound()[0], onLevel(0, 1), 0.03));
  EXPECT_TRUE(isNear(reference->clipBound()[1], onLevel(10, 1), 0.03));
  // The upper edge was not dragged, so its corner must be exact, while the lower corners are
  // allowed the error of the click.
  EXPECT_TRUE(isNear(reference->clipBound()[2], onLevel(10, 4), 1e-9));
}

}  // namespace
}  // namespace support
