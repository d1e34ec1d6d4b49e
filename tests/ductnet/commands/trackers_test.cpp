// The placement previews, driven as a point request drives them, against one duct from (0,0) to (10,0).

#include <cadhost/pipe_commands/constraints_track_manager.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductentities/records/item_types.h>
#include <ductnet/command_types.h>
#include <ductnet/network_manager.h>
#include <gmock/gmock.h>

#include "ductnet/commands/placement_trackers.h"
#include "tests/ductnet/commands/hvacr_command_fixture.h"

namespace {

class PlacementTrackers : public support::HvacrCommandTest {
 protected:
  // The base fixture is constructed before the duct member, so drawDuct already has a drawing to
  // draw into when this initialiser runs.
  PlacementTrackers() : duct(drawDuct({u"0,0", u"10,0"})) {}

  // Each test keeps the result in a named variable, because the factory that makes the preview and
  // the tracker are both given its raw pointer.
  KyRecordPtr<> defaults(std::uint16_t itemType) const {
    return KyRecordPtr<>(KyHVACRSysNetworkManager::getDefaultEntityData(itemType, &database()));
  }

  OdDbObjectId duct;
};

TEST_F(PlacementTrackers, AStartNodeTakesTheDuctEndAndItsSectionOrStaysAtTheCursor) {
  const KyRecordPtr<> record = defaults(KyHVACRItemType::StartNode);
  const auto preview = network().CreateNetworkStartNode(record.get());
  KyHVACRSysNetworkLeafNodeEntityTracker tracker(&database(), &network(), preview.get(), record.get(), {}, {});

  // The cursor is about 0.11 from the duct's start. The node must land on the end itself, (0,0),
  // and not on (0.1,0), the nearest point of the axis.
  tracker.setValue(onLevel(0.1, 0.05));
  EXPECT_EQ(preview->linkedPipeChainId(), duct);
  EXPECT_TRUE(preview->location().isEqualTo(onLevel(0, 0), OdGeTol(1e-6)));
  // The side is the duct's first dimension enlarged by a factor, so this holds only while the
  // fixture's duct is drawn with the default section.
  EXPECT_NEAR(preview->side(),
              KyBasePipeChainEntity::DEFAULT_PIPESECTIONFIRSTDIMENSION *
                  KyHVACRSysNetworkStartNodeEntity::DEFAULT_PIPE_DIMENSION_INCREMENT_FACTOR,
              1e-3);

  // The same tracker moves on from the duct, so the link and the axis taken there have to be given
  // up again.
  tracker.setValue(onLevel(4, 4));
  EXPECT_TRUE(preview->linkedPipeChainId().isNull());
  EXPECT_TRUE(preview->location().isEqualTo(onLevel(4, 4)));
  EXPECT_TRUE(preview->placement().axis().isEqualTo(KyHVACRSysNetworkStartNodeEntity::DEFAULT_AXIS));
}

TEST_F(PlacementTrackers, AFanGoesIntoARunOntoAFreeEndOrStaysAtTheCursor) {
  const KyRecordPtr<> record = defaults(KyHVACRItemType::Fan);
  const auto preview = network().CreateNetworkFanNode(record.get());
  KyHVACRSysPipeChainJunctionEntityTracker tracker(&database(), &network(), preview.get(), record.get(), {}, {});
  // One tracker goes through the cases in this order. (5,0.1) drops onto the axis inside the run,
  // (9.9,0.05) goes to the free end at x = 10 instead of its projection at x = 9.9, and (4,4) is
  // too far away to be moved.
  const std::pair<OdGePoint3d, OdGePoint3d> cases[] = {
      {onLevel(5, 0.1), onLevel(5, 0)}, {onLevel(9.9, 0.05), onLevel(10, 0)}, {onLevel(4, 4), onLevel(4, 4)}};
  for (const auto& [cursor, expected] : cases) {
    tracker.setValue(cursor);
    EXPECT_TRUE(preview->location().isEqualTo(expected, OdGeTol(1e-6))) << cursor.x << ", " << cursor.y;
  }
  // The last cursor was away from the duct, so no direction from the two hooked cases may be left
  // over.
  EXPECT_TRUE(preview->placement().axis().isEqualTo(KyHVACRSysNetworkFanEntity::DEFAULT_AXIS));
}

TEST_F(PlacementTrackers, TheOrientationTurnsOnlyForACursorOffTheAxis) {
  const KyRecordPtr<> record = defaults(KyHVACRItemType::Fan);
  const auto preview = network().CreateNetworkFanNode(record.get());
  KyHVACRSysPipeChainJunctionEntityTracker tracker(&database(), &network(), preview.get(), record.get(), {}, {});
  tracker.setValue(onLevel(4, 4));
  // From here on the cursor turns the preview and no longer moves it. The position set just before
  // is the centre of the turn, so it has to come first.
  tracker.startOrientation();
  // Seen from (4,4) this cursor lies straight along Y.
  tracker.setValue(onLevel(4, 6));
  EXPECT_TRUE(preview->placement().axis().isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-9)));
  // Straight along the axis the preview was given: no turn.
  tracker.setValue(onLevel(6, 4));
  // The Y axis of the previous cursor stays: a cursor that gives no turn does not put the first
  // direction back.
  EXPECT_TRUE(preview->placement().axis().isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-9)));
  EXPECT_TRUE(preview->location().isEqualTo(onLevel(4, 4)));
}

TEST_F(PlacementTrackers, APlenumKeepsItsCommonOutletOnTheCursorOrTheDuctEnd) {
  const KyRecordPtr<> record = defaults(KyHVACRItemType::Plenum);
  const auto preview = network().CreateNetworkPlenumNode(record.get());
  KyHVACRSysNetworkNodeEntityTracker tracker(&database(), &network(), preview.get(), record.get());
  std::uint64_t outlet = 0;
  std::uint64_t face = 0;
  // The outlet index is used in the loop below, so the test ends here if there is none. The face
  // is filled in by the same call and not needed.
  ASSERT_TRUE(preview->getCommonOutletIndices(outlet, face));
  const std::pair<OdGePoint3d, OdGePoint3d> cases[] = {{onLevel(4, 4), onLevel(4, 4)},
                                                       {onLevel(9.9, 0.05), onLevel(10, 0)}};
  for (const auto& [cursor, expected] : cases) {
    tracker.setValue(cursor);
    // The outlet is compared, not the plenum's own location, since the outlet is what has to meet
    // the duct.
    EXPECT_TRUE(preview->locationOfOutlet(outlet).isEqualTo(expected, OdGeTol(1e-6))) << cursor.x;
  }
}

TEST_F(PlacementTrackers, AGuestMeasuresItsPlaceFromTheNearerEndOfItsSegment) {
  const KyRecordPtr<> record = defaults(KyHVACRItemType::Tool);
  const auto preview = network().CreateAirDuctChainTool(record.get());
  const OdDbObjectId dimStyleId = database().kyGetDimStyleIdByName(u"KyZAMBaseDimStyle0Name");
  KyHVACRSysPipeChainGuestEntityTracker tracker(preview.get(), record.get(), &database(), &network(), dimStyleId);

  // Without a host there is no segment end to measure from, and the reference point is the cursor
  // itself.
  tracker.setValue(onLevel(4, 4));
  EXPECT_TRUE(preview->hostPipeChainId().isNull());
  EXPECT_TRUE(tracker.referencePoint().isEqualTo(onLevel(4, 4)));

  // The cursor drops to (7,0), which is 3 from the end at x = 10 and 7 from the start, so the
  // distance is measured from the end.
  tracker.setValue(onLevel(7, 0.1));
  EXPECT_EQ(preview->hostPipeChainId(), duct);
  EXPECT_EQ(preview->hostPipeChainSegmentIdx(), 0u);
  EXPECT_TRUE(preview->location().isEqualTo(onLevel(7, 0), OdGeTol(1e-6)));
  EXPECT_TRUE(tracker.referencePoint().isEqualTo(onLevel(10, 0), OdGeTol(1e-6)));
  EXPECT_TRUE(tracker.basePoint().isEqualTo(preview->location()));
  // The guest takes over the section of the duct it sits on, read here from the duct and not from
  // a constant.
  EXPECT_EQ(preview->hostPipeFirstDimension(), duct.openAs<KyBasePipeChainEntity>()->sectionFirstDimension());

  // Now 2 from the start and 8 from the end, and on the other side of the axis: the reference
  // point is chosen anew for each cursor and changes ends.
  tracker.setValue(onLevel(2, -0.1));
  EXPECT_TRUE(tracker.referencePoint().isEqualTo(onLevel(0, 0), OdGeTol(1e-6)));
}

}  // namespace

namespace {

TEST_F(PlacementTrackers, PicturesOfGuestsWithTheirDistance) {
  showPlan(5, 0, 16);
  const OdDbObjectId dimStyleId = database().kyGetDimStyleIdByName(u"KyZAMBaseDimStyle0Name");
  OdGsView* view = levelView()->gsView();
  // The checks in the loop compare with this count, so previews the view may already show do not
  // matter.
  const std::size_t before = previewsShown();
  struct Case {
    std::uint16_t itemType;
    const char* picture;
  };
  for (const Case& c : {Case{KyHVACRItemType::ChainDiffuser, "preview_chain_diffuser_with_distance"},
                        Case{KyHVACRItemType::Tool, "preview_tool_with_distance"}}) {
    const KyRecordPtr<> record = defaults(c.itemType);
    // Each kind has its own factory, and the shared base pointer lets one tracker type serve both.
    const KyBasePipeChainGuestEntityPtr preview = c.itemType == KyHVACRItemType::Tool
                                                      ? network().CreateAirDuctChainTool(record.get())
                                                      : network().CreateAirDuctChainDiffuser(record.get());
    KyHVACRSysPipeChainGuestEntityTracker tracker(preview.get(), record.get(), &database(), &network(), dimStyleId);
    // Both kinds put two drawables into the view. They are taken out at the end of each pass, or
    // the next kind's picture would show them too.
    EXPECT_EQ(tracker.addDrawables(view), 2);
    tracker.setValue(onLevel(3, 0.2));
    EXPECT_EQ(preview->hostPipeChainId(), duct);
    savePicture(c.picture);
    // The view moves to the guest at x = 3 for the second picture and back afterwards, so the next
    // kind starts from the same view.
    showPlan(3, 0, 2);
    savePicture((std::string(c.picture) + "_close").c_str());
    showPlan(5, 0, 16);
    tracker.removeDrawables(view);
    EXPECT_EQ(previewsShown(), before);
  }
}

}  // namespace

namespace {

// What the next point of a duct being drawn would join: a duct's segment, or a node, which has no segment.
TEST_F(PlacementTrackers, ADuctPointHooksADuctOnItsSegmentAndANodeWithoutOne) {
  // Away from the duct; Esc at the orientation keeps the way it faces.
  answers->type(u"3,3");
  ASSERT_TRUE(run(KyHVACRCommandType::NetworkStartNode));
  const auto starts = idsOf<KyHVACRSysNetworkStartNodeEntity>();
  ASSERT_EQ(starts.size(), 1u);
  KyConstraintsPipeChainTrackManager constraints(&database(), &network(), &document().viewsManager(), nullptr, nullptr,
                                                 false);
  // A node and an empty place both give kNoSegment, so the segment alone cannot tell them apart;
  // the element does, being null only for the empty place.
  const struct {
    OdGePoint3d cursor;
    OdDbObjectId element;
    std::size_t segment;
  } cases[] = {
      {onLevel(5, 0), duct, 0},
      {onLevel(3, 3), starts[0], KyConstraintsPipeChainTrackManager::kNoSegment},
      {onLevel(6, 6), {}, KyConstraintsPipeChainTrackManager::kNoSegment},
  };
  for (const auto& c : cases) {
    // trackPoint gets a copy, so that the last check can tell whether it moved the point. These
    // cursors lie exactly on their element or far from one, and none may move.
    OdGePoint3d point = c.cursor;
    constraints.trackPoint(point);
    EXPECT_EQ(constraints.hookedElement(), c.element) << c.cursor.x << ", " << c.cursor.y;
    EXPECT_EQ(constraints.hookedSegment(), c.segment) << c.cursor.x << ", " << c.cursor.y;
    EXPECT_TRUE(point.isEqualTo(c.cursor));
  }
}

}  // namespace
