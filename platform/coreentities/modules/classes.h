#pragma once

namespace coreentities {

/// The module's run-time classes, but for the two databases, which the application registers itself.
void registerClasses();
void unregisterClasses();

}  // namespace coreentities
