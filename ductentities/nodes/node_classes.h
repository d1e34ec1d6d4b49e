#pragma once

#include <base/export.h>

namespace ductentities {

/// Registers the classes of the network nodes, the terminal diffuser and the room with the kit, and takes them back.
/// The module calls these while it starts and stops.
DUCT_API void registerNodeClasses();
DUCT_API void unregisterNodeClasses();

}  // namespace ductentities
