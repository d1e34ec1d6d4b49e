// The events of junctions, nodes and guests. They write the chain's side of a link; the chain's event does the rest.

#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/states/entity_states.h>

#include "cadhost/network/elements.h"

namespace {

// An end of a chain, as a node records it.
struct Link {
  OdDbObjectId chainId{};
  bool onFirst = true;

  bool operator==(const Link&) const = default;
};

using Links = OdArray<Link>;

// These three read an entity or its snapshot.

template <class JunctionOrState>
Links junctionLinksOf(const JunctionOrState& junction) {
  Links links;
  for (const OdDbObjectId& chainId : junction.linkedPipeChainIds()) {
    links.append({chainId, junction.getLinkOf(chainId).linkedOnFirstPipeChainPoint()});
  }
  return links;
}

template <class NodeOrState>
Link outletLinkOf(const NodeOrState& node, std::size_t outlet) {
  Link link;
  link.chainId = node.linkedPipeChainIdOfOutlet(outlet, link.onFirst);
  return link;
}

template <class LeafOrState>
Link leafLinkOf(const LeafOrState& leaf) {
  return {leaf.linkedPipeChainId(), leaf.linkedOnFirstPipeChainPoint()};
}

bool isEdit(const OdDbObject* object) { return !object->isUndoing() && !object->isNotifyEnabled(); }

bool isErasure(const OdDbObject* object, bool erased) { return erased && !object->isUndoing(); }

// Whether another node holds the chain's end and lies at it. Two nodes that come to one free end in one edit both
// find it free; the first whose event claims it keeps it.
bool isHeldInPlaceByAnother(const KyBasePipeChainEntity* chain, bool onFirst, const OdDbObjectId& nodeId,
                            const OdGeTol& tol) {
  const KyPipeChainEnd end(chain, onFirst);
  if (end.nodeId().isNull() || end.nodeId() == nodeId) return false;
  const OdDbObjectPtr other = end.nodeId().openObject();
  if (!other || other->isErased()) return false;
  if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(other)) {
    return cadhost::holdsEnd(leaf, chain, onFirst) && leaf->location().isEqualTo(end.axisPoint(), tol);
  }
  const auto node = KyBaseNetworkAdvancedNodeEntity::cast(other);
  const std::size_t outlet = node ? node->getOutletLinkedTo(chain->objectId(), onFirst) : kNoIndex;
  return outlet != kNoIndex && node->locationOfOutlet(outlet).isEqualTo(end.axisPoint(), tol);
}

}  // namespace

/// The reaction to one event of a node. Whatever it changes stays open until it is destroyed.
class KyBaseNetworkManager::NodeReaction {
 public:
  NodeReaction(KyBaseNetworkManager& manager, const KyBaseNetworkNodeEntity* node,
               const OdGeTol& tol = KyThresholds::zero_CmTol, double length = KyThresholds::Mm)
      : manager_(manager), node_(node), tol_(tol), length_(length) {}

  void junctionAppended(const Junction* junction) {
    for (const Link& link : junctionLinksOf(*junction)) claim(link);
  }

  void junctionModified(const Junction* junction) {
    const auto* before = snapshot<KyPipeChainJunctionEntityState>();
    if (!before) return;
    const Links oldLinks = junctionLinksOf(*before);
    const Links links = junctionLinksOf(*junction);
    bool hasChanged = false;
    for (const Link& link : oldLinks) {
      if (links.contains(link)) continue;
      release(link);
      hasChanged = true;
    }
    for (const Link& link : links) {
      if (!oldLinks.contains(link)) {
        claim(link);
        hasChanged = true;
      } else if (junction->isBondedToPipes() &&
                 !junction->getLinkOf(link.chainId)
                      .isEqualTo(before->getLinkOf(link.chainId), KyThresholds::zero_CmTol, KyThresholds::zero_CmTol)) {
        pullOntoOutlet(junction, link.chainId);
        hasChanged = true;
      }
    }
    // The fitting is another now, and so is what it cuts off each chain.
    for (const Link& link : hasChanged ? links : Links()) cadhost::redraw(link.chainId, held_);
  }

  void junctionErased(const Junction* junction) {
    Links links = junctionLinksOf(*junction);
    if (const auto* before = snapshot<KyPipeChainJunctionEntityState>()) links.appendAll(junctionLinksOf(*before));
    for (const Link& link : links) release(link);
  }

  void advancedNodeChanged(KyDbDatabase* database, const KyBaseNetworkAdvancedNodeEntityPtr& node, bool appended) {
    if (!appended) releaseFormerOutlets(node);
    for (std::size_t outlet = 0; outlet < node->nr_outlets(); ++outlet) {
      const OdGePoint3d location = node->locationOfOutlet(outlet);
      if (node->isLinked(outlet)) {
        if (!confirm(outletLinkOf(*node, outlet), location)) cadhost::writable(node.get())->removeLinkOf(outlet);
      } else if (node->isEnabledToBeLinked(outlet)) {
        Axis2Placement3D end;
        Link found;
        found.chainId = manager_.searchConsistentPipeChainNearPointForNetworkNodeOutlet(
            database, location, KyThresholds::Cm, params(), true, end, found.onFirst, tol_);
        if (end.location().isEqualTo(location, tol_)) claim(found);
      }
    }
  }

  void advancedNodeErased(const AdvancedNode* node) {
    releaseFormerOutlets(node);
    for (std::size_t outlet = 0; outlet < node->nr_outlets(); ++outlet) release(outletLinkOf(*node, outlet));
  }

  void leafChanged(KyDbDatabase* database, const KyBaseNetworkLeafNodeEntityPtr& leaf, bool appended) {
    const Link former = appended ? Link() : formerLeafLink();
    const Link link = leafLinkOf(*leaf);
    if (former != link) release(former);
    if (link.chainId) {
      if (!confirm(link, leaf->location())) cadhost::writable(leaf.get())->setLinkedPipeChain({}, link.onFirst);
      return;
    }
    Axis2Placement3D end;
    Link found;
    found.chainId = manager_.searchConsistentPipeChainNearPointForNetworkLeafNode(
        database, leaf->location(), nodeSearchRadiusOf(leaf), params(), true, end, found.onFirst, tol_);
    // It would snap back to the chain that it has just been taken from.
    if (found.chainId != former.chainId) claim(found);
  }

  void leafErased(const LeafNode* leaf) {
    release(formerLeafLink());
    release(leafLinkOf(*leaf));
  }

 private:
  template <class State>
  const State* snapshot() const {
    return manager_.logicDocument()->kyDocument()->previousStateOf<State>(node_);
  }

  NetworkElementParamStruct params() const { return NetworkElementParamStruct::of(node_); }

  Link formerLeafLink() const {
    const auto* before = snapshot<KyNetworkLeafNodeEntityState>();
    return before ? leafLinkOf(*before) : Link();
  }

  void releaseFormerOutlets(const AdvancedNode* node) {
    const auto* before = snapshot<KyNetworkNodeEntityState>();
    for (std::size_t outlet = 0; before && outlet < before->nr_outlets(); ++outlet) {
      if (const Link link = outletLinkOf(*before, outlet); link != outletLinkOf(*node, outlet)) release(link);
    }
  }

  void claim(const Link& link) {
    const auto chain = link.chainId.openAs<Chain>();
    if (chain && manager_.setPipeChainNetworkElementRelationship(node_->objectId(), chain, link.onFirst, length_)) {
      held_.append(chain);
    }
  }

  bool release(const Link& link) {
    const auto chain = link.chainId.openAs<Chain>();
    if (!chain || !manager_.resetPipeChainNetworkElementRelationship(node_->objectId(), chain, link.onFirst))
      return false;
    held_.append(chain);
    return true;
  }

  // Claims an end that lies at the location, and releases one that does not; the chain's event then drops the link.
  // False when the chain does not know of the link or another node holds the end, so that the node has to drop it.
  bool confirm(const Link& link, const OdGePoint3d& location) {
    const auto chain = link.chainId.openAs<Chain>();
    if (!chain) return false;
    if (!KyPipeChainEnd(chain, link.onFirst).axisPoint().isEqualTo(location, tol_)) {
      return isAwaitingEvent(chain, link.onFirst) || release(link);
    }
    if (isHeldInPlaceByAnother(chain, link.onFirst, node_->objectId(), tol_)) return false;
    claim(link);
    return true;
  }

  // Whether this node's end of the chain has itself moved. Then the chain's event decides whether the node follows.
  bool isAwaitingEvent(const Chain* chain, bool onFirst) const {
    const auto* before = manager_.logicDocument()->kyDocument()->previousStateOf<KyPipeChainEntityState>(chain);
    const KyPipeChainEnd end(chain, onFirst);
    return before && end.nodeId() == node_->objectId() &&
           !end.axisPoint().isEqualTo(onFirst ? before->firstAxisPoint() : before->lastAxisPoint(), tol_);
  }

  void pullOntoOutlet(const Junction* junction, const OdDbObjectId& chainId) {
    const auto chain = chainId.openAs<Chain>();
    if (chain && manager_.updatePipeChainNetworkElementRelationship(junction, chain, tol_, length_))
      held_.append(chain);
  }

  KyBaseNetworkManager& manager_;
  const KyBaseNetworkNodeEntity* node_;
  OdGeTol tol_;
  double length_;
  KyHeldEntities held_;
};

// Junctions

void KyBaseNetworkManager::DbReactorPipeChainJunctionAppend(KyDbDatabase* database, const Junction* junction,
                                                            const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                            double length) {
  dbReactorPipeChainJunctionAppendModified(database, junction, true, pointTol, vectorTol, length);
}

void KyBaseNetworkManager::DbReactorPipeChainJunctionModified(KyDbDatabase* database, const Junction* junction,
                                                              const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                              double length) {
  add_updateNetworkAdjacencyListsOf(junction);
  dbReactorPipeChainJunctionAppendModified(database, junction, false, pointTol, vectorTol, length);
}

void KyBaseNetworkManager::DbReactorPipeChainJunctionErased(KyDbDatabase* database, const Junction* junction,
                                                            bool erased) {
  updateNetworkAdjacencyListsOnErase(junction, erased);
  dbReactorPipeChainJunctionErased(database, junction, erased);
}

void KyBaseNetworkManager::dbReactorPipeChainJunctionAppendModified(KyDbDatabase*, const Junction* junction,
                                                                    bool append, const OdGeTol& pointTol,
                                                                    const OdGeTol&, double length) {
  if (append) {
    if (!junction->isUndoing()) NodeReaction(*this, junction, pointTol, length).junctionAppended(junction);
  } else if (isEdit(junction) && !junction->isDegenerate()) {
    NodeReaction(*this, junction, pointTol, length).junctionModified(junction);
  }
}

void KyBaseNetworkManager::dbReactorPipeChainJunctionErased(KyDbDatabase*, const Junction* junction, bool erasing) {
  if (isErasure(junction, erasing)) NodeReaction(*this, junction).junctionErased(junction);
}

// Advanced nodes

void KyBaseNetworkManager::DbReactorNetworkAdvancedNodeAppend(KyDbDatabase* database, const AdvancedNode* node,
                                                              const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                              double length) {
  dbReactorNetworkAdvancedNodeAppendModified(database, node, true, pointTol, vectorTol, length);
}

void KyBaseNetworkManager::DbReactorNetworkAdvancedNodeModified(KyDbDatabase* database, const AdvancedNode* node,
                                                                const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                                double length) {
  add_updateNetworkAdjacencyListsOf(node);
  dbReactorNetworkAdvancedNodeAppendModified(database, node, false, pointTol, vectorTol, length);
}

void KyBaseNetworkManager::DbReactorNetworkAdvancedNodeErased(KyDbDatabase* database, const AdvancedNode* node,
                                                              bool erased) {
  updateNetworkAdjacencyListsOnErase(node, erased);
  dbReactorNetworkAdvancedNodeErased(database, node, erased);
}

void KyBaseNetworkManager::dbReactorNetworkAdvancedNodeAppendModified(KyDbDatabase* database, const AdvancedNode* node,
                                                                      bool append, const OdGeTol& pointTol,
                                                                      const OdGeTol&, double length) {
  if (isEdit(node)) NodeReaction(*this, node, pointTol, length).advancedNodeChanged(database, node, append);
}

void KyBaseNetworkManager::dbReactorNetworkAdvancedNodeErased(KyDbDatabase*, const AdvancedNode* node, bool erasing) {
  if (isErasure(node, erasing)) NodeReaction(*this, node).advancedNodeErased(node);
}

// Leaf nodes

void KyBaseNetworkManager::DbReactorNetworkLeafNodeAppend(KyDbDatabase* database, const LeafNode* leaf,
                                                          const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                          double length) {
  dbReactorNetworkLeafNodeAppendModified(database, leaf, true, pointTol, vectorTol, length);
}

void KyBaseNetworkManager::DbReactorNetworkLeafNodeModified(KyDbDatabase* database, const LeafNode* leaf,
                                                            const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                            double length) {
  add_updateNetworkAdjacencyListsOf(leaf);
  dbReactorNetworkLeafNodeAppendModified(database, leaf, false, pointTol, vectorTol, length);
}

void KyBaseNetworkManager::DbReactorNetworkLeafNodeErased(KyDbDatabase* database, const LeafNode* leaf, bool erased) {
  updateNetworkAdjacencyListsOnErase(leaf, erased);
  dbReactorNetworkLeafNodeErased(database, leaf, erased);
}

void KyBaseNetworkManager::dbReactorNetworkLeafNodeAppendModified(KyDbDatabase* database, const LeafNode* leaf,
                                                                  bool append, const OdGeTol& pointTol, const OdGeTol&,
                                                                  double length) {
  if (isEdit(leaf)) NodeReaction(*this, leaf, pointTol, length).leafChanged(database, leaf, append);
}

void KyBaseNetworkManager::dbReactorNetworkLeafNodeErased(KyDbDatabase*, const LeafNode* leaf, bool erasing) {
  if (isErasure(leaf, erasing)) NodeReaction(*this, leaf).leafErased(leaf);
}

// Guests

void KyBaseNetworkManager::DbReactorPipeChainGuestAppend(KyDbDatabase* database, const Guest* guest,
                                                         const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                         double length) {
  dbReactorPipeChainGuestAppendModified(database, guest, true, pointTol, vectorTol, length);
}

void KyBaseNetworkManager::DbReactorPipeChainGuestModified(KyDbDatabase* database, const Guest* guest,
                                                           const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                           double length) {
  dbReactorPipeChainGuestAppendModified(database, guest, false, pointTol, vectorTol, length);
}

void KyBaseNetworkManager::DbReactorPipeChainGuestErased(KyDbDatabase* database, const Guest* guest, bool erased) {
  dbReactorPipeChainGuestErased(database, guest, erased);
}

void KyBaseNetworkManager::dbReactorPipeChainGuestAppendModified(KyDbDatabase*, const Guest* guest, bool append,
                                                                 const OdGeTol&, const OdGeTol&, double) {
  // A guest stays on its host, and the host does not depend on where it sits: only a new one is taken in.
  if (!append || !isEdit(guest)) return;
  if (const auto host = guest->hostPipeChainId().openAs<Chain>())
    addGuestRelationshipToPipeChain(host, guest->objectId());
}

void KyBaseNetworkManager::dbReactorPipeChainGuestErased(KyDbDatabase*, const Guest* guest, bool erasing) {
  if (!isErasure(guest, erasing)) return;
  if (const auto host = guest->hostPipeChainId().openAs<Chain>())
    resetPipeChainGuestRelationship(guest->objectId(), host);
}
