// Writing and dropping the two sides of a link.

#include <coreentities/ducts/network_element_utilities.h>
#include <drawkit/geometry/angle.h>

#include "cadhost/network/elements.h"

using cadhost::writable;

namespace {

// Takes null as well as an erased object, so callers can hand on the result of a failed open or
// cast unchecked.
bool isLive(const OdDbObject* object) { return object && !object->isErased(); }

}  // namespace

// The chain's side

bool KyBaseNetworkManager::setPipeChainNetworkElementRelationship(const KyBaseEntity* element, Chain* chain,
                                                                  bool onFirst) {
  // An element without an object id has nothing that a chain could store, so it is turned away
  // before the overload by id is reached. The length handed on is not read there.
  return element && element->objectId() && isLive(chain) &&
         setPipeChainNetworkElementRelationship(element->objectId(), chain, onFirst, KyThresholds::Mm);
}

bool KyBaseNetworkManager::resetPipeChainNetworkElementRelationship(const KyBaseEntity* element, Chain* chain,
                                                                    bool onFirst) {
  return element && element->objectId() && isLive(chain) &&
         resetPipeChainNetworkElementRelationship(element->objectId(), chain, onFirst);
}

// Writes the chain's side alone; the element's side is written by
// addPipeChainRelationshipToNetworkElement, and both are needed for a whole link. The result tells
// whether the chain changed, so naming the same element twice gives true, then false.
bool KyBaseNetworkManager::setPipeChainNetworkElementRelationship(const OdDbObjectId& elementId, Chain* chain,
                                                                  bool onFirst, double /*length*/) {
  if (KyPipeChainEnd(chain, onFirst).nodeId() == elementId) return false;
  cadhost::setNodeId(chain, onFirst, elementId);
  return true;
}

bool KyBaseNetworkManager::resetPipeChainNetworkElementRelationship(const OdDbObjectId& elementId, Chain* chain,
                                                                    bool onFirst) {
  // An end that names another element by now keeps that link: only the element that is being let
  // go may clear it.
  if (KyPipeChainEnd(chain, onFirst).nodeId() != elementId) return false;
  cadhost::setNodeId(chain, onFirst, {});
  return true;
}

// Here the chain follows the junction: the end named by the stored outlet is pulled to the
// outlet's location. updatePipeChainJunction works the other way round and lets the junction
// follow its chains.
bool KyBaseNetworkManager::updatePipeChainNetworkElementRelationship(const Junction* junction, Chain* chain,
                                                                     const OdGeTol& tol, double /*length*/) {
  const Outlet outlet = junction->getLinkOf(chain->objectId());
  const OdGePoint3d location = outlet.outGoingPipeChainSegmentPlacement().location();
  const KyPipeChainEnd end(chain, outlet.linkedOnFirstPipeChainPoint());
  // Nothing is done for an end that names some other node, even if the junction still holds an
  // outlet for this chain, nor for one that already lies within the tolerance.
  if (!outlet.isValid() || end.nodeId() != junction->objectId() || end.point().isEqualTo(location, tol)) return false;
  // If the end cannot be brought to the outlet, its link is cleared instead of naming a junction
  // that it does not reach. The chain is altered either way, hence the true below.
  if (!updatePointOfPipeChain(writable(chain), location, end.pointIndex()))
    cadhost::setNodeId(chain, end.isFirst(), {});
  return true;
}

bool KyBaseNetworkManager::addGuestRelationshipToPipeChain(Chain* chain, const OdDbObjectId& guestId) {
  // The test comes first so that a chain which already lists the guest is not made writable for
  // nothing, and no guest is entered twice.
  return !chain->containsGuest(guestId) && writable(chain)->addGuest(guestId);
}

bool KyBaseNetworkManager::resetPipeChainGuestRelationship(const OdDbObjectId& guestId, Chain* chain) {
  return chain->containsGuest(guestId) && writable(chain)->removeGuest(guestId);
}

// Erases the guest itself. The host's list is left as it is here; resetPipeChainGuestRelationship
// is what takes an id out of it.
bool KyBaseNetworkManager::removePipeChainGuest(Guest* guest) {
  writable(guest)->erase();
  return true;
}

// The element's side

bool KyBaseNetworkManager::addPipeChainRelationshipToNetworkElement(KyBaseEntity* element, const Chain* chain,
                                                                    bool onFirst, std::size_t outlet) {
  // Each kind of node stores its link in its own way, so the call is handed on by type. The outlet
  // number matters to advanced nodes alone, and an element that is none of the three kinds gives
  // false.
  if (!isLive(element)) return false;
  if (const auto junction = Junction::cast(element))
    return addLinkedPipeChainSegmentToJunction(junction, chain, onFirst);
  if (const auto leaf = LeafNode::cast(element)) return addPipeChainLinkToNetworkLeafNode(leaf, chain, onFirst);
  const auto node = AdvancedNode::cast(element);
  return node && addPipeChainLinkToNetworkNode(node, chain, onFirst, outlet);
}

bool KyBaseNetworkManager::updatePipeChainRelationshipOfNetworkElement(KyBaseEntity* element, const Chain* chain,
                                                                       bool onFirst, std::size_t outlet,
                                                                       const OdGeTol& pointTol,
                                                                       const OdGeTol& vectorTol) {
  if (!isLive(element)) return false;
  if (const auto junction = Junction::cast(element)) {
    return updateLinkedPipeChainSegmentOfJunction(junction, chain, onFirst, pointTol, vectorTol);
  }
  if (const auto leaf = LeafNode::cast(element)) {
    // A leaf is compared with the fixed centimetre tolerances, whatever the caller passed;
    // junctions and advanced nodes get the caller's own.
    return updatePipeChainLinkOfNetworkLeafNode(leaf, chain, onFirst, KyThresholds::zero_CmTol,
                                                KyThresholds::zero_CmTol);
  }
  const auto node = AdvancedNode::cast(element);
  return node && updatePipeChainLinkOfNetworkNode(node, chain, onFirst, outlet, pointTol, vectorTol);
}

// The outlet is an output, and it is written only when an advanced node lets go of the chain. In
// the other cases it keeps the value that the caller gave it.
bool KyBaseNetworkManager::removePipeChainRelationshipFromNetworkElement(KyBaseEntity* element, const Chain* chain,
                                                                         bool onFirst, std::size_t& outlet) {
  if (!isLive(element)) return false;
  // A junction knows its link by the chain alone, so the end plays no part here.
  if (const auto junction = Junction::cast(element)) return removeLinkedPipeChainSegmentOfJunction(junction, chain);
  if (const auto node = AdvancedNode::cast(element)) {
    return removePipeChainRelationshipFromNetworkNode(node, chain, onFirst, outlet);
  }
  if (const auto leaf = LeafNode::cast(element); leaf && leaf->isLinkedTo(chain->objectId())) {
    // Only the chain id is cleared; the flag for the end is written back as it was.
    writable(leaf.get())->setLinkedPipeChain({}, leaf->linkedOnFirstPipeChainPoint());
    return true;
  }
  if (const auto guest = Guest::cast(element); guest && guest->hostPipeChainId() == chain->objectId()) {
    // The guest is released, not erased: it stays in the drawing without a host, with its segment
    // index back at 0.
    writable(guest.get())->setHostPipeChain({}, 0);
    return true;
  }
  return false;
}

// Advanced nodes

bool KyBaseNetworkManager::addPipeChainLinkToNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst,
                                                         std::size_t outlet) {
  // An outlet holds one link at a time: a taken one is refused, not overwritten, and has to be
  // freed with removePipeChainRelationshipFromNetworkNode first.
  return outlet != kNoIndex && !node->isLinked(outlet) && writable(node)->addLinkTo(outlet, chain->objectId(), onFirst);
}

bool KyBaseNetworkManager::updatePipeChainLinkOfNetworkNode(AdvancedNode* node, const Chain* chain, bool onFirst,
                                                            std::size_t outlet, const OdGeTol&, const OdGeTol&) {
  // Writes nothing and only confirms that this end of the chain sits on that outlet. The test for
  // kNoIndex is needed because the lookup also gives kNoIndex for a chain that is not linked, and
  // the two would compare as equal.
  return outlet != kNoIndex && node->getOutletLinkedTo(chain->objectId(), onFirst) == outlet;
}

bool KyBaseNetworkManager::removePipeChainRelationshipFromNetworkNode(AdvancedNode* node, const Chain* chain,
                                                                      bool onFirst, std::size_t& outlet) {
  const std::size_t linked = node->getOutletLinkedTo(chain->objectId(), onFirst);
  if (linked == kNoIndex) return false;
  writable(node)->removeLinkOf(linked);
  // Tells the caller which outlet came free. It is set only after the link was found, so a false
  // result leaves the argument untouched.
  outlet = linked;
  return true;
}

// Junctions

KyBaseNetworkManager::Outlet KyBaseNetworkManager::computeLinkedJunctionPipeChainSegment(const Chain* chain,
                                                                                         bool onFirst) const {
  // Such a chain has no segment to take a direction from, so the default placement stands in for
  // it. Callers test isValid before they store an outlet.
  if (chain->isDegenerate()) return {Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D, chain->objectId(), onFirst};
  const KyPipeChainEnd end(chain, onFirst);
  Axis2Placement3D outgoing = chain->getPointAt(end.segmentIndex()).relativePlacement();
  // A segment's frame points along the run of the chain, but an outlet has to point from the node
  // into the chain. For a chain from (0,0,0) to (5,0,0) the first end keeps +x, while the last end
  // is turned by half a circle about the cross direction and gets -x.
  if (!onFirst) outgoing.transformBy(OdGeMatrix3d::rotation(kPi, outgoing.crossDirection()));
  // The frame comes from the point that starts the segment and may have been turned, so its
  // location is set to that of the end last.
  return {outgoing.movedTo(end.point()), chain->objectId(), onFirst};
}

// Shifts an outlet and tilts it so that it still looks at the far end of its segment, which stays
// where it is. Nothing is stored; the caller gets a new outlet.
KyBaseNetworkManager::Outlet KyBaseNetworkManager::applyOffsetTo(const Outlet& outlet,
                                                                 const OdGeVector3d& offset) const {
  const OdDbObjectId chainId = outlet.linkedPipeChainId();
  const bool onFirst = outlet.linkedOnFirstPipeChainPoint();
  const OdGePoint3d farEnd = KyNetworkElementUtilities::getLinkedPipeChainSegmentEndPointOutOf(chainId, onFirst, false);
  OdGeVector3d cross = OdGeVector3d::kZAxis;
  // The cross direction is read at the neighbour of the linked end: with four points that is point
  // 1 for the first end and point 2 for the last. The z axis serves when the chain cannot be
  // opened.
  if (const auto chain = chainId.openAs<Chain>())
    cross = chain->getPointAt(onFirst ? 1 : chain->nr_points() - 2).crossDirection();

  Axis2Placement3D placement = outlet.outGoingPipeChainSegmentPlacement();
  // Taken before the rotation, which moves the placement's own location.
  const OdGePoint3d location = placement.location() + offset;
  placement.transformBy(KyNetworkElementUtilities::computePipeChainPlacementRotationMatrix(placement.location(),
                                                                                           location, farEnd, cross));
  // Turning about the far end keeps the distance to it, but the offset may change that distance.
  // With the far end at (10,0,0), an outlet at the origin and an offset of (0,1,0), the distance
  // grows from 10 to about 10.05, so the location is set outright.
  return {placement.movedTo(location), chainId, onFirst};
}

bool KyBaseNetworkManager::addLinkedPipeChainSegmentToJunction(Junction* junction, const Chain* chain, bool onFirst) {
  // Links are kept by chain id, one for each chain. A chain that is linked with one end is
  // therefore refused with its other end too.
  if (junction->isLinkedTo(chain->objectId())) return false;
  const Outlet outlet = computeLinkedJunctionPipeChainSegment(chain, onFirst);
  return outlet.isValid() && writable(junction)->addLink(chain->objectId(), outlet);
}

bool KyBaseNetworkManager::updateLinkedPipeChainSegmentOfJunction(Junction* junction, const Chain* chain, bool onFirst,
                                                                  const OdGeTol& pointTol, const OdGeTol& vectorTol) {
  if (!junction->isLinkedTo(chain->objectId())) return false;
  const Outlet outlet = computeLinkedJunctionPipeChainSegment(chain, onFirst);
  // Differences within the tolerances are not written, so a chain and its junction do not keep
  // setting each other off over rounding.
  if (!outlet.isValid() || outlet.isEqualTo(junction->getLinkOf(chain->objectId()), pointTol, vectorTol)) return false;
  return writable(junction)->updateLinkOf(chain->objectId(), outlet);
}

bool KyBaseNetworkManager::removeLinkedPipeChainSegmentOfJunction(Junction* junction, const Chain* chain) {
  return junction->isLinkedTo(chain->objectId()) && writable(junction)->removeLinkOf(chain->objectId());
}

// Refreshes the stored outlets from the chains as they are now, then puts the junction at the mean
// of the chain ends.
bool KyBaseNetworkManager::updatePipeChainJunction(KyDbDatabase* /*database*/, Junction* junction,
                                                   const OdGeTol& /*tol*/) {
  if (junction->isDegenerate()) return false;
  OdGeVector3d sum;
  std::size_t count = 0;
  for (const OdDbObjectId& chainId : junction->linkedPipeChainIds()) {
    const auto chain = chainId.openAs<Chain>();
    // A link whose chain cannot be opened is kept but has no say in the mean.
    if (!chain) continue;
    // The stored outlet tells the end: while events are waiting, the chain may still name the junction at the other.
    const Outlet stored = junction->getLinkOf(chainId);
    const Outlet outlet = computeLinkedJunctionPipeChainSegment(chain, stored.linkedOnFirstPipeChainPoint());
    if (!outlet.isValid()) continue;
    // A small difference is not stored, yet the sum below takes the fresh location, so the mean
    // rests on the true ends of the chains.
    if (!outlet.isEqualTo(stored, KyThresholds::zero_CmTol, KyThresholds::zero_CmTol)) {
      writable(junction)->updateLinkOf(chainId, outlet);
    }
    sum += outlet.outGoingPipeChainSegmentPlacement().location().asVector();
    ++count;
  }
  // Keeps the division below from a zero count, and the junction stays in place when none of its
  // chains could be used.
  if (count == 0) return false;
  // Ends at (0,0,0), (2,0,0) and (1,3,0) put the junction at (1,1,0). The spatial index is brought
  // up to date only if the junction moved.
  if (cadhost::moveToOwningLevel(junction, OdGePoint3d::kOrigin + sum / static_cast<double>(count)))
    cadhost::reindex(junction);
  // True whenever the junction is open for writing by now, be it through this call or already
  // through the caller.
  return junction->isWriteEnabled();
}

// To be called after a link was taken away: a junction that has become degenerate is erased, and
// any other is settled anew among the chains it has left.
bool KyBaseNetworkManager::removeUpdatePipeChainJunction(KyDbDatabase* database, Junction* junction,
                                                         const OdGeTol& tol) {
  if (!junction->isDegenerate()) return updatePipeChainJunction(database, junction, tol);
  writable(junction)->erase();
  return true;
}
