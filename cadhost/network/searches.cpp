// Finding the element that a point would be joined to.

#include <coreentities/ducts/network_element_utilities.h>

#include "cadhost/network/elements.h"

namespace {

// True only when all three directions are given, none being kInvalid, and the direction is
// perpendicular to both others, so that reference and cross lie in the plane of the section.
bool isSectionFrame(const OdGeVector3d& direction, const OdGeVector3d& reference, const OdGeVector3d& cross) {
  constexpr OdGeVector3d kNotGiven = OdGeVector3d::kInvalid;
  return direction != kNotGiven && reference != kNotGiven && cross != kNotGiven &&
         direction.isPerpendicularTo(reference, KyThresholds::zero_MicronTol) &&
         direction.isPerpendicularTo(cross, KyThresholds::zero_MicronTol);
}

}  // namespace

// The database yields the chains around the point, and isPointNearNetworkEntity keeps those that
// pass with the tolerance. The order of the database search is kept, and the searches below take
// the first chain that fits, so this order, not the distance, decides between two candidates.
OdArray<KyBasePipeChainEntityPtr> KyBaseNetworkManager::searchPipeChainsNearPoint(const KyDbDatabase* database,
                                                                                  const OdGePoint3d& point,
                                                                                  double radius,
                                                                                  const OdGeTol& tol) const {
  OdArray<KyBasePipeChainEntityPtr> chains;
  std::size_t outlet = kNoIndex;
  for (const OdDbObjectId& id : database->searchEntities(point, radius, {}, {Chain::desc()})) {
    if (const auto chain = id.openAs<Chain>(); isPointNearNetworkEntity(chain, point, outlet, tol))
      chains.append(chain);
  }
  return chains;
}

// For a point of a chain

OdDbObjectId KyBaseNetworkManager::searchConsistentJunctionNearPointForPipeChain(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const OdDbObjectId& chainId,
    NetworkType type, PipeLocationLine line, OdGePoint3d& hookedPoint, const OdGeTol& tol) const {
  // The near test comes first, so the consistency test, which receives hookedPoint, runs only for
  // junctions close to the point. The first junction to pass both is returned, and a null id if
  // none does.
  std::size_t outlet = kNoIndex;
  for (const OdDbObjectId& id : database->searchEntities(point, radius, {}, {Junction::desc()})) {
    const auto junction = id.openAs<Junction>();
    if (isPointNearNetworkEntity(junction, point, outlet, tol) &&
        isConsistentWithPipeChainOnPoint(junction, point, chainId, type, line, hookedPoint, tol)) {
      return id;
    }
  }
  return {};
}

// Leaf and advanced nodes share one search, so neither kind has priority over the other. outlet is
// written on success only and keeps the caller's value when a null id is returned.
OdDbObjectId KyBaseNetworkManager::searchConsistentNetworkNodeNearPointForPipeChain(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const OdDbObjectId& chainId,
    NetworkType type, PipeLocationLine line, OdGePoint3d& hookedPoint, std::size_t& outlet, const OdGeTol& tol) const {
  for (const OdDbObjectId& id : database->searchEntities(point, radius, {}, {LeafNode::desc(), AdvancedNode::desc()})) {
    const OdDbObjectPtr node = id.openObject();
    // Each node starts from kNoIndex, so the outlet found on a refused node is not carried over to
    // the next one.
    std::size_t nearOutlet = kNoIndex;
    if (!isPointNearNetworkEntity(node, point, nearOutlet, tol)) continue;
    // The search admits just these two types, so a node that is not a leaf is an advanced one.
    // That one is tested at the particular outlet near the point, while the overload for a leaf
    // takes no outlet.
    const auto leaf = LeafNode::cast(node);
    if (leaf ? isConsistentWithPipeChainOnPoint(leaf, point, chainId, type, line, hookedPoint, tol)
             : isConsistentWithPipeChainOnPoint(AdvancedNode::cast(node), point, chainId, type, line, hookedPoint,
                                                nearOutlet, tol)) {
      outlet = nearOutlet;
      return id;
    }
  }
  return {};
}

OdDbObjectId KyBaseNetworkManager::searchConsistentPipeChainNearPointAlongDirForPipeChain(
    const KyDbDatabase* database, const OdGePoint3d& point, const OdGeVector3d& direction,
    const OdGeVector3d& reference, const OdGeVector3d& cross, double radius, const OdDbObjectId& chainId,
    NetworkType type, PipeLocationLine line, bool onAxis, OdGePoint3d& hookedPoint, std::size_t& segment,
    const OdGeTol& tol) const {
  // The returned array lives until the loop ends and keeps its smart pointers alive behind the
  // plain pointer. What leaves the method is the id, not the pointer.
  for (const Chain* chain : searchPipeChainsNearPoint(database, point, radius, tol)) {
    // A chain that refuses must leave no trace in the results.
    OdGePoint3d hit;
    std::size_t hitSegment = kNoIndex;
    // The chain being edited may itself lie at the point. Without the comparison of ids it could
    // be offered a joint with itself.
    if (chain->objectId() != chainId &&
        isConsistentWithPipeChainOnPoint(chain, point, chainId, type, line, direction, reference, cross, onAxis, hit,
                                         hitSegment, tol)) {
      hookedPoint = hit;
      segment = hitSegment;
      return chain->objectId();
    }
  }
  return {};
}

// Tries junctions, then nodes, then other chains, and stops at the first kind that yields an
// element. The meaning of index follows from that kind: an outlet for a node, a segment for a
// chain, and kNoIndex for a junction. A caller therefore has to know the type of the returned
// element before using index.
OdDbObjectId KyBaseNetworkManager::HookPipeChainPointToConsistentNetworkElementAlongDir(
    const KyDbDatabase* database, const OdGePoint3d& point, const OdGeVector3d& direction,
    const OdGeVector3d& reference, const OdGeVector3d& cross, double radius, const OdDbObjectId& chainId,
    NetworkType type, PipeLocationLine line, PipeSectionShape shape, double first, double second,
    OdGePoint3d& hookedPoint, std::size_t& index, const OdGeTol& tol) const {
  // The caller may pass one variable as both points.
  const OdGePoint3d linePoint = point;
  OdGePoint3d axisPoint = point;
  // Nodes are searched at the axis of the chain, junctions and chains at the given point on its
  // location line. The shift between the two needs reference and cross, so without a full frame
  // both points stay equal.
  if (isSectionFrame(direction, reference, cross)) {
    // The offset leads from the middle of the section to the line, so subtracting it leads back:
    // with an offset of (0, 0, 5), a point at height 20 gives an axis point at height 15.
    axisPoint -= KyNetworkElementUtilities::computePipeChainPointOffsetFromMiddleTo(line, shape, first, second,
                                                                                    reference, cross);
  }
  hookedPoint = linePoint;
  index = kNoIndex;

  OdDbObjectId id =
      searchConsistentJunctionNearPointForPipeChain(database, linePoint, radius, chainId, type, line, hookedPoint, tol);
  if (id) return id;
  id = searchConsistentNetworkNodeNearPointForPipeChain(database, axisPoint, radius, chainId, type, line, hookedPoint,
                                                        index, tol);
  if (id) return id;
  return HookPipeChainPointToConsistentPipeChainAlongDir(database, linePoint, direction, reference, cross, radius,
                                                         chainId, type, line, hookedPoint, index, tol);
}

OdDbObjectId KyBaseNetworkManager::HookPipeChainPointToConsistentPipeChainAlongDir(
    const KyDbDatabase* database, const OdGePoint3d& point, const OdGeVector3d& direction,
    const OdGeVector3d& reference, const OdGeVector3d& cross, double radius, const OdDbObjectId& chainId,
    NetworkType type, PipeLocationLine line, OdGePoint3d& hookedPoint, std::size_t& segment, const OdGeTol& tol) const {
  // The false is onAxis: the point passed here belongs to the location line, not to the axis.
  return searchConsistentPipeChainNearPointAlongDirForPipeChain(database, point, direction, reference, cross, radius,
                                                                chainId, type, line, false, hookedPoint, segment, tol);
}

// For a node or a guest

OdDbObjectId KyBaseNetworkManager::searchConsistentPipeChainNearPointForNetworkLeafNode(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const NetworkElementParamStruct& params,
    bool onAxis, Axis2Placement3D& placement, bool& onFirst, const OdGeTol& tol) const {
  for (const Chain* chain : searchPipeChainsNearPoint(database, point, radius, tol)) {
    if (!isConsistentWithNetworkLeafNodeOnPoint(chain, point, params, onAxis, onFirst, tol)) continue;
    // Has to follow the consistency test, which decides onFirst: true asks for the placement of
    // the chain's first point, false for that of its last.
    placement = getPipeChainExtremePointPlacement(chain, onFirst, onAxis);
    return chain->objectId();
  }
  return {};
}

// Runs as the search for a leaf node does, but lets the test for an outlet choose the end.
OdDbObjectId KyBaseNetworkManager::searchConsistentPipeChainNearPointForNetworkNodeOutlet(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const NetworkElementParamStruct& params,
    bool onAxis, Axis2Placement3D& placement, bool& onFirst, const OdGeTol& tol) const {
  for (const Chain* chain : searchPipeChainsNearPoint(database, point, radius, tol)) {
    if (!isConsistentWithNetworkNodeOutletOnPoint(chain, point, params, onAxis, onFirst, tol)) continue;
    placement = getPipeChainExtremePointPlacement(chain, onFirst, onAxis);
    return chain->objectId();
  }
  return {};
}

// A guest may sit anywhere along a chain, so the result is a segment and a placement on it instead
// of a flag for one of the ends.
OdDbObjectId KyBaseNetworkManager::searchConsistentPipeChainNearPointForPipeChainGuest(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const Guest* guest,
    const NetworkElementParamStruct& params, bool onAxis, std::size_t& segment, Axis2Placement3D& placement,
    const OdGeTol& tol) const {
  for (const Chain* chain : searchPipeChainsNearPoint(database, point, radius, tol)) {
    OdGePoint3d position;
    if (!areNetworkTypesCompatible(chain->networkType(), params.networkType) ||
        !isPointNearPipeChainSegment(point, chain, onAxis, position, segment, tol)) {
      continue;
    }
    // The ends are those of the line that the position lies on.
    const OdGeLineSeg3d line = cadhost::segmentOf(chain, segment, onAxis);
    // Segment i runs from point i to point i + 1, so for segment 2 the junction offsets are taken
    // at points 2 and 3. Each is passed on beside the end it belongs to.
    const double startOffset = chain->computePipeChainPointJunctionOffset(segment, KyThresholds::zero_CmTol);
    const double endOffset = chain->computePipeChainPointJunctionOffset(segment + 1, KyThresholds::zero_CmTol);
    if (isGuestLocationOnHostSegmentAcceptable(line.startPoint(), startOffset, line.endPoint(), endOffset, position,
                                               guest)) {
      // The axes come from the point that begins the segment, and the location is replaced by the
      // position found on the line.
      placement = chain->getPointAt(segment).relativePlacement().movedTo(position);
      return chain->objectId();
    }
  }
  return {};
}

OdDbObjectId KyBaseNetworkManager::HookNetworkNodeOutletToConsistentPipeChain(const KyDbDatabase* database,
                                                                              const OdGePoint3d& point, double radius,
                                                                              const NetworkElementParamStruct& params,
                                                                              Axis2Placement3D& placement,
                                                                              bool& onFirst, const OdGeTol& tol) const {
  // The true is onAxis: an outlet is matched with the axis of a chain, whatever location line the
  // chain is drawn by.
  return searchConsistentPipeChainNearPointForNetworkNodeOutlet(database, point, radius, params, true, placement,
                                                                onFirst, tol);
}

OdDbObjectId KyBaseNetworkManager::HookNetworkLeafNodePointToConsistentPipeChain(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const NetworkElementParamStruct& params,
    Axis2Placement3D& placement, bool& onFirst, const OdGeTol& tol) const {
  return searchConsistentPipeChainNearPointForNetworkLeafNode(database, point, radius, params, true, placement, onFirst,
                                                              tol);
}

OdDbObjectId KyBaseNetworkManager::HookPipeChainGuestPointToConsistentPipeChain(
    const KyDbDatabase* database, const OdGePoint3d& point, double radius, const Guest* guest,
    const NetworkElementParamStruct& params, std::size_t& segment, Axis2Placement3D& placement,
    const OdGeTol& tol) const {
  return searchConsistentPipeChainNearPointForPipeChainGuest(database, point, radius, guest, params, true, segment,
                                                             placement, tol);
}
