// Which start node owns each element, and what the walk reports when networks meet or close a loop.

#include <coreentities/database/networks_storage.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/support/network_invariants.h"

namespace support {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;

class OwnershipTest : public HvacrNetworkTest {
 protected:
  struct Walk {
    OdDbObjectIdArray startNodeIds;
    std::set<OdDbObjectId> reached;
    std::vector<KyNetworkOwnershipConflict> conflicts;
  };

  Walk walk() const {
    Walk result;
    network().computeElementsNetworkOwnership(result.startNodeIds, result.reached, result.conflicts);
    return result;
  }

  OdDbObjectIdArray networkOf(const OdDbObjectId& owner) const {
    return database().kyGetNetworksStorageDictionaryId().openAs<KyBaseNetworksStorageDicObject>()->networkElementIdsOf(
        owner);
  }
};

TEST_F(OwnershipTest, AStartNodeOwnsWhatItReaches) {
  const OdDbObjectId trunk = addDuct({{0, 0, 1}, {6, 0, 1}});
  const OdDbObjectId start = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  const OdDbObjectId branch = addDuct({{3, 4, 1}, {3, 0, 1}});
  const OdDbObjectId stray = addDuct({{0, 8, 1}, {6, 8, 1}});

  const Walk found = walk();
  EXPECT_THAT(found.startNodeIds, ElementsAre(start));
  EXPECT_THAT(found.conflicts, SizeIs(0));
  const OdDbObjectIdArray owned = networkOf(start);
  EXPECT_TRUE(owned.contains(branch) && owned.contains(trunk) && owned.contains(start));
  EXPECT_FALSE(owned.contains(stray));
  // The two parts of the cut trunk, the branch, their junction and the start node.
  EXPECT_THAT(owned, SizeIs(5));
}

TEST_F(OwnershipTest, TwoStartNodesOnOneNetworkGiveOneConflictForTheFirst) {
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}});
  const OdDbObjectId first = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  const OdDbObjectId second = addAt(network().CreateNetworkStartNode(nullptr).get(), {6, 0, 1});

  const Walk found = walk();
  ASSERT_THAT(found.conflicts, SizeIs(1));
  EXPECT_EQ(found.conflicts.front().ownerId, first);
  EXPECT_THAT(found.conflicts.front().elementIds, ElementsAre(second, first, duct));
  EXPECT_THAT(networkOf(second), ElementsAre(second));
}

TEST_F(OwnershipTest, ALoopIsReportedWhereItCloses) {
  addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  addDuct({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}});
  addDuct({{4, 4, 1}, {2, 4, 1}, {2, 0, 1}});

  EXPECT_THAT(walk().conflicts, SizeIs(1)) << describeNetworks(database());
}

}  // namespace
}  // namespace support
