// What the end of a chain meets, and the junction that is made where it meets another chain.

#include <algorithm>

#include "cadhost/network/chain_reaction.h"

namespace {

// The outlet that lies at the end, and holds it or is free to. kNoIndex when there is none.
std::size_t outletAt(const KyBaseNetworkAdvancedNodeEntity& node, const KyBasePipeChainEntity* chain, bool onFirst,
                     const OdGeTol& tol) {
  const OdGePoint3d point = KyPipeChainEnd(chain, onFirst).axisPoint();
  const std::size_t linked = node.getOutletLinkedTo(chain->objectId(), onFirst);
  if (node.locationOfOutlet(linked).isEqualTo(point, tol)) return linked;
  for (std::size_t index = 0; index < node.nr_outlets(); ++index) {
    if (node.isEnabledToBeLinked(index) && !node.isLinked(index) &&
        node.locationOfOutlet(index).isEqualTo(point, tol)) {
      return index;
    }
  }
  return kNoIndex;
}

}  // namespace

// A junction cannot be moved by itself. It goes along when all its chains do.
void KyBaseNetworkManager::ChainReaction::carryJunctionAlong(bool onFirst) {
  const auto junction = KyPipeChainEnd(chain_, onFirst).nodeId().openAs<Junction>();
  if (!junction || !junction->isBondedToPipes()) return;
  const bool allMoved = std::ranges::all_of(junction->linkedPipeChainIds(), [&](const OdDbObjectId& chainId) {
    const auto chain = chainId.openAs<Chain>();
    return chain && hasMoved(chain, junction->getLinkOf(chainId).linkedOnFirstPipeChainPoint());
  });
  if (allMoved && manager_.updatePipeChainJunction(database_, junction, pointTol_)) held_.append(junction);
}

// For an end that has stayed. A leaf node follows the axis when the section changes, but an outlet cannot.
KyBaseNetworkManager::ChainReaction::Target KyBaseNetworkManager::ChainReaction::namedTarget(bool onFirst) const {
  const OdDbObjectId nodeId = KyPipeChainEnd(chain_, onFirst).nodeId();
  const auto node = nodeId.openAs<AdvancedNode>();
  if (!node) return {nodeId};
  const std::size_t outlet = outletAt(*node, chain_, onFirst, pointTol_);
  return outlet == kNoIndex ? Target() : Target{nodeId, outlet};
}

// For an end that has moved or is new. Junctions come first, and of each kind the one that the end has already.
KyBaseNetworkManager::ChainReaction::Target KyBaseNetworkManager::ChainReaction::searchNode(bool onFirst) const {
  const KyPipeChainEnd end(chain_, onFirst);
  const auto named = end.nodeId().openAs<KyBaseEntity>();
  const bool isAtAxisEnd = named && named->location().isEqualTo(end.axisPoint(), pointTol_);

  // A junction lies between its outlets, and one that stands by itself on the axis: neither need lie at the end point.
  const auto junction = Junction::cast(named);
  if (junction && cadhost::holdsEndInPlace(junction, chain_, onFirst, pointTol_)) return {end.nodeId()};
  if (const OdDbObjectId holder = cadhost::searchJunctionHolding(chain_, onFirst, pointTol_)) return {holder};
  if (junction && !junction->isBondedToPipes() && isAtAxisEnd) return {end.nodeId()};

  const double radius = cadhost::searchRadiusOf(chain_);
  OdGePoint3d hooked;
  Target target;
  target.nodeId = manager_.searchConsistentJunctionNearPointForPipeChain(database_, end.point(), radius,
                                                                         chain_->objectId(), chain_->networkType(),
                                                                         chain_->locationLine(), hooked, pointTol_);
  if (target.nodeId) return target;

  if (AdvancedNode::cast(named) || (LeafNode::cast(named) && isAtAxisEnd)) target = namedTarget(onFirst);
  if (target.nodeId) return target;
  target.nodeId = manager_.searchConsistentNetworkNodeNearPointForPipeChain(
      database_, end.axisPoint(), radius, chain_->objectId(), chain_->networkType(), chain_->locationLine(), hooked,
      target.outlet, pointTol_);
  return target;
}

KyBaseNetworkManager::ChainReaction::Target KyBaseNetworkManager::ChainReaction::meetOtherChain(bool onFirst) {
  const KyPipeChainEnd end(chain_, onFirst);
  const Axis2Placement3D frame = end.frame();
  OdGePoint3d hit;
  std::size_t segment = kNoIndex;
  const OdDbObjectId otherId = manager_.searchConsistentPipeChainNearPointAlongDirForPipeChain(
      database_, end.point(), frame.axis(), frame.refDirection(), frame.crossDirection(),
      cadhost::searchRadiusOf(chain_), chain_->objectId(), chain_->networkType(), chain_->locationLine(), false, hit,
      segment, pointTol_);
  const auto other = otherId.openAs<Chain>();
  if (!other) return {};
  if (segment != kNoIndex) return cutChain(other, hit, segment, onFirst);

  for (const bool onFirstOfOther : cadhost::kBothEnds) {
    const KyPipeChainEnd otherEnd(other, onFirstOfOther);
    if (!hit.isEqualTo(otherEnd.point(), pointTol_) || otherEnd.nodeId() ||
        cadhost::searchJunctionHolding(other, onFirstOfOther, pointTol_)) {
      continue;
    }
    const auto junction = addJunction({manager_.computeLinkedJunctionPipeChainSegment(chain_, onFirst),
                                       manager_.computeLinkedJunctionPipeChainSegment(other, onFirstOfOther)});
    if (junction) return {junction->objectId()};
  }
  return {};
}

KyBaseNetworkManager::ChainReaction::Target KyBaseNetworkManager::ChainReaction::cutChain(Chain* other,
                                                                                          const OdGePoint3d& point,
                                                                                          std::size_t segment,
                                                                                          bool onFirst) {
  const auto tail =
      manager_.SplitPipeChainOnPoint(other, point, segment, false, held_, pointTol_).first.openAs<Chain>();
  if (!tail) return {};
  const auto junction = addJunction({manager_.computeLinkedJunctionPipeChainSegment(chain_, onFirst),
                                     manager_.computeLinkedJunctionPipeChainSegment(other, false),
                                     manager_.computeLinkedJunctionPipeChainSegment(tail, true)});
  if (!junction) return {};
  eraseGuestsUnder(junction, tail);
  return {junction->objectId()};
}

// Null when an outlet is invalid. The other chains learn of the junction by its append event.
KyBasePipeChainJunctionEntityPtr KyBaseNetworkManager::ChainReaction::addJunction(
    std::initializer_list<Outlet> outlets) {
  if (!std::ranges::all_of(outlets, &Outlet::isValid)) return nullptr;
  const KyBasePipeChainJunctionEntityPtr junction = manager_.CreatePipeChainJunction(nullptr);
  for (const Outlet& outlet : outlets) junction->addLink(outlet.linkedPipeChainId(), outlet);
  cadhost::appendToModelSpace(database_, junction);
  manager_.updatePipeChainJunction(database_, junction, pointTol_);
  held_.append(junction);
  return junction;
}
