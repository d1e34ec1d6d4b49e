// Drawing duct chains by command, through KyExecuteCommandObject, with typed points and context-menu keywords.

#include <base/format.h>
#include <base/text.h>
#include <cadhost/api/command_records.h>
#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/document/document.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/constraints_track_manager.h>
#include <cadhost/pipe_commands/network_elements_commands.h>
#include <cadhost/pipe_commands/pipe_chain_tracker.h>
#include <cadhost/views/vertical_tracking_manager.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/records/entity_records.h>
#include <coreentities/records/view_records.h>
#include <drawkit/database/block_table.h>
#include <drawkit/editor/command.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "tests/cadhost/pipe_commands/pipe_chains_fixture.h"
#include "tests/support/dialog_answers.h"

namespace {

constexpr auto kModule = KyZAMModuleType::BaseLogic;
using support::expectPoints;

class CreatePipeChains : public support::PipeChainsTest {};

// No keyword ends this chain: once the three typed points are used up, the next-point prompt is
// cancelled, and a cancel there finishes the chain with the vertices fixed so far.
TEST_F(CreatePipeChains, NextPointsBecomeVerticesUntilTheChainIsFinished) {
  answers->type(u"0,0").type(u"4,0").type(u"4,3");
  draw();
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
  EXPECT_TRUE(messages().empty());
}

TEST_F(CreatePipeChains, WithoutContinuingEachFreePointFinishesAOneSegmentChain) {
  // executeCommandType passes this flag into the options record when the command starts, so it has
  // to be set before draw().
  command.continueAfterFreePoint = false;
  // The point (10, 0) finishes the first duct, so (6, 0) starts a second one instead of becoming
  // its third vertex. It lies on the first duct, which still keeps just its two ends.
  answers->type(u"0,0").type(u"10,0").type(u"6,0").type(u"6,4");
  draw();
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 2u);
  expectPoints(drawn[0], {{0, 0, 0}, {10, 0, 0}});
  expectPoints(drawn[1], {{6, 0, 0}, {6, 4, 0}});
}

// Running out of answers would finish the chain, but with nothing except a start there is no
// segment to keep, so the drawing stays empty.
TEST_F(CreatePipeChains, AChainWithoutAFixedSegmentIsNotAppended) {
  answers->type(u"0,0");
  draw();
  EXPECT_TRUE(ducts().empty());
}

TEST_F(CreatePipeChains, CancelDiscardsTheChainInProgressAndKeepsTheFinishedOnes) {
  answers->type(u"0,0").type(u"3,0").type(u"KYENDCHAINPIPE");
  // KYCANCEL arrives when (0, 2) to (3, 2) is already fixed and still drops that segment. Letting
  // the answers run out at the same prompt would have kept it.
  answers->type(u"0,2").type(u"3,2").type(u"KYCANCEL").type(u"5,5");
  draw();
  // The point (5, 5) is a probe: left unread, it shows that the keyword ended the whole command
  // and did not lead to another first-point prompt.
  EXPECT_EQ(answers->pending(), 1u);
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], {{0, 0, 0}, {3, 0, 0}});
}

TEST_F(CreatePipeChains, ConfirmFinishesTheChainAndEndsTheCommand) {
  // The same probe as in the cancel test, but here the segment from (0, 0) to (3, 0) must survive
  // the end of the command.
  answers->type(u"0,0").type(u"3,0").type(u"KYCONFIRM").type(u"5,5");
  draw();
  ASSERT_EQ(ducts().size(), 1u);
  // Nothing more was asked.
  EXPECT_EQ(answers->pending(), 1u);
}

TEST_F(CreatePipeChains, RefusedPointsAreAskedAgainWithTheirMessage) {
  // A typed distance runs along the last segment, which starts out along the working plane's X axis.
  answers->type(u"0,0").type(u"abc").type(u"0").type(u"-2").type(u"2");
  // The accepted distance 2 fixed a vertex at (2, 0). This point is only 0.001 away from it, too
  // short for a segment, so it is refused with a message of its own and the chain ends with two
  // vertices.
  answers->type(u"2.001,0");
  draw();
  const std::u16string distance = app.text(u"strCmdCreatePipeChain_InvalidDistance");
  // The three distance messages answer "abc", "0" and "-2" in that order: text that is no number,
  // and lengths that are not positive.
  const std::vector<std::u16string> expected = {distance, distance, distance,
                                                app.text(u"strCmdCreatePipeChain_InvalidSegmentLength")};
  EXPECT_EQ(messages(), expected);
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], {{0, 0, 0}, {2, 0, 0}});
}

TEST_F(CreatePipeChains, DeletingTheLastSegmentTakesBackTheLastVertex) {
  // The keyword takes back (4, 3), so drawing goes on from (4, 0). The vertex at (4, 0) stays in
  // the result although it lies on the straight line from (0, 0) to (8, 0).
  answers->type(u"0,0").type(u"4,0").type(u"4,3").type(u"KYDELLASTSEGMENTPIPE").type(u"8,0");
  draw();
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
}

// Both chains come from one run of the command, since KYENDCHAINPIPE finishes a chain without
// leaving it. Each must still be an undo step of its own, with the newest going first.
TEST_F(CreatePipeChains, EachChainIsUndoneOnItsOwn) {
  answers->type(u"0,0").type(u"3,0").type(u"KYENDCHAINPIPE").type(u"0,2").type(u"3,2");
  draw();
  ASSERT_EQ(ducts().size(), 2u);
  KyUndo(drawing);
  ASSERT_EQ(ducts().size(), 1u);
  expectPoints(ducts()[0], {{0, 0, 0}, {3, 0, 0}});
  KyUndo(drawing);
  EXPECT_TRUE(ducts().empty());
}

}  // namespace

namespace {

using support::riseBy;

TEST_F(CreatePipeChains, AVerticalStepInALevelViewRisesFromTheLastFixedPoint) {
  riseBy(*answers, 2.5);
  answers->type(u"0,0").type(u"4,0").type(u"KYVERTICALTRACKING");
  draw();
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  // The expected heights are relative to the level, so 2.5 is exactly the rise given to riseBy,
  // and the step stands on the last fixed point (4, 0).
  expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}, {4, 0, 2.5}});
  EXPECT_TRUE(messages().empty());
  // Drawing went on at the top of the step.
  EXPECT_NEAR(levelView()->UcsPlane().origin().z, elevation + 2.5, 1e-9);
}

TEST_F(CreatePipeChains, DrawingGoesOnOnTheWorkingPlaneAtTheTopOfAStep) {
  riseBy(*answers, 2.5);
  // Typed points are taken in the working plane, whose origin is now the top of the step.
  answers->type(u"0,0").type(u"4,0").type(u"KYVERTICALTRACKING").type(u"4,0");
  draw();
  EXPECT_TRUE(messages().empty());
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  // The second "4,0" is measured from the moved origin (4, 0, 2.5) and so lands at (8, 0, 2.5).
  // With the origin left where it was, it would have meant the foot of the step.
  expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}, {4, 0, 2.5}, {8, 0, 2.5}});
}

// The cursor swings the duct off the bend that the step allows; a prompt that is answered with text leaves that preview
// to the next one, whose first move must start from the chain as it was drawn.
TEST_F(CreatePipeChains, APreviewThatCannotBeBuiltIsNotCarriedIntoTheNextPrompt) {
  riseBy(*answers, 2.5);
  answers->type(u"0,0").type(u"4,0").type(u"KYVERTICALTRACKING");
  // The callback moves the mouse while the prompt is waiting, so a preview towards (6, 2) exists
  // when "word" is refused. The final "4,0" must then give the same vertices as in the test
  // without a mouse move.
  answers->then([&] { moveTo(6, 2); }).type(u"word").type(u"4,0");
  draw();
  EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(u"strCmdCreatePipeChain_InvalidDistance")});
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}, {4, 0, 2.5}, {8, 0, 2.5}});
}

TEST_F(CreatePipeChains, AVerticalStepNoLongerThanTheFittingsIsRefused) {
  // With a rise of zero the step would have no length. It is refused with the message used for
  // typed distances, no vertex is added, and the chain finishes with the one segment it had.
  riseBy(*answers, 0.0);
  answers->type(u"0,0").type(u"4,0").type(u"KYVERTICALTRACKING");
  draw();
  EXPECT_EQ(messages(), std::vector<std::u16string>{app.text(u"strCmdCreatePipeChain_InvalidDistance")});
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}});
}

}  // namespace

namespace {

TEST_F(CreatePipeChains, DeletingWithoutAFixedSegmentKeepsTheStart) {
  // If the keyword also removed the start, "4,0" would be taken as a new first point and no duct
  // would be drawn.
  answers->type(u"0,0").type(u"KYDELLASTSEGMENTPIPE").type(u"4,0");
  draw();
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}});
}

// The tracker on its own, on a chain that is being drawn from (0, 0) along X on the level.
class PipeChainTracker : public CreatePipeChains {
 protected:
  PipeChainTracker()
      : manager(document().kyGetLogicDocumentById(kModule)),
        tracking(&document().viewsManager()),
        constraints(&database(), &manager, &document().viewsManager(), nullptr, nullptr, false) {
    document().viewsManager().SetActiveView(levelView());
    // A null record makes DrawnDuctsManager leave the component key and location line of the duct
    // unset.
    chain = manager.CreatePipeChain(nullptr);
    // The axis runs along the duct, Y is the reference direction and Z, as X cross Y, completes a
    // right-handed frame. The points name no level, so the placement carries the elevation itself.
    const Axis2Placement3D start({0, 0, elevation}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    chain->appendPoint({OdDbObjectId(), start});
    // This second point is the one the tracker moves. Its offset of 0.02 gives the last segment a
    // direction from the start, and lets the tests recognise a point that was left alone.
    chain->appendPoint({OdDbObjectId(), start.movedTo({0.02, 0, elevation})});
  }

  // The returned braces build the tracker directly in the caller's variable. It works on the
  // fixture's own chain, so its effect is read back through that chain; with an empty filter the
  // cursor point is used as it comes.
  KyBasePipeChainEntityTracker makeTracker(const KyBasePipeChainEntityTracker::PointFilter& filter = {}) {
    return {nullptr,  chain.get(), &database(),          manager,        document().viewsManager(),
            tracking, constraints, OdGePoint3d::kOrigin, OdDbObjectId(), OdDbObjectId(),
            filter};
  }
  // Needs a chain with at least one point, otherwise the index would run below zero. The
  // constructor appends two.
  OdGePoint3d lastPoint() const { return chain->getPointAt(chain->nr_points() - 1).absoluteLocation(); }

  // Members are initialised in the order of declaration, and constraints takes the address of
  // manager, so manager has to stay above it.
  support::DrawnDuctsManager manager;
  KyVerticalTrackingManager tracking;
  KyConstraintsPipeChainTrackManager constraints;
  KyBasePipeChainEntityPtr chain;
};

TEST_F(PipeChainTracker, TheLastPointFollowsTheCursor) {
  KyBasePipeChainEntityTracker tracker = makeTracker();
  tracker.setValue({3, 0, elevation});
  EXPECT_TRUE(lastPoint().isEqualTo({3, 0, elevation}));
  EXPECT_TRUE(tracker.basePoint().isEqualTo({3, 0, elevation}));
}

TEST_F(PipeChainTracker, ACursorOnTheLastFixedPointOrOffThePlaneChangesNothing) {
  KyBasePipeChainEntityTracker near = makeTracker();
  // The cursor is 0.0005 from the fixed start, too near to make a segment, so the moving point
  // keeps its earlier place at 0.02.
  near.setValue({0.0005, 0, elevation});
  EXPECT_TRUE(lastPoint().isEqualTo({0.02, 0, elevation}));

  // This filter answers with the invalid point for every cursor position, which plays a cursor
  // that has no point on the plane.
  const auto nowhere = [](const OdGePoint3d&, const KyViewsManager&, const KyConstraintsPipeChainTrackManager&,
                          const KyBasePipeChainEntityTracker::PointCallback&) { return OdGePoint3d::kInvalid; };
  KyBasePipeChainEntityTracker filtered = makeTracker(nowhere);
  filtered.setValue({5, 5, elevation});
  EXPECT_TRUE(lastPoint().isEqualTo({0.02, 0, elevation}));
  // Refreshing the options after a dropped move must neither add a vertex nor remove one.
  filtered.updateOptions();
  EXPECT_EQ(chain->nr_points(), 2u);
}

// A tracker that starts on a twisted bend has no sound placements of its own to go back to: it keeps the vertex.
TEST_F(PipeChainTracker, AChainThatStartsTwistedKeepsItsVertices) {
  // A sound bend from X to Y about Z would carry the reference direction from Y to -X. Here it is
  // Z, a quarter turn about the duct's own axis, so the frames at the two vertices do not agree.
  const Axis2Placement3D twisted({4, 0, elevation}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  chain->updatePointAt(1, {OdDbObjectId(), twisted});
  chain->appendPoint({OdDbObjectId(), twisted.movedTo({4, 0.02, elevation})});
  KyBasePipeChainEntityTracker tracker = makeTracker();
  tracker.setValue({4, 3, elevation});
  EXPECT_TRUE(chain->getPointAt(1).absoluteLocation().isEqualTo({4, 0, elevation}));
  EXPECT_TRUE(lastPoint().isEqualTo({4, 3, elevation}));
}

}  // namespace

namespace {

// Walks the menu tree and gathers the ids of visible actions at any depth below the pipe group.
// The group's own id is left out, because membership is tested before its children are entered.
// Children of an invisible action are still visited, and a null list ends the recursion.
void collectVisible(const KyItemDataList* records, bool inPipeGroup, std::set<std::uint16_t>& ids) {
  for (const KyItemDataList* record = records; record; record = record->next) {
    const auto& action = static_cast<const KyBaseCmdCtxActionDataList*>(record)->data;
    if (inPipeGroup && action.visible) ids.insert(action.actionId);
    collectVisible(action.subActions,
                   inPipeGroup || action.actionId == KyBaseNetworkElementsCommands::PIPE_ACTION_GROUPID, ids);
  }
}

TEST_F(CreatePipeChains, TheMenuOffersWhatFitsTheChainSoFar) {
  std::vector<std::set<std::uint16_t>> menus;
  const auto readMenu = [&] {
    const KyRecordPtr<> menu(KyGetCmdCtxActions(drawing));
    collectVisible(menu.get(), false, menus.emplace_back());
  };
  // Each callback runs at a prompt before the next answer is given, so the menu is read with no
  // chain, with only a start, and with one segment.
  answers->then(readMenu).type(u"0,0").then(readMenu).type(u"4,0").then(readMenu);
  draw();
  // Vertical tracking in a level view; the level group needs a 3D view and a second level.
  const std::vector<std::set<std::uint16_t>> expected = {{}, {6}, {6, 101, 102}};
  EXPECT_EQ(menus, expected);
}

}  // namespace

namespace {

TEST_F(CreatePipeChains, GoingToTheLevelAboveRisesToItsWorkingPlaneAndMakesItCurrent) {
  const host::Handle ground = drawing.currentLevel();
  const host::Handle upper = drawing.addLevel(u"First floor", 3.0);
  const OdDbObjectId upperId = document().objectIdOf(upper);
  // The height is read from the level's working plane and not taken as the 3.0 it was added at,
  // because the step must end on that plane.
  const double upperZ = upperId.openAs<KyBaseLevelObject>()->ucsOriginZcoord();
  document().viewsManager().SetActiveView(windows->view(ViewType::View3D));
  // Typed points are in the 3D view's working plane, the world's here.
  const double z0 = windows->view(ViewType::View3D)->UcsPlane().origin().z;
  std::vector<std::set<std::uint16_t>> menus;
  // The typed height is an offset from the view's plane: with a level plane at 1 and z0 at 0,
  // typing 1 puts the point on the level, and ducts() then reports it as 0.
  answers->type(base::format(u"0,0,%f", elevation - z0)).type(base::format(u"4,0,%f", elevation - z0));
  answers->then([&] {
    const KyRecordPtr<> menu(KyGetCmdCtxActions(drawing));
    collectVisible(menu.get(), false, menus.emplace_back());
  });
  // The keyword ends in the handle of the target level as a decimal number. The cast matches %d,
  // so the handle has to fit in 32 bits.
  answers->type(base::format(u"KYGOTOLEVEL%d", static_cast<std::int32_t>(upper)));
  draw();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(menus[0].contains(KyBaseNetworkElementsCommands::GO_TO_LEVEL_PIPE_GROUPID));
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0], {{0, 0, 0}, {4, 0, 0}, {4, 0, upperZ - elevation}});
  EXPECT_NE(drawing.currentLevel(), ground);
  EXPECT_EQ(database().kyGetCurrentLevelId(), upperId);
}

}  // namespace

namespace {

// Searches depth first and returns the keyword of the first vertical tracking action, visible or
// not. An empty string means that there is none, which is why an empty result from a submenu lets
// the search go on.
std::u16string trackingText(const KyItemDataList* records) {
  for (const KyItemDataList* record = records; record; record = record->next) {
    const auto& action = static_cast<const KyBaseCmdCtxActionDataList*>(record)->data;
    if (action.actionId == KyObjectsCommand::VERTICAL_TRACKING_ACTION_ID)
      return std::u16string(base::textOf(action.textKeyword));
    if (std::u16string text = trackingText(action.subActions); !text.empty()) return text;
  }
  return {};
}

TEST_F(CreatePipeChains, InA3DViewTheVerticalStepStandsTheWorkingPlaneUpAndLaysItDown) {
  KyView* view = windows->view(ViewType::View3D);
  document().viewsManager().SetActiveView(view);
  const double z0 = view->UcsPlane().origin().z;
  std::vector<std::u16string> texts;
  std::vector<OdGeVector3d> normals;
  const auto note = [&] {
    const KyRecordPtr<> menu(KyGetCmdCtxActions(drawing));
    texts.push_back(trackingText(menu.get()));
    normals.push_back(view->UcsPlane().normal());
  };
  // The notes are taken before the first toggle, between the two, and after the second. The menu
  // text names the change that the next toggle would make, so it reads vertical while the plane
  // lies flat.
  answers->type(u"0,0").type(u"4,0").then(note).type(u"KYVERTICALTRACKING").then(note);
  answers->type(u"KYVERTICALTRACKING").then(note);
  draw();
  const std::vector<std::u16string> expected = {u"strCmdCreatePipeChain_ToggleVerticalTracking",
                                                u"strCmdCreatePipeChain_ToggleHorizontalTracking",
                                                u"strCmdCreatePipeChain_ToggleVerticalTracking"};
  EXPECT_EQ(texts, expected);
  ASSERT_EQ(normals.size(), 3u);
  EXPECT_TRUE(normals[0].isParallelTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(normals[1].isPerpendicularTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(normals[2].isParallelTo(OdGeVector3d::kZAxis));
  // The chain was finished as it was before the plane was stood up.
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 1u);
  // The points were typed on the view's plane at z0, whereas ducts() subtracts the level's
  // elevation, so the difference of the two remains as height.
  expectPoints(drawn[0], {{0, 0, z0 - elevation}, {4, 0, z0 - elevation}});
}

}  // namespace
namespace {

TEST_F(CreatePipeChains, APointThatHooksToAChainFinishesTheChainThatIsDrawn) {
  bool drawingChain = false;
  answers->onRecord = [&](const char* callback, KyItemDataList* record) {
    // Other callbacks and empty records are passed over, so drawingChain holds the state from the
    // last options the command sent.
    if (std::string_view(callback) != "notifyCommandOptions" || !record) return;
    drawingChain = static_cast<KyBaseCreatePipeChainEntityCommandOptionsEntityDataList*>(record)->data.isDrawingChain;
  };
  // This vector hides the fixture's member of the same name within the test. draw() is a member
  // function and still runs on the drawing itself.
  std::vector<bool> drawing;
  const auto note = [&] { drawing.push_back(drawingChain); };
  // The first duct runs from 0 to 10 along X. The point (2, 4) lies off it and starts a chain,
  // while (2, 0) lies on it and therefore hooks.
  answers->type(u"0,0").type(u"10,0").type(u"KYENDCHAINPIPE").type(u"2,4").then(note).type(u"2,0").then(note);
  draw();
  EXPECT_TRUE(messages().empty());
  // Options continue the chain after a free point, but not after one that hooks.
  EXPECT_EQ(drawing, (std::vector<bool>{true, false}));
  const auto drawn = ducts();
  ASSERT_EQ(drawn.size(), 2u);
  expectPoints(drawn[1], {{2, 4, 0}, {2, 0, 0}});
}

}  // namespace
