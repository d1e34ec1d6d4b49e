#include "platform/coreentities/records/record_owner.h"

#include <coreentities/modules/coreentities_module.h>

const KyZAMModule* recordOwner(KyZAMModuleType type) {
  return type == KyZAMModuleType::BaseObjects ? coreentitiesModule::Instance()
                                              : coreentitiesModule::kyGetModuleById(type);
}
