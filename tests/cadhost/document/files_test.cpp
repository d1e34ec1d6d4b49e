/*
 * Opens, saves and autosaves drawings as real files in the fixture's directory and compares what
 * is on disk with what the drawing in memory holds. Failures are read as the text hostErrorOf
 * returns, which starts with OpenDB or SaveDB. ScriptedModule lets a test log or break the stages
 * of opening. The autosave tests pass the switch and the interval to the fixture's constructor and
 * count levels in a copy of the file.
 */
#include <base/files.h>
#include <cadhost/base_module/drawing_standards.h>
#include <cadhost/document/drawing_files.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/database/text_style_table.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdlib>

#include "tests/cadhost/document/document_fixture.h"

namespace {

using host::Notice;
using support::hostErrorOf;
using testing::ElementsAre;
using testing::StartsWith;
using Opening = support::DocumentTest;
using Saving = support::DocumentTest;

// Tries handles 1 to 999 in turn, so the list is ascending and two drawings can be compared
// directly. If a test drawing needs larger handles, the limit has to grow with it.
std::vector<host::Handle> liveHandlesOf(const KyDocument* document) {
  std::vector<host::Handle> handles;
  for (host::Handle handle = 1; handle < 1000; ++handle) {
    if (document->objectIdOf(handle).isValid()) handles.push_back(handle);
  }
  return handles;
}

TEST_F(Opening, OnlyAFileWithBytesInItCountsAsADrawingToRead) {
  base::writeFileAtomically(dir / "empty.drawing", "");
  base::writeFileAtomically(dir / "one.drawing", "x");
  struct Case {
    std::filesystem::path path;
    bool hasContent;
  };
  const Case cases[] = {{"", false},
                        {dir / "missing.drawing", false},
                        {dir / "empty.drawing", false},
                        {dir / "one.drawing", true},
                        {drawing.path(), true}};
  for (const Case& c : cases) {
    EXPECT_EQ(fileHasContent(c.path.empty() ? OdString() : OdString(base::fromPath(c.path).c_str())), c.hasContent)
        << c.path;
  }
}

TEST_F(Opening, AMissingFileMakesADrawingWithALevelViewportsAndStyles) {
  ASSERT_EQ(drawing.levels().size(), 1u);
  EXPECT_EQ(drawing.currentLevel(), drawing.levels()[0].objectHandle);

  const auto viewports = drawing.viewports();
  EXPECT_THAT(viewports.handles(), ElementsAre(drawing.viewport(ViewType::Level), drawing.viewport(ViewType::View3D)));
  for (const auto* viewport : viewports) {
    EXPECT_TRUE(viewport->data.gridOn && !viewport->data.snapOn);
    EXPECT_EQ(viewport->data.gridMajor, 5);
  }
  EXPECT_EQ(base::ToUtf8String(KyBaseViewportExtDicObjectDataList::cast(viewports[1].childs)->data.viewName),
            "3D view");

  EXPECT_EQ(database().getTEXTSTYLE().openAs<OdDbTextStyleTableRecord>()->getName(), kBaseTextStyleName);
  EXPECT_EQ(database().kyGetDimStyleIdByName(kBaseDimStyleName).openAs<OdDbDimStyleTableRecord>()->variables().dimtxt,
            0.25);
  for (const char16_t* name : {kDashedLineTypeName, kDotLineTypeName, kDashDotLineTypeName}) {
    const OdDbLinetypeTableRecordPtr lineType = database().kyGetLineTypeIdByName(name).safeOpenObject();
    double length = 0;
    // Gaps in a line type are stored as negative lengths, so the signs are dropped before adding:
    // 0.5 and -0.25 make a pattern of 0.75.
    for (const double dash : lineType->dashes()) length += std::abs(dash);
    EXPECT_EQ(lineType->patternLength(), length);
  }
}

TEST_F(Opening, TellsTheHostOfProjectDataThenViewportsThenTheLevelsAndLeavesNothingToUndo) {
  base::writeFileAtomically(dir / "empty.drawing", "");
  host::Drawing fresh(app, dir / "empty.drawing");
  const std::vector<Notice> notices = fresh.takeNotices();
  // A notice that did not come gets the index notices.size() and fails as the smaller side, so the
  // two comparisons also prove that the viewport and level notices came. The count below does this
  // for kCurrentLevel.
  const auto position = [&](const Notice& notice) { return std::ranges::find(notices, notice) - notices.begin(); };

  EXPECT_EQ(notices.front(), (Notice{Notice::kProjectDataCreated, 1}));
  EXPECT_LT(position({Notice::kViewportCreated, fresh.viewport(ViewType::Level)}), position({Notice::kLevels}));
  EXPECT_LT(position({Notice::kLevels}), position({Notice::kCurrentLevel}));
  EXPECT_EQ(support::countOf(notices, Notice::kCurrentLevel), 1u);
  EXPECT_EQ(notices.back(), (Notice{Notice::kUndoRedo, 0}));
}

TEST_F(Opening, ASavedDrawingKeepsItsHandlesAndDoublesNothing) {
  drawing.addLevel(u"Roof", 2);
  addDuct({0, 0, 4});
  const auto again = reopened();
  EXPECT_EQ(liveHandlesOf(*again), liveHandlesOf(drawing));
  EXPECT_EQ(again->levels().handles(), drawing.levels().handles());
  EXPECT_EQ(support::countOf(again->takeNotices(), Notice::kViewportCreated), 2u);
  // The point lies 2 along X from the duct's start; a duct loaded twice would be found twice.
  EXPECT_EQ(static_cast<KyDocument*>(*again)->Database()->searchEntities({2, 0, 4}, 0.1, {}, {}).size(), 1u);
}

TEST_F(Opening, GarbageIsRefusedAndLeftAsItWas) {
  const std::string garbage = "This is no drawing.\x01\x02";
  base::writeFileAtomically(dir / "garbage", garbage);
  host::Drawing other(app);
  EXPECT_EQ(hostErrorOf([&] { other.open(dir / "garbage"); }), "OpenDB: Failed to open database!");
  EXPECT_EQ(base::readFile(dir / "garbage"), garbage);

  EXPECT_EQ(hostErrorOf([&] { other.open(""); }), "OpenDB: Failed to create database!");
  EXPECT_THAT(hostErrorOf([&] { other.open(dir / "nowhere" / "a.drawing"); }), StartsWith("OpenDB: "));
  // The failed tries leave the object able to open a drawing. Once it holds one, the next open is
  // refused.
  EXPECT_EQ(hostErrorOf([&] { other.open(dir / "second.drawing"); }), "");
  EXPECT_THAT(hostErrorOf([&] { other.open(dir / "third.drawing"); }), StartsWith("OpenDB: "));
}

TEST_F(Opening, RunsEachStageForAllModulesAndFailsWithAnyOfThem) {
  addDuct({0, 0, 1});
  std::string calls;
  support::ScriptedModule first(0x90);
  support::ScriptedModule second(0x91);
  first.onCall = [&](const std::string& operation) { calls += operation + "1 "; };
  second.onCall = [&](const std::string& operation) { calls += operation + "2 "; };
  // The duct was drawn before the modules existed, so its creation is not in the log. Opening
  // module by module would log init1 upgrade1 first instead of init1 init2.
  reopened();
  EXPECT_EQ(calls, "init1 init2 upgrade1 upgrade2 entity1 entity2 finalize1 finalize2 ");

  second.onCall = [](const std::string&) { throw OdError(u"No licence"); };
  host::Drawing broken(app);
  EXPECT_EQ(hostErrorOf([&] { broken.open(drawing.path()); }), "OpenDB: No licence");
  EXPECT_TRUE(broken.levels().empty());
  EXPECT_EQ(hostErrorOf([&] { broken.saveCopy(drawing.path()); }), "SaveDB: Invalid database handler!");
}

TEST_F(Saving, ThatFailsOrIsInterruptedLeavesTheOldFileWhole) {
  drawing.save();
  const std::string before = base::readFile(drawing.path());
  drawing.addLevel(u"Roof", 2);

  // EXPECT_EXIT runs this in a child process, so the limit and the signal handler do not reach the
  // test itself. A write past half the old size raises SIGXFSZ: when ignored, the write fails and
  // save must report it; with the second handler the process dies in the middle of writing. _Exit
  // skips destructors, so nothing tidies up afterwards.
  const auto saveOnAFullDisk = [&](void (*onFull)(int)) {
    const rlimit halfTheFile{before.size() / 2, before.size() / 2};
    std::signal(SIGXFSZ, onFull);
    setrlimit(RLIMIT_FSIZE, &halfTheFile);
    std::_Exit(hostErrorOf([&] { drawing.save(); }).starts_with("SaveDB: ") ? 0 : 1);
  };
  EXPECT_EXIT(saveOnAFullDisk(SIG_IGN), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(saveOnAFullDisk([](int) { std::raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(base::readFile(drawing.path()), before);
}

TEST_F(Saving, ThatFailsLeavesUndoAndTheReactionsWorking) {
  EXPECT_THAT(hostErrorOf([&] { drawing.saveCopy(dir / "nowhere" / "a.drawing"); }), StartsWith("SaveDB: "));
  drawing.addLevel(u"Roof", 2);
  EXPECT_TRUE(KyCheckLevelsDataConsistences(drawing, nullptr));
  KyUndo(drawing);
  EXPECT_EQ(drawing.levels().size(), 1u);
}

template <std::uint8_t kOn, std::int32_t kInterval>
class AutoSaving : public support::DocumentTest {
 protected:
  AutoSaving() : DocumentTest({.settings = {.autoSave = kOn, .autoSaveInterval = kInterval}}) {}

  // Counts from the file, not from memory. The temporary drawing opens a copy, so its own autosave
  // cannot touch the file under test; the copy is overwritten because a test may call this more
  // than once.
  std::size_t levelsOnDisk() {
    const std::filesystem::path copy = dir / "copy.drawing";
    std::filesystem::copy_file(drawing.path(), copy, std::filesystem::copy_options::overwrite_existing);
    return host::Drawing(app, copy).levels().size();
  }
};
using AutoSaveAtOnce = AutoSaving<1, 0>;
using AutoSaveHourly = AutoSaving<1, 3600>;
using AutoSaveOff = AutoSaving<0, 0>;

TEST_F(AutoSaveAtOnce, WaitsForTheOutermostTransactionAndGoesToTheOpenedFile) {
  drawing.saveCopy(dir / "elsewhere.drawing");
  drawing.edit([&] {
    drawing.addLevel(u"Roof", 2);
    // Even a forced autosave waits here, since the surrounding edit is still open: the disk keeps
    // 1 level until edit returns and then has 2. The undo is saved too, which brings it back to 1.
    document().AutoSaveTmp(true);
    EXPECT_EQ(levelsOnDisk(), 1u);
  });
  EXPECT_EQ(levelsOnDisk(), 2u);
  KyUndo(drawing);
  EXPECT_EQ(levelsOnDisk(), 1u);
}

TEST_F(AutoSaveAtOnce, NeverWritesOverADrawingThatFailedToOpen) {
  drawing.addLevel(u"Roof", 2);
  const auto before = std::filesystem::last_write_time(drawing.path());
  support::ScriptedModule module;
  module.onCall = [](const std::string& operation) {
    // The finalize stage is the last one of opening, so the failure comes when the drawing has
    // already been read.
    if (operation == "finalize") throw OdError(u"No licence");
  };
  host::Drawing broken(app);
  EXPECT_EQ(hostErrorOf([&] { broken.open(drawing.path()); }), "OpenDB: No licence");
  EXPECT_EQ(std::filesystem::last_write_time(drawing.path()), before);
}

TEST_F(AutoSaveHourly, WaitsForItsIntervalUnlessForced) {
  drawing.addLevel(u"Roof", 2);
  EXPECT_EQ(levelsOnDisk(), 1u);
  // Forcing skips the wait but not the switch: with AutoSaveOff the same call writes nothing.
  document().AutoSaveTmp(true);
  EXPECT_EQ(levelsOnDisk(), 2u);
}

TEST_F(AutoSaveAtOnce, LeavesAnOpenedDxfFileAsItIs) {
  const std::string plan = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  base::writeFileAtomically(dir / "plan.dxf", plan);
  // The temporary drawing is gone at the end of this line, so neither the edit nor the closing may
  // write to the DXF file.
  host::Drawing(app, dir / "plan.dxf").addLevel(u"Roof", 2);
  EXPECT_EQ(base::readFile(dir / "plan.dxf"), plan);
}

TEST_F(AutoSaveOff, CannotBeForced) {
  drawing.addLevel(u"Roof", 2);
  document().AutoSaveTmp(true);
  EXPECT_EQ(levelsOnDisk(), 1u);
}

}  // namespace
