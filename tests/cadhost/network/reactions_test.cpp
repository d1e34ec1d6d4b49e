/*
 * Builds small drawings of chains, nodes and guests, edits them, and checks that the links between
 * them follow by themselves. A link is held on both sides, so the tests ask the chain for its node
 * and the node for its chain. Edits to entities already in the drawing run inside step, and the
 * results are read afterwards through a fresh read of the entity. expectSound checks the drawing
 * between the stages, with a label where a test has several.
 */
#include <drawkit/geometry/matrix.h>

#include "tests/cadhost/network/network_fixture.h"

namespace {

using namespace support;

using Reactions = NetworkTest;

TEST_F(Reactions, AnEndThatLeavesAJunctionOfTwoTakesItAway) {
  const OdDbObjectId a = addChain({{0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId b = addChain({{4, 0, 1}, {4, 4, 1}});
  const OdDbObjectId junctionId = read<Chain>(a)->nodeIdOnEndPoint();
  ASSERT_TRUE(junctionId);
  EXPECT_EQ(read<Chain>(b)->nodeIdOnStartPoint(), junctionId);
  EXPECT_TRUE(isNear(read<Junction>(junctionId)->location(), {4, 0, 1}));

  // Index 1 is the last point of this two-point chain. Once it has gone to (3, -2, 1), a single
  // chain end is left at (4, 0, 1), so the junction is erased and both chains lose their link.
  step([&] { EXPECT_TRUE(manager().UpdatePipeChainPoint(writable<Chain>(a), {3, -2, 1}, 1)); });
  EXPECT_TRUE(junctionId.isErased());
  EXPECT_FALSE(read<Chain>(b)->nodeIdOnStartPoint());
  EXPECT_FALSE(read<Chain>(a)->nodeIdOnEndPoint());
  expectSound();

  // Back onto the free end, it is joined again.
  step([&] { EXPECT_TRUE(manager().UpdatePipeChainPoint(writable<Chain>(a), {4, 0, 1}, 1)); });
  // Checked on its own first, because two null ids would pass the comparison in the next line.
  EXPECT_TRUE(read<Chain>(a)->nodeIdOnEndPoint());
  EXPECT_EQ(read<Chain>(a)->nodeIdOnEndPoint(), read<Chain>(b)->nodeIdOnStartPoint());
  expectSound("after moving back");
}

TEST_F(Reactions, AJunctionGoesAlongWhenAllItsChainsMove) {
  const OdDbObjectId a = addChain({{0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId b = addChain({{4, 0, 1}, {4, 4, 1}});
  const OdDbObjectId junctionId = read<Chain>(a)->nodeIdOnEndPoint();
  step([&] {
    // Both chains move within one step, so their shared end is at (5, 2, 1) for both when the step
    // is over. The test above shows what happens when one end leaves alone: the junction goes.
    for (const OdDbObjectId& id : {a, b}) {
      ASSERT_EQ(writable<Chain>(id)->transformBy(OdGeMatrix3d::translation({1, 2, 0})), OdResult::kOk);
    }
  });
  ASSERT_FALSE(junctionId.isErased());
  EXPECT_TRUE(isNear(read<Junction>(junctionId)->location(), {5, 2, 1}, 1e-6));
  EXPECT_EQ(read<Chain>(b)->nodeIdOnStartPoint(), junctionId);
  expectSound();
}

TEST_F(Reactions, ALeafNodeTakesAFreeEndAndLetsGoWithIt) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId leafId = addLeaf({4, 0, 1});
  EXPECT_EQ(read<Chain>(chainId)->nodeIdOnEndPoint(), leafId);
  EXPECT_EQ(read<LeafNode>(leafId)->linkedPipeChainId(), chainId);
  // The leaf sits at the chain's second point, so it is linked to the end and not to the start.
  EXPECT_FALSE(read<LeafNode>(leafId)->linkedOnFirstPipeChainPoint());
  expectSound();

  // A second leaf on the same end is refused: the end is taken.
  const OdDbObjectId other = addLeaf({4, 0, 1});
  EXPECT_FALSE(read<LeafNode>(other)->linkedPipeChainId());
  EXPECT_EQ(read<Chain>(chainId)->nodeIdOnEndPoint(), leafId);
  // Erased before the first leaf moves off, so that no second leaf waits at (4, 0, 1) when that
  // end becomes free.
  step([&] { writable<LeafNode>(other)->erase(); });

  // A new chain may not end where a leaf node sits.
  const OdDbObjectId late = addChain({{4, 4, 1}, {4, 0, 1}});
  EXPECT_FALSE(read<Chain>(late)->nodeIdOnEndPoint());
  step([&] { writable<Chain>(late)->erase(); });

  // Moving the leaf alone breaks the link, and moving it back restores it; the chain is not edited
  // in either step.
  step([&] { writable<LeafNode>(leafId)->setLocation({6, 3, 1}); });
  EXPECT_FALSE(read<Chain>(chainId)->nodeIdOnEndPoint());
  expectSound("after moving the leaf away");

  step([&] { writable<LeafNode>(leafId)->setLocation({4, 0, 1}); });
  EXPECT_EQ(read<Chain>(chainId)->nodeIdOnEndPoint(), leafId);
  step([&] { writable<Chain>(chainId)->erase(); });
  // The leaf outlives its chain and merely loses the link, unlike a guest, which is erased with
  // its chain.
  EXPECT_FALSE(read<LeafNode>(leafId)->linkedPipeChainId());
  expectSound("after erasing the chain");
}

TEST_F(Reactions, AnOutletTakesTheEndThatLiesAtIt) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId nodeId = [&] {
    const auto node = TestAdvancedNode::createObject();
    node->setDatabaseDefaults(&database());
    node->setLocation({5, 0, 1});
    // Outlets lie in the node's frame.
    node->addOutlet({Axis2Placement3D().movedTo({-1, 0, 0}), {}, false, PipeSectionShape::Circular, 0.2, 0.0, true});
    // With the node at (5, 0, 1), outlet 0 lies at (4, 0, 1), where the chain already ends, and
    // outlet 1 at (6, 0, 1), which stays unlinked until the second chain starts there.
    node->addOutlet({Axis2Placement3D().movedTo({1, 0, 0}), {}, false, PipeSectionShape::Circular, 0.2, 0.0, true});
    return append(node);
  }();

  EXPECT_EQ(read<Chain>(chainId)->nodeIdOnEndPoint(), nodeId);
  // Starts as true so that false afterwards proves the call has written it: outlet 0 holds the
  // chain's end, not its first point.
  bool onFirst = true;
  EXPECT_EQ(read<AdvancedNode>(nodeId)->linkedPipeChainIdOfOutlet(0, onFirst), chainId);
  EXPECT_FALSE(onFirst);
  EXPECT_FALSE(read<AdvancedNode>(nodeId)->isLinked(1));
  expectSound();

  // A chain drawn from the other outlet is linked to it.
  const OdDbObjectId next = addChain({{6, 0, 1}, {9, 0, 1}});
  EXPECT_EQ(read<Chain>(next)->nodeIdOnStartPoint(), nodeId);
  EXPECT_EQ(read<AdvancedNode>(nodeId)->linkedPipeChainIdOfOutlet(1, onFirst), next);
  expectSound("with a second chain");

  step([&] { writable<AdvancedNode>(nodeId)->erase(); });
  EXPECT_FALSE(read<Chain>(chainId)->nodeIdOnEndPoint());
  EXPECT_FALSE(read<Chain>(next)->nodeIdOnStartPoint());
  expectSound("after erasing the node");
}

TEST_F(Reactions, AGuestFollowsItsSegmentAndGoesWithItsChain) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}});
  // Segments count from 0, so segment 1 runs from (4, 0, 1) to (4, 4, 1) and the guest sits 1 from
  // its start.
  const OdDbObjectId guestId = addGuest(chainId, 1, {4, 1, 1});
  EXPECT_TRUE(read<Chain>(chainId)->containsGuest(guestId));
  expectSound();

  // The far end of its segment moves: the guest keeps its distance from the start.
  step([&] { EXPECT_TRUE(manager().UpdatePipeChainPoint(writable<Chain>(chainId), {4, 6, 1}, 2)); });
  // The segment has grown from 4 to 6. Kept in proportion the guest would be at y = 1.5, but it
  // stays at 1.
  EXPECT_TRUE(isNear(read<Guest>(guestId)->positionOnPipeChainAxis(), {4, 1, 1}, 1e-6));
  expectSound("after stretching");

  // The whole chain moves: so does the guest.
  step([&] { writable<Chain>(chainId)->transformBy(OdGeMatrix3d::translation({0, 0, 0.5})); });
  EXPECT_TRUE(isNear(read<Guest>(guestId)->positionOnPipeChainAxis(), {4, 1, 1.5}, 1e-6));
  expectSound("after moving the chain");

  step([&] { writable<Chain>(chainId)->erase(); });
  EXPECT_TRUE(guestId.isErased());
  expectSound("after erasing the chain");
  // One undo is enough to bring the guest back, so its erasure belongs to the same undo step as
  // the chain's.
  document().Undo();
  EXPECT_FALSE(guestId.isErased());
  expectSound("after undoing the erasure");
}

}  // namespace
