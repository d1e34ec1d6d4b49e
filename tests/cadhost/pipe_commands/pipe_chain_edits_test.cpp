// Cutting, joining, turning and repairing a drawn duct by command, through KyExecuteCommandObject.

#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <cadhost/pipe_commands/pipe_chain_split_tracker.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/cadhost/pipe_commands/pipe_chains_fixture.h"

namespace {

constexpr auto kModule = KyZAMModuleType::BaseLogic;
// These numbers are passed through KyExecuteCommandObject and come back as the type that
// executeCommandType switches on. A type without a case there does nothing and reports no error.
constexpr std::uint16_t kDrawChains = 2;
constexpr std::uint16_t kSplit = 16;
constexpr std::uint16_t kMerge = 18;
constexpr std::uint16_t kRotate = 19;
constexpr std::uint16_t kRepair = 20;
// In radians, so four turns make the full circle that the rotation test counts on.
constexpr double kQuarterTurn = 1.5707963267948966;

// The base rules, with middle-line ducts and junctions where they meet.
class TestNetworkManager : public KyBaseNetworkManager {
 public:
  using KyBaseNetworkManager::KyBaseNetworkManager;

  // The record is ignored and the middle line is set on every duct, so the new ducts do not depend
  // on what the parameter record holds.
  KyBasePipeChainEntityPtr CreatePipeChain(const KyItemDataList*) const override {
    const OdSmartPtr<support::DrawnDuct> duct = support::DrawnDuct::createObject();
    duct->setLocationLine(PipeLocationLine::Middle);
    return duct;
  }
  KyBasePipeChainJunctionEntityPtr CreatePipeChainJunction(const KyItemDataList*) const override {
    return support::DrawnJunction::createObject();
  }
};

// Runs the bodies by type, and keeps the error that one ends with.
class ChainEditsCommand : public support::DuctRecordsCommand {
 public:
  std::unique_ptr<TestNetworkManager> manager;
  // Errors pile up over several runs, so a test that checks them after each run has to clear the
  // list in between.
  std::vector<std::u16string> errors;
  std::uint64_t handleInRecord = 0;  ///< Written into the parameter record before a body runs.

 protected:
  void executeCommandType(std::uint16_t type, const OdDbObjectId& objectId) override {
    manager = std::make_unique<TestNetworkManager>(logicDocument());
    // Continuing after a free point is switched off, so that the two points of drawDuct already
    // finish a duct.
    withDuctRecords(handleInRecord, false, [&] {
      // An OdError is caught inside the body, so a refused command still counts as executed and
      // run() can expect true. Any other exception passes on through withDuctRecords, which takes
      // the records back before rethrowing.
      try {
        switch (type) {
          case kDrawChains: createPipeChainsCommand(*manager); break;
          case kSplit: splitPipeChainCommand(*manager, objectId); break;
          case kMerge: mergePipeChainCommand(*manager, objectId); break;
          case kRotate: rotatePipeChainCommand(*manager, objectId, kQuarterTurn); break;
          case kRepair: repairPipeChainCommand(*manager, objectId); break;
          default: break;
        }
      } catch (const OdError& error) {
        errors.push_back(error.description().c_str());
      }
    });
  }
};

// Draws one-segment ducts; when the answers run out a request is cancelled.
class PipeChainEdits : public support::StandInCommandTest<ChainEditsCommand> {
 protected:
  void run(std::uint16_t type, const OdDbObjectId& id) {
    // A null id becomes handle 0, which stands for a command without a target.
    EXPECT_TRUE(KyExecuteCommandObject(drawing, kModule, type, id.isNull() ? 0 : std::uint64_t(id.getHandle())));
  }
  OdDbObjectId drawDuct(const std::u16string& from, const std::u16string& to) {
    answers->type(from).type(to);
    EXPECT_TRUE(KyExecuteCommandObject(drawing, kModule, kDrawChains, 0));
    // New ducts are appended at the end, so the last id is the one just drawn. This needs the
    // drawing to have succeeded, as back() must not be called on an empty list.
    return chainIds().back();
  }

  // The ends of every duct along X, relative to the level, in the order they were appended.
  std::vector<std::pair<double, double>> spans() const {
    std::vector<std::pair<double, double>> result;
    for (const OdDbObjectId& id : chainIds()) {
      const auto chain = id.openAs<KyBasePipeChainEntity>();
      // Only the first and the last point are read, so a vertex between them would not show up in
      // the spans.
      result.emplace_back(chain->getPointAt(0).absoluteLocation().x,
                          chain->getPointAt(chain->nr_points() - 1).absoluteLocation().x);
    }
    return result;
  }
  OdGePoint3d at(double x, double y) const { return {x, y, elevation}; }
};

void expectSpans(const std::vector<std::pair<double, double>>& actual,
                 const std::vector<std::pair<double, double>>& expected) {
  // A failed assertion leaves this helper, not the test that called it, and keeps the loop from
  // reading past the end of the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6) << "duct " << i;
    EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6) << "duct " << i;
  }
}

TEST_F(PipeChainEdits, EachCommandRefusesATargetThatIsNoDuct) {
  const struct {
    std::uint16_t type;
    const char16_t* key;
  } cases[] = {{kSplit, u"strCmdSplitPipeChain_NoPipeChainSelected"},
               {kMerge, u"strCmdMergePipeChain_NoPipeChainSelected"},
               {kRotate, u"strCmdRotatePipeChain_NoPipeChainSelected"},
               {kRepair, u"strCmdRepairPipeChain_NoPipeChainSelected"}};
  for (const auto& c : cases) {
    command.errors.clear();
    // Every command is tried without a target and then with the model space, an object that exists
    // but is no duct. Both must give the same message, hence two equal entries.
    run(c.type, OdDbObjectId());
    run(c.type, database().getModelSpaceId());
    EXPECT_EQ(command.errors, (std::vector<std::u16string>{app.text(c.key), app.text(c.key)})) << c.type;
  }
}

TEST_F(PipeChainEdits, APickedPointCutsTheDuctAndOneUndoJoinsItAgain) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"10,0");
  answers->type(u"4,0");
  run(kSplit, duct);
  EXPECT_TRUE(command.errors.empty());
  // The pick at 4 gives the pieces 0 to 4 and 4 to 10, which share the cut point and leave no gap.
  expectSpans(spans(), {{0, 4}, {4, 10}});
  KyUndo(drawing);
  expectSpans(spans(), {{0, 10}});
}

TEST_F(PipeChainEdits, WithoutATargetIdTheHandleInTheParameterRecordIsCut) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"10,0");
  // The run below passes handle 0, so this handle is the only way for the command to find the
  // duct.
  command.handleInRecord = duct.getHandle();
  answers->type(u"6,0");
  run(kSplit, OdDbObjectId());
  expectSpans(spans(), {{0, 6}, {6, 10}});
}

TEST_F(PipeChainEdits, PointsOffTheDuctAreAskedAgainAndCancelCutsNothing) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"10,0");
  answers->type(u"12,0").type(u"KYREADOPTIONS");
  run(kSplit, duct);
  // The point at 12 is 2 beyond the end of the duct. That the answer after it was read as well
  // shows that the command asked again and did not give up.
  EXPECT_EQ(answers->pending(), 0u);
  EXPECT_TRUE(command.errors.empty());
  expectSpans(spans(), {{0, 10}});
}

TEST_F(PipeChainEdits, ADistanceTypedBeforeTheCursorWasOverTheDuctIsRefused) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"10,0");
  // Even 3, which would fit on a duct of length 10, is refused, since no cursor position has yet
  // chosen the end to measure from. Each refusal ends the command with an error and leaves the
  // duct whole for the next round.
  for (const char16_t* text : {u"3", u"0", u"0.0005"}) {
    command.errors.clear();
    answers->type(text);
    run(kSplit, duct);
    EXPECT_EQ(command.errors, std::vector<std::u16string>{app.text(u"strCmdSplitPipeChain_InvalidDistance")});
  }
  expectSpans(spans(), {{0, 10}});
}

// Without a module's reactions no junction joins the ducts where they meet, so they cannot be merged: the command
// asks for another duct until it is cancelled, and leaves both as they were.
TEST_F(PipeChainEdits, MergingAsksAgainUntilCancelledAndThenChangesNothing) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"4,0");
  drawDuct(u"4,0", u"10,0");
  ASSERT_EQ(chainIds().size(), 2u);
  // The merge command needs a working selection besides its target; without this call it would be
  // refused, as the next test shows.
  KySelectEntity(drawing, duct.getHandle());

  // The first pick is on the duct itself and the other two are on its neighbour. All three are
  // read, so none of them was accepted as a partner or ended the command.
  answers->type(u"2,0").type(u"7,0").type(u"7,0");
  run(kMerge, duct);
  EXPECT_TRUE(command.errors.empty());
  EXPECT_EQ(answers->pending(), 0u);
  expectSpans(spans(), {{0, 4}, {4, 10}});

  KySelectEntity(drawing, duct.getHandle());
  answers->type(u"KYCANCEL").type(u"7,0");
  run(kMerge, duct);
  EXPECT_EQ(answers->pending(), 1u);
  expectSpans(spans(), {{0, 4}, {4, 10}});
}

TEST_F(PipeChainEdits, MergingWithoutAWorkingSelectionIsRefused) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"10,0");
  run(kMerge, duct);
  EXPECT_EQ(command.errors, std::vector<std::u16string>{app.text(u"strCmdMergePipeChain_NoPipeChainSelected")});
}

TEST_F(PipeChainEdits, FourQuarterTurnsRestoreTheSectionAndEachIsUndoneOnItsOwn) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"10,0");
  // The duct is opened anew on each call and released when the statement ends, so the value is
  // current and no open pointer is held while a command runs.
  const auto reference = [&] {
    return duct.openAs<KyBasePipeChainEntity>()->getPointAt(0).relativePlacement().refDirection();
  };
  const OdGeVector3d before = reference();
  run(kRotate, duct);
  const OdGeVector3d turned = reference();
  EXPECT_NEAR(std::abs(turned.dotProduct(before)), 0.0, 1e-9);
  // A second turn is made and undone, which must lead back to the state after the first and not to
  // the start.
  run(kRotate, duct);
  KyUndo(drawing);
  EXPECT_TRUE(reference().isEqualTo(turned, OdGeTol(1e-9)));
  // One turn is in effect here, so three more make four quarters and bring the section back to
  // where it began.
  for (int turn = 0; turn < 3; ++turn) run(kRotate, duct);
  EXPECT_TRUE(reference().isEqualTo(before, OdGeTol(1e-9)));
  EXPECT_EQ(chainIds().size(), 1u);
}

TEST_F(PipeChainEdits, RepairLeavesASoundDuctAlone) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"10,0");
  const auto frames = [&] {
    std::vector<OdGeVector3d> directions;
    const auto chain = duct.openAs<KyBasePipeChainEntity>();
    for (std::size_t i = 0; i < chain->nr_points(); ++i) {
      directions.push_back(chain->getPointAt(i).relativePlacement().refDirection());
    }
    return directions;
  };
  const std::vector<OdGeVector3d> before = frames();
  run(kRepair, duct);
  EXPECT_TRUE(command.errors.empty());
  EXPECT_EQ(frames(), before);
  expectSpans(spans(), {{0, 10}});
}

TEST_F(PipeChainEdits, RepairMendsATwistedFrameAsAnUndoStepOfItsOwn) {
  const OdDbObjectId duct = drawDuct(u"0,0", u"10,0");
  const auto isSound = [&] {
    return KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(
        duct.openAs<KyBasePipeChainEntity>().get(), KyThresholds::zero_CmTol);
  };
  {
    // The block closes the duct after writing, before the check and the repair open it again.
    const auto chain = duct.openAs<KyBasePipeChainEntity>(OdDb::kForWrite);
    KyLevelRelativeAxis2Placement3D last = chain->getPointAt(1);
    const Axis2Placement3D& frame = last.relativePlacement();
    // A section turned by an eighth of a turn about the axis, at one end only.
    const OdGeVector3d reference = (frame.refDirection() + frame.crossDirection()).normal();
    // The third direction is computed from the axis and the new reference, so the frame stays
    // right-handed and only its roll differs from the one at the other end. The change is made on
    // a copy, which updatePointAt writes back.
    last.setRelativePlacement(
        Axis2Placement3D(frame.location(), frame.axis(), reference, frame.axis().crossProduct(reference)));
    chain->updatePointAt(1, last);
  }
  ASSERT_FALSE(isSound());
  run(kRepair, duct);
  EXPECT_TRUE(isSound());
  // One undo must bring back the twisted frame and not also remove the twist or the duct, which
  // shows that the repair is a step of its own.
  KyUndo(drawing);
  EXPECT_FALSE(isSound());
  EXPECT_EQ(chainIds().size(), 1u);
}

// The preview, moved by hand over a duct from 0 to 10 along X.
TEST_F(PipeChainEdits, TheSplitPreviewMeasuresFromTheNearerEndAndSnapsOnlyWithinTheExtent) {
  const OdDbObjectId id = drawDuct(u"0,0", u"10,0");
  const auto duct = id.openAs<KyBasePipeChainEntity>();
  TestNetworkManager manager(nullptr);
  KyBasePipeChainEntitySplitTracker tracker(duct.get(), manager, true, OdDbObjectId());
  const double extent = KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(duct.get(), true);
  // The positions below rely on this bound. With an extent of 0.25, for example, the point just
  // outside is (0.25 + 0.5) / 2 = 0.375, whose square of about 0.14 is below 0.25, and it is still
  // nearest to the end at 0.
  ASSERT_LT(extent, 1.0);

  tracker.setValue(at(7, 0));
  EXPECT_EQ(tracker.segmentIndex(), 0u);
  EXPECT_TRUE(tracker.isValid());
  // A cursor at 7 is 3 from the end at 10 but 7 from the start, so the far end becomes the pivot
  // and the direction points back from it towards the cut.
  EXPECT_TRUE(tracker.pivotPoint().isEqualTo(at(10, 0)));
  EXPECT_TRUE(tracker.direction().isEqualTo(OdGeVector3d(-1, 0, 0)));
  // Four corners, with the first repeated to close the loop.
  ASSERT_EQ(tracker.outline().size(), 5u);
  EXPECT_TRUE(tracker.outline().front().isEqualTo(tracker.outline().back()));

  // Outside the extent, though its square would be inside: no snap.
  const double beyond = std::sqrt(extent) > extent ? (extent + std::sqrt(extent)) / 2 : 2 * extent;
  tracker.setValue(at(beyond, 0));
  EXPECT_TRUE(tracker.splitPoint().isEqualTo(at(beyond, 0), OdGeTol(1e-9)));
  EXPECT_TRUE(tracker.pivotPoint().isEqualTo(at(0, 0)));
  EXPECT_TRUE(tracker.direction().isEqualTo(OdGeVector3d(1, 0, 0)));

  // Within the extent of an end the cut snaps there, and that end is no cut.
  tracker.setValue(at(extent / 2, 0));
  EXPECT_TRUE(tracker.splitPoint().isEqualTo(at(0, 0)));
  EXPECT_FALSE(tracker.isValid());
  EXPECT_TRUE(tracker.outline().empty());

  // This point is past the end and off to the side. The pivot set by the earlier moves must be
  // cleared, not kept.
  tracker.setValue(at(12, 3));
  EXPECT_EQ(tracker.segmentIndex(), KyBasePipeChainEntitySplitTracker::kNoSegment);
  EXPECT_EQ(tracker.pivotPoint(), OdGePoint3d::kInvalid);
}

}  // namespace
