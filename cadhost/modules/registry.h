#pragma once

#include <coreentities/modules/coreentities_module.h>

#include <vector>

namespace cadhost {

/// Null unless a module of that type is running and is a `Module`.
template <class Module>
Module* runningModule(KyZAMModuleType type) {
  return dynamic_cast<Module*>(coreentitiesModule::kyGetModuleById(type));
}

/// In ascending type.
template <class Module>
std::vector<Module*> runningModules() {
  std::vector<Module*> modules;
  for (const auto& [type, module] : coreentitiesModule::kyModules()) {
    if (auto* wanted = dynamic_cast<Module*>(module)) modules.push_back(wanted);
  }
  return modules;
}

}  // namespace cadhost
