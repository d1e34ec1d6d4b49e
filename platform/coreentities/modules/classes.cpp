#include "platform/coreentities/modules/classes.h"

#include <coreentities/backgrounds/block_ref_entity.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/database/networks_storage.h>
#include <coreentities/database/settings_object.h>
#include <coreentities/entities/entity_classes.h>
#include <coreentities/legends/legend_entities.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/sections/section_entity.h>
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
                                KyBaseViewportExtDicObject,      //
                                KyBaseSectionEntity,             //
                                KyBaseBlockRefEntity,            //
                                KyBaseRasterImageEntity,         //
                                KyBaseLabelLegendEntity,         //
                                KyBaseTableLegendEntity>;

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
