// Drawing ducts: the HVACR records around the pipe-chain drawing of cadhost.

#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <ductentities/records/chain_records.h>
#include <ductnet/command_types.h>
#include <ductnet/network_manager.h>

#include "ductnet/commands/objects_commands.h"

void KyHVACRSysObjectsCommands::createAirDuctChainEntity() {
  ClearSelection();
  useDefaultParameters(KyHVACRCommandType::AirDuctChain);
  // A drawing that had no duct product when the defaults were made may have one now.
  if (auto* record = KyHVACRSysAirDuctChainEntityDataList::cast(parameters())) {
    auto& chain = record->block<KyBasePipeChainEntityData>();
    const auto* project = dynamic_cast<const KyBaseAppObjDocument*>(
        database()->kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects));
    if (chain.componentKey == kNoComponentKey && project) {
      if (const auto first = project->kyPipeComponentStorage().kyGetFirstComponent()) {
        chain.componentKey = first->kyKey();
      }
    }
  }
  NotifyParameters();
  useDefaultOptions(KyHVACRCommandType::AirDuctChain);
  NotifyOptions();
  createPipeChainsCommand(networkManager());
}
