#pragma once

#include <coreentities/app_objects/app_object.h>

#include <cstdint>
#include <memory>

namespace ductentities {

/// A new, default application object of the module of that item type; null for any other.
std::unique_ptr<KyBaseAppObj> makeAppObj(std::uint16_t itemType);

}  // namespace ductentities
