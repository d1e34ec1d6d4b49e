// How a fan cuts a duct or takes its end, and how it turns with the one duct it may have.

#include <ductentities/nodes/fan_entity.h>
#include <ductnet/network_manager.h>

#include <algorithm>

#include "ductnet/network/rules.h"

using ductnet::isClass;
using ductnet::writable;

namespace ductnet {

// Gives the invalid placement unless setPlacement accepts the directions, so that a caller can
// test the result with isValid instead of using a half-set frame.
Axis2Placement3D rebuilt(const OdGePoint3d& location, const OdGeVector3d& axis, const OdGeVector3d& reference,
                         const OdGeVector3d& cross) {
  Axis2Placement3D placement = Axis2Placement3D::INVALID_AXIS2PLACEMENT3D;
  Axis2Placement3D candidate;
  if (candidate.setPlacement(location, axis, reference, cross, true, KyThresholds::zero_MicronTol)) {
    placement = candidate;
  }
  return placement;
}

}  // namespace ductnet

namespace {

// Whether the end of the chain may take the fan: it is free, or the fan's already.
bool endTakesFan(const KyBasePipeChainEntity& chain, bool onFirst, const NetworkElementParamStruct& params) {
  const OdDbObjectId nodeId = onFirst ? chain.nodeIdOnStartPoint() : chain.nodeIdOnEndPoint();
  // Accepting the element's own id lets a fan that is already linked be checked again without its
  // own link standing in the way.
  return nodeId.isNull() || nodeId == params.elementId;
}

bool fitsNetwork(const KyBasePipeChainEntity& chain, const NetworkElementParamStruct& params) {
  return areNetworkTypesCompatible(chain.networkType(), params.networkType);
}

}  // namespace

// Finds candidates in two steps: the database search gathers chains within the radius, then the
// nearness test with the tolerance decides which stay. The list keeps the order of the search and
// is not sorted by distance, so a caller that takes the first fit does not necessarily get the
// nearest chain.
OdArray<KyBasePipeChainEntityPtr> KyHVACRSysNetworkManager::chainsNearPoint(const KyDbDatabase* database,
                                                                            const OdGePoint3d& point, double radius,
                                                                            const OdGeTol& tol) const {
  OdArray<KyBasePipeChainEntityPtr> chains;
  for (const OdDbObjectId& id : database->searchEntities(point, radius, {}, {KyBasePipeChainEntity::desc()})) {
    KyBasePipeChainEntityPtr chain = id.openAs<KyBasePipeChainEntity>();
    // The nearness test needs this output, but only its yes or no matters here.
    std::size_t outlet = kNoIndex;
    if (chain && isPointNearNetworkEntity(chain.get(), point, outlet, tol)) chains.append(chain);
  }
  return chains;
}

// Each chain near the point must accept the fan, so a single refusal makes the point invalid. The
// searches below differ: they skip a chain that does not fit and go on to the next. A point with
// no chain near it is valid.
bool KyHVACRSysNetworkManager::CheckPointIsValidForNetworkFan(const KyDbDatabase* database, const OdGePoint3d& point,
                                                              double radius, const NetworkElementParamStruct& params,
                                                              bool onAxis, const OdGeTol& tol) const {
  for (const KyBasePipeChainEntityPtr& chain : chainsNearPoint(database, point, radius, tol)) {
    if (!fitsNetwork(*chain, params)) return false;
    // An end is never a vertex that a cut could take, so one that may take the fan passes as it is.
    OdGePoint3d endPoint;
    bool nearEnd = false;
    for (const bool onFirst : {true, false}) {
      if (isPointNearPipeChainExtremePoint(point, chain.get(), onFirst, onAxis, endPoint, tol)) {
        // An end held by another node refuses the fan at once, even if the chain could be cut
        // close by.
        if (!endTakesFan(*chain, onFirst, params)) return false;
        nearEnd = true;
        break;
      }
    }
    if (nearEnd) continue;
    OdGePoint3d projected;
    bool onVertex = false;
    const std::size_t segment =
        RetrieveSegmentIdxToSplit(point, chain.get(), onAxis, projected, onVertex, KyThresholds::zero_CmTol);
    if (segment == kNoIndex) return false;
    // A point on a vertex needs no clearance test; elsewhere the segment must be able to take the
    // cut with the fan's clearance. The same rule stands in the split search, and the two must
    // agree, or a point could be called valid where that search finds no cut.
    if (!onVertex && !CanSplitPipeChainSegmentOnPoint(chain.get(), projected, segment, params.splitClearance, onAxis,
                                                      KyThresholds::zero_CmTol)) {
      return false;
    }
  }
  return true;
}

// Returns the first chain near the point that can be cut there, or an empty hit. It does not look
// at the nodes on the chain's ends, which matter only to the search for an end to attach to.
KyHVACRSysNetworkManager::FanChainHit KyHVACRSysNetworkManager::searchConsistentPipeChainToSplitNearPointForNetworkFan(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const NetworkElementParamStruct& params,
    bool onAxis, const OdGeTol& tol) const {
  for (const KyBasePipeChainEntityPtr& chain : chainsNearPoint(database, point, radius, tol)) {
    if (!fitsNetwork(*chain, params)) continue;
    OdGePoint3d projected;
    bool onVertex = false;
    const std::size_t segment =
        RetrieveSegmentIdxToSplit(point, chain.get(), onAxis, projected, onVertex, KyThresholds::zero_CmTol);
    if (segment == kNoIndex) continue;
    if (!onVertex && !CanSplitPipeChainSegmentOnPoint(chain.get(), projected, segment, params.splitClearance, onAxis,
                                                      KyThresholds::zero_CmTol)) {
      continue;
    }
    // The frame is that of the chain point with the segment's index, moved to the projected point.
    // The final flag names an end, so it carries no meaning for a cut.
    return {chain->objectId(), segment, chain->getPointAt(segment).relativePlacement().movedTo(projected), true};
  }
  return {};
}

// Returns the first chain with an end near the point that is free or already the fan's. If the
// point is near a first end that another node holds, that chain is given up and the next one is
// tried.
KyHVACRSysNetworkManager::FanChainHit
KyHVACRSysNetworkManager::searchConsistentPipeChainToAttachNearExtremePointForNetworkFan(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const NetworkElementParamStruct& params,
    bool onAxis, const OdGeTol& tol) const {
  for (const KyBasePipeChainEntityPtr& chain : chainsNearPoint(database, point, radius, tol)) {
    if (!fitsNetwork(*chain, params)) continue;
    OdGePoint3d endPoint;
    // Near the first point the last one is not tried.
    for (const bool onFirst : {true, false}) {
      if (!isPointNearPipeChainExtremePoint(point, chain.get(), onFirst, onAxis, endPoint, tol)) continue;
      if (endTakesFan(*chain, onFirst, params)) {
        // There is no segment to cut at an end, so the index stays kNoIndex and the flag tells
        // which end was taken.
        return {chain->objectId(), kNoIndex, getPipeChainExtremePointPlacement(chain.get(), onFirst, onAxis), onFirst};
      }
      break;
    }
  }
  return {};
}

// Runs the split search on the axis. On a miss it returns a null id and leaves segment and
// placement as the caller set them, so the id must be tested before they are used.
OdDbObjectId KyHVACRSysNetworkManager::HookNetworkFanPointToConsistentPipeChainToSplit(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const NetworkElementParamStruct& params,
    std::size_t& segment, Axis2Placement3D& placement, const OdGeTol& tol) const {
  const FanChainHit hit =
      searchConsistentPipeChainToSplitNearPointForNetworkFan(database, point, radius, params, true, tol);
  if (hit.chainId) {
    segment = hit.segment;
    placement = hit.placement;
  }
  return hit.chainId;
}

OdDbObjectId KyHVACRSysNetworkManager::HookNetworkFanPointToConsistentPipeChainToAttach(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const NetworkElementParamStruct& params,
    Axis2Placement3D& placement, bool& onFirst, const OdGeTol& tol) const {
  const FanChainHit hit =
      searchConsistentPipeChainToAttachNearExtremePointForNetworkFan(database, point, radius, params, true, tol);
  // On a miss, placement and onFirst likewise keep the caller's values.
  if (hit.chainId) {
    placement = hit.placement;
    onFirst = hit.onFirst;
  }
  return hit.chainId;
}

// Half the largest dimension, whichever way the fan is turned: 600 by 400 by 300 gives 300.
// hookFan computes its split clearance by the same formula, so the two must change together.
double KyHVACRSysNetworkManager::ComputePipeChainCuttingOffsetForNetworkFan(double width, double depth, double height) {
  return 0.5 * std::max({width, depth, height});
}

// Gives a fan the frame of its segment unchanged, so neither the chain's id nor which end is
// linked plays a part. Another class gets the invalid placement.
Axis2Placement3D KyHVACRSysNetworkManager::ComputeJunctionPipeChainDepedentPlacement(const OdDbObjectId&,
                                                                                     const OdRxClass* elementClass,
                                                                                     const Axis2Placement3D& placement,
                                                                                     bool) const {
  if (!isClass<KyHVACRSysNetworkFanEntity>(elementClass)) return Axis2Placement3D::INVALID_AXIS2PLACEMENT3D;
  return ductnet::rebuilt(placement.location(), placement.axis(), placement.refDirection(), placement.crossDirection());
}

// Turns a fan to follow its chain, and returns true only if the placement was changed.
bool KyHVACRSysNetworkManager::updateNetworkFan(KyHVACRSysNetworkFanEntity* fan, const OdGeTol& tol) {
  const OdDbObjectIdArray chainIds = fan->linkedPipeChainIds();
  // With two or more chains there is no single direction to follow, and with none there is nothing
  // to follow, so the fan keeps its turn.
  if (chainIds.size() != 1) return false;
  const Outlet outlet = fan->getLinkOf(chainIds.front());
  const Axis2Placement3D& outgoing = outlet.outGoingPipeChainSegmentPlacement();
  // A fan that does not lie at the linked end is not pulled there: this step corrects the
  // direction of a fan already in place.
  if (!fan->location().isEqualTo(outgoing.location(), tol)) return false;
  const Axis2Placement3D turned = ComputeJunctionPipeChainDepedentPlacement(chainIds.front(), fan->isA(), outgoing,
                                                                            outlet.linkedOnFirstPipeChainPoint());
  // An equal placement is not written again, so a call that changes nothing leaves the fan
  // unmodified.
  if (!turned.isValid() || turned.isEqualTo(fan->placement(), tol, KyThresholds::zero_CmTol)) return false;
  writable(fan)->setPlacement(turned);
  return true;
}

bool KyHVACRSysNetworkManager::addLinkedPipeChainSegmentToJunction(Junction* junction, const Chain* chain,
                                                                   bool onFirst) {
  // The base must record the link first, because updateNetworkFan counts the links. The first
  // chain turns the fan; a second raises the count to two and leaves the turn as it is.
  if (!KyBaseNetworkManager::addLinkedPipeChainSegmentToJunction(junction, chain, onFirst)) return false;
  if (const auto fan = KyHVACRSysNetworkFanEntity::cast(junction))
    updateNetworkFan(fan.get(), KyThresholds::zero_CmTol);
  return true;
}

bool KyHVACRSysNetworkManager::updateLinkedPipeChainSegmentOfJunction(Junction* junction, const Chain* chain,
                                                                      bool onFirst, const OdGeTol& pointTol,
                                                                      const OdGeTol& vectorTol) {
  // The caller's tolerances decide whether the base updates the link; the turn that follows uses
  // its own fixed tolerance.
  if (!KyBaseNetworkManager::updateLinkedPipeChainSegmentOfJunction(junction, chain, onFirst, pointTol, vectorTol)) {
    return false;
  }
  if (const auto fan = KyHVACRSysNetworkFanEntity::cast(junction))
    updateNetworkFan(fan.get(), KyThresholds::zero_CmTol);
  return true;
}

bool KyHVACRSysNetworkManager::removeLinkedPipeChainSegmentOfJunction(Junction* junction, const Chain* chain) {
  // Dropping a link can turn the fan: when two chains become one, it now follows the one that
  // remains. The result reports the removal, not whether the fan turned.
  if (!KyBaseNetworkManager::removeLinkedPipeChainSegmentOfJunction(junction, chain)) return false;
  if (const auto fan = KyHVACRSysNetworkFanEntity::cast(junction))
    updateNetworkFan(fan.get(), KyThresholds::zero_CmTol);
  return true;
}
