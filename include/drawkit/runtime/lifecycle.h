#pragma once

#include <base/export.h>

#include <cstddef>

class OdRxSystemServices;

/// Starts the kit: registers its classes, then runs its start-up tasks. `services` is borrowed until the stop.
/// A kit that is running is stopped first, so a caller whose own start failed half-way can simply try again.
DUCT_API void odInitialize(OdRxSystemServices* services = nullptr);

/// Unloads the modules, last loaded first, undoes the start-up tasks and removes every class that is still registered,
/// whoever registered it. Does nothing when the kit is not running. Safe in the destructor of a static object.
DUCT_API void odUninitialize();

/// For the end of the process: stops the kit if nobody has.
DUCT_API void odCleanUpStaticData();

DUCT_API bool odIsInitialized();

/// What odInitialize was given; null while the kit is stopped.
DUCT_API OdRxSystemServices* odrxSystemServices();

/// Memory that one library may allocate and another free. Throws std::bad_alloc.
DUCT_API void* odrxAlloc(std::size_t size);
DUCT_API void odrxFree(void* memory);

namespace drawkit {

/// As a static object of the kit, runs `start` at every start, once the built-in classes are registered, and `stop` at
/// every stop. Tasks must not depend on each other. Protocol extensions need no `stop`: they go with their classes.
///
///     const drawkit::StartupTask kAddExtension{[] { Host::desc()->addX(Pe::desc(), drawkit::create<HostPe>()); }};
struct DUCT_API StartupTask {
  explicit StartupTask(void (*start)(), void (*stop)() = nullptr);
};

}  // namespace drawkit
