#include "platform/coreentities/modules/classes.h"

#include <coreentities/database/networks_storage.h>
#include <coreentities/database/settings_object.h>
#include <coreentities/entities/entity_classes.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/viewports/viewport_extension.h>

namespace coreentities {
namespace {

template <class... Classes>
struct ClassList {
  static void add() { (Classes::rxInit(), ...); }
  static void remove() { (Classes::rxUninit(), ...); }
};

/// Registered after the base entities, in this order.
using ModuleClasses = ClassList<KyBaseSettingsObject,            //
                                KyBaseLevelObject,               //
                                KyBaseLevelsStoreObject,         //
                                KyBaseNetworksStorageDicObject,  //
                                KyBaseViewportExtDicObject>;

}  // namespace

void registerClasses() {
  registerBaseEntityClasses();
  ModuleClasses::add();
}

void unregisterClasses() {
  ModuleClasses::remove();
  unregisterBaseEntityClasses();
}

}  // namespace coreentities
