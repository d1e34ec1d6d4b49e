// The events of a chain, and how its links are renewed.

#include "cadhost/network/chain_reaction.h"

#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>

#include <algorithm>
#include <cmath>

namespace {

using cadhost::kBothEnds;
using Manager = KyBaseNetworkManager;

bool isResized(const Manager::Chain& chain, const KyPipeChainEntityState& before) {
  // A dimension that differs by no more than KyThresholds::Mm counts as unchanged, but any change
  // of shape counts.
  return chain.sectionShape() != before.sectionShape() ||
         std::abs(chain.sectionFirstDimension() - before.sectionFirstDimension()) > KyThresholds::Mm ||
         std::abs(chain.sectionSecondDimension() - before.sectionSecondDimension()) > KyThresholds::Mm;
}

OdDbObjectId previousNodeOf(const KyPipeChainEntityState* before, bool onFirst) {
  // Without an earlier state there is no previous node, and the null id stands for that.
  if (!before) return {};
  return onFirst ? before->nodeIdOnStartPoint() : before->nodeIdOnEndPoint();
}

bool names(const OdDbObjectId& chainId, bool onFirst, const KyBaseEntity* node) {
  // This looks at the chain's side of the link, which may already differ from what the node still
  // records.
  const auto chain = chainId.openAs<Manager::Chain>();
  return chain && KyPipeChainEnd(chain, onFirst).nodeId() == node->objectId();
}

// A link whose chain has let go does not count: that chain's event is on its way to drop it.
bool isFull(const KyBaseEntity* node) {
  // A leaf has room for one chain, so it is full as soon as the chain it records still names it.
  if (const auto leaf = Manager::LeafNode::cast(node)) {
    return names(leaf->linkedPipeChainId(), leaf->linkedOnFirstPipeChainPoint(), leaf);
  }
  const auto junction = Manager::Junction::cast(node);
  // Only a bonded junction has a limit. Other nodes are not full, however many chains they hold.
  if (!junction || junction->isBondedToPipes()) return false;
  const auto count = std::ranges::count_if(junction->linkedPipeChainIds(), [&](const OdDbObjectId& chainId) {
    return names(chainId, junction->getLinkOf(chainId).linkedOnFirstPipeChainPoint(), junction);
  });
  // With a maximum of four and four recorded chains, one of which no longer names the junction,
  // the count is three and a new chain still fits.
  return static_cast<std::size_t>(count) >= junction->bondedPipesMaxNr();
}

// Whether one of its chains has moved, and has yet to decide in its own event whether it stays.
bool awaitsChain(const Manager::Junction* junction, const OdGeTol& tol) {
  return std::ranges::any_of(junction->linkedPipeChainIds(), [&](const OdDbObjectId& chainId) {
    const auto chain = chainId.openAs<Manager::Chain>();
    return chain &&
           !cadhost::holdsEndInPlace(junction, chain, junction->getLinkOf(chainId).linkedOnFirstPipeChainPoint(), tol);
  });
}

}  // namespace

void KyBaseNetworkManager::DbReactorPipeChainAppend(KyDbDatabase* database, const Chain* chain, const OdGeTol& pointTol,
                                                    const OdGeTol& vectorTol) {
  dbReactorPipeChainAppendModified(database, chain, true, pointTol, vectorTol);
}

void KyBaseNetworkManager::DbReactorPipeChainModified(KyDbDatabase* database, const Chain* chain,
                                                      const OdGeTol& pointTol, const OdGeTol& vectorTol) {
  // The adjacency lists are renewed first and in any case, even when the reaction then returns at
  // once, as it does during an undo.
  add_updateNetworkAdjacencyListsOf(chain);
  dbReactorPipeChainAppendModified(database, chain, false, pointTol, vectorTol);
}

void KyBaseNetworkManager::DbReactorPipeChainErased(KyDbDatabase* database, const Chain* chain, bool erased) {
  // The lists follow both erasing and its reversal, while the reaction below runs only for an
  // erasure that is not part of an undo.
  updateNetworkAdjacencyListsOnErase(chain, erased);
  dbReactorPipeChainErased(database, chain, erased, KyThresholds::zero_CmTol);
}

void KyBaseNetworkManager::dbReactorPipeChainAppendModified(KyDbDatabase* database, const Chain* chain, bool append,
                                                            const OdGeTol& pointTol, const OdGeTol& vectorTol) {
  // The reaction is a temporary, so it is destroyed at the end of this statement and lets go of
  // the entities it held open.
  ChainReaction(*this, database, chain, pointTol, vectorTol).appendedOrModified(append);
}

void KyBaseNetworkManager::dbReactorPipeChainErased(KyDbDatabase* database, const Chain* chain, bool erasing,
                                                    const OdGeTol& tol) {
  if (erasing && !chain->isUndoing()) ChainReaction(*this, database, chain, tol, tol).erased();
}

void KyBaseNetworkManager::ChainReaction::appendedOrModified(bool appended) {
  if (chain_->isUndoing() || chain_->isNotifyEnabled() || chain_->isDegenerate()) return;
  // Null for a new chain and also for one without a snapshot. Both ends then count as loose, and
  // no guest is followed, since that needs the earlier state.
  const KyPipeChainEntityState* before = appended ? nullptr : snapshotOf(chain_);
  const bool resized = before && isResized(*chain_, *before);
  for (const OdDbObjectId& guestId : before ? chain_->guestIds() : OdDbObjectIdArray()) {
    if (const auto guest = guestId.openAs<Guest>()) followWithGuest(guest, *before, resized);
  }

  // Both ends let go before either links: one may have come to lie where the other was.
  const auto isLoose = [&](bool onFirst) { return !before || hasMoved(chain_, onFirst); };
  const auto release = [&](bool onFirst) {
    // A loose end looks for a node at its new place, while an end that stayed keeps to the node it
    // names. The junction is carried along before the search, so that the search runs after that
    // move.
    if (isLoose(onFirst)) carryJunctionAlong(onFirst);
    const Target target = isLoose(onFirst) ? searchNode(onFirst) : namedTarget(onFirst);
    // The snapshot's node is passed as well, because the chain may by now name another node while
    // the old one still records the link.
    unlinkAllBut(target, previousNodeOf(before, onFirst), onFirst);
    return target;
  };
  const Target atStart = release(true);
  const Target atEnd = release(false);

  for (const bool onFirst : kBothEnds) {
    Target target = onFirst ? atStart : atEnd;
    // Meeting another chain is tried only when the search found no node, and only after both ends
    // have let go. An end that has not moved is left free.
    if (!target.nodeId && isLoose(onFirst)) target = meetOtherChain(onFirst);
    link(target, onFirst);
    if (resized) redrawAround(target.nodeId);
  }
  // Settling comes last because both unlinking and linking add to the list of junctions, and each
  // is to be judged by its final links.
  settleJunctions();
}

void KyBaseNetworkManager::ChainReaction::refreshLinks() {
  for (const bool onFirst : kBothEnds) {
    // Neither a search nor another chain is tried here. The previous node is left null, so only
    // the node that the end names can be unlinked.
    const Target target = namedTarget(onFirst);
    unlinkAllBut(target, {}, onFirst);
    link(target, onFirst);
  }
  settleJunctions();
}

void KyBaseNetworkManager::ChainReaction::erased() {
  // The empty target matches no node, so both the node that the end names now and the one from the
  // snapshot are released.
  for (const bool onFirst : kBothEnds) unlinkAllBut({}, previousNodeOf(snapshotOf(chain_), onFirst), onFirst);
  for (const OdDbObjectId& guestId : chain_->guestIds()) {
    if (const auto guest = guestId.openAs<Guest>()) eraseGuest(guest);
  }
  settleJunctions();
}

const KyPipeChainEntityState* KyBaseNetworkManager::ChainReaction::snapshotOf(const Chain* chain) const {
  return manager_.logicDocument()->kyDocument()->previousStateOf<KyPipeChainEntityState>(chain);
}

// False for a chain without a snapshot.
bool KyBaseNetworkManager::ChainReaction::hasMoved(const Chain* chain, bool onFirst) const {
  const KyPipeChainEntityState* before = snapshotOf(chain);
  return before && !KyPipeChainEnd(chain, onFirst)
                        .point()
                        .isEqualTo(onFirst ? before->firstPoint() : before->lastPoint(), pointTol_);
}

void KyBaseNetworkManager::ChainReaction::unlink(const OdDbObjectId& nodeId, bool onFirst) {
  const auto node = nodeId.openAs<KyBaseEntity>();
  std::size_t outlet = kNoIndex;
  // The node is kept only if a link was really removed. The test for holding the end also covers
  // repeated calls for the same node, as happens when the current and the previous node are one.
  if (cadhost::holdsEnd(node, chain_, onFirst) &&
      manager_.removePipeChainRelationshipFromNetworkElement(node, chain_, onFirst, outlet)) {
    keep(node);
  }
}

void KyBaseNetworkManager::ChainReaction::unlinkAllBut(const Target& target, const OdDbObjectId& previousNodeId,
                                                       bool onFirst) {
  for (const OdDbObjectId& nodeId : {KyPipeChainEnd(chain_, onFirst).nodeId(), previousNodeId}) {
    if (nodeId != target.nodeId) unlink(nodeId, onFirst);
  }
  const auto node = target.nodeId.openAs<AdvancedNode>();
  // The right node may hold the end at the wrong outlet. The link is then dropped here so that
  // link can add it anew: an end at outlet 0 whose target is outlet 1 is released first.
  if (node && node->getOutletLinkedTo(chain_->objectId(), onFirst) != target.outlet) unlink(target.nodeId, onFirst);
}

void KyBaseNetworkManager::ChainReaction::link(const Target& target, bool onFirst) {
  const auto node = target.nodeId.openAs<KyBaseEntity>();
  bool isLinked = cadhost::holdsEnd(node, chain_, onFirst);
  // Room is checked only for a new link, so an existing one is renewed even at a full node. If the
  // node is full or null, the end becomes free and a null id is written on the chain's side, which
  // keeps both sides in agreement.
  if (isLinked) {
    manager_.updatePipeChainRelationshipOfNetworkElement(node, chain_, onFirst, target.outlet, pointTol_, vectorTol_);
  } else if (node && !isFull(node)) {
    isLinked = manager_.addPipeChainRelationshipToNetworkElement(node, chain_, onFirst, target.outlet);
  }
  if (isLinked) keep(node);
  // The node's event would write this side too, but only if the node has changed, and too late for the next chain.
  manager_.setPipeChainNetworkElementRelationship(isLinked ? target.nodeId : OdDbObjectId(), chain_, onFirst,
                                                  KyThresholds::Mm);
}

// A fitting, and with it the cut-backs of all its chains, depends on the section of each.
void KyBaseNetworkManager::ChainReaction::redrawAround(const OdDbObjectId& nodeId) {
  cadhost::redraw(nodeId, held_);
  const auto junction = nodeId.openAs<Junction>();
  // Only a bonded junction passes the change on to its other chains. The chain of this reaction is
  // left out, as it is the one whose change is being handled.
  if (!junction || !junction->isBondedToPipes()) return;
  for (const OdDbObjectId& chainId : junction->linkedPipeChainIds()) {
    if (chainId != chain_->objectId()) cadhost::redraw(chainId, held_);
  }
}

void KyBaseNetworkManager::ChainReaction::keep(KyBaseEntity* node) {
  held_.append(node);
  const auto junction = Junction::cast(node);
  // Both ends may touch the same junction, and unlinking and linking may each report it, so it is
  // listed once and settled once.
  if (junction && junction->isBondedToPipes() && !junctions_.contains(junction)) junctions_.append(junction);
}

void KyBaseNetworkManager::ChainReaction::settleJunctions() {
  for (Junction* junction : junctions_) {
    // Centring now would stretch the junction after a chain that is leaving it.
    if (!junction->isDegenerate() && awaitsChain(junction, pointTol_)) continue;
    manager_.removeUpdatePipeChainJunction(database_, junction, pointTol_);
  }
}
