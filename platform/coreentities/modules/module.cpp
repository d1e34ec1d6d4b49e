#include <coreentities/modules/module.h>

#include "platform/coreentities/modules/registry.h"

ModuleRegistry& ModuleRegistry::instance() {
  // Never destroyed: modules are statics of other libraries, and may leave it at any point of the process's exit.
  static auto* const registry = new ModuleRegistry;
  return *registry;
}

KyZAMModule* ModuleRegistry::find(KyZAMModuleType type) const {
  const auto found = modules.find(type);
  return found == modules.end() ? nullptr : found->second;
}

KyZAMModule::~KyZAMModule() { KyZAMModule::kyUninitModule(); }

OdString KyZAMModule::kyGetLocalizedString(const OdString& key) const {
  const auto& getString = ModuleRegistry::instance().getString;
  const OdString text = getString ? getString(kyModuleId(), key) : OdString();
  return text.isEmpty() ? key : text;
}

void KyZAMModule::kyInitModule() { ModuleRegistry::instance().modules[kyModuleId()] = this; }

bool KyZAMModule::kyAcceptsItemData(const KyItemDataList*) const { return false; }

void KyZAMModule::kyUninitModule() {
  std::erase_if(ModuleRegistry::instance().modules, [this](const auto& entry) { return entry.second == this; });
}
