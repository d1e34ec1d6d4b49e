/*
 * Checks that linked network elements come through saving, cloning, deep cloning and undo as they
 * should. The fixture builds one connected set of elements, and describe turns an entity into
 * text, so that two states can be compared as strings. Saving and undo have to bring back
 * everything, labels included, whereas copies drop their labels and any link to an element that
 * was not copied with them.
 */
#include <drawkit/database/id_mapping.h>
#include <gmock/gmock.h>

#include <string>
#include <tuple>

#include "tests/coreentities/support/duct_drawing.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;
using FacetModeler::Contour2D;
using testing::ElementsAre;
using testing::IsEmpty;

/// One linked element of each kind, with no field at its default.
class Persistence : public DuctDrawing {
 protected:
  // All elements are created first and filled in afterwards, because they refer to each other by
  // id. A field left at its default would hide its own loss, as a reloaded entity would show the
  // same value, so a new field needs a distinct value here.
  Persistence() {
    chain = addChain(roundSection(0.3), {{0, 0, 1}, {2, 0, 1}, {2, 0, 4}}, PipeLocationLine::TopCenter);
    branch = addChain(rectangularSection(0.5, 0.2), {{2, 0, 4}, {6, 0, 4}});
    junction = addJunction({2, 0, 4}, {branch, chain});
    guest = append(make<TestGuest>());
    leaf = append(make<TestLeaf>());
    node = append(make<TestAdvancedNode>());
    room = addRoom({Contour2D::rectangle({0, 0}, {5, 4}), Contour2D::circle({2, 2}, 0.5)}, upper);

    writable<TestChain>(chain)->UpdateDimensions(0.35, 0.0);
    // These links are set on both sides by hand: the chain names the leaf and the guest, and each
    // of them names the chain. The link between chain and junction comes from addJunction.
    writable<TestChain>(chain)->setNodeIdOnStartPoint(leaf);
    writable<TestChain>(chain)->addGuest(guest);
    writable<TestJunction>(junction)->setIsBondedToPipes(false);
    writable<TestJunction>(junction)->setBondedPipesMaxNr(2);
    writable<TestGuest>(guest)->setHostPipeChain(chain, 1);
    writable<TestGuest>(guest)->setPositionOnPipeChainAxis({2, 0, 3.5});
    writable<TestGuest>(guest)->setHostPipeDimensions(PipeSectionShape::Circular, 0.35, 0.0);
    writable<TestLeaf>(leaf)->setPlacement({{0, 0, 3.5}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis});
    writable<TestLeaf>(leaf)->setLinkedPipeChain(chain, false);
    writable<TestLeaf>(leaf)->setOutletSectionData(PipeSectionShape::Rectangular, 0.4, 0.1);
    writable<TestLeaf>(leaf)->setNodeNumber(12);
    writable<TestAdvancedNode>(node)->addOutlet(
        {Axis2Placement3D().movedTo({6, 0, 4}), branch, false, PipeSectionShape::Circular, 0.2, 0.0, true});
    writable<TestRoom>(room)->setAppRoomKey(kOffice);
    writable<TestRoom>(room)->setUseDefNetHeight(false);
    writable<TestRoom>(room)->setNetHeight(2.2);
  }

  OdDbObjectIdArray all() const { return {chain, branch, junction, guest, leaf, node, room}; }

  /// All that an entity tells of itself: its record, and what that leaves out.
  static std::string describe(const KyBaseEntityPtr& entity) {
    // The record types are tried in turn, and the one that fits is copied as raw bytes. Padding is
    // compared too, so a record has to be filled the same way each time.
    const KyRecordPtr<KyItemDataList> record(entity->kyGetItemData());
    std::string text;
    TestRecordTypes::forEach([&]<class Record>(std::type_identity<Record>) {
      if (Record::cast(record.get())) text.assign(reinterpret_cast<const char*>(record.get()), Record::SizeOf());
    });
    const auto note = [&](const auto& value) { text += testing::PrintToString(value); };
    if (const auto asChain = TestChain::cast(entity)) note(asChain->secondAxisPoint());
    if (const auto asRoom = TestRoom::cast(entity))
      note(std::pair(asRoom->profile().vertices(), asRoom->profile().volume()));
    if (const auto asNode = TestAdvancedNode::cast(entity)) {
      // Takes the first linked chain without asking, so an advanced node must have a link when it
      // is described. The false asks for the chain's end, which is how the fixture links the
      // branch.
      note(std::pair(asNode->locationOfOutlet(0), asNode->getOutletLinkedTo(asNode->linkedPipeChainIds()[0], false)));
    }
    if (const auto asJunction = TestJunction::cast(entity)) {
      note(asJunction->bondedPipesMaxNr());
      for (const OdDbObjectId& id : asJunction->linkedPipeChainIds()) {
        const KyBaseLinkedPipeChainSegmentOutlet outlet = asJunction->getLinkOf(id);
        // The handle is noted and not the id, because a reloaded drawing has ids of its own but
        // keeps the handles.
        note(std::tuple(std::uint64_t{id.getHandle()}, outlet.linkedOnFirstPipeChainPoint(),
                        outlet.outGoingPipeChainSegmentPlacement().axis()));
      }
    }
    return text;
  }

  // Usable only after a deep clone has filled the mapping.
  OdDbObjectId copyOf(const OdDbObjectId& id) const { return mapping.pairs().at(id).value; }

  TempDir folder;
  OdDbIdMapping mapping;
  OdDbObjectId chain, branch, junction, guest, leaf, node, room;
};

TEST_F(Persistence, EveryEntitySurvivesAFileACloneAndAnUndo) {
  const KyDbDatabasePtr reloaded = savedAndRead(folder.wide("ducts.dwg"));
  for (const OdDbObjectId& id : all()) {
    SCOPED_TRACE(id.openObject()->isA()->name().toUtf8());
    const std::string original = describe(read<KyBaseEntity>(id));
    // The handle finds the counterpart in the reloaded database, where the original id means
    // nothing.
    EXPECT_EQ(describe(read<KyBaseEntity>(reloaded->getOdDbObjectId(id.getHandle()))), original);
    EXPECT_EQ(describe(id.openObject()->clone()), original);

    db->startUndoRecord();
    writable<KyBaseEntity>(id)->transformBy(OdGeMatrix3d::mirroring({{9, 9, 0}, {1, 2, 0}}));
    // Makes sure that the mirroring changes the description. Otherwise the comparison after the
    // undo would pass even if undo did nothing.
    EXPECT_NE(describe(read<KyBaseEntity>(id)), original);
    db->undo();
    EXPECT_EQ(describe(read<KyBaseEntity>(id)), original);
  }
}

TEST_F(Persistence, LinksToWhatADeepCloneLeavesOutAreFreeInTheCopies) {
  // The elements to be left out are entered beforehand with an empty target, so links to them have
  // nothing to lead to in the copies.
  for (const OdDbObjectId& id : {branch, guest, leaf}) mapping.assign({id, {}, false, true, false});
  db->deepCloneObjects({chain, junction, node}, db->getModelSpaceId(), mapping);

  const auto chainCopy = read<TestChain>(copyOf(chain));
  EXPECT_THAT(chainCopy->guestIds(), IsEmpty());
  EXPECT_TRUE(chainCopy->nodeIdOnStartPoint().isNull());
  // The junction was cloned along with the chain, so this link must lead to the copy and not back
  // to the original.
  EXPECT_EQ(chainCopy->nodeIdOnEndPoint(), copyOf(junction));
  EXPECT_THAT(read<TestJunction>(copyOf(junction))->linkedPipeChainIds(), ElementsAre(copyOf(chain)));
  // Only the link is dropped: the outlet itself stays and can be linked again.
  EXPECT_EQ(read<TestAdvancedNode>(copyOf(node))->nr_outlets(), 1u);
  EXPECT_FALSE(read<TestAdvancedNode>(copyOf(node))->isLinked(0));
}

TEST_F(Persistence, CopiesStartWithoutLabelsWhileFilesAndUndoKeepThem) {
  // Any entity will do as a label here, since only its id is kept.
  const OdDbObjectId label = guest;
  writable<TestLeaf>(leaf)->kyCreateLegendLabel(label, upper, 0);

  db->deepCloneObjects({leaf}, db->getModelSpaceId(), mapping);
  // Covers both ways of copying: the deep clone into the database and the bare clone of a single
  // object.
  for (const KyBaseEntityPtr& copy : {read<KyBaseEntity>(copyOf(leaf)), KyBaseEntityPtr(leaf.openObject()->clone())}) {
    EXPECT_THAT(copy->kyGetLegendLabelIds(), IsEmpty());
    EXPECT_EQ(copy->kyGetLegendLabelStatus(upper, 0), LegendLabelStatus::None);
  }

  db->startUndoRecord();
  writable<TestLeaf>(leaf)->kyRemoveLegendLabel(upper, 0);
  db->undo();
  EXPECT_THAT(read<TestLeaf>(leaf)->kyGetLegendLabelIds(), ElementsAre(label));

  // Saved after the undo, so the file must hold the restored label. Its id is translated through
  // the handle, as the reloaded drawing has its own object for it.
  const KyDbDatabasePtr reloaded = savedAndRead(folder.wide("ducts.dwg"));
  EXPECT_THAT(read<TestLeaf>(reloaded->getOdDbObjectId(leaf.getHandle()))->kyGetLegendLabelIds(),
              ElementsAre(reloaded->getOdDbObjectId(label.getHandle())));
}

}  // namespace
