// Where an element that goes to a point sits, hooked to its duct as the rules give it. The placing commands, their
// previews and the grips take these same steps.

#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/network_manager.h>

#include "ductnet/network/rules.h"

// Places a leaf at a point and hooks it to a duct if the search finds one, returning that duct's
// id or null. The placement is taken by value, so what the search makes of it reaches the caller
// only through the leaf.
OdDbObjectId KyHVACRSysNetworkManager::placeNetworkLeafNode(LeafNode* leaf, const KyDbDatabase* database,
                                                            Axis2Placement3D placement, double size,
                                                            const NetworkElementParamStruct& params) const {
  bool onFirst = true;
  const OdDbObjectId chainId =
      placeNetworkLeafNodeAt(database, placement, size, params, onFirst, KyThresholds::zero_CmTol);
  // Without a duct this block is skipped, and the leaf keeps the size it came with. A diffuser
  // keeps its own in either case.
  if (const auto chain = chainId.openAs<KyBasePipeChainEntity>()) {
    if (const auto startNode = KyHVACRSysNetworkStartNodeEntity::cast(leaf)) {
      updateNetworkStartNode(startNode.get(), chain.get());
    } else if (const auto blockage = KyHVACRSysAirDuctChainBlockageEntity::cast(leaf)) {
      updateAirDuctChainBlockage(blockage.get(), chain.get());
    }
  }
  // One in the drawing finds its level from its placement; a preview is told it.
  if (!leaf->isPersistent()) leaf->setOwnedLevelId(ComputeOwnedLevelIdOf(placement.location()));
  // Runs with a null id as well, so a leaf that is placed away from any duct does not go on naming
  // an earlier one.
  ductnet::writable(leaf)->setLinkedPipeChain(chainId, onFirst);
  leaf->setPlacement(placement);
  return chainId;
}

// Looks first for a duct to cut near the point, and only if there is none for a duct end to attach
// to; a point that suits both therefore splits the duct. The placement is changed in place, and
// the chain's id is null when neither search hits.
OdDbObjectId KyHVACRSysNetworkManager::placeNetworkFanAt(const KyDbDatabase* database, Axis2Placement3D& placement,
                                                         double size, const NetworkElementParamStruct& params) const {
  // Copied before the placement can be overwritten, so that both searches start from the same
  // point.
  const OdGePoint3d point = placement.location();
  FanChainHit hit = searchConsistentPipeChainToSplitNearPointForNetworkFan(database, point, size, params, true,
                                                                           KyThresholds::zero_CmTol);
  // A fan that cuts a duct takes the place of an inner point, which has no first end.
  if (hit.chainId) {
    hit.onFirst = false;
  } else {
    hit = searchConsistentPipeChainToAttachNearExtremePointForNetworkFan(database, point, size, params, true,
                                                                         KyThresholds::zero_CmTol);
  }
  if (hit.chainId) {
    const Axis2Placement3D onChain =
        ComputeJunctionPipeChainDepedentPlacement(hit.chainId, params.elementClass, hit.placement, hit.onFirst);
    // Without a valid placement on the chain, the caller's own stays as it was, while the id of
    // the chain is returned all the same.
    if (onChain.isValid()) placement = onChain;
  }
  return hit.chainId;
}

// Works out where the plenum would have to stand for its common outlet to meet the point or the
// duct found near it. The plenum itself is not changed; the caller gets the placement to apply.
Axis2Placement3D KyHVACRSysNetworkManager::placeNetworkPlenumOutletAt(const KyDbDatabase* database,
                                                                      const KyHVACRSysNetworkPlenumEntity* plenum,
                                                                      const OdGePoint3d& point, double size,
                                                                      const NetworkElementParamStruct& params,
                                                                      bool hook, const OdGeTol& tol) const {
  std::uint64_t outletIndex = kNoIndex;
  std::uint64_t face = kNoIndex;
  if (!plenum->getCommonOutletIndices(outletIndex, face)) return Axis2Placement3D::INVALID_AXIS2PLACEMENT3D;
  Axis2Placement3D placement = plenum->placement();
  Axis2Placement3D outlet = plenum->placementOfOutlet(outletIndex);
  Axis2Placement3D end = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  bool onFirst = true;
  // With hook off the id stays null, which makes the rest a plain move of the outlet to the point,
  // without a turn.
  const OdDbObjectId chainId =
      hook ? HookNetworkNodeOutletToConsistentPipeChain(database, point, size, params, end, onFirst, tol)
           : OdDbObjectId();
  const OdGePoint3d target = chainId ? end.location() : point;
  // The whole plenum moves by the way its outlet has to go. With the plenum at x = 0, its outlet
  // at x = 100 and the target at x = 500, the plenum goes to x = 400.
  placement.setLocation(placement.location() + (target - outlet.location()));
  if (chainId) {
    // This copy of the outlet still has the old location, and the turn pivots about it. Left
    // there, the turn would swing the plenum off the duct's end that it was just moved to.
    outlet.setLocation(target);
    placement.transformBy(
        computeNetworkPlenumPlacementTranformationFromOutletLinkedPipeChain(face, outlet, chainId, onFirst, tol));
  }
  return placement;
}

// False means one thing only: another guest already sits at that point. A hook that gives no valid
// placement returns true with the guest left unwritten.
bool KyHVACRSysNetworkManager::updatePipeChainGuest(Guest* guest, const OdDbObjectId& chainId, std::size_t segment,
                                                    const Axis2Placement3D& hook) const {
  const Axis2Placement3D placement = computeGuestPipeChainDepedentPlacement(chainId, guest, hook);
  if (!placement.isValid()) return true;
  // Tested before the first write, so a refused guest keeps its host and position. Only guests in
  // the drawing are tested; a preview may overlap.
  if (guest->isPersistent() && isGuestOnPointOverlappedToExistingGuest(guest->kyDatabase(), guest, hook.location())) {
    return false;
  }
  if (!guest->isPersistent()) guest->setOwnedLevelId(ComputeOwnedLevelIdOf(placement.location()));
  ductnet::writable(guest)->setHostPipeChain(chainId, segment);
  guest->setPositionOnPipeChainAxis(hook.location());
  guest->setPlacement(placement);
  return true;
}
