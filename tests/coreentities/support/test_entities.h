/*
 * Ties each test class to its records by a number. TestItem turns that item type into a full and a
 * lite-edit record and answers the virtual queries about them, while the test class itself adds
 * only what the tests observe. The module lists the records for reading, registers the classes and
 * makes the application objects.
 */
#pragma once

#include <coreentities/app_objects/app_object.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/network_advanced_node_entity.h>
#include <coreentities/entities/network_leaf_node_entity.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <coreentities/entities/room_entity.h>
#include <coreentities/modules/objects_module.h>
#include <coreentities/records/entity_records.h>
#include <coreentities/records/lite_edit_records.h>

#include <string>
#include <vector>

// The base entities are abstract. These are the smallest subclasses that can be put in a drawing, with their module.

namespace support {

// A block without fields of its own, which completes a record after the blocks of its parent.
struct TestData {
  KY_BLOCK_HEAD(TestData);
};

// The module type in these records is the one that TestEntitiesModule returns from kyModuleId();
// change both together.
template <class Parent, std::uint16_t ItemType>
struct TestRecord : KyRecord<TestRecord<Parent, ItemType>, Parent, TestData, KyZAMModuleType::HVACRObjects, ItemType> {
};

// The lite-edit record takes the item type plus 0x1000, so type 1 also uses 0x1001. Item types
// must therefore differ from one another and from these sums, and one above 0xEFFF does not
// compile, as the sum no longer fits 16 bits.
template <class Base, class FullParent, class LiteEditParent, std::uint16_t ItemType>
class TestItem : public Base {
 public:
  using Record = TestRecord<FullParent, ItemType>;
  using LiteEditRecord = TestRecord<LiteEditParent, ItemType + 0x1000>;

  KyZAMModuleType kyModuleId() const override { return Record::KY_MODULEID; }
  std::uint16_t kyItemType() const override { return Record::KY_ITEMTYPE; }
  std::uint16_t kyLiteEditItemType() const override { return LiteEditRecord::KY_ITEMTYPE; }
  // The word "template" is needed because Base is a template parameter: without it the compiler
  // would read the "<" as a comparison.
  KyItemDataList* kyGetItemData() const override { return this->template kyMakeFilledRecord<Record>(); }
};

/// Cuts itself back for its elbows and junctions.
class TestChain
    : public TestItem<KyBasePipeChainEntity, KyBasePipeChainEntityDataList, KyBasePipeChainLiteEditEntityDataList, 1> {
  // The parent named here is the base entity, not TestItem, which has no class declaration of its
  // own.
  DRAWKIT_DECLARE_CLASS(TestChain, KyBasePipeChainEntity);

  // Goes into the elbow calculation for the points between the ends; the ends take their offset
  // from their junctions instead.
  double curvatureRatio = 1.0;
  // The point hooks in the order they ran, such as "added 0" or "updated 2". Nothing here clears
  // it, so a test that wants only later calls has to do so itself.
  std::vector<std::string> hookCalls;

  double computePipeChainPointJunctionOffset(std::size_t index, const OdGeTol& tol) const override;

 protected:
  void onPointAdded(std::size_t index, const KyLevelRelativeAxis2Placement3D&) override { note("added", index); }
  void onPointUpdated(std::size_t index, const KyLevelRelativeAxis2Placement3D&) override { note("updated", index); }
  void onPointRemoved(std::size_t index) override { note("removed", index); }
  // A range makes one entry: removing 1 to 3 is noted as "removed 1 to 3", as note() puts the
  // space and the last index behind the text.
  void onPointsRemoved(std::size_t first, std::size_t last) override {
    note("removed " + std::to_string(first) + " to", last);
  }

 private:
  void note(const std::string& what, std::size_t index) { hookCalls.push_back(what + " " + std::to_string(index)); }
};

/// Draws its fitting.
class TestJunction : public TestItem<KyBasePipeChainJunctionEntity, KyBasePipeChainJunctionEntityDataList,
                                     KyBasePipeChainJunctionLiteEditEntityDataList, 2> {
  DRAWKIT_DECLARE_CLASS(TestJunction, KyBasePipeChainJunctionEntity);

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override;
};

// Adds nothing to its base but the records and the class declaration.
class TestGuest : public TestItem<KyBasePipeChainGuestEntity, KyBasePipeChainGuestEntityDataList,
                                  KyBasePipeChainGuestLiteEditEntityDataList, 3> {
  DRAWKIT_DECLARE_CLASS(TestGuest, KyBasePipeChainGuestEntity);
};

class TestLeaf : public TestItem<KyBaseNetworkLeafNodeEntity, KyBaseNetworkLeafNodeEntityDataList,
                                 KyBaseNetworkLeafNodeLiteEditEntityDataList, 4> {
  DRAWKIT_DECLARE_CLASS(TestLeaf, KyBaseNetworkLeafNodeEntity);
};

/// A leaf that names its network.
class TestStartNode : public TestLeaf {
  // Inherits item type 4 and the records of TestLeaf, so it has no entry in TestRecordTypes, yet
  // it needs its own registration.
  DRAWKIT_DECLARE_CLASS(TestStartNode, TestLeaf);

  // Type and name are constants of the class, so no setter or record changes them.
  NetworkType networkType() const override { return NetworkType::Return; }
  OdString networkName() const override { return u"Kitchen"; }
};

// Its lite-edit record builds on that of the plain network node, unlike its full record, which has
// a parent for advanced nodes.
class TestAdvancedNode : public TestItem<KyBaseNetworkAdvancedNodeEntity, KyBaseNetworkAdvancedNodeEntityDataList,
                                         KyBaseNetworkNodeLiteEditEntityDataList, 5> {
  DRAWKIT_DECLARE_CLASS(TestAdvancedNode, KyBaseNetworkAdvancedNodeEntity);
};

class TestRoom : public TestItem<KyBaseRoomEntity, KyBaseRoomEntityDataList, KyBaseRoomLiteEditEntityDataList, 6> {
  DRAWKIT_DECLARE_CLASS(TestRoom, KyBaseRoomEntity);
};

using TestComponent = TestItem<KyBasePipeAppObj, KyBasePipeAppObjDataList, KyItemDataList, 256>;
using TestAppRoom = TestItem<KyBaseRoomAppObj, KyBaseRoomAppObjDataList, KyItemDataList, 259>;

// An object reads only the records that its module lists.
using TestRecordTypes =
    KyRecordTypes<TestChain::Record, TestJunction::Record, TestGuest::Record, TestLeaf::Record,
                  TestAdvancedNode::Record, TestRoom::Record, TestComponent::Record, TestAppRoom::Record,
                  TestChain::LiteEditRecord, TestJunction::LiteEditRecord, TestGuest::LiteEditRecord,
                  TestLeaf::LiteEditRecord, TestAdvancedNode::LiteEditRecord, TestRoom::LiteEditRecord>;

// A new entity class needs its records in TestRecordTypes, a DRAWKIT_DEFINE_CLASS line and an
// rxInit() call in initApp(). A new application object needs its record in the list and a case in
// kyCreateAppObj().
class TestEntitiesModule : public KyModuleWithRecords<KyZAMObjectsModule, TestRecordTypes> {
 public:
  void initApp() override;
  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::HVACRObjects; }
  void* kyGetHModule() const override { return nullptr; }
  std::unique_ptr<KyBaseAppObj> kyCreateAppObj(std::uint16_t itemType) const override;
};

}  // namespace support
