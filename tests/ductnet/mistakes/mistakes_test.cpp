// Each kind of network mistake, raised by the smallest drawing that shows it, as a host receives it.

#include <coreentities/database/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductnet/exports.h>

#include "tests/ductnet/mistakes/mistakes_fixture.h"

namespace support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Type = NetworkMistakeType;
using Duct = KyHVACRSysAirDuctChainEntity;

TEST_F(MistakesTest, AWholeSupplyNetworkHasNoMistakes) {
  drawSupplyNetwork();
  // The fan at 3 m splits the 10 m duct into pieces of 3 m and 7 m. A count of 1 would mean that
  // the fan was never linked into the duct.
  ASSERT_EQ(idsOf<Duct>().size(), 2U) << faults();
  EXPECT_THAT(mistakes(), IsEmpty());
  // Without a document the export returns an empty list, that is, a null head.
  EXPECT_EQ(KyGetNetworkMistakes(nullptr), nullptr);
}

// An unlinked start node still opens a network, which has no fan.
TEST_F(MistakesTest, UnlinkedElementsAreNamedByTheirKind) {
  // The elements stand metres apart, so none of them link or clash and each one is reported alone.
  const OdDbObjectId startNode = addStartNode({0, 0, 2});
  const OdDbObjectId diffuser = addDiffuser({5, 5, 2});
  const OdDbObjectId fan = addFan({10, 10, 2});
  const OdDbObjectId duct = addDuct({{20, 0, 2}, {25, 0, 2}});
  const OdDbObjectId blockage = addAt(network().CreateAirDuctChainBlockage(nullptr).get(), {30, 30, 2});
  setDuctComponents();

  // The matcher fixes the order too, which here is the order of creation. The start node appears
  // twice: once as an unlinked element without a main object, and once as the main object of its
  // own network.
  EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{Type::IsolatedStartNode, true, {}, {startNode}},
                                      ReceivedMistake{Type::NetworkWithoutFan, true, startNode, {startNode}},
                                      ReceivedMistake{Type::IsolatedDiffuser, false, {}, {diffuser}},
                                      ReceivedMistake{Type::IsolatedNode, false, {}, {fan}},
                                      ReceivedMistake{Type::IsolatedDuctChain, false, {}, {duct}},
                                      ReceivedMistake{Type::IsolatedElement, false, {}, {blockage}}));
}

TEST_F(MistakesTest, ADisabledStartNodeHidesTheRestOfItsNetwork) {
  addOffice({8, -2});
  addDuct({{0, 0, 2}, {10, 0, 2}});
  const OdDbObjectId startNode = addStartNode({0, 0, 2});
  // The drawing has no fan, and this diffuser has no flow and no product. Other tests show that
  // such things are reported on an enabled network, so the single expected mistake proves that
  // they are held back here.
  addDiffuser({10, 0, 2}, 0.0, -1);
  setProject(false);

  EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{Type::DisabledStartNode, true, startNode, {startNode}}));
}

TEST_F(MistakesTest, ANetworkNeedsOneFanInLineWithItsStartNode) {
  addOffice({8, -2});
  const OdDbObjectId duct = addDuct({{0, 0, 2}, {10, 0, 2}});
  const OdDbObjectId startNode = addStartNode({0, 0, 2});
  addDiffuser({10, 0, 2});
  setDuctComponents();
  // The diffuser is in the network as well, but the mistake names only the duct and the start
  // node.
  EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{Type::NetworkWithoutFan, true, startNode, {duct, startNode}}));

  const OdDbObjectId first = addFan({3, 0, 2});
  const OdDbObjectId second = addFan({6, 0, 2});
  // The two fans cut the duct into three pieces, so the component is given again.
  setDuctComponents();
  // The start node was created before both fans and still comes last, so the elements inside a
  // mistake are not simply sorted by handle.
  EXPECT_THAT(mistakes(),
              ElementsAre(ReceivedMistake{Type::MultipleFans, true, startNode, {first, second, startNode}}));
}

TEST_F(MistakesTest, AFanOnABranchIsNotInLineWithTheStartNode) {
  addOffice({8, -2});
  addOffice({3, 4});
  addDuct({{0, 0, 2}, {10, 0, 2}});
  // The branch ends at (5, 0), in the middle of the first duct, which makes a tee there. The fan
  // at (5, 3) lies beyond that tee as seen from the start node. Both diffusers stand in an office,
  // so they add no mistakes of their own.
  addDuct({{5, 6, 2}, {5, 0, 2}});
  const OdDbObjectId startNode = addStartNode({0, 0, 2});
  addDiffuser({10, 0, 2});
  addDiffuser({5, 6, 2});
  const OdDbObjectId fan = addFan({5, 3, 2});
  setDuctComponents();

  const std::vector<ReceivedMistake> found = mistakes();
  // The list is indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(found.size(), 1U) << testing::PrintToString(found) << faults();
  EXPECT_EQ(found[0].type, Type::FanNotInLineWithStartNode);
  EXPECT_EQ(found[0].mainObject, startNode);
  EXPECT_EQ(found[0].elements.front(), fan);
  EXPECT_EQ(found[0].elements.back(), startNode);
  EXPECT_EQ(found[0].elements.size(), 3U) << "the fan, the chain from the start node to the tee, the start node";
}

TEST_F(MistakesTest, AFanAtADuctsEndIsBadlyLinked) {
  addDuct({{0, 0, 2}, {10, 0, 2}});
  const OdDbObjectId startNode = addStartNode({0, 0, 2});
  const OdDbObjectId fan = addFan({10, 0, 2});
  setDuctComponents();
  // A fan with no duct at all would be reported as IsolatedNode instead. One link, where a fan in
  // the middle of a duct joins two pieces, is the case wanted here.
  ASSERT_EQ(fan.openAs<KyHVACRSysNetworkFanEntity>()->nr_linkedPipeChains(), 1U) << faults();

  EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{Type::FanBadlyLinked, true, startNode, {fan, startNode}}));
}

TEST_F(MistakesTest, AnOpenEndBlocksItsNetwork) {
  addDuct({{0, 0, 2}, {10, 0, 2}});
  addStartNode({0, 0, 2});
  addFan({3, 0, 2});
  setDuctComponents();
  const OdDbObjectIdArray ducts = idsOf<Duct>();
  ASSERT_EQ(ducts.size(), 2U) << faults();
  // The fan cuts the duct in two, and only the piece that ends at x = 10 lacks a node. Looking for
  // the null node id avoids relying on the order in which the pieces are listed.
  const auto isOpen = [](const OdDbObjectId& id) {
    const auto duct = id.openAs<Duct>();
    return duct->nodeIdOnStartPoint().isNull() || duct->nodeIdOnEndPoint().isNull();
  };
  const OdDbObjectId open = isOpen(ducts[0]) ? ducts[0] : ducts[1];

  EXPECT_THAT(mistakeTypes(), ElementsAre(Type::OpenDuctChainEnd));
  EXPECT_EQ(mistakes()[0].elements, OdDbObjectIdArray{open});
}

TEST_F(MistakesTest, ElementsThatNoStartNodeReachesFormOneGroup) {
  addOffice({8, -2});
  addDuct({{0, 0, 2}, {10, 0, 2}});
  addDuct({{5, 6, 2}, {5, 0, 2}});
  const OdDbObjectId diffuser = addDiffuser({10, 0, 2});
  setDuctComponents();

  const std::vector<ReceivedMistake> found = mistakes();
  ASSERT_EQ(found.size(), 1U) << testing::PrintToString(found) << faults();
  EXPECT_EQ(found[0].type, Type::NetworkWithoutStartNode);
  EXPECT_TRUE(found[0].isBlocking);
  // The branch meets the first duct at x = 5 and splits it, giving the pieces 0 to 5 and 5 to 10
  // plus the branch itself. The free ends at (0, 0) and (5, 6) are not reported separately, since
  // the list holds just this one mistake.
  EXPECT_EQ(found[0].elements.size(), 5U) << "three ducts, the junction and the diffuser";
  EXPECT_TRUE(found[0].elements.contains(diffuser));
}

TEST_F(MistakesTest, TwoStartNodesOnOneNetworkFlagBoth) {
  addDuct({{0, 0, 2}, {10, 0, 2}});
  const OdDbObjectId first = addStartNode({0, 0, 2});
  const OdDbObjectId second = addStartNode({10, 0, 2});
  setDuctComponents();

  const std::vector<ReceivedMistake> found = mistakes();
  ASSERT_EQ(found.size(), 1U) << testing::PrintToString(found) << faults();
  // The start node with the lower id stands for the whole network, so there is one mistake and not
  // one for each node. The missing fan is not reported beside it.
  const OdDbObjectId owner = std::min(first, second);
  EXPECT_EQ(found[0].type, Type::MultipleStartNodes);
  EXPECT_EQ(found[0].mainObject, owner);
  EXPECT_EQ(found[0].elements.front(), owner);
  EXPECT_TRUE(found[0].elements.contains(std::max(first, second)));
}

TEST_F(MistakesTest, ARingOfDuctsIsALoop) {
  drawSupplyNetwork();
  // The added duct leaves the supply axis at x = 5 and comes back to it at x = 8, so there are two
  // ways between these points.
  addDuct({{5, 0, 2}, {5, 4, 2}, {8, 4, 2}, {8, 0, 2}});
  setDuctComponents();
  const OdDbObjectId startNode = idsOf<KyHVACRSysNetworkStartNodeEntity>().front();

  const std::vector<ReceivedMistake> found = mistakes();
  ASSERT_EQ(found.size(), 1U) << testing::PrintToString(found) << faults();
  EXPECT_EQ(found[0].type, Type::NetworkLoop);
  EXPECT_EQ(found[0].mainObject, startNode);
  EXPECT_EQ(found[0].elements.front(), startNode);
}

TEST_F(MistakesTest, DiffusersNeedAProductAndARoomOrAFlow) {
  struct Case {
    const char* name;
    double flowRate;
    std::int64_t component;
    bool inOffice;
    Type expected;
  };
  // The keys -1 and 99 match no product of the project, whose only grille is 21. Those two cases
  // stand in an office so that a missing room cannot be the cause of the mistake.
  const Case cases[] = {
      {"no room, a flow", 100.0, kGrille, false, Type::DiffuserWithoutRoom},
      {"no room, no flow", 0.0, kGrille, false, Type::DiffuserWithoutRoomOrFlow},
      {"no product", 100.0, -1, true, Type::MissingComponent},
      {"an unknown product", 100.0, 99, true, Type::MissingComponent},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // All cases share one drawing, so what the previous one drew is removed first. Rooms are
    // listed and erased by their own class.
    erase(idsOf<KyBaseNetworkElementEntity>());
    erase(idsOf<KyHVACRSysRoomEntity>());
    if (test.inOffice) addOffice({8, -2});
    addDuct({{0, 0, 2}, {10, 0, 2}});
    const OdDbObjectId startNode = addStartNode({0, 0, 2});
    const OdDbObjectId diffuser = addDiffuser({10, 0, 2}, test.flowRate, test.component);
    addFan({3, 0, 2});
    setDuctComponents();
    // The blocking flag comes from isCalculationBlocking(), so this also checks that the exported
    // flag agrees with that function.
    EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{
                                test.expected, isCalculationBlocking(test.expected), startNode, {diffuser}}));
  }
}

TEST_F(MistakesTest, ADuctWithoutAKnownProductIsAMissingComponent) {
  drawSupplyNetwork();
  const OdDbObjectId duct = idsOf<Duct>().front();
  // 77 is neither the round duct, 11, nor the flexible one, 12. Only one of the two pieces is
  // changed, so only that piece may be named.
  change<Duct>(duct, [](Duct& entity) { entity.setAppComponentKey(77); });

  const std::vector<ReceivedMistake> found = mistakes();
  ASSERT_EQ(found.size(), 1U) << testing::PrintToString(found);
  EXPECT_EQ(found[0].type, Type::MissingComponent);
  EXPECT_EQ(found[0].elements, OdDbObjectIdArray{duct});
}

// The project is not in the file: the host gives it again after opening, and the diffusers must still name their
// products then.
TEST_F(MistakesTest, DiffusersKeepTheirProductsThroughSavingAndOpening) {
  drawSupplyNetwork();
  const OdDbObjectId duct = idsOf<Duct>().back();
  const OdDbObjectId onDuct = addOnDuctDiffuser(duct, duct.openAs<Duct>()->axisSegmentAt(0).midPoint(), 100.0, 0.0);
  const OdDbObjectId terminal = idsOf<KyHVACRSysAirDiffuserEntity>().front();

  const auto copy = reopened();
  // The ids belong to the first database, so the copy is searched by handle, which saving keeps.
  const auto onDuctRecord = copy->record<KyHVACRSysAirDuctChainDiffuserEntityDataList>(onDuct.getHandle());
  EXPECT_EQ(onDuctRecord->data.slots[0].componentKey, kGrille);
  // The second slot was given a flow of 0. It is enabled all the same and must keep its product
  // like the first.
  EXPECT_EQ(onDuctRecord->data.slots[1].componentKey, kGrille);
  EXPECT_EQ(copy->record<KyHVACRSysAirDiffuserEntityDataList>(terminal.getHandle())->data.componentKey, kGrille);
}

TEST_F(MistakesTest, ARoomOutsideTheProjectIsReported) {
  addDuct({{0, 0, 2}, {10, 0, 2}});
  addStartNode({0, 0, 2});
  addFan({3, 0, 2});
  const OdDbObjectId room = addOffice({8, -2}, 404);
  addDiffuser({10, 0, 2});
  setDuctComponents();

  // The key 404 is not in the project, which has only office 31. The room is named without a main
  // object, and the diffuser standing in it is not reported.
  EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{Type::RoomWithoutRoomData, true, {}, {room}}));
}

// Both grids are looked at: the second, without room or flow, blocks even when the first only lacks a room.
TEST_F(MistakesTest, AnOnDuctDiffuserGivesItsWorstSlot) {
  drawSupplyNetwork();
  const OdDbObjectId duct = idsOf<Duct>().back();
  // The office starts at x = 8. The pieces run from 0 to 3 and from 3 to 10, so the middle of
  // either, 1.5 or 6.5, is outside it and neither grid has a room.
  const OdGePoint3d middle = duct.openAs<Duct>()->axisSegmentAt(0).midPoint();
  const OdDbObjectId diffuser = addOnDuctDiffuser(duct, middle, 100.0, 0.0);
  const OdDbObjectId startNode = idsOf<KyHVACRSysNetworkStartNodeEntity>().front();
  ASSERT_TRUE(duct.openAs<Duct>()->containsGuest(diffuser)) << faults();

  EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{Type::DiffuserWithoutRoomOrFlow, true, startNode, {diffuser}}));

  change<KyHVACRSysAirDuctChainDiffuserEntity>(diffuser, [](auto& entity) {
    // The record is changed on its own and reaches the entity only through kySetItemData().
    auto record = KyRecordPtr<KyHVACRSysAirDuctChainDiffuserEntityDataList>(
        KyHVACRSysAirDuctChainDiffuserEntityDataList::cast(entity.kyGetItemData()));
    record->data.slots[1].componentKey = 99;
    entity.kySetItemData(record.get());
  });
  // Now one slot lacks a product while the other lacks only a room. The diffuser still gives a
  // single mistake, and the missing product is the one chosen.
  EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{Type::MissingComponent, true, startNode, {diffuser}}));
}

TEST_F(MistakesTest, AFlexibleDuctOnAPlenumsCommonOutletIsAWarning) {
  const OdDbObjectId plenum = addAt(network().CreateNetworkPlenumNode(nullptr).get(), {10, 0, 2});
  std::uint64_t outlet = 0;
  std::uint64_t face = 0;
  OdGePoint3d mouth;
  OdGeVector3d out;
  {
    // The block ends the access to the plenum before the drawing is changed. What is needed later
    // is copied into the variables outside it.
    const auto entity = plenum.openAs<KyHVACRSysNetworkPlenumEntity>();
    ASSERT_TRUE(entity->getCommonOutletIndices(outlet, face));
    mouth = entity->locationOfOutlet(outlet);
    out = entity->placementOfOutlet(outlet).axis();
  }
  const OdGePoint3d far = mouth + 6.0 * out;
  // The duct is laid from the mouth straight along the axis of the outlet, whatever direction the
  // default plenum has. It is 6 m long, with the start node at the far end and the fan halfway.
  addDuct({far, mouth});
  const OdDbObjectId startNode = addStartNode(far);
  addFan(far - 3.0 * out);
  setDuctComponents(kFlexibleDuct);
  // If the duct had missed the outlet there would be no flexible duct on it to warn about, so the
  // link is confirmed first.
  ASSERT_FALSE(plenum.openAs<KyHVACRSysNetworkPlenumEntity>()->linkedPipeChainIdOfOutlet(outlet).isNull()) << faults();

  EXPECT_THAT(mistakes(),
              ElementsAre(ReceivedMistake{Type::PlenumCommonOutletFlexibleDuct, false, startNode, {plenum}}));
}

TEST_F(MistakesTest, AFanWithoutAnOutletSizeIsAWarning) {
  drawSupplyNetwork();
  const OdDbObjectId fan = idsOf<KyHVACRSysNetworkFanEntity>().front();
  const OdDbObjectId startNode = idsOf<KyHVACRSysNetworkStartNodeEntity>().front();
  change<KyHVACRSysNetworkFanEntity>(fan, [](auto& entity) {
    auto record = KyRecordPtr<KyHVACRSysNetworkFanEntityDataList>(
        KyHVACRSysNetworkFanEntityDataList::cast(entity.kyGetItemData()));
    // The fixture makes a circular outlet, which needs one dimension. A rectangular one needs two,
    // so 0.4 by 0 has no usable size.
    record->data.outletShape = FanOutletShape::Rectangular;
    record->data.outletFirstDimension = 0.4;
    record->data.outletSecondDimension = 0.0;
    entity.kySetItemData(record.get());
  });

  EXPECT_THAT(mistakes(), ElementsAre(ReceivedMistake{Type::FanOutletWithoutSize, false, startNode, {fan}}));
}

TEST(NetworkMistakeTypes, OnlyTheDocumentedKindsBlockACalculation) {
  std::vector<int> blocking;
  // All 256 values are tried, including those that name no kind, so a number outside the list
  // below must not block either. The numbers are written out because hosts receive the type as a
  // number.
  for (int value = 0; value < 256; ++value) {
    if (isCalculationBlocking(NetworkMistakeType(value))) blocking.push_back(value);
  }
  EXPECT_THAT(blocking, ElementsAre(2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 17, 18, 20));
  EXPECT_EQ(NetworkMistake().type, NetworkMistakeType::Undefined);
}

}  // namespace
}  // namespace support
