/*
 * Edits a stack of building levels and checks that it closes up again, with no gaps and with equal
 * widths where a floor meets the ceiling below. Edits reach the database through host records or
 * directly on opened level objects, and the levels manager repairs neighbours in response unless
 * its reactor events are inhibited. Tests read back the order and the elevations from the bottom
 * up, while fault() runs the consistency check over links and values. Undo, redo, aborts and the
 * notices sent to the host are checked along with the repairs.
 */
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/document/document.h>
#include <cadhost/states/drawing_states.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/viewport_table.h>

#include <sstream>

#include "cadhost/service/handle_text.h"
#include "tests/support/drawing_test.h"

namespace {

using host::Handle;
using host::Notice;
using support::countOf;
using testing::ElementsAre;
using Level = KyBaseLevelObjectDataList;

// Three levels of 3 m each, from elevation 0 up.
class LevelStack : public support::DrawingTest {
 protected:
  // The levels below are members and so are added before this body runs. Dropping their notices
  // here leaves a test with only those it causes itself.
  LevelStack() { drawing.takeNotices(); }

  std::vector<double> elevations() const {
    std::vector<double> result;
    for (const Level* level : drawing.levels()) result.push_back(level->data.elevation);
    return result;
  }

  // Empty for a sound stack.
  std::string fault() const {
    // The check writes its message to a text buffer. One wrapper supplies the buffer and throws on
    // failure, the other turns that into a string to compare.
    return support::hostErrorOf(
        [this] { host::callOrThrow([this](char16_t* text) { return KyCheckLevelsDataConsistences(drawing, text); }); });
  }

  void setHeight(Handle level, double height) {
    drawing.modify<Level>(level, [&](Level& record) { record.data.height = height; });
  }

  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }
  KyLevelsManager& manager() const { return cadhostModule::Instance()->kyLogicDocumentForDb(drawing)->levelsManager(); }
  KyBaseLevelObjectPtr open(Handle level) const { return document().objectIdOf(level).openObject(OdDb::kForWrite); }

  void withoutRepair(const std::function<void()>& work) {
    // Inhibits the repair around the whole edit, its end included, so damaged links and values
    // stay as the work left them. The events must be on again afterwards, or later edits in the
    // same test would not be repaired.
    manager().InhibitDatabaseReactorEvents(true);
    drawing.edit(work);
    manager().InhibitDatabaseReactorEvents(false);
  }

  // The order of these members builds the stack: a is the level the drawing starts with, then b
  // and c are added above it at 3 and 6.
  const Handle a = drawing.currentLevel();
  const Handle b = drawing.addLevel(u"B", 3);
  const Handle c = drawing.addLevel(u"C", 3);
};

TEST_F(LevelStack, AHigherLevelLiftsThoseAboveInOneUndoStep) {
  setHeight(a, 4);
  // Raising a from 3 to 4 moves b from 3 to 4 and c from 6 to 7.
  EXPECT_THAT(elevations(), ElementsAre(0, 4, 7));
  // The whole list is compared, so an extra notice fails as well. The current level object is
  // reported because a, the edited level, is the current one.
  EXPECT_THAT(drawing.takeNotices(), ElementsAre(Notice{Notice::kLevels}, Notice{Notice::kCurrentLevelObject},
                                                 Notice{Notice::kUndoRedo, Notice::kCanUndo}));
  // A single undo must take back both the height and the lifting of the levels above, so the
  // repair has to belong to the same step as the edit.
  KyUndo(drawing);
  EXPECT_THAT(elevations(), ElementsAre(0, 3, 6));
  EXPECT_EQ(countOf(drawing.takeNotices(), Notice::kLevels), 1u);
  EXPECT_TRUE(drawing.canRedo());

  KyRedo(drawing);
  EXPECT_THAT(elevations(), ElementsAre(0, 4, 7));
  setHeight(b, 5);
  // Only what lies above b moves: b starts at 4 and is now 5 high, which puts c at 9.
  EXPECT_THAT(elevations(), ElementsAre(0, 4, 9));
  EXPECT_EQ(fault(), "");
}

TEST_F(LevelStack, AnAbortChangesNothingAndLeavesTheStepBeforeItToUndo) {
  setHeight(a, 4);
  KyStartTransaction(drawing, true, true);
  setHeight(b, 9);
  drawing.addLevel(u"D", 3);
  // False ends the outer transaction with an abort, which also discards the height and the new
  // level set inside it.
  KyEndTransaction(drawing, false, true);
  EXPECT_THAT(elevations(), ElementsAre(0, 4, 7));
  EXPECT_FALSE(drawing.canRedo());

  // Takes back the height of 4 set before the abort, since the aborted transaction left no step of
  // its own.
  KyUndo(drawing);
  EXPECT_THAT(elevations(), ElementsAre(0, 3, 6));
}

TEST_F(LevelStack, TheSnapshotOfAnAbortedEditIsNotComparedWithALaterOne) {
  setHeight(a, 4);
  KyStartTransaction(drawing, true, true);
  setHeight(a, 9);
  KyEndTransaction(drawing, false, true);
  KyUndo(drawing);

  // The height goes from 3 to 4 here. A snapshot left from the aborted edit would hold 4 as the
  // old height, so the change would look like none and b would stay at 3.
  setHeight(a, 4);
  EXPECT_THAT(elevations(), ElementsAre(0, 4, 7));
}

TEST_F(LevelStack, TheEditedLevelIsTheAnchorAndSharesItsFloorAndCeiling) {
  drawing.modify<Level>(b, [](Level& level) {
    level.data.elevation = 10;
    level.data.floorWidth = 0.4;
    level.data.ceilingWidth = 0.5;
  });
  // The edited level keeps its new elevation and the others follow it: a goes down to 10 - 3 = 7
  // and c up to 10 + 3 = 13.
  EXPECT_THAT(elevations(), ElementsAre(7, 10, 13));
  // The floor of b is the ceiling of a, and the ceiling of b is the floor of c, so one edit has to
  // reach both neighbours.
  EXPECT_EQ(drawing.record<Level>(a)->data.ceilingWidth, 0.4);
  EXPECT_EQ(drawing.record<Level>(c)->data.floorWidth, 0.5);
  EXPECT_EQ(countOf(drawing.takeNotices(), Notice::kCurrentLevel), 0u);
}

TEST_F(LevelStack, SeveralEditsInOneTransactionAllTakeEffect) {
  Handle d = 0;
  Handle e = 0;
  drawing.edit([&] {
    setHeight(a, 4);
    drawing.modify<Level>(b, [](Level& level) { level.data.ceilingWidth = 0.5; });
    d = drawing.addLevel(u"D", 2);
    e = drawing.addLevel(u"E", 2);
  });
  EXPECT_THAT(drawing.levels().handles(), ElementsAre(a, b, c, d, e));
  // The elevations add up the heights 4, 3, 3 and 2. The new levels must thus be stacked on the
  // raised ones, not on the elevations from before the transaction.
  EXPECT_THAT(elevations(), ElementsAre(0, 4, 7, 10, 12));
  EXPECT_EQ(fault(), "");
}

TEST_F(LevelStack, ANewLevelPushesItsNeighboursApart) {
  const auto level = host::newRecord<Level>();
  // Only the level below is named. The repair has to find b as the next one and lift it from 3 to
  // 3 + 2 = 5.
  level->data.previousLevelHandle = a;
  level->data.elevation = 3;
  level->data.height = 2;
  level->data.floorWidth = level->data.ceilingWidth = 0.1;
  const Handle mezzanine = drawing.create(*level);

  EXPECT_THAT(drawing.levels().handles(), ElementsAre(a, mezzanine, b, c));
  EXPECT_THAT(elevations(), ElementsAre(0, 3, 5, 8));
  EXPECT_EQ(fault(), "");
}

TEST_F(LevelStack, ANewBottomLevelCarriesTheStackOnItsTop) {
  const auto level = host::newRecord<Level>();
  // Only the level above is named. The new level keeps its elevation and the rest moves to its
  // top: a goes from 0 to -4 + 2 = -2.
  level->data.nextLevelHandle = a;
  level->data.elevation = -4;
  level->data.height = 2;
  level->data.floorWidth = 0.2;
  level->data.ceilingWidth = 0.5;
  const Handle basement = drawing.create(*level);

  EXPECT_THAT(drawing.levels().handles(), ElementsAre(basement, a, b, c));
  EXPECT_THAT(elevations(), ElementsAre(-4, -2, 1, 4));
  EXPECT_EQ(drawing.record<Level>(a)->data.floorWidth, 0.5);
  EXPECT_EQ(fault(), "");
}

TEST_F(LevelStack, ErasingClosesTheGapAndChoosesAnotherCurrentLevel) {
  // The lowest level left keeps its place and those above close the gap: without a, b stays at 3,
  // but without b, c drops from 6 to 3. The nearest level below the erased ones becomes current,
  // or the one above if there is none below, even when c was current and survives. Two cases
  // differ only in the order of the handles.
  const struct {
    std::vector<Handle> erased;
    std::vector<double> elevations;
    Handle current;
  } cases[] = {
      {{b}, {0, 3}, a}, {{a}, {3, 6}, b}, {{c}, {0, 3}, b},   {{a, b}, {6}, c},
      {{b, a}, {6}, c}, {{b, c}, {0}, a}, {{a, b, c}, {}, 0},
  };
  // The undo at the end of a case restores c as the current level, so the cases all start from the
  // same state.
  KySetDocumentCurrentLevelId(drawing, c);
  for (const auto& [erased, expected, current] : cases) {
    ASSERT_TRUE(drawing.erase(erased));
    EXPECT_EQ(elevations(), expected);
    EXPECT_EQ(drawing.currentLevel(), current);
    // A drawing without levels is a fault of its own to the check, so the last case expects a
    // message.
    EXPECT_EQ(fault(), expected.empty() ? "No levels found!!!" : "");

    // Cleared so that the count below covers the undo alone.
    drawing.takeNotices();
    KyUndo(drawing);
    EXPECT_THAT(elevations(), ElementsAre(0, 3, 6));
    EXPECT_EQ(drawing.currentLevel(), c);
    EXPECT_EQ(fault(), "");
    // When the erasing already left c current, the undo does not change the current level, so no
    // notice is expected.
    if (current != c) {
      EXPECT_EQ(countOf(drawing.takeNotices(), Notice::kCurrentLevel), 1u);
    }
  }
}

TEST_F(LevelStack, ErasingTwoNeighboursAtOnceLinksTheSurvivors) {
  const Handle d = drawing.addLevel(u"D", 3);
  // The next level of a and the previous one of d are both gone, so the repair must follow the
  // links past erased levels until it meets a survivor.
  ASSERT_TRUE(drawing.erase({b, c}));
  EXPECT_THAT(drawing.levels().handles(), ElementsAre(a, d));
  EXPECT_THAT(elevations(), ElementsAre(0, 3));
  EXPECT_EQ(fault(), "");
}

TEST_F(LevelStack, AnErasedLevelLeavesNoBackgroundEntryInAnyViewport) {
  const auto extensionOf = [&](ViewType type) {
    const OdDbObjectId viewport = document().objectIdOf(drawing.viewport(type));
    return KyBaseViewportExtDicObject::kyGetExtDicObject(viewport.openAs<OdDbViewportTableRecord>(), OdDb::kForWrite);
  };
  // An empty optional means that the viewport has no entry for b, which is different from an entry
  // with some visibility.
  const auto entriesOfB = [&] {
    std::vector<std::optional<KyBackgroundsVisibility>> entries;
    for (const ViewType type : {ViewType::Level, ViewType::View3D}) {
      entries.push_back(extensionOf(type)->levelBackgroundVisibility(document().objectIdOf(b)));
    }
    return entries;
  };
  drawing.edit([&] {
    for (const ViewType type : {ViewType::Level, ViewType::View3D}) {
      extensionOf(type)->setLevelBackgoundVisibiity(document().objectIdOf(b), KyBackgroundsVisibility::Present);
    }
  });
  ASSERT_THAT(entriesOfB(), ElementsAre(KyBackgroundsVisibility::Present, KyBackgroundsVisibility::Present));

  ASSERT_TRUE(drawing.erase({b}));
  EXPECT_THAT(entriesOfB(), ElementsAre(std::nullopt, std::nullopt));
  // The entries are removed in the same step as the level, so one undo brings back both.
  KyUndo(drawing);
  EXPECT_THAT(entriesOfB(), ElementsAre(KyBackgroundsVisibility::Present, KyBackgroundsVisibility::Present));
}

TEST_F(LevelStack, OnlyAnotherLevelBecomesCurrentWithANotice) {
  // The first is current already, the second is null and the third is no level. Just the last one
  // changes anything, hence one notice.
  for (const Handle handle : {a, Handle{0}, drawing.viewport(ViewType::Level), b}) {
    KySetDocumentCurrentLevelId(drawing, handle);
  }
  EXPECT_EQ(drawing.currentLevel(), b);
  EXPECT_EQ(countOf(drawing.takeNotices(), Notice::kCurrentLevel), 1u);
}

// The host may relink both sides itself, leaving no neighbour to repair: the stack still closes up.
TEST_F(LevelStack, LevelsRelinkedByTheHostAreStackedAgain) {
  // Gives a another height than b, so exchanging the two really calls for new elevations.
  setHeight(a, 4);
  const OdDbObjectId idOfA = document().objectIdOf(a);
  const OdDbObjectId idOfB = document().objectIdOf(b);
  const OdDbObjectId idOfC = document().objectIdOf(c);
  drawing.edit([&] {
    const KyBaseLevelObjectPtr levelA = open(a);
    const KyBaseLevelObjectPtr levelB = open(b);
    const KyBaseLevelObjectPtr levelC = open(c);
    // The links end up consistent in the order b, a, c. Only the elevations are left to mend, and
    // the check below fails if they still belong to the old order.
    levelB->setPreviousLevelId({});
    levelB->setNextLevelId(idOfA);
    levelA->setPreviousLevelId(idOfB);
    levelA->setNextLevelId(idOfC);
    levelC->setPreviousLevelId(idOfA);
  });
  EXPECT_THAT(drawing.levels().handles(), ElementsAre(b, a, c));
  EXPECT_EQ(fault(), "");
}

TEST_F(LevelStack, TheLevelExportsTakeOnlyHandlesOfLevels) {
  const Handle viewport = drawing.viewport(ViewType::Level);
  for (const auto& [source, target] : {std::pair{a, Handle{0}}, {Handle{0}, b}, {a, viewport}, {viewport, b}}) {
    EXPECT_FALSE(KyCopyLevelObjectsFromTo(drawing, source, target)) << source << " " << target;
  }
  EXPECT_TRUE(KyCopyLevelObjectsFromTo(drawing, a, b));
  // The text buffer is optional: without it the check still gives its result.
  EXPECT_TRUE(KyCheckLevelsDataConsistences(drawing, nullptr));
}

TEST_F(LevelStack, LinksThatRunInACircleDoNotHangTheRepair) {
  withoutRepair([&] {
    // Going up from c leads back to a, and going down from a stays at a, so neither walk reaches
    // an end by itself.
    open(c)->setNextLevelId(document().objectIdOf(a));
    open(a)->setPreviousLevelId(document().objectIdOf(a));
  });
  setHeight(a, 4);
  EXPECT_THAT(elevations(), ElementsAre(0, 4, 7));
}

TEST_F(LevelStack, TheCheckNamesTheFirstFault) {
  const auto name = [](Handle handle) {
    // Handles appear in decimal and then in capital hexadecimal digits: 26 gives 26 (x1A).
    return (std::ostringstream() << handle << " (x" << std::uppercase << std::hex << handle << ")").str();
  };
  const OdDbObjectId idOfB = document().objectIdOf(b);
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { open(b)->setElevation(3 + 5e-7); }, ""},
      {[&] { open(b)->setElevation(3.001); },
       "Not aligned levels elevations between " + name(a) + " " + name(b) + "!!!"},
      {[&] { open(c)->setFloorWidth(1); },
       "Not aligned levels floor ceiling between " + name(b) + " " + name(c) + "!!!"},
      {[&] { open(b)->setNextLevelId({}); }, "Invalid levels relationship between " + name(b) + " " + name(c) + "!!!"},
      {[&] { open(a)->setPreviousLevelId(idOfB); }, "Invalid Bottom level!!! previous levelId: " + name(b)},
      {[&] { open(c)->setNextLevelId(idOfB); }, "Invalid Top level!!! next levelId: " + name(b)},
  };
  for (const auto& [damage, expected] : cases) {
    // With the repair on, the damage would be mended before the check could see it. The undo below
    // then gives the next case a sound stack.
    withoutRepair(damage);
    EXPECT_EQ(fault(), expected);
    KyUndo(drawing);
  }
}

TEST_F(LevelStack, MessagesNameANullIdAsZero) { EXPECT_EQ(cadhost::handleText(OdDbObjectId()), u"0 (x0)"); }

// Each value apart from the others, so that two that were swapped would show.
TEST_F(LevelStack, ASnapshotKeepsTheLevelAsItWas) {
  // The repair must be off, because an elevation of 3.5 does not fit on a, which ends at 3.
  withoutRepair([&] {
    const KyBaseLevelObjectPtr level = open(b);
    level->setElevation(3.5);
    level->setFloorWidth(0.25);
    level->setCeilingWidth(0.375);
    level->setHeight(2.75);
    level->setUCSOriginZOffset(0.125);
  });
  const std::unique_ptr<KyObjectState> taken = manager().getObjectState(open(b).get());
  const auto* state = dynamic_cast<const KyLevelObjectState*>(taken.get());
  ASSERT_TRUE(state);
  // Changes the level after the snapshot was taken; the state has to hold its own copies and not
  // read from the level.
  withoutRepair([&] {
    const KyBaseLevelObjectPtr level = open(b);
    level->setElevation(9);
    level->setNextLevelId({});
    level->setUCSOriginZOffset(0);
  });
  EXPECT_EQ(state->nextLevelId(), document().objectIdOf(c));
  EXPECT_EQ(state->previousLevelId(), document().objectIdOf(a));
  // These numbers are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(std::vector({state->elevation(), state->floorWidth(), state->ceilingWidth(), state->height(),
                         state->ucsOriginZOffset()}),
            std::vector({3.5, 0.25, 0.375, 2.75, 0.125}));
}

TEST_F(LevelStack, AMoveExchangesTwoLevelsAndKeepsTheStackSound) {
  setHeight(a, 4);
  drawing.modify<Level>(b, [](Level& level) { level.data.ceilingWidth = 0.5; });
  const auto move = [&](Handle level, bool up) {
    bool moved = false;
    // The repair is off so that a sound stack afterwards is the work of MoveLevel alone.
    withoutRepair([&] { moved = manager().MoveLevel(document().objectIdOf(level), up); });
    return moved;
  };
  // The lowest level cannot go down, nor the highest up.
  EXPECT_FALSE(move(a, false));
  EXPECT_FALSE(move(c, true));

  EXPECT_TRUE(move(a, true));
  EXPECT_THAT(drawing.levels().handles(), ElementsAre(b, a, c));
  EXPECT_EQ(fault(), "");
  EXPECT_TRUE(move(c, false));
  EXPECT_THAT(drawing.levels().handles(), ElementsAre(b, c, a));
  // The elevations stay as they were although a, which was 4 high, is now on top. Heights that
  // travelled with their levels would give 0, 3 and 6.
  EXPECT_THAT(elevations(), ElementsAre(0, 4, 7));
  EXPECT_EQ(fault(), "");
}

TEST_F(LevelStack, HeightsInAViewWithGapsMapBackToTheWorld) {
  // The offset is the gap shown above a level. With 1, a is shown from 0 to 3, b from 4 to 7 and c
  // from 8 to 11. A height of 4 loses one gap and becomes 3. One inside a gap, from 3 up to 4, is
  // returned unchanged and reported as on no level. Above the top level the gaps of all three are
  // taken off, so 20 becomes 17.
  const struct {
    double offset, shown, world;
    bool isOnALevel;
  } cases[] = {{0, 3.5, 3.5, true},  {1, 2, 2, true}, {1, 3, 3, false},
               {1, 3.5, 3.5, false}, {1, 4, 3, true}, {1, 20, 17, true}};
  for (const auto& [offset, shown, world, isOnALevel] : cases) {
    double z = 0;
    EXPECT_EQ(manager().userModelToWorld(offset, shown, z), isOnALevel) << shown;
    EXPECT_EQ(z, world);
  }
}

}  // namespace
