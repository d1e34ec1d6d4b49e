#pragma once

#include <coreentities/common/enumerations.h>
#include <drawkit/runtime/string.h>

#include <functional>
#include <map>

class KyZAMModule;

/// The running modules, and the host's texts. Changed only at start and stop; in between any thread may read it.
struct ModuleRegistry {
  static ModuleRegistry& instance();

  KyZAMModule* find(KyZAMModuleType type) const;

  std::map<KyZAMModuleType, KyZAMModule*> modules;
  std::function<OdString(KyZAMModuleType, const OdString&)> getString;
};
