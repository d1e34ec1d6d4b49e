#pragma once

#include <coreentities/common/enumerations.h>

class KyZAMModule;

/// The module that handles the records of a module type; null while it is not running. The base objects' own records
/// need no running module, so a host can free them after the system has stopped.
const KyZAMModule* recordOwner(KyZAMModuleType type);
