// The module's records and the answers it gives for copies and moves, as a host and the core see them.

#include <base/text.h>
#include <cadhost/api/commands.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/records/item_types.h>
#include <ductnet/command_types.h>
#include <ductnet/exports.h>
#include <ductnet/records.h>

#include "tests/ductnet/network/hvacr_network_fixture.h"

namespace support {
namespace {

ductnetModule& module() { return *ductnetModule::Instance(); }

// These first tests call the module directly and need no drawing, hence plain TEST without the
// fixture.
TEST(HvacrRecordsTest, AllocatesItsOwnItemTypesOnly) {
  // 0xFFFF is the largest value that a 16-bit item type can hold.
  for (const std::uint16_t type : {1, 16, 17, 4096, 0xFFFF}) {
    const KyRecordPtr<> record(module().kyAllocItemData(type));
    ASSERT_TRUE(record) << type;
    EXPECT_EQ(record->moduleType, KyZAMModuleType::HVACRLogic);
    EXPECT_EQ(record->itemType, type);
  }
  // Type 2 is in use in the base logic module, but an item type counts only together with its
  // module, and this module has none of that number.
  EXPECT_EQ(module().kyAllocItemData(2), nullptr);
}

// The source carries handle 7 and mistake type 5. A refused copy must leave the target's fields
// untouched, and an accepted one must bring over both the data and the handle in the header.
TEST(HvacrRecordsTest, CopiesOnlyIntoARecordOfTheSameType) {
  const KyRecordPtr<KyHVACRSysNetworkMistakeDataList> mistake(KyHVACRSysNetworkMistakeDataList::AllocStructure(7));
  mistake->data.mistakeType = 5;
  const KyRecordPtr<KyHVACRSysTestEntityCommandOptionsEntityDataList> smaller(
      KyHVACRSysTestEntityCommandOptionsEntityDataList::AllocStructure());
  EXPECT_FALSE(module().kyCopyItemData(mistake.get(), smaller.get()));
  EXPECT_EQ(smaller->data.flag, false);

  const KyRecordPtr<KyHVACRSysNetworkMistakeDataList> target(KyHVACRSysNetworkMistakeDataList::AllocStructure());
  EXPECT_TRUE(module().kyCopyItemData(mistake.get(), target.get()));
  EXPECT_EQ(target->data.mistakeType, 5);
  EXPECT_EQ(target->objectHandle, 7U);
  // A missing target is refused with false as well.
  EXPECT_FALSE(module().kyCopyItemData(mistake.get(), nullptr));
}

// The structure is one of this module's own and only its module type is changed, so the clone is
// refused on that field alone. Null gives null.
TEST(HvacrRecordsTest, LeavesRecordsOfOtherModulesAlone) {
  KyHVACRSysTestEntityCommandOptionsEntityDataList foreign;
  foreign.moduleType = KyZAMModuleType::HVACRObjects;
  EXPECT_EQ(module().kyCloneItemData(&foreign), nullptr);
  EXPECT_EQ(module().kyCloneItemData(nullptr), nullptr);
}

// For the tests that need a started core. Those that stop the module start it again before they
// end.
class HvacrModuleTest : public HvacrNetworkTest {};

// The host has started the core, and the module with it.
TEST_F(HvacrModuleTest, StopsOnceHoweverOftenItIsStopped) {
  EXPECT_EQ(KyZAMLogicModule::kyGetLogicModuleById(KyZAMModuleType::HVACRLogic), &module());
  KyUninitModule();
  // The second stop finds the module already gone and must do nothing.
  KyUninitModule();
  EXPECT_EQ(KyZAMLogicModule::kyGetLogicModuleById(KyZAMModuleType::HVACRLogic), nullptr);
  // Puts the module back as the fixture had it.
  KyInitModule();
  EXPECT_EQ(KyZAMLogicModule::kyGetLogicModuleById(KyZAMModuleType::HVACRLogic), &module());
}

// A second start changes nothing: the module's command is on the command stack once, and one stop takes it away.
TEST_F(HvacrModuleTest, StartsOnceHoweverOftenItIsStarted) {
  // Tells by its result whether the module's command can be run at the moment, which shows if it
  // is on the command stack.
  const auto runsItsCommand = [&] {
    return KyExecuteCommandObject(drawing, KyZAMModuleType::HVACRLogic, KyHVACRCommandType::NetworkStartNode, 0);
  };
  // Drops what was written so far, so that the check below sees only the output of the two extra
  // starts.
  app.takeDebugOutput();
  KyInitModule();
  KyInitModule();
  EXPECT_EQ(base::ToUtf8String(app.takeDebugOutput()), "") << "nothing failed";
  EXPECT_EQ(KyZAMLogicModule::kyGetLogicModuleById(KyZAMModuleType::HVACRLogic), &module());
  EXPECT_TRUE(runsItsCommand());
  // One stop against three starts, the host's and the two above: starts are not counted, so the
  // module must be gone after it.
  KyUninitModule();
  EXPECT_EQ(KyZAMLogicModule::kyGetLogicModuleById(KyZAMModuleType::HVACRLogic), nullptr);
  EXPECT_FALSE(runsItsCommand());
  KyInitModule();
  EXPECT_TRUE(runsItsCommand());
}

TEST_F(HvacrModuleTest, MakesDefaultRecordsOfTheElementKindsOnly) {
  // A room is no element of the network, so the manager has no default record for it and answers
  // null.
  EXPECT_EQ(KyHVACRSysNetworkManager::getDefaultEntityData(KyHVACRItemType::Room, &database()), nullptr);
  // The base logic module does not list its option records yet, so this one is freed by its own type.
  KyItemDataList* options = KyHVACRSysNetworkManager::getDefaultOptions(2, &database());
  EXPECT_TRUE(KyBaseCommandOptionsDataList::cast(options));
  KyBaseCommandOptionsDataList::FreeChilds(options);
  const KyRecordPtr<> ductOptions(KyHVACRSysNetworkManager::getDefaultOptions(KyHVACRItemType::DuctChain, &database()));
  const auto* chainOptions = KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList::cast(ductOptions.get());
  ASSERT_TRUE(chainOptions);
  // The pipe chain options are a block inside the duct's option record, so they are read through
  // block and not as a field of the record itself.
  EXPECT_TRUE(chainOptions->block<KyBaseCreatePipeChainEntityCommandOptionsEntityData>().continueAfterFreePoint);

  const KyBasePipeChainEntityPtr duct = network().CreatePipeChain(nullptr);
  EXPECT_EQ(duct->layerId(), database().kyGetLayerIdByName(KyHVACRSysAirDuctChainEntity::RECTANGULAR_LAYER_NAME));
  // A new duct has no component of the project assigned yet.
  EXPECT_EQ(duct->appComponentKey(), kNoComponentKey);
  EXPECT_FALSE(duct->dotLineTypeId().isNull());
}

// The depth must return to 0 after the edit; a bracket opened without its matching close would
// leave it higher.
TEST_F(HvacrModuleTest, LeavesNoOwnershipBracketOpenAfterAnEdit) {
  addDuct({{0, 0, 1}, {4, 0, 1}});
  EXPECT_EQ(network().reactorDepth(), 0);
  EXPECT_EQ(module().kyGetLogicDocument(&document()), &logic());
}

// Both ends of the flat duct are at height 1, which is the answer. The sloping one runs from 1 to
// 2 and has no single height, so it gets kNoValue, which callers must tell apart from a real
// height.
TEST_F(HvacrModuleTest, GivesNoVerticalMoveHeightToASlopingDuct) {
  const OdDbObjectId flat = addDuct({{0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId sloping = addDuct({{0, 5, 1}, {4, 5, 2}});
  EXPECT_DOUBLE_EQ(module().ObjectZCoord4VerticalMoveTransformation(flat.openObject().get()), 1.0);
  EXPECT_EQ(module().ObjectZCoord4VerticalMoveTransformation(sloping.openObject().get()), kNoValue);
}

// The copy gets " (1)" added to whatever description its source has. A number already there is not
// counted up: a copy of "Roof fan (1)" becomes "Roof fan (1) (1)", not "Roof fan (2)". The fans
// need not be in the drawing for this.
TEST_F(HvacrModuleTest, MarksEachCopyOfAFan) {
  const auto fan = network().CreateNetworkFanNode(nullptr);
  fan->setDescription(u"Roof fan");
  const auto copy = network().CreateNetworkFanNode(nullptr);
  network().copyData(fan.get(), copy.get());
  EXPECT_EQ(copy->description(), u"Roof fan (1)");
  const auto again = network().CreateNetworkFanNode(nullptr);
  network().copyData(copy.get(), again.get());
  EXPECT_EQ(again->description(), u"Roof fan (1) (1)");
}

}  // namespace
}  // namespace support
