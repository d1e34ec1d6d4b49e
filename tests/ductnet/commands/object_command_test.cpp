// The HVACR object command: its place on the command stack, its dispatch, what each type starts from, and how a
// failing body is reported.

#include <cadhost/api/command_records.h>
#include <cadhost/api/commands.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <drawkit/editor/command.h>
#include <ductentities/records/chain_records.h>
#include <ductentities/records/item_types.h>
#include <ductnet/command_types.h>
#include <ductnet/records.h>
#include <gmock/gmock.h>

#include <numbers>

#include "ductnet/commands/objects_commands.h"
#include "tests/ductnet/commands/hvacr_command_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using namespace KyHVACRCommandType;

// Runs the HVACR object command from the host's command stack and checks what it leaves in the
// drawing, the undo history, the message boxes and the debug output. Two of the tests run no
// command and ask logic() for the defaults of a type instead. Where a command needs input, the
// answers are queued or a record callback is installed before run(), because they are used up
// while the command executes. Debug output gathers until it is taken, so the tests that search it
// empty it first.
class HvacrObjectCommand : public support::HvacrCommandTest {
 protected:
  // The lookup is confined to the group of the HVACRLogic module, and gives null once no command
  // of that name is registered there.
  OdEdCommandPtr registered() const {
    return odedRegCmds()->lookupCmd(KyObjectsCommand::NAME, OdEdCommandStack::kAnyName | OdEdCommandStack::kOnlyInGroup,
                                    KyObjectsCommand::groupName(KyZAMModuleType::HVACRLogic));
  }
  // Reads the first point of the chain and returns a copy, so the chain is no longer held open
  // when the next command wants to change it.
  OdGeVector3d crossDirectionOf(const OdDbObjectId& chainId) const {
    return chainId.openAs<KyBasePipeChainEntity>()->getPointAt(0).relativePlacement().crossDirection();
  }
};

// Registration follows the lifetime of a holder: constructing one puts its command on the stack
// and destroying it takes the command off.
TEST_F(HvacrObjectCommand, TheHolderKeepsTheCommandOnTheStackWhileItLives) {
  KyHVACRSysCommands* const holder = ductnetModule::Instance()->kyCommands();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(registered().get(), &holder->objectsCommand());
  EXPECT_EQ(holder->objectsCommand().groupName(), u"KYZAMCOMMAND_132");

  // The module's own command has to go first; otherwise the lookup below could still find it
  // instead of the one that the second holder registers.
  odedRegCmds()->removeCmd(&holder->objectsCommand());
  {
    KyHVACRSysCommands another;
    EXPECT_EQ(registered().get(), &another.objectsCommand());
  }
  EXPECT_EQ(registered().get(), nullptr);
  // False means that no command could be started. A command that starts and then fails still gives
  // true, as the last test shows.
  EXPECT_FALSE(run(RotateAirDuctChain));
  // Undoes the removal above, so the module's holder is registered again as it was before the
  // test.
  odedRegCmds()->addCommand(&holder->objectsCommand());
}

// Each row gives the caption keyword, parameter record and options record expected for one type.
// RotateAirDuctChain, for example, must have null parameters and yet a plain options record.
TEST_F(HvacrObjectCommand, EachTypeStartsFromItsCaptionAndRecords) {
  struct Case {
    std::uint16_t type;
    const char16_t* key;
    std::uint16_t parameterType;  ///< 0 for none.
    KyZAMModuleType optionsModule;
    std::uint16_t optionsType;
  };
  // Module and item type of the plain options record, which the rows use for commands without
  // options of their own.
  constexpr auto kBase = KyBaseCommandOptionsDataList::KY_MODULEID;
  constexpr auto kLogic = KyZAMModuleType::HVACRLogic;
  const std::uint16_t plain = KyBaseCommandOptionsDataList::KY_ITEMTYPE;
  const Case cases[] = {
      {NetworkStartNode, u"strCmdInsertNetworkStartNodeEntity", KyHVACRItemType::StartNode, kBase, plain},
      {AirDuctChain, u"strCmdInsertAirDuctEntity", KyHVACRItemType::DuctChain, kLogic,
       KyHVACRLogicItemType::CreateAirDuctChainOptions},
      {AirDiffuser, u"strCmdInsertDiffuserEntity", KyHVACRItemType::AirDiffuser, kBase, plain},
      {NetworkFan, u"strCmdInsertNetworkFanEntity", KyHVACRItemType::Fan, kBase, plain},
      {NetworkPlenum, u"strCmdInsertNetworkPlenumEntity", KyHVACRItemType::Plenum, kBase, plain},
      {AirDuctChainDiffuser, u"strCmdInsertAirDuctDiffuserEntity", KyHVACRItemType::ChainDiffuser, kBase, plain},
      {AirDuctChainTool, u"strCmdInsertAirDuctToolEntity", KyHVACRItemType::Tool, kBase, plain},
      {Room, u"strCmdInsertRoomEntity", KyHVACRItemType::Room, kLogic, KyHVACRLogicItemType::CreateEditRoomOptions},
      {AirDuctChainBlockage, u"strCmdInsertAirDuctChainBlockageEntity", KyHVACRItemType::Blockage, kBase, plain},
      {SplitAirDuctChain, u"strCmdSplitAirDuctChainEntity", 0, kBase, plain},
      {EditAirDuctCurveChain, u"strCmdEditAirDuctCurveChainEntity", 0, kBase, plain},
      {MergeAirDuctChain, u"strCmdMergeAirDuctChainEntity", 0, kBase, plain},
      {RotateAirDuctChain, u"strCmdRotateAirDuctChainEntity", 0, kBase, plain},
      {RepairAirDuctChain, u"strCmdRepairAirDuctChainEntity", 0, kBase, plain},
      {EditRoomFootprint, u"strCmdEditRoomEntityFootprint", 0, kLogic, KyHVACRLogicItemType::CreateEditRoomOptions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(logic().GetDefaultEntityCmdTextKeyword(c.type), c.key);
    const KyItemDataList* parameters = logic().GetDefaultEntityCmdParams(c.type);
    if (c.parameterType == 0) {
      EXPECT_EQ(parameters, nullptr);
    } else {
      // Ends the whole test and not just this row, since the pointer is dereferenced next.
      ASSERT_NE(parameters, nullptr);
      EXPECT_TRUE(parameters->isOfType(KyZAMModuleType::HVACRObjects, c.parameterType));
      // A default record names no object; the handle is filled in later, for instance by the host.
      EXPECT_EQ(parameters->objectHandle, 0u);
    }
    const KyItemDataList* options = logic().GetDefaultEntityCmdOptions(c.type);
    // Options are required even in the rows that expect no parameters.
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isOfType(c.optionsModule, c.optionsType));
  }
  // The cast gives null for a record of another type, so the assertion also confirms the type
  // before the block is read.
  const auto* chainOptions =
      KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList::cast(logic().GetDefaultEntityCmdOptions(2));
  ASSERT_NE(chainOptions, nullptr);
  // The block is inspected as raw bytes, so the two checks depend on its layout: a field inserted
  // before offset 5 would shift what they read.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(
      &chainOptions->block<KyBaseCreatePipeChainEntityCommandOptionsEntityData>());
  EXPECT_EQ(bytes[5], 1);
  EXPECT_EQ(bytes[6], 0);
  // The room editor reports mode 1 while drawing and 2 while editing; a fresh record starts in
  // neither.
  EXPECT_EQ(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::cast(logic().GetDefaultEntityCmdOptions(8))
                ->data.mode,
            0);
}

TEST_F(HvacrObjectCommand, ATypeOfNoCommandHasNoDefaultsAndSaysSo) {
  // Drops whatever the setup wrote, so the message found below comes from these three lookups.
  app.takeDebugOutput();
  EXPECT_EQ(logic().GetDefaultEntityCmdTextKeyword(RoomAirDiffuserFlowRates), u"");
  EXPECT_EQ(logic().GetDefaultEntityCmdParams(RoomAirDiffuserFlowRates), nullptr);
  EXPECT_EQ(logic().GetDefaultEntityCmdOptions(RoomAirDiffuserFlowRates), nullptr);
  // The type appears as its number, 32. A substring is enough, because more than one of the
  // lookups may report it.
  EXPECT_THAT(base::ToUtf8String(app.takeDebugOutput()),
              HasSubstr("INFO: kyInitDefaultEntityCmdParams: commandType 32 FAILED!!!\n"));
}

TEST_F(HvacrObjectCommand, ATypeWithoutABodyDoesNothing) {
  const OdDbObjectId duct = drawDuct({u"0,0", u"10,0"});
  // Drawing the duct may itself have left something to undo, so the state is compared with this
  // one and not with false.
  const bool couldUndo = drawing.canUndo();
  for (const std::uint16_t type : {std::uint16_t(10), std::uint16_t(0), std::uint16_t(1000)}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(run(type, duct));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(idsOf<KyBasePipeChainEntity>().size(), 1u);
  }
  EXPECT_EQ(drawing.canUndo(), couldUndo);
  EXPECT_EQ(answers->pending(), 0u);
}

// The last level may be erased; an element placed then would belong to no level, so none is placed.
TEST_F(HvacrObjectCommand, PlacesNothingInADrawingWithoutLevels) {
  ASSERT_TRUE(drawing.erase(drawing.levels().handles()));
  // Zero stands for no current level, which is the condition the loop below depends on.
  ASSERT_EQ(drawing.currentLevel(), 0u);
  for (const std::uint16_t type : {AirDuctChain, NetworkStartNode, AirDiffuser, NetworkFan, NetworkPlenum,
                                   AirDuctChainBlockage, AirDuctChainDiffuser, AirDuctChainTool}) {
    SCOPED_TRACE(type);
    // One queue serves all the types: three points and a confirmation are enough to finish a chain
    // or a placement, so an empty drawing is not due to missing input.
    answers->type(u"0,0").type(u"4,0").type(u"4,4").press(KyConfirmCommand);
    EXPECT_TRUE(run(type));
    EXPECT_TRUE(idsOf<KyBaseEntity>().empty());
    EXPECT_EQ(faults(), "");
    // A command that stops early leaves answers behind, and the next type would take them for its
    // own.
    answers->clear();
  }
}

TEST_F(HvacrObjectCommand, RotateTurnsTheSectionAQuarterTurnAsOneUndoStep) {
  const OdDbObjectId duct = drawDuct({u"0,0", u"10,0"});
  const OdGeVector3d before = crossDirectionOf(duct);
  ASSERT_TRUE(run(RotateAirDuctChain, duct));
  const OdGeVector3d after = crossDirectionOf(duct);
  // The angle is measured about the duct's axis, which gives it a sense of rotation: a quarter
  // turn the other way would come out as three quarters of a turn.
  const OdGeVector3d axis = duct.openAs<KyBasePipeChainEntity>()->getPointAt(0).relativePlacement().axis();
  EXPECT_NEAR(before.angleTo(after, axis), std::numbers::pi / 2.0, 1e-9);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(faults(), "");
  // A single undo must bring back the old direction, so the rotation may not be split over several
  // steps.
  KyUndo(drawing);
  EXPECT_TRUE(crossDirectionOf(duct).isEqualTo(before));
}

TEST_F(HvacrObjectCommand, WithoutAnObjectTheHostNamesTheChainInTheRecord) {
  const OdDbObjectId duct = drawDuct({u"0,0", u"10,0"});
  std::vector<std::uint16_t> askedFor;
  // Stays installed for the rest of the test, so it names the duct for the split and again for the
  // repair.
  answers->onRecord = [&](const char* callback, KyItemDataList* record) {
    if (std::string_view(callback) != "getCommandParameters") return;
    askedFor.push_back(record->itemType);
    record->objectHandle = std::uint64_t(duct.getHandle());
  };
  // A point inside the duct, which runs from 0 to 10, so the split yields two chains.
  answers->type(u"4,0");
  ASSERT_TRUE(run(SplitAirDuctChain));
  // The host is handed a chain record although the default parameters of this type are null.
  // Checked before the repair, which could add a request of its own.
  EXPECT_THAT(askedFor, ElementsAre(KyHVACRItemType::DuctChain));
  EXPECT_EQ(idsOf<KyBasePipeChainEntity>().size(), 2u);
  EXPECT_EQ(faults(), "");

  const OdGeVector3d before = crossDirectionOf(duct);
  // Repairing a sound chain must leave its section direction as it is and show no message.
  ASSERT_TRUE(run(RepairAirDuctChain));
  EXPECT_TRUE(crossDirectionOf(duct).isEqualTo(before));
  EXPECT_TRUE(messages().empty());
}

TEST_F(HvacrObjectCommand, AFailingBodyIsShownAndTakesNothingWithIt) {
  const OdDbObjectId duct = drawDuct({u"0,0", u"10,0"});
  app.takeDebugOutput();
  // No object is passed and no callback names one, so the body fails; the command still counts as
  // run.
  ASSERT_TRUE(run(RotateAirDuctChain));
  const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Select the duct to rotate.");
  EXPECT_EQ(boxes[0].caption, u"Command");
  EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Error);
  EXPECT_THAT(base::ToUtf8String(app.takeDebugOutput()), HasSubstr("Select the duct to rotate."));
  EXPECT_TRUE(duct.openAs<KyBasePipeChainEntity>());
}

}  // namespace
