/*
 * Places leaf nodes, fans, plenums and chain guests at a point, snapping them to a duct chain
 * where the manager finds one. Each function asks the manager for a chain and a placement on it,
 * derives the element's own placement from that and writes it to the entity. Leaf nodes, fans and
 * guests keep the `free` placement when there is no chain or the derived placement is invalid,
 * while a plenum is shifted so that its outlet meets the point. The ChainHook handed back tells
 * the caller what was found; a null chainId means no chain.
 */
#include "ductnet/network/element_placement.h"

#include <coreentities/common/thresholds.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/network_manager.h>

namespace ductnet {

ChainHook placeLeafNode(const KyHVACRSysNetworkManager& manager, const KyDbDatabase* database,
                        KyBaseNetworkLeafNodeEntity* leaf, const OdGePoint3d& point, double size,
                        const NetworkElementParamStruct& params, const Axis2Placement3D& free) {
  ChainHook hook;
  Axis2Placement3D placement = free;
  Axis2Placement3D end = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  hook.chainId = manager.HookNetworkLeafNodePointToConsistentPipeChain(database, point, size, params, end, hook.onFirst,
                                                                       KyThresholds::zero_CmTol);
  if (!hook.chainId.isNull()) {
    const Axis2Placement3D atEnd =
        manager.computeNetworkLeafNodePipeChainDepedentPlacement(hook.chainId, leaf->isA(), end, hook.onFirst);
    // An invalid result costs only the placement: the leaf stays at `free` but is still linked to
    // the chain below.
    if (atEnd.isValid()) placement = atEnd;
    if (const auto chain = hook.chainId.openAs<KyBasePipeChainEntity>()) {
      // Start nodes and blockages are also updated from the chain; any other leaf gets just its
      // link and placement.
      if (const auto startNode = KyHVACRSysNetworkStartNodeEntity::cast(leaf)) {
        manager.updateNetworkStartNode(startNode.get(), chain.get());
      } else if (const auto blockage = KyHVACRSysAirDuctChainBlockageEntity::cast(leaf)) {
        manager.updateAirDuctChainBlockage(blockage.get(), chain.get());
      }
    }
  }
  // Runs without a chain too, passing the null id so that an earlier link is not kept.
  leaf->setLinkedPipeChain(hook.chainId, hook.onFirst);
  leaf->setPlacement(placement);
  return hook;
}

ChainHook placeFan(const KyHVACRSysNetworkManager& manager, const KyDbDatabase* database,
                   KyHVACRSysNetworkFanEntity* fan, const OdGePoint3d& point, double size,
                   const NetworkElementParamStruct& params, const Axis2Placement3D& free) {
  ChainHook hook;
  Axis2Placement3D placement = free;
  Axis2Placement3D outlet = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  // Splitting a chain is tried before attaching to an end, so where both are possible the split
  // wins.
  hook.chainId = manager.HookNetworkFanPointToConsistentPipeChainToSplit(database, point, size, params, hook.segment,
                                                                         outlet, KyThresholds::zero_CmTol);
  hook.onFirst = false;
  if (hook.chainId.isNull()) {
    // Marks the hook as an attachment: a caller can tell the two apart by the segment, which is
    // kNoIndex here and a real index for a split.
    hook.segment = kNoIndex;
    hook.chainId = manager.HookNetworkFanPointToConsistentPipeChainToAttach(database, point, size, params, outlet,
                                                                            hook.onFirst, KyThresholds::zero_CmTol);
  }
  if (!hook.chainId.isNull()) {
    const Axis2Placement3D onChain =
        manager.ComputeJunctionPipeChainDepedentPlacement(hook.chainId, fan->isA(), outlet, hook.onFirst);
    if (onChain.isValid()) placement = onChain;
  }
  // Only the position is written. Splitting or attaching the chain is left to the caller, guided
  // by the hook.
  fan->setPlacement(placement);
  return hook;
}

bool placePlenumByOutlet(const KyHVACRSysNetworkManager& manager, const KyDbDatabase* database,
                         KyHVACRSysNetworkPlenumEntity* plenum, const OdGePoint3d& point, double size,
                         const NetworkElementParamStruct& params, const OdGeTol& tol, ChainHook& hook) {
  std::uint64_t outletIndex = 0;
  std::uint64_t face = 0;
  // Without a common outlet nothing has been changed yet, neither the plenum nor `hook`.
  if (!plenum->getCommonOutletIndices(outletIndex, face)) return false;
  Axis2Placement3D placement = plenum->placement();
  Axis2Placement3D outlet = plenum->placementOfOutlet(outletIndex);
  const OdGePoint3d outletLocation = outlet.location();

  Axis2Placement3D end = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  hook = ChainHook{};
  hook.chainId = manager.HookNetworkNodeOutletToConsistentPipeChain(database, point, size, params, end, hook.onFirst,
                                                                    KyThresholds::zero_CmTol);
  if (hook.chainId.isNull()) {
    // Moves the whole plenum by the gap between outlet and point. With the plenum at (0,0,0), its
    // outlet at (50,0,0) and the point at (200,10,0), the shift is (150,10,0), which brings the
    // outlet onto the point.
    placement.setLocation(placement.location() + (point - outletLocation));
  } else {
    placement.setLocation(placement.location() + (end.location() - outletLocation));
    // The outlet copy must follow the shift, because the transformation below is computed from
    // where the outlet now lies.
    outlet.setLocation(end.location());
    placement.transformBy(manager.computeNetworkPlenumPlacementTranformationFromOutletLinkedPipeChain(
        face, outlet, hook.chainId, hook.onFirst, tol));
  }
  plenum->setPlacement(placement);
  return true;
}

ChainHook placeGuest(const KyHVACRSysNetworkManager& manager, const KyDbDatabase* database,
                     KyBasePipeChainGuestEntity* guest, const OdGePoint3d& point, double size,
                     const NetworkElementParamStruct& params, const Axis2Placement3D& free) {
  ChainHook hook;
  Axis2Placement3D placement = free;
  Axis2Placement3D onSegment = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
  hook.chainId = manager.HookPipeChainGuestPointToConsistentPipeChain(
      database, point, size, guest, params, hook.segment, onSegment, KyThresholds::zero_CmTol);
  // Also called with a null id when no chain is found, so the guest does not keep a former host.
  guest->setHostPipeChain(hook.chainId, hook.segment);

  PipeSectionShape shape = KyBasePipeChainEntity::DEFAULT_PIPESECTIONSHAPE;
  double first = KyBasePipeChainEntity::DEFAULT_PIPESECTIONFIRSTDIMENSION;
  double second = KyBasePipeChainEntity::DEFAULT_PIPESECTIONSECONDDIMENSION;
  // The defaults above are starting values, as this also runs without a host.
  manager.deriveGuestPipeChainDependentDimensions(hook.chainId, shape, first, second);
  guest->setHostPipeDimensions(shape, first, second);

  if (!hook.chainId.isNull()) {
    hook.onAxis = onSegment.location();
    const Axis2Placement3D onChain = manager.computeGuestPipeChainDepedentPlacement(hook.chainId, guest, onSegment);
    if (onChain.isValid()) {
      placement = onChain;
      // Stored only along with a valid placement, whereas `hook.onAxis` is reported for any chain
      // found.
      guest->setPositionOnPipeChainAxis(hook.onAxis);
    }
  }
  guest->setPlacement(placement);
  return hook;
}

}  // namespace ductnet
