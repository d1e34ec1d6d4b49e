/*
 * Drives the LevelCmds command with typed answers and checks the stack of levels, the height of
 * the background picture and what the modules are told. A move has to be all or nothing: one undo
 * takes it back, and a module that throws takes it back too. After each scenario the fixture also
 * probes that the automatic repair of the stack is working again, since a move that left it
 * switched off would show only at a later edit.
 */
#include <cadhost/api/documents.h>
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/entities/raster_image.h>

#include <stdexcept>
#include <string>

#include "host/answers.h"
#include "tests/cadhost/document/document_fixture.h"

namespace {

using host::Handle;
using Level = KyBaseLevelObjectDataList;

// Hears what each module is handed after a move, and can fail it.
class FollowingModule : public support::ScriptedModule {
 public:
  // Mutable because the hook that fills it is const.
  mutable KyLevelElevations handed;
  bool fails = false;

  void kyPostProcessingLevelsOrderChange(KyDocument*, const KyLevelElevations& before) const override {
    // Stored before the throw, so that a failing test can still tell that the module was reached.
    handed = before;
    if (fails) throw std::runtime_error("The ducts cannot follow");
  }
};

// Three levels: 3 m, 4 m and 3 m high, the middle one with a picture. Heights belong to the places in the stack.
class LevelCommands : public support::DocumentTest {
 protected:
  LevelCommands() {
    drawing.edit([&] {
      const auto image = KyBaseRasterImageEntity::createObject();
      // The tie runs both ways: the picture names its level here, and the level names its picture
      // below. The picture starts at 3, the floor of the middle level.
      image->setOwnedLevelId(idOf(middle));
      image->setOrientation({1, 2, 3}, {20, 0, 0}, {0, 10, 0});
      picture = append(image);
      const KyBaseLevelObjectPtr owner = idOf(middle).openObject(OdDb::kForWrite);
      owner->setBackgroundId(idOf(picture));
    });
    drawing.takeNotices();
  }

  OdDbObjectId idOf(Handle handle) const { return document().objectIdOf(handle); }

  // The handle is typed as decimal text. The command is expected to succeed whether or not it
  // finds a level to move.
  void run(std::u16string keyword, Handle level) {
    answers.type(std::move(keyword)).type(base::ToWideString(std::to_string(level)));
    EXPECT_TRUE(answers.execute(u"LevelCmds"));
  }

  // Handles with their elevations, the lowest level first.
  std::vector<std::pair<Handle, double>> stack() const {
    std::vector<std::pair<Handle, double>> result;
    for (const Level* level : drawing.levels()) result.emplace_back(level->objectHandle, level->data.elevation);
    return result;
  }

  double pictureHeight() const {
    const OdSmartPtr<KyBaseRasterImageEntity> image = idOf(picture).openObject();
    return image->orientation().origin.z;
  }

  // The levels manager repairs the stack again: a higher lowest level lifts the others.
  bool inhibited() {
    // The probe makes the lowest level 1 higher and looks whether the second one rises by 1. Its
    // own undo removes that edit, so a KyUndo after it in a test reaches the move and not the
    // probe.
    const Handle lowest = stack().front().first;
    const double second = stack()[1].second;
    drawing.modify<Level>(lowest, [](Level& record) { record.data.height += 1; });
    const bool lifted = stack()[1].second == second + 1;
    KyUndo(drawing);
    return !lifted;
  }

  FollowingModule module;
  host::Answers answers{drawing};
  // The initialisers run in this order, and each new level goes on top of the stack: the floors
  // are at 0, 3 and 7.
  const Handle bottom = drawing.currentLevel();
  const Handle middle = drawing.addLevel(u"Middle", 4);
  const Handle top = drawing.addLevel(u"Top", 3);
  Handle picture = 0;
};

TEST_F(LevelCommands, MovingALevelDownTakesItsBackgroundAlongInOneUndoStep) {
  const auto before = stack();
  // Taken before the command runs, because the modules must be handed the elevations from before
  // the move.
  const KyLevelElevations elevations = database().kyGetSortedLevelElevations(true);
  run(u"MoveLevelDown", middle);

  // The first place stays 3 high although the middle level was 4, so the bottom level lands on 3
  // and not on 4, and the top one keeps 7.
  EXPECT_THAT(stack(), testing::ElementsAre(std::pair{middle, 0.0}, std::pair{bottom, 3.0}, std::pair{top, 7.0}));
  EXPECT_EQ(pictureHeight(), 0);
  EXPECT_EQ(module.handed, elevations);
  EXPECT_FALSE(inhibited());
  EXPECT_EQ(pictureHeight(), 0);

  KyUndo(drawing);
  EXPECT_EQ(stack(), before);
  EXPECT_EQ(pictureHeight(), 3);
}

TEST_F(LevelCommands, AMoveWithNowhereToGoOrNoLevelChangesNothing) {
  const auto before = stack();
  run(u"MoveLevelUp", top);
  run(u"MoveLevelDown", bottom);
  run(u"MoveLevelDown", 0);
  // A handle that exists but belongs to a picture, not a level.
  run(u"MoveLevelUp", picture);
  answers.type(u"MoveLevelDown").type(u"");  // The default handle, 0.
  EXPECT_TRUE(answers.execute(u"LevelCmds"));
  answers.type(u"CloneAndAddLevelAbove");
  EXPECT_TRUE(answers.execute(u"LevelCmds"));
  // Every typed answer was used up, so no command stopped before reading its level.
  EXPECT_EQ(answers.pending(), 0u);
  EXPECT_EQ(stack(), before);
  // Without a move the modules are not called at all.
  EXPECT_TRUE(module.handed.empty());
  EXPECT_FALSE(inhibited());
}

TEST_F(LevelCommands, AModuleThatCannotFollowUndoesTheWholeMove) {
  module.fails = true;
  const auto before = stack();
  run(u"MoveLevelUp", middle);
  // Proves that the move got as far as the module, so the old stack below comes from a rollback
  // and not from a move that never began.
  EXPECT_FALSE(module.handed.empty());
  EXPECT_EQ(stack(), before);
  EXPECT_EQ(pictureHeight(), 3);
  EXPECT_FALSE(inhibited());
}

}  // namespace
