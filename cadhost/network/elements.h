#pragma once

// What the files of the network manager share about elements and their links.

#include <cadhost/network/chain_end.h>
#include <cadhost/network/network_manager.h>

#include <cstddef>

namespace cadhost {

/// The two values of `onFirst`.
inline constexpr bool kBothEnds[] = {true, false};

/// Upgrades the object, for the setter that follows.
template <class T>
T* writable(T* object) {
  object->upgradeOpen();
  return object;
}

OdGeLineSeg3d segmentOf(const KyBasePipeChainEntity* chain, std::size_t index, bool onAxis);
double searchRadiusOf(const KyBasePipeChainEntity* chain);
void setNodeId(KyBasePipeChainEntity* chain, bool onFirst, const OdDbObjectId& nodeId);
/// Keeps the point's level and location.
void setPointDirections(KyBasePipeChainEntity* chain, std::size_t index, const Axis2Placement3D& frame);

/// Whether the node's side of a link names that very end of the chain. False for null.
bool holdsEnd(const KyBaseEntity* node, const KyBasePipeChainEntity* chain, bool onFirst);
/// Whether the junction has an outlet for that end, and the end still lies there.
bool holdsEndInPlace(const KyBasePipeChainJunctionEntity* junction, const KyBasePipeChainEntity* chain, bool onFirst,
                     const OdGeTol& tol);
/// The bonded junction that holds the end in place, or null. The chain need not name it: a new junction is written
/// into its chains only by its append event.
OdDbObjectId searchJunctionHolding(const KyBasePipeChainEntity* chain, bool onFirst, const OdGeTol& tol);

/// Puts a guest on that point of its host's axis, in the frame of its segment.
void placeGuest(const KyBaseNetworkManager& manager, KyBasePipeChainGuestEntity* guest,
                const KyBasePipeChainEntity* host, const OdGePoint3d& position);
/// Gives a node the level that owns the location. Writes, and tells so, only if something differs.
bool moveToOwningLevel(KyBaseEntity* node, const OdGePoint3d& location);

/// Makes a resident entity findable before its event.
void reindex(const KyBaseEntity* entity);
OdDbObjectId appendToModelSpace(KyDbDatabase* database, KyBaseEntity* entity);
/// Has the entity drawn anew, unless it is open for write and so will be anyway.
void redraw(const OdDbObjectId& entityId, KyHeldEntities& held);

}  // namespace cadhost
