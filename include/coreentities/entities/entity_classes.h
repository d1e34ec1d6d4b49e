#pragma once

namespace coreentities {

/// Registers KyBaseEntity, the base network entities and the base room, parents first.
void registerBaseEntityClasses();
void unregisterBaseEntityClasses();

}  // namespace coreentities
