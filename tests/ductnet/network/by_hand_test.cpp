// The edits that a designer makes most, checked case by case on the real HVACR elements.

#include <coreentities/database/networks_storage.h>
#include <coreentities/levels/level_object.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/support/network_invariants.h"

namespace support {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

using Duct = KyHVACRSysAirDuctChainEntity;
using Junction = KyHVACRSysAirDuctChainJunctionEntity;

class HandEditsTest : public HvacrNetworkTest {};

// The branch's last point, {5, 0, 0}, lies halfway along the first duct. That duct is cut in two
// there, so two ducts drawn make three in the drawing, and all three meet in one junction.
TEST_F(HandEditsTest, ABranchEndingOnADuctCutsItUnderOneJunction) {
  addDuct({{0, 0, 0}, {10, 0, 0}});
  addDuct({{5, 6, 0}, {5, 0, 0}});

  // The ids are read after both edits because the cut itself changes which ducts exist; the id
  // that addDuct returned for the first duct would not show the second half.
  const OdDbObjectIdArray ducts = idsOf<Duct>();
  const OdDbObjectIdArray junctions = idsOf<Junction>();
  ASSERT_EQ(ducts.size(), 3U) << faults();
  ASSERT_EQ(junctions.size(), 1U) << faults();
  {
    const auto junction = junctions.front().openAs<Junction>();
    EXPECT_THAT(junction->linkedPipeChainIds(), UnorderedElementsAreArray(ducts));
    EXPECT_TRUE(junction->location().isEqualTo({5, 0, 0}, KyThresholds::zero_CmTol));
  }
  EXPECT_EQ(faults(), "");
}

TEST_F(HandEditsTest, ErasingTwoOfThreeDuctsRemovesTheirJunction) {
  addDuct({{0, 0, 0}, {10, 0, 0}});
  const OdDbObjectId branch = addDuct({{5, 6, 0}, {5, 0, 0}});
  OdDbObjectIdArray ducts = idsOf<Duct>();
  ASSERT_EQ(ducts.size(), 3U) << faults();
  // This takes the branch out of the local list only, which leaves the two halves of the cut duct.
  // The front one is erased together with the branch and the back one has to survive.
  ducts.remove(branch);

  // Both ducts go in one edit, so the junction drops from three ducts to one in a single step.
  erase({branch, ducts.front()});

  EXPECT_THAT(idsOf<Junction>(), IsEmpty()) << faults();
  {
    // One end of the remaining half was held by the junction and the other was free from the
    // start, so both must now name no node.
    const auto left = ducts.back().openAs<Duct>();
    EXPECT_TRUE(left->nodeIdOnStartPoint().isNull());
    EXPECT_TRUE(left->nodeIdOnEndPoint().isNull());
  }
  EXPECT_EQ(faults(), "");
}

// The link is stored on both sides, so each step reads the diffuser's room with linkOf and the
// room's list with roomHolds. Both lambdas open the element anew on each call and therefore see
// the state after the latest edit.
TEST_F(HandEditsTest, ADiffuserFollowsTheRoomThatHoldsItsOutlet) {
  using FacetModeler::Contour2D;
  using FacetModeler::Profile2D;
  const OdDbObjectId west = addRoom(Profile2D(Contour2D::rectangle({0, 0}, {4, 4})), groundLevel());
  const OdDbObjectId east = addRoom(Profile2D(Contour2D::rectangle({4, 0}, {8, 4})), groundLevel());
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {2, 2, 1.5});
  const auto linkOf = [&] { return diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId(); };
  const auto roomHolds = [&](const OdDbObjectId& room) {
    return room.openAs<KyHVACRSysRoomEntity>()->isLinkedTo(diffuser, KyHVACRSysAirDiffuserEntity::AIRDIFFUSER_SIDE);
  };
  ASSERT_EQ(linkOf(), west);
  EXPECT_TRUE(roomHolds(west));

  // West spans x from 0 to 4 and east from 4 to 8. Moving from x = 2 to x = 6 must drop the link
  // in west as well as make the one in east.
  change<KyHVACRSysAirDiffuserEntity>(diffuser, [](auto& entity) { entity.setLocation({6, 2, 1.5}); });
  EXPECT_EQ(linkOf(), east);
  EXPECT_FALSE(roomHolds(west));
  EXPECT_TRUE(roomHolds(east));

  // At x = 20 the diffuser is outside both footprints, so the link must become null and not stay
  // with the last room.
  change<KyHVACRSysAirDiffuserEntity>(diffuser, [](auto& entity) { entity.setLocation({20, 2, 1.5}); });
  EXPECT_TRUE(linkOf().isNull());
  EXPECT_FALSE(roomHolds(east));
  EXPECT_EQ(faults(), "");
}

TEST_F(HandEditsTest, ALevelCopiedUpwardsHasItsOwnLinkedNetwork) {
  const OdDbObjectId ground = groundLevel();
  const OdDbObjectId upper = database().getOdDbObjectId(drawing.addLevel(u"First floor", 3.0));
  const OdDbObjectId duct = addDuct({{0, 0, 1}, {6, 0, 1}, {6, 4, 1}});
  const OdDbObjectId start = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  // The start node was put on the duct's first point and must have taken that end, since the
  // copied link checked further down is meant to mirror this one.
  ASSERT_EQ(duct.openAs<Duct>()->nodeIdOnStartPoint(), start) << faults();

  ASSERT_TRUE(document().CopyLevelObjectsFromTo(ground, upper));

  OdDbObjectIdArray copies = idsOf<Duct>();
  ASSERT_EQ(copies.size(), 2U) << faults();
  // With the source duct out of the list, the only id left is the copy.
  copies.remove(duct);
  {
    const auto copy = copies.front().openAs<Duct>();
    const double upperElevation = upper.openAs<KyBaseLevelObject>()->elevation();
    // The source runs at z = 1, and the copy has to run 1 above the floor of the upper level,
    // whatever elevation that level has.
    EXPECT_NEAR(copy->firstPoint().z, upperElevation + 1.0, KyThresholds::Micron);
    // The copied start node is reached through the copied duct, so a copy that still pointed at
    // the source's node would be caught by the comparison of ids. The link back from node to duct
    // is checked separately.
    const auto copiedStart = copy->nodeIdOnStartPoint().openAs<KyHVACRSysNetworkStartNodeEntity>();
    ASSERT_TRUE(copiedStart);
    EXPECT_NE(copiedStart->objectId(), start);
    EXPECT_EQ(copiedStart->linkedPipeChainId(), copy->objectId());
    EXPECT_EQ(copiedStart->ownedLevelId(), upper);
    // The copied network gets the source's name with a suffix, so the two networks can be told
    // apart.
    EXPECT_EQ(copiedStart->networkName(), start.openAs<KyHVACRSysNetworkStartNodeEntity>()->networkName() + u" (1)");

    // Ownership is kept in the storage object apart from the links between elements, so it needs
    // its own check: each duct must belong to the start node of its own level.
    const auto storage = database().kyGetNetworksStorageDictionaryId().openAs<KyBaseNetworksStorageDicObject>();
    EXPECT_EQ(storage->networkOwnerOf(duct), start);
    EXPECT_EQ(storage->networkOwnerOf(copy->objectId()), copiedStart->objectId());
  }
  EXPECT_EQ(faults(), "");
}

TEST_F(HandEditsTest, AFanOnADuctCutsItAndAPlainJunctionTakesItsPlaceWhenErased) {
  addDuct({{0, 0, 0}, {10, 0, 0}});
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), {5, 0, 0});

  OdDbObjectIdArray ducts = idsOf<Duct>();
  ASSERT_EQ(ducts.size(), 2U) << faults();
  EXPECT_THAT(fan.openAs<KyHVACRSysNetworkFanEntity>()->linkedPipeChainIds(), UnorderedElementsAreArray(ducts));
  EXPECT_EQ(faults(), "");

  // The duct ids were collected before this erase and are compared again after it. The two halves
  // must therefore stay the same two elements, joined by a junction, and not be merged back into
  // one duct.
  erase({fan});
  const OdDbObjectIdArray junctions = idsOf<Junction>();
  ASSERT_EQ(junctions.size(), 1U) << faults();
  EXPECT_THAT(junctions.front().openAs<Junction>()->linkedPipeChainIds(), UnorderedElementsAreArray(ducts));
  EXPECT_EQ(faults(), "");
}

// Found by a random run: the diffuser could not take the duct's end while a junction held it, and must not take it
// when the drawing is opened again.
TEST_F(HandEditsTest, ADiffuserLeftBesideAFreedDuctEndReopensAsItWasSaved) {
  addDuct({{0, 0, 1}, {4, 0, 1}});
  // The branch starts where the first duct ends, so a junction holds {4, 0, 1} when the diffuser
  // is put on that same point. Erasing the branch afterwards frees the duct's end with the
  // diffuser still beside it.
  const OdDbObjectId branch = addDuct({{4, 0, 1}, {4, 4, 1}});
  ASSERT_EQ(idsOf<Junction>().size(), 1U) << faults();
  addAt(network().CreateNetworkEndNode(nullptr).get(), {4, 0, 1});
  erase({branch});
  ASSERT_EQ(faults(), "");

  // The two dumps are compared as wholes, so a link that is made only while the drawing is being
  // opened shows up as a difference.
  const std::unique_ptr<host::Drawing> copy = reopened();
  EXPECT_THAT(differences(dumpDrawing(database()), dumpDrawing(*static_cast<KyDocument*>(*copy)->Database())),
              IsEmpty());
}

// Found by a random run: a copy took its source's room, which did not name it.
TEST_F(HandEditsTest, ADiffuserCopiedToAnotherLevelLeavesItsRoomBehind) {
  const OdDbObjectId upper = database().getOdDbObjectId(drawing.addLevel(u"First floor", 3.0));
  const OdDbObjectId room =
      addRoom(FacetModeler::Profile2D(FacetModeler::Contour2D::rectangle({0, 0}, {4, 4})), groundLevel());
  const OdDbObjectId diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {2, 2, 1.5});
  ASSERT_EQ(diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId(), room);

  ASSERT_TRUE(document().CopyLevelObjectsFromTo(groundLevel(), upper));

  OdDbObjectIdArray diffusers = idsOf<KyHVACRSysAirDiffuserEntity>();
  ASSERT_EQ(diffusers.size(), 2U);
  // Once the source is out of the list, the front id is the copied diffuser.
  diffusers.remove(diffuser);
  EXPECT_TRUE(diffusers.front().openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId().isNull());
  // The source's room must still list exactly one diffuser, so the copy has not been added to it
  // from the room's side either.
  EXPECT_EQ(room.openAs<KyHVACRSysRoomEntity>()->linkedAirDiffusers().size(), 1U);
  EXPECT_EQ(faults(), "");
}

TEST_F(HandEditsTest, AFanMovedOffItsRunLeavesAPlainJunctionBehind) {
  addDuct({{0, 0, 0}, {10, 0, 0}});
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), {5, 0, 0});
  const OdDbObjectIdArray ducts = idsOf<Duct>();
  ASSERT_EQ(ducts.size(), 2U) << faults();

  // The fan moves 3 to the side of a run that lies on y = 0, so it leaves both ducts at once. The
  // gap at {5, 0, 0} must be closed by a plain junction that holds the same two ducts, while the
  // fan ends up with none.
  change<KyHVACRSysNetworkFanEntity>(fan, [](auto& entity) { entity.setLocation({5, 3, 0}); });

  const OdDbObjectIdArray junctions = idsOf<Junction>();
  ASSERT_EQ(junctions.size(), 1U) << faults();
  EXPECT_THAT(junctions.front().openAs<Junction>()->linkedPipeChainIds(), UnorderedElementsAreArray(ducts));
  EXPECT_TRUE(junctions.front().openAs<Junction>()->location().isEqualTo({5, 0, 0}, KyThresholds::zero_CmTol));
  EXPECT_EQ(fan.openAs<KyHVACRSysNetworkFanEntity>()->nr_linkedPipeChains(), 0U);
  EXPECT_EQ(faults(), "");
}

TEST_F(HandEditsTest, AFanMadeLargerInPlaceKeepsItsDuctsAsTheyAre) {
  addDuct({{0, 0, 0}, {10, 0, 0}});
  const OdDbObjectId fan = addAt(network().CreateNetworkFanNode(nullptr).get(), {5, 0, 0});
  const OdDbObjectIdArray ducts = idsOf<Duct>();
  ASSERT_EQ(ducts.size(), 2U) << faults();

  // The size is changed through the element's data record: it is fetched, its width doubled and
  // the whole record set back. The location stays as it was, so this is a change of the fan that
  // must not count as a move.
  change<KyHVACRSysNetworkFanEntity>(fan, [](KyHVACRSysNetworkFanEntity& entity) {
    using Record = KyHVACRSysNetworkFanEntity::Record;
    const KyRecordPtr<Record> record(static_cast<Record*>(entity.kyGetItemData()));
    record->data.width *= 2;
    entity.kySetItemData(record.get());
  });

  // The same ids as before mean that the ducts were neither cut again nor replaced, and no
  // junction may have been put in the fan's place.
  EXPECT_THAT(idsOf<Duct>(), UnorderedElementsAreArray(ducts));
  EXPECT_THAT(idsOf<Junction>(), IsEmpty());
  EXPECT_EQ(fan.openAs<KyHVACRSysNetworkFanEntity>()->width(), 2 * KyHVACRSysNetworkFanEntity::DEFAULT_WIDTH);
  EXPECT_THAT(fan.openAs<KyHVACRSysNetworkFanEntity>()->linkedPipeChainIds(), UnorderedElementsAreArray(ducts));
  EXPECT_EQ(faults(), "");
}

TEST_F(HandEditsTest, AJoinKeepsTheBendsOfTheDuctItTakesIn) {
  const OdDbObjectId kept = addDuct({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}});
  const OdDbObjectId absorbed = addDuct({{4, 4, 1}, {4, 8, 1}, {8, 8, 1}});
  change<Duct>(kept, [](Duct& duct) { duct.setInternalJunction(0, 0.7, true, true); });
  change<Duct>(absorbed, [](Duct& duct) { duct.setInternalJunction(0, 0.9, true, true); });
  ASSERT_EQ(idsOf<Junction>().size(), 1U) << faults();

  drawing.edit([&] {
    // The first duct passed is the one that stays and takes in the second. They touch at {4, 4,
    // 1}, the last point of one and the first of the other.
    ASSERT_TRUE(network().JoinPipeChainEntities(kept.openAs<Duct>(OdDb::kForWrite).get(),
                                                absorbed.openAs<Duct>(OdDb::kForWrite).get(),
                                                KyThresholds::zero_CmTol));
  });

  {
    const auto duct = kept.openAs<Duct>();
    // The shared point is kept once, so 3 + 3 - 1 gives 5 points with bends 0, 1 and 2 between the
    // ends. Bend 0 is that of the kept duct, bend 1 is the former joint and bend 2 is the absorbed
    // duct's old bend 0, moved up by two.
    ASSERT_EQ(duct->nr_points(), 5U);
    EXPECT_DOUBLE_EQ(duct->getInternalJunction(0).ratioCurvatureRadius, 0.7);
    EXPECT_DOUBLE_EQ(duct->getInternalJunction(2).ratioCurvatureRadius, 0.9);
  }
  EXPECT_EQ(faults(), "");
}

}  // namespace
}  // namespace support
