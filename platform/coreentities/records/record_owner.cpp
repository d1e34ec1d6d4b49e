#include "platform/coreentities/records/record_owner.h"

#include <coreentities/modules/module.h>
#include <coreentities/records/base_record_types.h>

#include "platform/coreentities/modules/registry.h"

namespace {

class BaseRecords final : public KyModuleWithRecords<KyZAMModule, KyBaseRecordTypes> {
  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  void* kyGetHModule() const override { return nullptr; }
};

}  // namespace

const KyZAMModule* recordOwner(KyZAMModuleType type) {
  static const auto* const baseRecords = new BaseRecords;
  return type == KyZAMModuleType::BaseObjects ? baseRecords : ModuleRegistry::instance().find(type);
}
