// The grips of junctions and leaf nodes: one move grip each, at the element's location.

#include <coreentities/ducts/network_element_utilities.h>

#include <utility>
#include <vector>

#include "cadhost/network/elements.h"
#include "cadhost/network/grip_moves.h"

namespace {

using Junction = KyBasePipeChainJunctionEntity;
using LeafNode = KyBaseNetworkLeafNodeEntity;
using Outlet = KyBaseLinkedPipeChainSegmentOutlet;

// The only grip that a node has, and the only one its moves heed.
constexpr int kNodeGrip = 1;

OdDbGripDataPtr nodeGripOf(const KyBaseNetworkNodeEntity* node) {
  return KyGripAppData::createDrivenMovableGripPoint(node->objectId(), node->location(), node->ownedLevelId(),
                                                     kNodeGrip,
                                                     KyBaseNetworkManager::gripDriveVectorsOf(node->placement()));
}

bool isNodeGrip(const void* data) {
  const KyGripAppData* grip = KyGripAppData::fromAppData(data);
  return grip && grip->index() == kNodeGrip;
}

}  // namespace

OdArray<OdGeVector3d> KyBaseNetworkManager::gripDriveVectorsOf(const Axis2Placement3D& placement) {
  return {placement.axis().normal(OdGeContext::gTol), placement.refDirection().normal(OdGeContext::gTol),
          placement.crossDirection().normal(OdGeContext::gTol)};
}

double KyBaseNetworkManager::nodeSearchRadiusOf(const KyBaseEntity* element) {
  OdGeExtents3d extents;
  if (element->getGeomExtents(extents) == OdResult::kOk && extents.isValidExtents()) return extents.diagonal().length();
  return KyThresholds::Cm;
}

// Junctions

OdResult KyBaseNetworkManager::getGripPoints(const Junction* junction, OdDbGripDataPtrArray& grips, double, int,
                                             const OdGeVector3d&, int) const {
  grips.append(nodeGripOf(junction));
  return OdResult::kOk;
}

OdResult KyBaseNetworkManager::moveGripPointsAt(Junction* junction, const OdDbVoidPtrArray& appData,
                                                const OdGeVector3d& offset, int, const OdGeTol& tol) {
  if (offset.isZeroLength(OdGeContext::gTol)) return OdResult::kGripMoveRefused;
  for (const void* data : appData) {
    if (!isNodeGrip(data)) continue;
    const OdGePoint3d target = junction->location() + offset;
    const bool bonded = junction->isBondedToPipes();
    std::vector<std::pair<OdDbObjectId, Outlet>> moved;
    for (const OdDbObjectId& chainId : junction->linkedPipeChainIds()) {
      moved.emplace_back(chainId, applyOffsetTo(junction->getLinkOf(chainId), offset));
    }

    if (junction->isPersistent()) {
      bool allowed = true;
      if (bonded) {
        // Each chain's end segment must stay long enough and untwisted as its end follows the outlet.
        for (const auto& [chainId, outlet] : moved) {
          const OdGePoint3d location = outlet.outGoingPipeChainSegmentPlacement().location();
          const OdGePoint3d farEnd = KyNetworkElementUtilities::getLinkedPipeChainSegmentEndPointOutOf(
              chainId, outlet.linkedOnFirstPipeChainPoint(), false);
          allowed = outlet.isValid() &&
                    validateLinkedPipeChainSegmentLengthOnNetworkElementLocationUpdating(junction->objectId(), chainId,
                                                                                         farEnd.distanceTo(location)) &&
                    validateLinkedPipeChainPlacementsConsistenceOnNetworkElementLocationUpdating(
                        junction->objectId(), chainId, location, KyThresholds::zero_CmTol);
          if (!allowed) break;
        }
      } else {
        const NetworkElementParamStruct params = NetworkElementParamStruct::of(
            junction, KyNetworkElementUtilities::ComputePipeChainCuttingOffsetForJunction(junction));
        allowed = CheckPointIsValidForJunction(junction->kyDatabase(), target, nodeSearchRadiusOf(junction), params,
                                               true, tol);
      }
      if (!allowed) {
        cadhost::showGripMoveWarning(u"strMovePipeChainJunctionLocation_Caption",
                                     u"strMovePipeChainJunctionLocation_LocationInvalid");
        return OdResult::kGripMoveRefused;
      }
    }

    OdDbObjectId levelId;
    OdGePoint3d relative;
    ComputeLevelAndRelativePointOf(target, levelId, relative);
    cadhost::writable(junction)->setOwnedLevelId(levelId);
    junction->setRelativeLocation(relative);
    for (const auto& [chainId, outlet] : moved) {
      // A free-standing junction lets its chains go, for them to hook to it again where it now stands.
      if (!bonded) {
        junction->removeLinkOf(chainId);
      } else if (outlet.isValid()) {
        junction->updateLinkOf(chainId, outlet);
      }
    }
  }
  return OdResult::kOk;
}

// Leaf nodes

OdResult KyBaseNetworkManager::getGripPoints(const LeafNode* leaf, OdDbGripDataPtrArray& grips, double, int,
                                             const OdGeVector3d&, int) const {
  grips.append(nodeGripOf(leaf));
  return OdResult::kOk;
}

OdResult KyBaseNetworkManager::moveGripPointsAt(LeafNode* leaf, const OdDbVoidPtrArray& appData,
                                                const OdGeVector3d& offset, int, const OdGeTol& tol) {
  if (offset.isZeroLength(OdGeContext::gTol)) return OdResult::kGripMoveRefused;
  const NetworkElementParamStruct params = NetworkElementParamStruct::of(leaf);
  const double radius = nodeSearchRadiusOf(leaf);
  const KyDbDatabase* database = leaf->kyDatabase();
  for (const void* data : appData) {
    if (!isNodeGrip(data)) continue;
    Axis2Placement3D placement = leaf->placement();
    const OdGePoint3d target = placement.location() + offset;
    if (leaf->isPersistent() && !CheckPointIsValidForNetworkLeafNode(database, target, radius, params, tol)) {
      cadhost::showGripMoveWarning(u"strMoveNetworkLeafLocation_Caption",
                                   u"strMoveNetworkLeafLocation_LocationInvalid");
      return OdResult::kGripMoveRefused;
    }
    placement.setLocation(target);
    // The chain end that it is dropped on, if any, decides where it sits.
    Axis2Placement3D end = Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D;
    bool onFirst = true;
    const OdDbObjectId chainId = searchConsistentPipeChainNearPointForNetworkLeafNode(
        database, target, radius, params, true, end, onFirst, KyThresholds::zero_CmTol);
    if (chainId) {
      const Axis2Placement3D onChain =
          computeNetworkLeafNodePipeChainDepedentPlacement(chainId, leaf->isA(), end, onFirst);
      if (onChain.isValid()) placement = onChain;
    }
    cadhost::writable(leaf)->setLinkedPipeChain(chainId, onFirst);
    leaf->setPlacement(placement);
  }
  return OdResult::kOk;
}
