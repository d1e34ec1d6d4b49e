/*
 * Checks what the network elements share: finding and following a level, links between chains and
 * nodes, network data taken from an owner, reading and writing records, and legend labels.
 * Positions are kept relative to a level, and links are kept as object ids, so the tests change a
 * level or a linked entity and then ask the element again. Some elements stay outside the database
 * on purpose, because an element behaves differently before it is appended.
 */
#include <coreentities/database/networks_storage.h>
#include <gmock/gmock.h>

#include <array>

#include "tests/coreentities/support/duct_drawing.h"

namespace {

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;
using Element = DuctDrawing;

// Before it is appended, the leaf has no database in which to look for levels, so it keeps the one
// it was given. The same call afterwards picks the upper level for z = 4. The leaf is then 1 above
// that level, so an elevation of 5 takes it to 6.
TEST_F(Element, FindsItsLevelOnceItIsResidentAndFollowsIt) {
  auto leaf = make<TestLeaf>();
  leaf->setOwnedLevelId(ground);
  leaf->setLocation({1, 1, 4});
  EXPECT_EQ(leaf->ownedLevelId(), ground);
  append(leaf);
  leaf->setLocation({1, 1, 4});
  EXPECT_EQ(leaf->ownedLevelId(), upper);
  writable<KyBaseLevelObject>(upper)->setElevation(5);
  EXPECT_TRUE(isNear(leaf->location(), {1, 1, 6}));
}

TEST_F(Element, OutletsAndAxisPositionsFollowTheirLevel) {
  const OdDbObjectId first = addChain(roundSection(0.2), {{0, 0, 4}, {2, 0, 4}});
  const OdDbObjectId second = addChain(roundSection(0.2), {{2, 0, 4}, {2, 2, 4}});
  const auto junction = writable<TestJunction>(addJunction({2, 0, 4}, {second, first}));
  const auto guest = make<TestGuest>();
  guest->setPositionOnPipeChainAxis({1, 0, 4});

  writable<KyBaseLevelObject>(upper)->setElevation(5);
  EXPECT_TRUE(isNear(guest->positionOnPipeChainAxis(), {1, 0, 6}));
  guest->transformBy(OdGeMatrix3d::translation({1, 0, 0}));
  EXPECT_TRUE(isNear(guest->positionOnPipeChainAxis(), {2, 0, 6}));

  // Moving the junction does not move its outlets: they stay at the ends of the ducts, here at (2,
  // 0, 6) after the level rose by 2.
  junction->transformBy(OdGeMatrix3d::translation({9, 0, 0}));
  EXPECT_TRUE(isNear(junction->getLinkOf(first).outGoingPipeChainSegmentPlacement().location(), {2, 0, 6}));
  // A chain can be linked to a junction only once, and the ids keep the order in which they were
  // given. With one link left, the junction is degenerate.
  EXPECT_FALSE(junction->addLink(first, junction->getLinkOf(first)));
  EXPECT_THAT(junction->linkedPipeChainIds(), ElementsAre(second, first));
  EXPECT_TRUE(junction->removeLinkOf(second) && junction->isDegenerate());
  EXPECT_FALSE(junction->getLinkOf(second).isValid());
}

TEST_F(Element, AnAdvancedNodeCarriesItsOutletsAndMayHoldBothEndsOfAChain) {
  const OdDbObjectId chain = addChain(roundSection(0.2), {{0, 0, 0}, {2, 0, 0}});
  const auto node = make<TestAdvancedNode>();
  // The last value of an outlet says whether it accepts a link, so the outlet at x = 2 refuses one
  // below even though an end of the chain is still free.
  for (const double x : {-1.0, 1.0, 2.0}) {
    node->addOutlet({Axis2Placement3D().movedTo({x, 0, 0}), {}, true, PipeSectionShape::Circular, 0.2, 0.0, x < 2});
  }
  // The reference direction is Y, so local X points along world Y: the outlet at local (1, 0, 0)
  // lands on (5, 6, 1), and the one at -1 sets the lowest y of the extents, 4.
  node->setPlacement({{5, 5, 1}, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis});
  EXPECT_TRUE(isNear(node->locationOfOutlet(1), {5, 6, 1}));
  EXPECT_EQ(node->locationOfOutlet(3), OdGePoint3d::kInvalid);
  OdGeExtents3d extents;
  node->getGeomExtents(extents);
  EXPECT_TRUE(isNear(extents.minPoint(), {5, 4, 1}));

  EXPECT_TRUE(node->addLinkTo(1, chain, true));
  // The result is a number, not a flag: 1 while only outlet 1 is linked and -1 once both ends of
  // the chain are. As both count as true in a condition, compare the value.
  EXPECT_EQ(node->isLinkedToOnePipeChain(), 1);
  EXPECT_FALSE(node->addLinkTo(1, chain, false) || node->addLinkTo(2, chain, false));
  EXPECT_TRUE(node->addLinkTo(0, chain, false));
  EXPECT_EQ(node->isLinkedToOnePipeChain(), -1);
  EXPECT_EQ(node->getOutletLinkedTo(chain, true), 1u);
  EXPECT_TRUE(node->removeLinkOf(1));
  // The flag tells the two ends of the chain apart. Outlet 0 still holds the other end, but the
  // end asked for is free again.
  EXPECT_EQ(node->getOutletLinkedTo(chain, true), kNoIndex);
}

TEST_F(Element, AMirroredAdvancedNodeHasEachLinkAtTheImageOfItsOutlet) {
  // One inlet at -X and a row of two branches at +X: symmetric in Y, but not in X.
  const auto node = make<TestAdvancedNode>();
  const std::vector<OdGePoint3d> places{{-1, 0, 0}, {1, -0.5, 0}, {1, 0.5, 0}};
  OdDbObjectIdArray chains;
  for (const OdGePoint3d& place : places) {
    // Each chain starts at its outlet and runs away from the node, so the outlet holds the chain's
    // start, and the flag true finds it again below.
    chains.append(addChain(roundSection(0.2), {place, place + OdGeVector3d(place.x, 0, 0)}));
    node->addOutlet(
        {{place, {place.x, 0, 0}, {0, 0, 1}}, chains.back(), true, PipeSectionShape::Circular, 0.2, 0, true});
  }
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring({{4, 0, 0}, {2, 1, 0}});
  node->transformBy(mirror);
  for (std::size_t index = 0; index < places.size(); ++index) {
    // A placement can turn and move the outlets but not reflect them, so the two branches may
    // trade places. The outlet is therefore looked up by its chain and not by its index.
    EXPECT_TRUE(isNear(node->locationOfOutlet(node->getOutletLinkedTo(chains[index], true)), mirror * places[index]));
  }
  // The node has to stay upright: flipping it over would also produce a mirror image in plan.
  EXPECT_TRUE(isNear(node->placement().axis(), OdGeVector3d::kZAxis));
}

TEST_F(Element, TakesTypeAndNameFromTheStartNodeThatOwnsIt) {
  const OdDbObjectId start = append(make<TestStartNode>());
  const OdDbObjectId chain = addChain(roundSection(0.2), {{0, 0, 0}, {2, 0, 0}});
  const auto guest = make<TestGuest>();
  guest->setHostPipeChain(chain, 0);
  EXPECT_EQ(guest->networkType(), NetworkType::None);

  const auto storage = writable<KyBaseNetworksStorageDicObject>(db->kyGetNetworksStorageDictionaryId());
  // The guest knows only its host chain. The storage leads from that chain to the start node,
  // whose type and name then appear in the guest's record without being set on the guest.
  storage->addNetworkOwner(start);
  storage->assignNetworkOwnership(chain, start);
  TestGuest::Record record;
  guest->kyFillItemData(&record);
  EXPECT_EQ(guest->networkId(), start);
  EXPECT_EQ(record.block<KyBaseNetworkElementEntityData>().networkType, NetworkType::Return);
  EXPECT_EQ(OdString(record.block<KyBaseNetworkElementEntityData>().networkName), u"Kitchen");
}

TEST_F(Element, NeitherReadsNorWritesARecordOfAnotherType) {
  // A header of the right module, followed by what must not be taken for the entity's blocks.
  struct {
    KyItemDataList header;
    std::array<unsigned char, 1024> beyond;
  } foreign;
  foreign.header.moduleType = KyZAMModuleType::HVACRObjects;
  foreign.header.itemType = 27;
  // The bytes lie directly behind the header, where the blocks of a matching record would be. A
  // write past the header changes them, and a read would carry them into the entity and so change
  // its stamp.
  foreign.beyond.fill(1);
  const auto untouched = foreign.beyond;

  const std::vector<KyBaseEntityPtr> entities{make<TestChain>(), make<TestJunction>(),     make<TestGuest>(),
                                              make<TestLeaf>(),  make<TestAdvancedNode>(), make<TestRoom>()};
  for (const KyBaseEntityPtr& entity : entities) {
    const std::uint64_t stamp = entity->changeStamp();
    // A null record must be ignored in the same way.
    for (KyItemDataList* record : {&foreign.header, static_cast<KyItemDataList*>(nullptr)}) {
      entity->kyFillItemData(record);
      entity->kySetItemData(record);
    }
    EXPECT_EQ(foreign.beyond, untouched);
    EXPECT_EQ(entity->changeStamp(), stamp);
  }
}

TEST_F(Element, TakesItsLayerFromARecordButNoPlaceAndNoLink) {
  const OdDbObjectId layer = db->kyAddLayer(u"Supply", makeColor(10, 20, 30));
  const OdDbObjectId chain = addChain(roundSection(0.2), {{0, 0, 0}, {2, 0, 0}});
  const auto leaf = make<TestLeaf>();
  leaf->setLocation({1, 2, 1});
  leaf->setLinkedPipeChain(chain, false);
  append(leaf);

  TestLeaf::Record record;
  record.block<KyBaseEntityData>().layerHandle = layer.getHandle();
  // The level in the record must not move the leaf, and the link fields, left as they were made,
  // must not clear its link.
  record.block<KyBaseEntityData>().levelHandle = upper.getHandle();
  leaf->kySetItemData(&record);
  // The handle of a chain is valid but names no layer, so the layer taken from the first record
  // must remain.
  record.block<KyBaseEntityData>().layerHandle = chain.getHandle();
  leaf->kySetItemData(&record);
  EXPECT_EQ(leaf->kyEntityCOLORREF(), makeColor(10, 20, 30, 0));
  EXPECT_TRUE(isNear(leaf->location(), {1, 2, 1}));
  EXPECT_TRUE(leaf->isLinkedTo(chain));
}

TEST_F(Element, KeepsALabelPerLevelEvenOnALevelJustErased) {
  const OdDbObjectId below = append(make<TestLeaf>());
  const OdDbObjectId above = append(make<TestLeaf>());
  const auto chain = writable<TestChain>(addChain(roundSection(0.2), {{0, 0, 1}, {0, 0, 4}}));
  chain->kyCreateLegendLabel(below, ground, 0);
  chain->kyCreateLegendLabel(above, upper, 0);
  // The label is filed under its level's id, so it must still be listed, and be erasable, when
  // that level is already gone.
  writable<KyBaseLevelObject>(upper)->erase();
  EXPECT_THAT(chain->kyGetLegendLabelIds(), ElementsAre(below, above));

  // Removing and erasing differ: removal keeps the label object and remembers that the user did
  // it, while erasing deletes the object and resets the status to None.
  chain->kyRemoveLegendLabel(ground, 0);
  chain->kyEraseLegendLabel(upper, 0);
  EXPECT_THAT(chain->kyGetLegendLabelIds(), IsEmpty());
  EXPECT_EQ(chain->kyGetLegendLabelStatus(ground, 0), LegendLabelStatus::RemovedByUser);
  EXPECT_EQ(chain->kyGetLegendLabelStatus(upper, 0), LegendLabelStatus::None);
  EXPECT_TRUE(above.isErased() && !below.isErased());
}

}  // namespace
