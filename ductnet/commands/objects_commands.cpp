// The HVACR object command: which body each command type runs, and how a failing body is reported.

#include <cadhost/service/service.h>
#include <desktop/desktop.h>
#include <drawkit/editor/command.h>
#include <drawkit/editor/input_errors.h>
#include <ductentities/records/chain_records.h>
#include <ductnet/command_types.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>

#include <numbers>

#include "ductnet/commands/command_messages.h"
#include "ductnet/commands/objects_commands.h"

using ductnet::localized;

namespace {

// Runs the body that belongs to a command type and turns whatever escapes it into a message or a
// quiet end. executeCommandType wraps runBody, which checks for a level where one is needed and
// then dispatches. Bodies that edit an existing chain first exchange a record and options with the
// host, then call the shared chain commands with the network manager of the drawing. The command
// is on the editor's command stack while its holder lives.
void showError(const OdString& text) {
  g_KyZAMBaseService.kyShowMessageBox(text, localized(u"strCommandExecute_Caption"), MessageBoxButtons::Ok,
                                      MessageBoxIcon::Error);
}

}  // namespace

KyHVACRSysObjectsCommands::~KyHVACRSysObjectsCommands() = default;

void KyHVACRSysObjectsCommands::executeCommandType(std::uint16_t commandType, const OdDbObjectId& objectId) {
  try {
    runBody(commandType, objectId);
  } catch (const OdEdKeyword&) {
    // A keyword that no prompt of the body wanted ends the command.
  } catch (const OdEdCancel&) {
    // The bodies end quietly on a cancel; one that escapes them is no failure either.
  } catch (const OdError& error) {
    OutputDebugStringW(error.description().c_str());
    showError(error.description());
    CancelUndoRecord();
  } catch (...) {
    // An exception of unknown type carries no text that could be shown, so a general message
    // stands in for it.
    showError(localized(u"strCommandExecute_UndefinedError"));
    CancelUndoRecord();
  }
}

void KyHVACRSysObjectsCommands::runBody(std::uint16_t commandType, const OdDbObjectId& objectId) {
  using namespace KyHVACRCommandType;
  // Every element belongs to a level. Once the last level is erased there is none, so nothing is placed.
  const bool placesElements = commandType >= NetworkStartNode && commandType <= AirDuctChainBlockage;
  // The test is on a numeric range, so it relies on the order of the command type values. A new
  // placing type needs a value inside the range to get this check.
  if (placesElements && getCurrentLevelId().isNull()) return;
  switch (commandType) {
    case NetworkStartNode: createNetworkStartNodeEntity(); return;
    case AirDuctChain: createAirDuctChainEntity(); return;
    case AirDiffuser: createAirDiffuserEntity(); return;
    case NetworkFan: createNetworkFanEntity(); return;
    case NetworkPlenum: createNetworkPlenumEntity(); return;
    case AirDuctChainBlockage: createAirDuctChainBlockageEntity(); return;
    case AirDuctChainDiffuser: createAirDuctChainDiffuserEntity(); return;
    case AirDuctChainTool: createAirDuctChainToolEntity(); return;
    case EditAirDuctCurveChain: editAirDuctCurveChainEntity(objectId); return;
    case Room: createRoomEntity(); return;
    case EditRoomFootprint: editRoomEntityFootprint(objectId); return;
    case RoomAirDiffuserFlowRates: manageRoomAirDiffuserFlowRates(objectId); return;
    case SplitAirDuctChain:
      prepareChainEditRecords(commandType);
      splitPipeChainCommand(networkManager(), objectId);
      return;
    case MergeAirDuctChain:
      prepareChainEditRecords(commandType);
      mergePipeChainCommand(networkManager(), objectId);
      return;
    case RotateAirDuctChain:
      prepareChainEditRecords(commandType);
      // The angle is in radians: pi / 2 is a quarter turn, 90 degrees.
      rotatePipeChainCommand(networkManager(), objectId, std::numbers::pi / 2.0);
      return;
    case RepairAirDuctChain:
      prepareChainEditRecords(commandType);
      repairPipeChainCommand(networkManager(), objectId);
      return;
    default: return;
  }
}

KyHVACRSysNetworkManager& KyHVACRSysObjectsCommands::networkManager() const {
  auto* logic = dynamic_cast<KyHVACRSysLogicDocument*>(logicDocument());
  // The error reaches executeCommandType, which shows it and cancels the undo record.
  if (!logic) throw OdError(OdResult::kNotApplicable);
  return logic->networkManager();
}

// The empty record must be set before GetParameters, which lets the host fill it. The options
// follow, and the host is told of them last.
void KyHVACRSysObjectsCommands::prepareChainEditRecords(std::uint16_t commandType) {
  setParameters(makeRecord<KyHVACRSysAirDuctChainEntityDataList>());
  GetParameters();
  useDefaultOptions(commandType);
  NotifyOptions();
}

// The stack is given the address of a member, which is why this class must not be copied.
KyHVACRSysCommands::KyHVACRSysCommands() { odedRegCmds()->addCommand(&command_); }

// The destructor body runs before the members are destroyed, so the command leaves the stack while
// it still exists.
KyHVACRSysCommands::~KyHVACRSysCommands() { odedRegCmds()->removeCmd(&command_); }
