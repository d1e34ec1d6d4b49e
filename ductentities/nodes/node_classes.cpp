/*
 * Adds the seven node-side entity classes to the kit's runtime class registry and takes them out
 * again. Both functions name the same classes in the same order, so a class added to one needs its
 * line in the other. Registration has to come before the kit creates or reads objects of these
 * classes.
 */
#include "ductentities/nodes/node_classes.h"

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

namespace ductentities {

// In the order in which drawings record them, after the classes of the ducts.

void registerNodeClasses() {
  KyHVACRSysAirDuctChainToolEntity::rxInit();
  KyHVACRSysNetworkStartNodeEntity::rxInit();
  KyHVACRSysAirDiffuserEntity::rxInit();
  KyHVACRSysNetworkFanEntity::rxInit();
  KyHVACRSysNetworkPlenumEntity::rxInit();
  KyHVACRSysRoomEntity::rxInit();
  KyHVACRSysAirDuctChainBlockageEntity::rxInit();
}

void unregisterNodeClasses() {
  KyHVACRSysAirDuctChainToolEntity::rxUninit();
  KyHVACRSysNetworkStartNodeEntity::rxUninit();
  KyHVACRSysAirDiffuserEntity::rxUninit();
  KyHVACRSysNetworkFanEntity::rxUninit();
  KyHVACRSysNetworkPlenumEntity::rxUninit();
  KyHVACRSysRoomEntity::rxUninit();
  KyHVACRSysAirDuctChainBlockageEntity::rxUninit();
}

}  // namespace ductentities
