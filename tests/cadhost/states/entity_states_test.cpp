/*
 * Takes a snapshot of a chain, a junction or a node, changes the original, and checks that the
 * snapshot still gives the old values. Asked for an index past the end or for an entity that is
 * not linked, a snapshot answers with an invalid point or a null id.
 */
#include <cadhost/states/entity_states.h>

#include "tests/coreentities/support/duct_drawing.h"

namespace {

using namespace support;
using Snapshots = DuctDrawing;

TEST_F(Snapshots, OfAChainOutlastItsChangesAndAnswerBeyondItsEnd) {
  const auto chain = writable<TestChain>(addChain(roundSection(0.2), {{0, 0, 1}, {4, 0, 1}, {4, 3, 1}}));
  const OdDbObjectId guest = append(make<TestGuest>());
  chain->addGuest(guest);
  // Has to be built before the changes below, which leave the chain itself with one segment, no
  // guest and another section.
  const KyPipeChainEntityState state(chain);
  chain->removeGuests();
  chain->removePointAt(2);
  chain->SetUserForcedDimensions(true, 0.4, 0.0);

  EXPECT_EQ(state.guestIds(), OdDbObjectIdArray{guest});
  EXPECT_EQ(state.sectionFirstDimension(), 0.2);
  EXPECT_TRUE(isNear(state.lastPoint(), {4, 3, 1}));
  ASSERT_EQ(state.nr_segments(), 2u);
  EXPECT_TRUE(isNear(state.segmentAt(1).endPoint(), {4, 3, 1}));
  // Three points make segments 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(state.segmentAt(2).startPoint(), OdGePoint3d::kInvalid);
  EXPECT_FALSE(state.getPointAt(3).isValid());
  EXPECT_EQ(KyPipeChainEntityState(make<TestChain>()).nr_segments(), 0u);
}

TEST_F(Snapshots, OfNodesKeepTheirLinks) {
  const OdDbObjectId in = addChain(roundSection(0.2), {{0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId out = addChain(roundSection(0.2), {{4, 0, 1}, {4, 3, 1}});
  const auto junction = writable<TestJunction>(addJunction({4, 0, 1}, {in, out}));
  const KyPipeChainJunctionEntityState links(junction);
  junction->removeLinks();
  EXPECT_EQ(links.linkedPipeChainIds(), (OdDbObjectIdArray{in, out}));
  // The junction stands at (4, 0, 1), the last point of this chain.
  EXPECT_FALSE(links.getLinkOf(in).linkedOnFirstPipeChainPoint());
  EXPECT_FALSE(links.isLinkedTo(ground));
  EXPECT_TRUE(links.getLinkOf(ground).linkedPipeChainId().isNull());

  const auto node = make<TestAdvancedNode>();
  node->addOutlet({Axis2Placement3D().movedTo({1, 0, 0}), in, false, PipeSectionShape::Circular, 0.2, 0.0, true});
  const KyNetworkNodeEntityState outlets(node);
  node->removeLinks();
  // Set to the opposite of what outlet 0 holds: a failed query has to leave it alone, and the good
  // one has to overwrite it with false.
  bool onFirstPoint = true;
  EXPECT_TRUE(outlets.linkedPipeChainIdOfOutlet(1, onFirstPoint).isNull());
  EXPECT_TRUE(onFirstPoint);
  EXPECT_EQ(outlets.linkedPipeChainIdOfOutlet(0, onFirstPoint), in);
  EXPECT_FALSE(onFirstPoint);
  EXPECT_TRUE(isNear(outlets.locationOfOutlet(0), {1, 0, 0}));
  EXPECT_EQ(outlets.locationOfOutlet(1), OdGePoint3d::kInvalid);
}

}  // namespace
