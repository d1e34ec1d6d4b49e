#pragma once

// Where a node or an on-duct element goes for a point that the user picks or drags it to. The placement commands, their
// previews and the grip moves all take this one step, so that an element lands where its preview showed it.

#include <coreentities/common/constants.h>
#include <coreentities/placement/placement.h>
#include <drawkit/database/object_id.h>

#include <cstddef>

class KyBaseNetworkLeafNodeEntity;
class KyBasePipeChainGuestEntity;
class KyDbDatabase;
class KyHVACRSysNetworkFanEntity;
class KyHVACRSysNetworkManager;
class KyHVACRSysNetworkPlenumEntity;
struct NetworkElementParamStruct;

namespace ductnet {

/// The chain that an element was placed on; a null id when none near the point took it.
struct ChainHook {
  OdDbObjectId chainId;
  bool onFirst = true;                         ///< For an element at a chain's end: which end.
  std::size_t segment = kNoIndex;              ///< For a fan that cuts a chain, or a guest: the segment.
  OdGePoint3d onAxis = OdGePoint3d::kInvalid;  ///< For a guest: its place on the chain's axis.
};

// Each of these changes the element only, which need not be in the drawing, and raises the errors of the drawing kit.
// `size` is the element's extent for the searches, `params` describes it, and `free` is where it goes when nothing
// takes it.

/// A start node, terminal diffuser or blockage takes the end of a consistent chain near the point, faced as its class
/// is there and, but for a diffuser, with the chain's section. Sets the link, which is null when nothing took it.
ChainHook placeLeafNode(const KyHVACRSysNetworkManager& manager, const KyDbDatabase* database,
                        KyBaseNetworkLeafNodeEntity* leaf, const OdGePoint3d& point, double size,
                        const NetworkElementParamStruct& params, const Axis2Placement3D& free);

/// A fan goes into a consistent chain that it can cut at the point, else onto a free chain end near it.
ChainHook placeFan(const KyHVACRSysNetworkManager& manager, const KyDbDatabase* database,
                   KyHVACRSysNetworkFanEntity* fan, const OdGePoint3d& point, double size,
                   const NetworkElementParamStruct& params, const Axis2Placement3D& free);

/// A plenum moves so that its common outlet lies on the point, or on the end of a consistent chain near it, and then
/// turns to face that chain. False, and nothing changed, for a plenum without a common outlet.
bool placePlenumByOutlet(const KyHVACRSysNetworkManager& manager, const KyDbDatabase* database,
                         KyHVACRSysNetworkPlenumEntity* plenum, const OdGePoint3d& point, double size,
                         const NetworkElementParamStruct& params, const OdGeTol& tol, ChainHook& hook);

/// A guest sits on a segment of a consistent chain near the point, with that chain's section. Sets the host, which is
/// null when nothing took it.
ChainHook placeGuest(const KyHVACRSysNetworkManager& manager, const KyDbDatabase* database,
                     KyBasePipeChainGuestEntity* guest, const OdGePoint3d& point, double size,
                     const NetworkElementParamStruct& params, const Axis2Placement3D& free);

}  // namespace ductnet
