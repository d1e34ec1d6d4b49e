// Routes the events and snapshots of the HVACR objects to the network and rooms managers.

#include <cadhost/document/document.h>
#include <coreentities/levels/level_object.h>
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
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>

namespace {

// What the elements of each kind are dispatched as. Network ownership is not worked out here: events do not nest, so
// only the drained queue marks the end of an edit (see KyHVACRSysLogicDocument::kyDbEventsDrained).
enum class ElementKind : std::uint8_t { None, Chain, Junction, Guest, LeafNode, AdvancedNode, Room };

// Picks the kind by trying the classes in turn. The kind decides both the manager method that is
// called and the base class that `as` casts to, so a class may be put under a kind only if it
// derives from that kind's base entity.
ElementKind kindOf(const OdDbObject* object) {
  if (KyHVACRSysAirDuctChainEntity::cast(object)) return ElementKind::Chain;
  // A fan is handled as a junction, although its header lies with the nodes.
  if (KyHVACRSysAirDuctChainJunctionEntity::cast(object) || KyHVACRSysNetworkFanEntity::cast(object)) {
    return ElementKind::Junction;
  }
  // The diffuser meant here is the one that sits on a duct chain. The free-standing air diffuser
  // is a leaf node, below.
  if (KyHVACRSysAirDuctChainDiffuserEntity::cast(object) || KyHVACRSysAirDuctChainToolEntity::cast(object)) {
    return ElementKind::Guest;
  }
  // A blockage shares this kind with start nodes and air diffusers, so it goes through the leaf
  // node methods and not through those for guests.
  if (KyHVACRSysNetworkStartNodeEntity::cast(object) || KyHVACRSysAirDiffuserEntity::cast(object) ||
      KyHVACRSysAirDuctChainBlockageEntity::cast(object)) {
    return ElementKind::LeafNode;
  }
  if (KyHVACRSysNetworkPlenumEntity::cast(object)) return ElementKind::AdvancedNode;
  if (KyHVACRSysRoomEntity::cast(object)) return ElementKind::Room;
  // Objects of other classes end up here, and the dispatchers below then do nothing for them.
  return ElementKind::None;
}

// Null for a null database, and also when the document has no logic document of this module. Each
// caller tests for null before it asks for a manager.
KyHVACRSysLogicDocument* logicOf(const KyDbDatabase* database) {
  return database ? ductnetModule::Instance()->kyLogicDocumentForDb(database->document()) : nullptr;
}

// The two tolerances and the length that appends and modifications pass.
constexpr const OdGeTol& kPointTol = KyThresholds::zero_CmTol;
// Refers to the same object as kPointTol, so points and vectors are compared with one tolerance.
// The two names keep the argument order of the calls readable.
constexpr const OdGeTol& kVectorTol = KyThresholds::zero_CmTol;
constexpr double kLength = KyThresholds::Mm;

// An unchecked downcast: it compiles for any entity class and is valid only after kindOf has
// established the kind. Casting to a class that does not match the kind is undefined behaviour.
template <class Entity>
const Entity* as(const OdDbObject* object) {
  return static_cast<const Entity*>(object);
}

}  // namespace

// Levels have no branch of their own here, unlike in the handlers for modification and erasure.
// The manager methods return void, which is what allows `return` in front of the calls.
void ductnetModule::kyDbReactorObjectAppend(KyDbDatabase* database, const OdDbObject* object) {
  KyHVACRSysLogicDocument* logic = logicOf(database);
  if (!logic) return;
  KyHVACRSysNetworkManager& network = logic->networkManager();
  switch (kindOf(object)) {
    // Chains are the one kind whose method takes no length, only the two tolerances.
    case ElementKind::Chain:
      return network.DbReactorPipeChainAppend(database, as<KyBasePipeChainEntity>(object), kPointTol, kVectorTol);
    case ElementKind::Junction:
      return network.DbReactorPipeChainJunctionAppend(database, as<KyBasePipeChainJunctionEntity>(object), kPointTol,
                                                      kVectorTol, kLength);
    case ElementKind::Guest:
      return network.DbReactorPipeChainGuestAppend(database, as<KyBasePipeChainGuestEntity>(object), kPointTol,
                                                   kVectorTol, kLength);
    case ElementKind::LeafNode:
      return network.DbReactorNetworkLeafNodeAppend(database, as<KyBaseNetworkLeafNodeEntity>(object), kPointTol,
                                                    kVectorTol, kLength);
    case ElementKind::AdvancedNode:
      return network.DbReactorNetworkAdvancedNodeAppend(database, as<KyBaseNetworkAdvancedNodeEntity>(object),
                                                        kPointTol, kVectorTol, kLength);
    // Rooms are the one kind that belongs to the rooms manager; the other kinds go to the network
    // manager.
    case ElementKind::Room:
      return logic->roomsManager().DbReactorRoomAppend(database, as<KyBaseRoomEntity>(object), kPointTol, kVectorTol,
                                                       kLength);
    case ElementKind::None: return;
  }
}

// Does for a changed object what the append handler does for a new one, with the same tolerances
// and length. Levels are sorted out first, because they concern both managers.
void ductnetModule::kyDbReactorObjectModified(KyDbDatabase* database, const OdDbObject* object) {
  KyHVACRSysLogicDocument* logic = logicOf(database);
  if (!logic) return;
  KyHVACRSysNetworkManager& network = logic->networkManager();
  // The smart pointer returned by the cast lives through the whole branch, so the raw pointer
  // stays valid for both calls. The network manager is told before the rooms manager, and the
  // switch is not reached for a level.
  if (const auto level = KyBaseLevelObject::cast(object)) {
    network.DbReactorLevelObjectModified(database, level.get());
    logic->roomsManager().DbReactorLevelObjectModified(database, level.get());
    return;
  }
  // The switch names each enumerator and has no default, so a compiler can warn when a new kind is
  // added without a case. The same holds for the other switches over the kind.
  switch (kindOf(object)) {
    case ElementKind::Chain:
      return network.DbReactorPipeChainModified(database, as<KyBasePipeChainEntity>(object), kPointTol, kVectorTol);
    case ElementKind::Junction:
      return network.DbReactorPipeChainJunctionModified(database, as<KyBasePipeChainJunctionEntity>(object), kPointTol,
                                                        kVectorTol, kLength);
    case ElementKind::Guest:
      return network.DbReactorPipeChainGuestModified(database, as<KyBasePipeChainGuestEntity>(object), kPointTol,
                                                     kVectorTol, kLength);
    case ElementKind::LeafNode:
      return network.DbReactorNetworkLeafNodeModified(database, as<KyBaseNetworkLeafNodeEntity>(object), kPointTol,
                                                      kVectorTol, kLength);
    case ElementKind::AdvancedNode:
      return network.DbReactorNetworkAdvancedNodeModified(database, as<KyBaseNetworkAdvancedNodeEntity>(object),
                                                          kPointTol, kVectorTol, kLength);
    case ElementKind::Room:
      return logic->roomsManager().DbReactorRoomModified(database, as<KyBaseRoomEntity>(object), kPointTol, kVectorTol,
                                                         kLength);
    case ElementKind::None: return;
  }
}

// `erased` is handed on unchanged. It is up to the managers to act on its value, so both values
// must be expected there. No tolerances are passed.
void ductnetModule::kyDbReactorObjectErased(KyDbDatabase* database, const OdDbObject* object, bool erased) {
  KyHVACRSysLogicDocument* logic = logicOf(database);
  if (!logic) return;
  KyHVACRSysNetworkManager& network = logic->networkManager();
  // As with a modification, a level goes to both managers, network first, and the kinds are not
  // tried.
  if (const auto level = KyBaseLevelObject::cast(object)) {
    network.DbReactorLevelObjectErased(database, level.get(), erased);
    logic->roomsManager().DbReactorLevelObjectErased(database, level.get(), erased);
    return;
  }
  switch (kindOf(object)) {
    case ElementKind::Chain:
      return network.DbReactorPipeChainErased(database, as<KyBasePipeChainEntity>(object), erased);
    case ElementKind::Junction:
      return network.DbReactorPipeChainJunctionErased(database, as<KyBasePipeChainJunctionEntity>(object), erased);
    case ElementKind::Guest:
      return network.DbReactorPipeChainGuestErased(database, as<KyBasePipeChainGuestEntity>(object), erased);
    case ElementKind::LeafNode:
      return network.DbReactorNetworkLeafNodeErased(database, as<KyBaseNetworkLeafNodeEntity>(object), erased);
    case ElementKind::AdvancedNode:
      return network.DbReactorNetworkAdvancedNodeErased(database, as<KyBaseNetworkAdvancedNodeEntity>(object), erased);
    case ElementKind::Room:
      return logic->roomsManager().DbReactorRoomErased(database, as<KyBaseRoomEntity>(object), erased);
    case ElementKind::None: return;
  }
}

// The drawing is found through the object itself, not passed in. The result is null for a null
// object, for one whose database is not a KyDbDatabase, for a drawing without this module's logic
// document and for an object of no known kind. The caller owns the state it gets.
std::unique_ptr<KyObjectState> ductnetModule::getObjectState(const OdDbObject* object) const {
  const KyHVACRSysLogicDocument* logic = object ? logicOf(KyDbDatabase::cast(object->database()).get()) : nullptr;
  if (!logic) return nullptr;
  const KyHVACRSysNetworkManager& network = logic->networkManager();
  switch (kindOf(object)) {
    // The overload of getObjectState is chosen by the class given to `as`, so changing that class
    // changes which function runs.
    case ElementKind::Chain: return network.getObjectState(as<KyBasePipeChainEntity>(object));
    case ElementKind::Junction: return network.getObjectState(as<KyBasePipeChainJunctionEntity>(object));
    case ElementKind::Guest: return network.getObjectState(as<KyBasePipeChainGuestEntity>(object));
    case ElementKind::LeafNode: return network.getObjectState(as<KyBaseNetworkLeafNodeEntity>(object));
    case ElementKind::AdvancedNode: return network.getObjectState(as<KyBaseNetworkAdvancedNodeEntity>(object));
    // The cast here is to the HVACR room class, whereas the event handlers cast rooms to
    // KyBaseRoomEntity.
    case ElementKind::Room: return logic->roomsManager().getObjectState(as<KyHVACRSysRoomEntity>(object));
    case ElementKind::None: return nullptr;
  }
  // Reached only if the kind held a value outside the enum; each named kind has returned by now.
  // It also gives the function a return value on every path.
  return nullptr;
}
