#include "ductentities/module/entity_classes.h"

#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

namespace ductentities {
namespace {

template <class... Classes>
struct ClassList {
  static void add() { (Classes::rxInit(), ...); }
  static void remove() { (Classes::rxUninit(), ...); }
  /// Of one of these classes, or of a class derived from one.
  static bool has([[maybe_unused]] const OdDbEntity* entity) {
    return (static_cast<bool>(Classes::cast(entity)) || ...);
  }
};

// Drawings record the classes in this order: duct chain, junction, chain diffuser, in-line tool, start node, air
// diffuser, fan, plenum, room, blockage.
using EntityClasses =
    ClassList<KyHVACRSysAirDuctChainEntity, KyHVACRSysAirDuctChainJunctionEntity, KyHVACRSysAirDuctChainDiffuserEntity,
              KyHVACRSysAirDuctChainToolEntity, KyHVACRSysNetworkStartNodeEntity, KyHVACRSysAirDiffuserEntity,
              KyHVACRSysNetworkFanEntity, KyHVACRSysNetworkPlenumEntity, KyHVACRSysRoomEntity,
              KyHVACRSysAirDuctChainBlockageEntity>;

// The base objects module knows how to export these.
using ExportedByBaseModule =
    ClassList<KyHVACRSysAirDuctChainEntity, KyHVACRSysAirDuctChainJunctionEntity, KyHVACRSysRoomEntity>;

// Tried in this order: air diffuser, blockage, chain diffuser, in-line tool, fan, plenum, start node.
using ExportedAsBody =
    ClassList<KyHVACRSysAirDiffuserEntity, KyHVACRSysAirDuctChainBlockageEntity, KyHVACRSysAirDuctChainDiffuserEntity,
              KyHVACRSysAirDuctChainToolEntity, KyHVACRSysNetworkFanEntity, KyHVACRSysNetworkPlenumEntity,
              KyHVACRSysNetworkStartNodeEntity>;

}  // namespace

void registerEntityClasses() { EntityClasses::add(); }

void unregisterEntityClasses() { EntityClasses::remove(); }

bool isExportedByBaseModule(const OdDbEntity* entity) { return ExportedByBaseModule::has(entity); }

bool isExportedAsBody(const OdDbEntity* entity) { return ExportedAsBody::has(entity); }

}  // namespace ductentities
