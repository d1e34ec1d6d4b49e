#pragma once

#include <drawkit/database/entity.h>

namespace ductentities {

/// Registers the module's entity classes in the order that drawings record them. Throws OdError(kAlreadyRegistered)
/// at the first class that is registered already; those before it stay registered.
void registerEntityClasses();
/// In the same order. Throws OdError(kNotInitialized) at the first class that is not registered.
void unregisterEntityClasses();

/// Whether the entity is of a class that leaves the DXF export to the base objects module.
bool isExportedByBaseModule(const OdDbEntity* entity);
/// Whether the entity is of a class that is exported as its solid body.
bool isExportedAsBody(const OdDbEntity* entity);

}  // namespace ductentities
