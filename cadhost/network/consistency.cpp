// Which elements may meet at a point.

#include <algorithm>

#include "cadhost/network/elements.h"

namespace {

// Also true for an empty range, so a point with no chain near it passes.
template <class Chains>
bool allAreCompatible(const Chains& chains, NetworkType type) {
  return std::ranges::all_of(chains,
                             [&](const auto& chain) { return areNetworkTypesCompatible(chain->networkType(), type); });
}

}  // namespace

// A chain that ends on an element

bool KyBaseNetworkManager::isConsistentWithPipeChainOnPoint(const Junction* junction, const OdGePoint3d&,
                                                            const OdDbObjectId& chainId, NetworkType type,
                                                            PipeLocationLine, OdGePoint3d& hookedPoint,
                                                            const OdGeTol&) const {
  // A refusal returns before hookedPoint is written, here and in the two overloads for nodes, so
  // the point means something only after true.
  if (!areNetworkTypesCompatible(junction->networkType(), type)) return false;
  // Only a junction that is not bonded to its pipes has a limit here. With a maximum of 4 and 4
  // chains linked, a fifth is refused, but any of the four still passes, so checking a chain again
  // where it already ends does not fail on its own link.
  const bool isFull = !junction->isBondedToPipes() && junction->nr_linkedPipeChains() >= junction->bondedPipesMaxNr();
  if (isFull && !junction->isLinkedTo(chainId)) return false;
  hookedPoint = junction->location();
  return true;
}

bool KyBaseNetworkManager::isConsistentWithPipeChainOnPoint(const LeafNode* leaf, const OdGePoint3d&,
                                                            const OdDbObjectId& chainId, NetworkType type,
                                                            PipeLocationLine, OdGePoint3d& hookedPoint,
                                                            const OdGeTol&) const {
  if (!areNetworkTypesCompatible(leaf->networkType(), type)) return false;
  // A leaf node takes one chain. The chain that it already holds passes.
  if (leaf->linkedPipeChainId() && !leaf->isLinkedTo(chainId)) return false;
  hookedPoint = leaf->location();
  return true;
}

// Occupancy is judged for the one outlet, so a node whose other outlets are taken can still accept
// the chain. The caller has to pass the outlet that lies at the point, since the point itself is
// not looked at here.
bool KyBaseNetworkManager::isConsistentWithPipeChainOnPoint(const AdvancedNode* node, const OdGePoint3d&,
                                                            const OdDbObjectId& chainId, NetworkType type,
                                                            PipeLocationLine, OdGePoint3d& hookedPoint,
                                                            std::size_t outlet, const OdGeTol&) const {
  if (!areNetworkTypesCompatible(node->networkType(), type)) return false;
  if (node->isLinked(outlet) && !node->isLinkedTo(outlet, chainId)) return false;
  hookedPoint = node->locationOfOutlet(outlet);
  return true;
}

// Tells through segment how the chain is met: kNoIndex for an end, otherwise what the hooking test
// fills in. ChainReaction::meetOtherChain draws the same distinction after its search, to join two
// ends or to cut the other chain.
bool KyBaseNetworkManager::isConsistentWithPipeChainOnPoint(const Chain* chain, const OdGePoint3d& point,
                                                            const OdDbObjectId&, NetworkType type, PipeLocationLine,
                                                            const OdGeVector3d& direction,
                                                            const OdGeVector3d& reference, const OdGeVector3d& cross,
                                                            bool onAxis, OdGePoint3d& hookedPoint, std::size_t& segment,
                                                            const OdGeTol& tol) const {
  if (!areNetworkTypesCompatible(chain->networkType(), type)) return false;
  for (const bool onFirst : cadhost::kBothEnds) {
    // The ends go before the segments, and the first end near the point decides alone. If a leaf
    // or advanced node sits there, the answer is false and no hooking point beside it is tried.
    if (!isPointNearPipeChainExtremePoint(point, chain, onFirst, onAxis, hookedPoint, tol)) continue;
    segment = kNoIndex;
    // An end without a node gives null and is free. A junction passes whatever its number of
    // links, which this overload does not count.
    const OdDbObjectPtr node = KyPipeChainEnd(chain, onFirst).nodeId().openObject();
    return !node || Junction::cast(node);
  }
  return isValidPipeChainHookingPointAlongDir(point, direction, reference, cross, chain, onAxis, segment, hookedPoint,
                                              tol);
}

bool KyBaseNetworkManager::CheckPointIsValidForPipeChain(const KyDbDatabase* database, const OdGePoint3d& point,
                                                         const OdGeVector3d& direction, const OdGeVector3d& reference,
                                                         const OdGeVector3d& cross, double radius,
                                                         const OdDbObjectId& chainId, NetworkType type,
                                                         PipeLocationLine line, const OdGeTol& tol) const {
  OdGePoint3d hooked;
  std::size_t index = kNoIndex;
  // Junctions are asked before anything else, and the first one near the point settles the answer.
  // Chains that end in it are then not judged one by one.
  for (const OdDbObjectId& id : database->searchEntities(point, radius, {}, {Junction::desc()})) {
    if (const auto junction = id.openAs<Junction>(); isPointNearNetworkEntity(junction, point, index, tol)) {
      return isConsistentWithPipeChainOnPoint(junction, point, chainId, type, line, hooked, tol);
    }
  }

  const auto allowsPoint = [&](const OdDbObjectId& id) {
    const OdDbObjectPtr element = id.openObject();
    // The search goes by radius and can bring elements that do not touch the point; these have no
    // say. For an advanced node the test also leaves the outlet in index, which the node overload
    // needs.
    if (!isPointNearNetworkEntity(element, point, index, tol)) return true;
    if (const auto leaf = LeafNode::cast(element)) {
      return isConsistentWithPipeChainOnPoint(leaf, point, chainId, type, line, hooked, tol);
    }
    if (const auto node = AdvancedNode::cast(element)) {
      return isConsistentWithPipeChainOnPoint(node, point, chainId, type, line, hooked, index, tol);
    }
    // What is left of the three kinds searched for is a chain. It is tested on its axis, not on
    // its location line.
    return isConsistentWithPipeChainOnPoint(Chain::cast(element), point, chainId, type, line, direction, reference,
                                            cross, true, hooked, index, tol);
  };
  // The chain itself is kept out of the search, or it could be found at its own end. The other
  // elements must all agree, and a point with nothing near it is valid.
  return std::ranges::all_of(
      database->searchEntities(point, radius, {chainId}, {Chain::desc(), LeafNode::desc(), AdvancedNode::desc()}),
      allowsPoint);
}

// An element that is put on a chain

bool KyBaseNetworkManager::isConsistentWithNetworkLeafNodeOnPoint(const Chain* chain, const OdGePoint3d& point,
                                                                  const NetworkElementParamStruct& params, bool onAxis,
                                                                  bool& onFirst, const OdGeTol& tol) const {
  // A leaf node meets a chain by the same rule as an outlet. The qualified call binds to this
  // class, so an override of the outlet check in a derived manager is not reached from here.
  return KyBaseNetworkManager::isConsistentWithNetworkNodeOutletOnPoint(chain, point, params, onAxis, onFirst, tol);
}

bool KyBaseNetworkManager::isConsistentWithNetworkNodeOutletOnPoint(const Chain* chain, const OdGePoint3d& point,
                                                                    const NetworkElementParamStruct& params,
                                                                    bool onAxis, bool& onFirst,
                                                                    const OdGeTol& tol) const {
  if (!areNetworkTypesCompatible(chain->networkType(), params.networkType)) return false;
  for (const bool first : cadhost::kBothEnds) {
    // onFirst is left alone when neither end is near. When both are, the start wins, and the other
    // end is not tried even if the start is taken.
    if (OdGePoint3d endPoint; isPointNearPipeChainExtremePoint(point, chain, first, onAxis, endPoint, tol)) {
      onFirst = first;
      return KyPipeChainEnd(chain, first).isAvailableTo(params.elementId);
    }
  }
  // Between its ends a chain offers nothing to an outlet or a leaf node. Only the junction check
  // below accepts a point there.
  return false;
}

bool KyBaseNetworkManager::CheckPointIsValidForJunction(const KyDbDatabase* database, const OdGePoint3d& point,
                                                        double radius, const NetworkElementParamStruct& params,
                                                        bool onAxis, const OdGeTol& tol) const {
  // Each chain near the point has to allow the junction, with an available end there or by a cut.
  // With no chain near, the point is valid.
  return std::ranges::all_of(searchPipeChainsNearPoint(database, point, radius, tol), [&](const Chain* chain) {
    if (!areNetworkTypesCompatible(chain->networkType(), params.networkType)) return false;
    OdGePoint3d hit;
    for (const bool onFirst : cadhost::kBothEnds) {
      if (isPointNearPipeChainExtremePoint(point, chain, onFirst, onAxis, hit, tol)) {
        return KyPipeChainEnd(chain, onFirst).isAvailableTo(params.elementId);
      }
    }
    bool onVertex = false;
    // The cut is worked out with zero_CmTol, while the end test above uses the caller's tolerance.
    // A point on a vertex passes at once; elsewhere the segment has to allow a cut that respects
    // params.splitClearance.
    const std::size_t segment =
        RetrieveSegmentIdxToSplit(point, chain, onAxis, hit, onVertex, KyThresholds::zero_CmTol);
    return onVertex || CanSplitPipeChainSegmentOnPoint(chain, hit, segment, params.splitClearance, onAxis,
                                                       KyThresholds::zero_CmTol);
  });
}

// A chain that passes through the point without ending there makes it invalid, because the outlet
// check fails away from the ends.
bool KyBaseNetworkManager::CheckPointIsValidForNetworkNodeOutlet(const KyDbDatabase* database, const OdGePoint3d& point,
                                                                 double radius, const NetworkElementParamStruct& params,
                                                                 const OdGeTol& tol) const {
  return std::ranges::all_of(searchPipeChainsNearPoint(database, point, radius, tol), [&](const Chain* chain) {
    bool onFirst = false;
    return isConsistentWithNetworkNodeOutletOnPoint(chain, point, params, true, onFirst, tol);
  });
}

bool KyBaseNetworkManager::CheckPointIsValidForNetworkNode(const KyDbDatabase* database, const OdGePoint3d& point,
                                                           double radius, const NetworkElementParamStruct& params,
                                                           const OdGeTol& tol) const {
  // Only the network type counts for the node as a whole, so a chain that runs past the point is
  // no obstacle. Ends are judged per outlet, in CheckPointIsValidForNetworkNodeOutlet.
  return allAreCompatible(searchPipeChainsNearPoint(database, point, radius, tol), params.networkType);
}

bool KyBaseNetworkManager::CheckPointIsValidForNetworkLeafNode(const KyDbDatabase* database, const OdGePoint3d& point,
                                                               double radius, const NetworkElementParamStruct& params,
                                                               const OdGeTol& tol) const {
  return KyBaseNetworkManager::CheckPointIsValidForNetworkNode(database, point, radius, params, tol);
}

bool KyBaseNetworkManager::CheckPointIsValidForPipeChainGuestEntity(const KyDbDatabase* database,
                                                                    const OdGePoint3d& point, double radius,
                                                                    const NetworkElementParamStruct& params,
                                                                    const OdGeTol& tol) const {
  // Neither the ends of a chain nor the room on its segment is looked at, so true says only that
  // the network types fit.
  return KyBaseNetworkManager::CheckPointIsValidForNetworkNode(database, point, radius, params, tol);
}
