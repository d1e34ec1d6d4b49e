// What the HVACR elements answer to the moves, copies and level copies of the core.

#include <drawkit/database/id_mapping.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <ductnet/network_manager.h>

#include <cmath>

namespace {

// Gives the host its answers about moving and copying elements by casting each element to its
// class. IsObjectAllowed4Transformations says whether an element may be transformed, and
// ObjectZCoord4VerticalMoveTransformation gives its one height or kNoValue. For a copy,
// ConfigureClonedEntitiesMapping decides which references are cut, and copyData clears the rooms
// of the copy and marks its name. Nothing is remembered between calls: results go back as return
// values or into the mapping and the target that the caller passes in.
constexpr const char16_t* kCopyMark = u" (1)";

// Compares every point with the first one, not with its neighbour, so small steps along a gentle
// slope cannot add up unnoticed. Heights of 3, 3 and 5 give kNoValue, as does a chain of fewer
// than two points.
double chainHeight(const KyBasePipeChainEntity& chain) {
  if (chain.nr_points() < 2) return kNoValue;
  const double z = chain.getPointAt(0).absoluteLocation().z;
  for (std::size_t index = 1; index < chain.nr_points(); ++index) {
    if (std::abs(chain.getPointAt(index).absoluteLocation().z - z) > KyThresholds::Micron) return kNoValue;
  }
  return z;
}

// The other objects that an element refers to within a network: its nodes, chains, guests and rooms.
OdDbObjectIdArray networkReferencesOf(const OdDbObject* object) {
  // Ids go in as the element holds them, so the list may contain null or repeated ones;
  // ConfigureClonedEntitiesMapping skips the null ones.
  OdDbObjectIdArray references;
  if (const auto chain = KyHVACRSysAirDuctChainEntity::cast(object)) {
    references.append(chain->nodeIdOnStartPoint());
    references.append(chain->nodeIdOnEndPoint());
    references.appendAll(chain->guestIds());
  } else if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(object)) {
    references.append(leaf->linkedPipeChainId());
    // The room is read inside the leaf branch because a later branch of its own would never be
    // reached for a leaf node.
    if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(object)) references.append(diffuser->linkedRoomId());
  } else if (const auto fan = KyHVACRSysNetworkFanEntity::cast(object)) {
    references.appendAll(fan->linkedPipeChainIds());
  } else if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(object)) {
    references.appendAll(plenum->linkedPipeChainIds());
  } else if (const auto room = KyHVACRSysRoomEntity::cast(object)) {
    // Else a copied room would share out its air among the original's diffusers.
    for (const LinkedAirDiffuserData& link : room->linkedAirDiffusers()) references.append(link.diffuserId);
  } else if (const auto guest = KyBasePipeChainGuestEntity::cast(object)) {
    references.append(guest->hostPipeChainId());
    if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(object)) {
      references.append(diffuser->linkedRoomId(0));
      references.append(diffuser->linkedRoomId(1));
    }
  }
  return references;
}

// The class is deduced from the target, and a source of another class leaves the description as it
// is. The mark is appended and not counted up: "Supply" becomes "Supply (1)", and a copy of that
// becomes "Supply (1) (1)".
template <class Entity>
void markDescription(const KyBaseNetworkElementEntity* source, Entity& target) {
  if (const auto original = Entity::cast(source)) target.setDescription(original->description() + kCopyMark);
}

}  // namespace

// Guests and junctions are refused, and so is null. The kind of transformation plays no part in
// the answer.
bool KyHVACRSysNetworkManager::IsObjectAllowed4Transformations(const OdDbObject* object, TransformationTypes) {
  return object && !KyBasePipeChainGuestEntity::cast(object) && !KyHVACRSysAirDuctChainJunctionEntity::cast(object);
}

double KyHVACRSysNetworkManager::ObjectZCoord4VerticalMoveTransformation(const OdDbObject* object) const {
  if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(object)) return leaf->location().z;
  if (const auto chain = KyBasePipeChainEntity::cast(object)) return chainHeight(*chain);
  if (KyHVACRSysNetworkFanEntity::cast(object) || KyHVACRSysAirDuctChainJunctionEntity::cast(object)) {
    return KyBaseEntity::cast(object)->location().z;
  }
  // A plenum is measured at its common outlet, not at its own location. The index is used only
  // after getCommonOutletIndices has returned true.
  if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(object)) {
    std::uint64_t outlet = kNoIndex;
    std::uint64_t face = kNoIndex;
    return plenum->getCommonOutletIndices(outlet, face) ? plenum->locationOfOutlet(outlet).z : kNoValue;
  }
  if (const auto tool = KyHVACRSysAirDuctChainToolEntity::cast(object)) return tool->location().z;
  if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(object)) {
    return diffuser->positionOnPipeChainAxis().z;
  }
  return kNoValue;
}

// Looks at what each copied element refers to and maps references outside the copied set to a null
// id. If a diffuser is copied without its chain, the chain's id is not in ids and gets a null
// counterpart; if both are copied, the pair is left to the copy itself.
void KyHVACRSysNetworkManager::ConfigureClonedEntitiesMapping(const OdDbObjectIdArray& ids,
                                                              OdDbIdMapping& mapping) const {
  for (const OdDbObjectId& id : ids) {
    const OdDbObjectPtr object = id.openObject();
    if (!object) continue;
    for (const OdDbObjectId& reference : networkReferencesOf(object.get())) {
      OdDbIdPair known{reference};
      // A pair that the mapping already knows is kept, so a counterpart settled earlier is not
      // replaced by null.
      if (reference.isNull() || ids.contains(reference) || mapping.compute(known)) continue;
      // The copy loses its link to what stays behind.
      mapping.assign({reference, OdDbObjectId(), false, true, false});
    }
  }
}

// Expects a source whenever the target is a start node, since its network name is read directly.
// Start nodes are marked in the network name; tools, fans and plenums in the description.
void KyHVACRSysNetworkManager::copyData(const KyBaseNetworkElementEntity* source,
                                        KyBaseNetworkElementEntity* target) const {
  // A copy starts without a room: no room names it, and its own events find the room that it lies in.
  if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(target)) diffuser->unlinkRoomId();
  if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(target)) {
    diffuser->unlinkRoomId(0);
    diffuser->unlinkRoomId(1);
  }
  if (const auto startNode = KyHVACRSysNetworkStartNodeEntity::cast(target)) {
    startNode->setNetworkName(source->networkName() + kCopyMark);
  } else if (const auto tool = KyHVACRSysAirDuctChainToolEntity::cast(target)) {
    markDescription(source, *tool);
  } else if (const auto fan = KyHVACRSysNetworkFanEntity::cast(target)) {
    markDescription(source, *fan);
  } else if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(target)) {
    markDescription(source, *plenum);
  }
}
