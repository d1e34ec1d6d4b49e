// The HVACR placement rules, asked as a placement command asks them.

#include <drawkit/database/id_mapping.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

#include "tests/ductnet/network/hvacr_network_fixture.h"

namespace support {
namespace {

// The fan checks run through two helpers that hold every argument but the point and the fan fixed,
// so two different answers in one test can only come from the point, the fan or the drawing.
class PlacementRulesTest : public HvacrNetworkTest {
 protected:
  // Without an id the question is about a fan that is not in the drawing yet. With an id it is
  // about that very fan, whose own place must not count against it.
  NetworkElementParamStruct fanParams(const OdDbObjectId& fanId = {}) const {
    NetworkElementParamStruct params;
    params.elementClass = KyHVACRSysNetworkFanEntity::desc();
    params.elementId = fanId;
    params.splitClearance = 0.25;
    return params;
  }

  bool fanFits(const OdGePoint3d& point, const OdDbObjectId& fanId = {}) const {
    return network().CheckPointIsValidForNetworkFan(&database(), point, 0.5, fanParams(fanId), true,
                                                    KyThresholds::zero_CmTol);
  }
};

// The start of the duct is asked about twice, free and then taken by a start node, so the changed
// answer is due to the node. The middle of the duct, at x = 3, is accepted as well.
TEST_F(PlacementRulesTest, AFanFitsOnAFreeDuctEndOrItsOwnButNotOnAnotherNode) {
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}});
  EXPECT_TRUE(fanFits({0, 0, 1}));
  EXPECT_TRUE(fanFits({3, 0, 1}));

  const OdDbObjectId start = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  // Shows that the node really is linked to this end. Without it, the refusal below would say
  // nothing about an occupied end.
  ASSERT_EQ(duct.openAs<KyBasePipeChainEntity>()->nodeIdOnStartPoint(), start) << faults();
  EXPECT_FALSE(fanFits({0, 0, 1}));

  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), {6, 0, 1});
  ASSERT_EQ(duct.openAs<KyBasePipeChainEntity>()->nodeIdOnEndPoint(), fan) << faults();
  // The same point is asked about twice: for the fan that stands there, and for a new one, to
  // which that fan is a foreign node.
  EXPECT_TRUE(fanFits({6, 0, 1}, fan));
  EXPECT_FALSE(fanFits({6, 0, 1}));
}

TEST_F(PlacementRulesTest, AStartNodeAndADiffuserFaceOppositeWaysOnADuctEnd) {
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}});
  const auto chain = duct.openAs<KyBasePipeChainEntity>();
  // One placement on the duct's last point serves as input to all the calls below, so the results
  // differ only by node class and by the last flag.
  const Axis2Placement3D end = network().getPipeChainExtremePointPlacement(chain.get(), true, true);
  const Axis2Placement3D start = network().computeNetworkLeafNodePipeChainDepedentPlacement(
      duct, KyHVACRSysNetworkStartNodeEntity::desc(), end, true);
  const Axis2Placement3D atEnd = network().computeNetworkLeafNodePipeChainDepedentPlacement(
      duct, KyHVACRSysNetworkStartNodeEntity::desc(), end, false);
  const Axis2Placement3D diffuser =
      network().computeNetworkLeafNodePipeChainDepedentPlacement(duct, KyHVACRSysAirDiffuserEntity::desc(), end, true);
  // For a start node the last flag decides the direction: true keeps the axis of the end, false
  // turns it round. A diffuser is turned round already with true. A room is no node for a duct
  // end, which the call tells by an invalid placement and not by an error.
  EXPECT_TRUE(start.axis().isEqualTo(end.axis()));
  EXPECT_TRUE(atEnd.axis().isEqualTo(-end.axis()));
  EXPECT_TRUE(diffuser.axis().isEqualTo(-end.axis()));
  EXPECT_TRUE(atEnd.location().isEqualTo(chain->lastAxisPoint()));
  EXPECT_FALSE(network()
                   .computeNetworkLeafNodePipeChainDepedentPlacement(duct, KyHVACRSysRoomEntity::desc(), end, true)
                   .isValid());
}

TEST_F(PlacementRulesTest, AStartNodeTakesItsDuctsSection) {
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}});
  // The section is forced before the start node exists, so the node has to take it over while it
  // is being placed.
  change<KyBasePipeChainEntity>(duct,
                                [](KyBasePipeChainEntity& chain) { chain.SetUserForcedDimensions(true, 0.4, 0.3); });
  const OdDbObjectId start = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  const auto node = start.openAs<KyHVACRSysNetworkStartNodeEntity>();
  const auto chain = duct.openAs<KyBasePipeChainEntity>();
  ASSERT_TRUE(node->isLinkedTo(duct));
  // With a forced section of 0.4 by 0.3 the larger side is 0.4, so the node's side comes to 0.4 *
  // 1.0625 = 0.425. Reading the sizes from the chain keeps the check free of which one comes
  // first.
  const double largest = std::max(chain->sectionFirstDimension(), chain->sectionSecondDimension());
  EXPECT_NEAR(node->side(), largest * 1.0625, KyThresholds::Mm);
  EXPECT_NEAR(node->outletSectionFirstDimension(), chain->sectionFirstDimension(), KyThresholds::Mm);
}

TEST_F(PlacementRulesTest, AGuestOverlapsByWhereItWouldGoNotWhereItIs) {
  addDuct({{0, 0, 1}, {10, 0, 1}});
  const OdDbObjectId first = addGuestAt(network().CreateAirDuctChainTool(nullptr).get(), {3, 0, 1});
  const OdDbObjectId second = addGuestAt(network().CreateAirDuctChainTool(nullptr).get(), {7, 0, 1});
  ASSERT_TRUE(first && second) << faults();
  const auto dragged = second.openAs<KyBasePipeChainGuestEntity>();
  // The guests stand at 3 and 7, and the second is the dragged one. At 3.5 it would lie 0.5 from
  // the first and overlaps. At 5.5 it is 2.5 away and fits, although its present place is only 1.5
  // off. At 7 it must not collide with itself.
  EXPECT_TRUE(network().isGuestOnPointOverlappedToExistingGuest(&database(), dragged.get(), {3.5, 0, 1}));
  EXPECT_FALSE(network().isGuestOnPointOverlappedToExistingGuest(&database(), dragged.get(), {5.5, 0, 1}));
  EXPECT_FALSE(network().isGuestOnPointOverlappedToExistingGuest(&database(), dragged.get(), {7, 0, 1}));
}

TEST_F(PlacementRulesTest, AToolNeedsHalfItsDepthClearOfBothSegmentEnds) {
  const auto tool = network().CreateAirDuctChainTool(nullptr);
  const OdGePoint3d start(0, 0, 0);
  const OdGePoint3d end(2, 0, 0);
  // On a segment 2 long, 0.1 from the start is too near and the middle is accepted. In the last
  // call only the number that goes with the start changes, from 0 to 0.6, and the same middle is
  // refused.
  EXPECT_FALSE(network().isGuestLocationOnHostSegmentAcceptable(start, 0.0, end, 0.0, {0.1, 0, 0}, tool.get()));
  EXPECT_TRUE(network().isGuestLocationOnHostSegmentAcceptable(start, 0.0, end, 0.0, {1.0, 0, 0}, tool.get()));
  EXPECT_FALSE(network().isGuestLocationOnHostSegmentAcceptable(start, 0.6, end, 0.0, {1.0, 0, 0}, tool.get()));
}

TEST_F(PlacementRulesTest, ACopiedRoomLeavesTheDiffusersThatStayBehind) {
  const OdDbObjectId room =
      addRoom(FacetModeler::Profile2D(FacetModeler::Contour2D::rectangle({0, 0}, {4, 4})), groundLevel());
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {2, 2, 1.5});
  // The mapping has something to settle only if the room refers to the diffuser, so the link is
  // made sure of first.
  ASSERT_TRUE(room.openAs<KyHVACRSysRoomEntity>()->isLinkedTo(diffuser, KyHVACRSysAirDiffuserEntity::AIRDIFFUSER_SIDE));

  OdDbIdMapping mapping;
  ductnetModule::Instance()->ConfigureClonedEntitiesMapping({room}, mapping);
  OdDbIdPair pair{diffuser};
  // The diffuser that is not copied must be in the mapping, with null as its value: a missing pair
  // would fail here, a pair with another id on the next line. When both are copied, no pair is
  // entered at all.
  ASSERT_TRUE(mapping.compute(pair));
  EXPECT_TRUE(pair.value.isNull());

  OdDbIdMapping both;
  ductnetModule::Instance()->ConfigureClonedEntitiesMapping({room, diffuser}, both);
  EXPECT_TRUE(both.pairs().empty());
}

}  // namespace
}  // namespace support
