// Moving, rotating, mirroring and copying plain entities with "Utilities", as a host's command line and mouse do it.

#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/view_records.h>
#include <drawkit/entities/lines.h>

#include <numbers>

#include "tests/cadhost/utilities/utilities_fixture.h"
#include "tests/support/geometry.h"

namespace support {
namespace {

// The one line stands upright at (1, 0) in plan, so turning it about Z or mirroring it in an
// upright plane leaves its direction alone. Its start point is therefore enough to tell where a
// tool has put it.
class TransformEntities : public UtilitiesTest {
 protected:
  TransformEntities() {
    line = addLine({1, 0, 0}, {1, 0, 0.5});
    drawing.takeNotices();
  }

  // Compares the start point only, in all three coordinates, so an unwanted change of elevation
  // fails as well.
  bool isAt(const OdGePoint3d& point) const { return isNear(startOf(line), point, 1e-9); }

  OdDbObjectId line;
};

TEST_F(TransformEntities, EachToolMovesTheSelectionAsOneUndoStep) {
  // Every result follows from the start at (1, 0). The move adds (3, 4) and gives (4, 4). In a
  // rotation, 0,0 is the centre and 1,0 the reference direction; the last answer is either an
  // angle in degrees or a point, and 0,5 lies 90 degrees round. In the last mirror case the second
  // 0,0 repeats the first point and is asked for again, then 3,3 gives the line y = x, which swaps
  // (1, 0) to (0, 1).
  const struct {
    const char16_t* line;
    OdGePoint3d expected;
  } cases[] = {
      {u"Utilities MoveEntities 0,0 3,4", {4, 4, 0}},       {u"Utilities M 0,0 3,4", {4, 4, 0}},
      {u"Utilities RotateEntities 0,0 1,0 90", {0, 1, 0}},  {u"Utilities RotateEntities 0,0 1,0 -90", {0, -1, 0}},
      {u"Utilities RotateEntities 0,0 1,0 0,5", {0, 1, 0}}, {u"Utilities MirrorEntities 0,0 0,1", {-1, 0, 0}},
      {u"Utilities MirrorEntities 0,0 0,0 3,3", {0, 1, 0}},
  };
  for (const auto& c : cases) {
    select({line});
    EXPECT_TRUE(answers->execute(c.line));
    EXPECT_TRUE(isAt(c.expected)) << base::ToUtf8String(c.line) << ": " << startOf(line).x << ", " << startOf(line).y;
    EXPECT_EQ(selected(), OdDbObjectIdArray{line}) << "a selection made before stays";
    EXPECT_EQ(entities().size(), 1u);
    // One undo must bring the line all the way back, because the next case also counts from (1,
    // 0).
    KyUndo(drawing);
    EXPECT_TRUE(isAt({1, 0, 0})) << base::ToUtf8String(c.line);
  }
}

TEST_F(TransformEntities, ACopyLeavesTheOriginalAndGoesAwayWithOneUndo) {
  const struct {
    const char16_t* line;
    OdGePoint3d expected;
  } cases[] = {
      {u"Utilities CloneAndMoveEntities 0,0 3,4", {4, 4, 0}},
      {u"Utilities CloneAndRotateEntities 0,0 1,0 90", {0, 1, 0}},
      {u"Utilities CloneAndMirrorEntities 0,0 0,1", {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    select({line});
    answers->execute(c.line);
    const OdDbObjectIdArray all = entities();
    // Stops the test before all[1] is read if no copy was made. The copy comes second because
    // entities() keeps the order of model space and the original was there first.
    ASSERT_EQ(all.size(), 2u) << base::ToUtf8String(c.line);
    EXPECT_TRUE(isAt({1, 0, 0}));
    EXPECT_TRUE(isNear(startOf(all[1]), c.expected, 1e-9)) << base::ToUtf8String(c.line);
    KyUndo(drawing);
    EXPECT_EQ(entities().size(), 1u);
  }
}

TEST_F(TransformEntities, ATypedDistanceGoesTowardsTheCursorAndZeroAsksAgain) {
  select({line});
  // The distance 0 is refused and the prompt repeated, so 2.5 is the one that counts: 1 + 2.5 =
  // 3.5.
  answers->execute(u"Utilities MoveEntities 0,0 0 2.5");
  EXPECT_TRUE(isAt({3.5, 0, 0})) << "before the cursor moves, it points along the working plane's X axis";

  const double z = levelElevation();
  select({line});
  // The cursor moves between the base point and the distance. From 0,0 to (0, -3) the direction is
  // -Y, so a distance of 2 takes the line from (3.5, 0), where the first move left it, to (3.5,
  // -2).
  answers->type(u"MoveEntities").type(u"0,0").then([&] { moveTo({0, -3, z}); }).type(u"2");
  answers->execute(u"Utilities");
  EXPECT_TRUE(isAt({3.5, -2, 0}));
}

TEST_F(TransformEntities, ATypedAngleTurnsTheWayThatThePreviewShows) {
  const double z = levelElevation();
  // The side of the reference ray that the cursor is on gives the sense of a positive angle. Above
  // it, 90 turns counterclockwise to (0, 1); below it, 90 turns clockwise to (0, -1), and -90
  // turns back against that to (0, 1).
  const struct {
    OdGePoint3d cursor;
    const char16_t* angle;
    OdGePoint3d expected;
  } cases[] = {
      {{1, 1, z}, u"90", {0, 1, 0}},
      {{1, -1, z}, u"90", {0, -1, 0}},
      {{1, -1.5, z}, u"-90", {0, 1, 0}},
      {{1, 1.5, z}, u"360", {0, 1, 0}},  // A full turn is no turn: asked again, then the click.
  };
  for (const auto& c : cases) {
    select({line});
    answers->type(u"RotateEntities").type(u"0,0").type(u"1,0").then([&] { moveTo(c.cursor); }).type(c.angle);
    // Queued for the full turn only, as the other cases finish with the typed angle and would
    // leave the click unread for the next case.
    if (std::u16string(c.angle) == u"360") answers->then([&] { clickAt({0, 1, z}); });
    answers->execute(u"Utilities");
    EXPECT_TRUE(isAt(c.expected)) << base::ToUtf8String(c.angle) << " with the cursor at " << c.cursor.y;
    KyUndo(drawing);
  }
}

// Where no typed number is asked for, a word ends the tool as a cancel does; where a distance is, it asks again.
TEST_F(TransformEntities, AWordWhereNoNumberIsAskedForEndsTheTool) {
  // The answers left unread show where the tool stopped. The rotation ends at the word and leaves
  // 1,0 and 90, the mirror leaves 0,1, and the move asks again and uses up 3,4.
  const struct {
    std::vector<std::u16string> typed;
    std::size_t left;
  } cases[] = {
      {{u"RotateEntities", u"0,0", u"nonsense", u"1,0", u"90"}, 2},
      {{u"MirrorEntities", u"0,0", u"nonsense", u"0,1"}, 1},
      {{u"MoveEntities", u"0,0", u"nonsense", u"3,4"}, 0},
  };
  for (const auto& c : cases) {
    select({line});
    for (const std::u16string& text : c.typed) answers->type(text);
    answers->execute(u"Utilities");
    EXPECT_EQ(answers->pending(), c.left) << base::ToUtf8String(c.typed[0]);
    EXPECT_EQ(isAt({1, 0, 0}), c.left != 0) << base::ToUtf8String(c.typed[0]);
    // Unread answers outlive the command, so they are dropped before the next case can take them
    // for its own.
    answers->clear();
    // Only the completed move has a step to undo. After the other two, an undo would take back the
    // adding of the line itself.
    if (c.left == 0) KyUndo(drawing);
  }
}

TEST_F(TransformEntities, PickedPointsWorkInTheLevelViewsPlane) {
  const double z = levelElevation();
  select({line});
  // Both clicks lie at the level's elevation, so the shift is (-2, 1) with no change of height,
  // and (1, 0) goes to (-1, 1).
  answers->type(u"MoveEntities").then([&] { clickAt({0, 0, z}); }).then([&] { clickAt({-2, 1, z}); });
  answers->execute(u"Utilities");
  EXPECT_TRUE(isAt({-1, 1, 0}));
}

TEST_F(TransformEntities, WithoutASelectionTheToolAsksForOneAndDropsItAtTheEnd) {
  // The first point picks the line where it stands in plan, the next answer ends the selecting,
  // and the last two are the base and target points of the move.
  answers->type(u"1,0").type(u"").type(u"0,0").type(u"3,4");
  answers->execute(u"Utilities MoveEntities");
  EXPECT_TRUE(answers->said(app.text(u"strCmdTransformEntities_SelectEntities")));
  EXPECT_TRUE(isAt({4, 4, 0}));
  EXPECT_TRUE(selected().isEmpty());
}

// Each prompt in turn is answered with a cancel, an Esc-like end of the answers, or a word that no point is; the
// drawing, the undo history and the selection stay as they were.
TEST_F(TransformEntities, CancellingAtAnyPromptLeavesNothingBehind) {
  const std::vector<std::vector<std::u16string>> tools = {
      {u"MoveEntities", u"0,0", u"3,4"},          {u"CloneAndMoveEntities", u"0,0", u"3,4"},
      {u"RotateEntities", u"0,0", u"1,0", u"90"}, {u"CloneAndRotateEntities", u"0,0", u"1,0", u"90"},
      {u"MirrorEntities", u"0,0", u"0,1"},        {u"CloneAndMirrorEntities", u"0,0", u"0,1"},
  };
  for (const bool selectFirst : {true, false}) {
    for (const auto& words : tools) {
      // Without a selection, the first prompt picks the line and Enter ends the selection.
      std::vector<std::u16string> given = words;
      if (!selectFirst) given.insert(given.begin() + 1, {u"1,0", u""});
      // Stops one short of the full list, so no run gets all its answers, and starts at 0, where
      // even the tool's name is still to be given. With both ways of selecting this makes 156
      // runs.
      for (std::size_t answered = 0; answered < given.size(); ++answered) {
        for (const char16_t* end : {u"KYCANCEL", u"", u"nonsense"}) {
          if (selectFirst) {
            select({line});
          } else {
            select({});
          }
          drawing.takeNotices();
          for (std::size_t i = 0; i < answered; ++i) answers->type(given[i]);
          // At the distance prompt of a move the word does not end the tool; the prompt is
          // repeated, and the tool then ends because the answers have run out.
          if (std::u16string_view(end) != u"") answers->type(end);
          answers->execute(u"Utilities");
          const std::string what = base::ToUtf8String(words[0]) + " after " + std::to_string(answered) + " answers";
          EXPECT_TRUE(isAt({1, 0, 0})) << what;
          EXPECT_EQ(entities().size(), 1u) << what;
          EXPECT_EQ(selected(), selectFirst ? OdDbObjectIdArray{line} : OdDbObjectIdArray()) << what;
          EXPECT_EQ(editor().currentTracker(), nullptr) << what;
          EXPECT_EQ(answers->pending(), 0u) << what;
          // A tool that changed the drawing and then took the change back would pass the checks
          // above, but would leave something to redo.
          EXPECT_FALSE(drawing.canRedo()) << what;
        }
      }
    }
  }
  // Done once, after all the runs: a step left by any of them would be undone here in place of the
  // line's own, and the line would still be there.
  KyUndo(drawing);
  EXPECT_TRUE(entities().isEmpty()) << "the only undo step left is the line's own";
}

TEST_F(TransformEntities, AVerticalMoveOfAnEntityWithoutElevationIsRelative) {
  std::vector<KyVerticalMoveEntitiesParamData> asked;
  answers->onRecord = [&](const char* callback, KyItemDataList* record) {
    // The cast below fits only the record of this callback, so records of others must be turned
    // away first.
    if (std::string_view(callback) != "getDialogCommandParameters") return;
    auto& request = static_cast<KyVerticalMoveEntitiesParamDataList*>(record)->data;
    // Copied before the answer is written, so that the checks see the values the tool sent.
    asked.push_back(request);
    request.value = 2.0;
  };
  select({line});
  answers->execute(u"Utilities VerticalMoveEntities");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].offersAbsoluteValue);
  EXPECT_FALSE(asked[0].isAbsoluteValue);
  EXPECT_EQ(asked[0].currentElevation, 0.0);
  EXPECT_TRUE(isAt({1, 0, 2}));

  // Taken as absolute though not offered, the answer is still no more than the lift.
  answers->onRecord = [&](const char* callback, KyItemDataList* record) {
    if (std::string_view(callback) != "getDialogCommandParameters") return;
    auto& request = static_cast<KyVerticalMoveEntitiesParamDataList*>(record)->data;
    request.isAbsoluteValue = true;
    request.value = 1.0;
  };
  // The selection from the first command is still in place. A lift of 1 from elevation 2 gives 3,
  // where an absolute value would have given 1.
  answers->execute(u"Utilities VerticalMoveEntities");
  EXPECT_TRUE(isAt({1, 0, 3}));

  // The handler still fills in a value of 1, but a cancelled dialog must not apply it.
  answers->dialogAnswer = DialogResult::Cancel;
  answers->execute(u"Utilities VerticalMoveEntities");
  EXPECT_TRUE(isAt({1, 0, 3}));
}

}  // namespace
}  // namespace support
