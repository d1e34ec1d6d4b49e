// Which start node owns each element, and what the walk reports when networks meet or close a loop.

#include <coreentities/database/networks_storage.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <cadhost/api/documents.h>

#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/ductnet/network/ownership_check.h"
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

  OdDbObjectId ownerOf(const OdDbObjectId& id) const { return database().kyGetNetworkOwnerOf(id); }
  std::string differences() const { return ownershipDifferences(network(), database()); }
};

// After an edit only the networks around what it changed are worked out again. These are the edits where that could
// miss one; each is checked against working out every network.
class FollowedOwnershipTest : public OwnershipTest {
 protected:
  // Two networks side by side, with a stray duct that belongs to none.
  FollowedOwnershipTest() {
    south_ = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
    southMain_ = addDuct({{0, 0, 1}, {6, 0, 1}});
    north_ = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 8, 1});
    northMain_ = addDuct({{0, 8, 1}, {6, 8, 1}});
    stray_ = addDuct({{10, 0, 1}, {10, 8, 1}});
  }

  void SetUp() override {
    ASSERT_EQ(differences(), "");
    ASSERT_EQ(ownerOf(southMain_), south_);
    ASSERT_EQ(ownerOf(northMain_), north_);
    ASSERT_FALSE(ownerOf(stray_));
  }

  OdDbObjectId south_, southMain_, north_, northMain_, stray_;
};

TEST_F(FollowedOwnershipTest, ABranchJoinsTwoNetworksAndItsUndoSplitsThem) {
  const OdDbObjectId link = addDuct({{3, 0, 1}, {3, 8, 1}});
  EXPECT_EQ(differences(), "") << describeNetworks(database());
  // The first start node's walk takes all but the second start node, whose network keeps only itself.
  EXPECT_EQ(ownerOf(link), south_);
  EXPECT_EQ(ownerOf(northMain_), south_);
  EXPECT_THAT(networkOf(north_), ElementsAre(north_));

  KyUndo(drawing);
  EXPECT_EQ(differences(), "") << describeNetworks(database());
  EXPECT_FALSE(ownerOf(link));
  EXPECT_EQ(ownerOf(northMain_), north_);
  KyRedo(drawing);
  EXPECT_EQ(differences(), "") << describeNetworks(database());
}

TEST_F(FollowedOwnershipTest, ErasingAStartNodeLeavesItsNetworkWithoutOwner) {
  erase({south_});
  EXPECT_EQ(differences(), "") << describeNetworks(database());
  EXPECT_FALSE(ownerOf(southMain_));
  EXPECT_THAT(networkOf(south_), SizeIs(0));
  EXPECT_EQ(ownerOf(northMain_), north_);

  // A start node put back on the free end takes the network over again.
  const OdDbObjectId again = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  EXPECT_EQ(differences(), "") << describeNetworks(database());
  EXPECT_EQ(ownerOf(southMain_), again);
}

TEST_F(FollowedOwnershipTest, AStrayDuctJoinedToANetworkIsTakenIn) {
  // From the end of the south main to the stray duct's middle, which it cuts.
  const OdDbObjectId link = addDuct({{6, 0, 1}, {10, 0, 1}});
  EXPECT_EQ(differences(), "") << describeNetworks(database());
  EXPECT_EQ(ownerOf(link), south_);
  EXPECT_EQ(ownerOf(stray_), south_);
}

TEST_F(FollowedOwnershipTest, ACopiedLevelHasNetworksOfItsOwn) {
  drawing.addLevel(u"First floor", 3.0);
  const OdDbObjectIdArray levels = database().kyGetSortedLevelIds();
  ASSERT_TRUE(document().CopyLevelObjectsFromTo(levels[0], levels[1]));
  EXPECT_EQ(differences(), "") << describeNetworks(database());
  const OdDbObjectIdArray startNodes = idsOf<KyHVACRSysNetworkStartNodeEntity>();
  ASSERT_THAT(startNodes, SizeIs(4));
  for (const OdDbObjectId& startNode : startNodes) EXPECT_THAT(networkOf(startNode), SizeIs(2));

  KyUndo(drawing);
  EXPECT_EQ(differences(), "") << describeNetworks(database());
  EXPECT_THAT(idsOf<KyHVACRSysNetworkStartNodeEntity>(), SizeIs(2));
}

// An open works the networks out from the start nodes that it met while entering the elements into the lists.
TEST_F(FollowedOwnershipTest, AnOpenedDrawingHasTheNetworksThatWorkingThemOutGives) {
  addDuct({{3, 0, 1}, {3, 8, 1}});
  addDuct({{10, 8, 1}, {14, 8, 1}});
  const auto copy = reopened();
  KyDocument& reopenedDocument = *static_cast<KyDocument*>(*copy);
  const KyDbDatabase& reread = *reopenedDocument.Database();
  const KyHVACRSysNetworkManager& reopenedNetwork =
      ductnetModule::Instance()->kyLogicDocumentForDb(&reopenedDocument)->networkManager();
  EXPECT_EQ(ownershipDifferences(reopenedNetwork, reread), "") << describeNetworks(reread);

  const auto sameIn = [&](const OdDbObjectId& id) { return reread.getOdDbObjectId(id.getHandle()); };
  EXPECT_EQ(reread.kyGetNetworkOwnerOf(sameIn(northMain_)), sameIn(south_));
  EXPECT_FALSE(reread.kyGetNetworkOwnerOf(sameIn(stray_)));
  const auto storage = reread.kyGetNetworksStorageDictionaryId().openAs<KyBaseNetworksStorageDicObject>();
  EXPECT_THAT(storage->networkElementIdsOf(sameIn(north_)), ElementsAre(sameIn(north_)));
  EXPECT_THAT(storage->networkElementIdsOf(sameIn(south_)), SizeIs(networkOf(south_).size()));
}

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
