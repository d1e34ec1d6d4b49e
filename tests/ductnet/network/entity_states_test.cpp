// The snapshots that the HVACR reactions compare a changed element with: which kind each element gets.

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/entity_states.h>

#include <typeinfo>

#include "tests/ductnet/network/hvacr_network_fixture.h"

namespace support {
namespace {

using Junction = KyHVACRSysAirDuctChainJunctionEntity;

class EntityStatesTest : public HvacrNetworkTest {
 protected:
  // The element is opened and passed on as the type named by the caller, which is a base type in
  // these tests. The kind of snapshot must therefore come from the object itself and not from the
  // pointer's type.
  template <class Entity>
  std::unique_ptr<KyObjectState> stateOf(const OdDbObjectId& id) const {
    const auto entity = id.openAs<Entity>();
    return network().getObjectState(entity.get());
  }
};

TEST_F(EntityStatesTest, JunctionsGetTheirOwnSnapshotUnlessTheyJoinNothing) {
  addDuct({{10, 0, 0}, {14, 0, 0}});
  addDuct({{14, 0, 0}, {14, 4, 0}});
  const OdDbObjectIdArray junctions = idsOf<Junction>();
  ASSERT_EQ(junctions.size(), 1U) << faults();
  const auto elbow = junctions.front().openAs<Junction>();
  // The elbow is passed as its base type on purpose, so that getting the duct junction's own
  // snapshot shows that the manager looks at the real kind.
  const auto elbowState = network().getObjectState(static_cast<const KyBasePipeChainJunctionEntity*>(elbow.get()));
  const auto* taken = dynamic_cast<const KyHVACRSysAirDuctChainJunctionEntityState*>(elbowState.get());
  // The cast gives null both for a missing snapshot and for one of another kind, so this one check
  // covers the two cases before the values are read.
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->ratioCurvatureRadius(), elbow->ratioCurvatureRadius());
  EXPECT_EQ(taken->transitionLength(), elbow->transitionLength());

  // A plain junction that holds fewer than two ducts is about to go: nothing is worth comparing.
  const KyBasePipeChainJunctionEntityPtr loose = network().CreatePipeChainJunction(nullptr);
  ASSERT_TRUE(loose->isDegenerate());
  EXPECT_EQ(network().getObjectState(loose.get()), nullptr);

  // This fan stands away from both ducts and joins nothing, yet it must get a snapshot with its
  // sizes. The exception for loose junctions does not extend to fans.
  const OdDbObjectId fanId = addAt(network().CreateNetworkFanNode(nullptr).get(), {2, 10, 0});
  const auto fan = fanId.openAs<KyHVACRSysNetworkFanEntity>();
  const auto state = network().getObjectState(static_cast<const KyBasePipeChainJunctionEntity*>(fan.get()));
  const auto* sized = dynamic_cast<const KyHVACRSysNetworkFanEntityState*>(state.get());
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->width(), fan->width());
  EXPECT_EQ(sized->depth(), fan->depth());
  EXPECT_EQ(sized->height(), fan->height());
}

TEST_F(EntityStatesTest, OnlyDiffusersGetMoreThanTheBaseSnapshotOfTheirKind) {
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}});
  // The leaf nodes take the two ends of the duct, at x = 0 and x = 6, and the guests sit between
  // them at 2 and 4, so all four fit on one duct.
  const OdDbObjectId startNode = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  const OdDbObjectId blockage = addAt(network().CreateAirDuctChainBlockage(nullptr).get(), {6, 0, 1});
  const OdDbObjectId tool = addGuestAt(network().CreateAirDuctChainTool(nullptr).get(), {2, 0, 1});
  const OdDbObjectId onDuct = addGuestAt(network().CreateAirDuctChainDiffuser(nullptr).get(), {4, 0, 1});
  ASSERT_FALSE(duct.isNull());
  // The later comparisons rest on a network without broken rules, so setup trouble is reported
  // here first.
  ASSERT_EQ(faults(), "");

  using LeafNode = KyBaseNetworkLeafNodeEntity;
  using Guest = KyBasePipeChainGuestEntity;
  // Start nodes and blockages stand for the leaf nodes that have nothing of their own to compare.
  for (const OdDbObjectId& id : {startNode, blockage}) {
    const auto state = stateOf<LeafNode>(id);
    ASSERT_TRUE(state);
    // typeid demands exactly the base snapshot, where a dynamic_cast would also accept a type
    // derived from it. The pointer is checked first because typeid throws on a dereferenced null
    // pointer.
    EXPECT_EQ(typeid(*state), typeid(KyNetworkLeafNodeEntityState));
  }
  const auto toolState = stateOf<Guest>(tool);
  ASSERT_TRUE(toolState);
  EXPECT_EQ(typeid(*toolState), typeid(KyBasePipeChainGuestEntityState));

  // The end node is opened as a leaf node like the two above but has to come back with the
  // snapshot of an air diffuser, which also keeps the outlet's location.
  const OdDbObjectId terminal = addAt(network().CreateNetworkEndNode(nullptr).get(), {3, 8, 1});
  const auto terminalState = stateOf<LeafNode>(terminal);
  const auto* diffuser = dynamic_cast<const KyHVACRSysAirDiffuserEntityState*>(terminalState.get());
  ASSERT_TRUE(diffuser);
  EXPECT_EQ(diffuser->diffuserAirLocationLocation(),
            terminal.openAs<KyHVACRSysAirDiffuserEntity>()->diffuserAirLocationLocation());

  const auto onDuctState = stateOf<Guest>(onDuct);
  const auto* grids = dynamic_cast<const KyHVACRSysAirDuctChainDiffuserEntityState*>(onDuctState.get());
  ASSERT_TRUE(grids);
  const auto entity = onDuct.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();
  // A diffuser on a duct has two outlets, numbered 0 and 1, and the snapshot must agree with the
  // element on each, whether the outlet is enabled or not.
  for (const std::uint64_t slot : {0, 1}) {
    EXPECT_EQ(grids->diffuserEnabled(slot), entity->diffuserEnabled(slot));
    EXPECT_EQ(grids->diffuserAirOutletLocation(slot), entity->diffuserAirOutletLocation(slot));
  }
  // Slot 5 does not exist. The snapshot must answer with disabled, a null room and the invalid
  // point, so a caller may ask about a slot without checking its range first.
  EXPECT_FALSE(grids->diffuserEnabled(5));
  EXPECT_TRUE(grids->linkedRoomId(5).isNull());
  EXPECT_EQ(grids->diffuserAirOutletLocation(5), OdGePoint3d::kInvalid);
}

}  // namespace
}  // namespace support
