// Copying the networks of one level to another.

#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "cadhost/document/model_space.h"
#include "cadhost/network/elements.h"

class KyBaseNetworkManager::LevelCopy {
 public:
  LevelCopy(const KyBaseNetworkManager& manager, KyDbDatabase* database, const OdDbObjectId& targetLevelId)
      : manager_(manager), database_(database), targetLevelId_(targetLevelId) {}

  void run(const OdDbObjectId& sourceLevelId) {
    OdArray<KyBaseNetworkElementEntityPtr> elements;
    const auto take = [&](const OdDbEntity& entity) {
      const auto element = KyBaseNetworkElementEntity::cast(&entity);
      if (element && element->ownedLevelId() == sourceLevelId) elements.append(element);
    };
    if (database_->numActiveTransactions() > 1) {
      // Inside a host's transaction the lists have yet to hear of its changes.
      cadhost::forEachEntity(*database_, take);
    } else {
      for (const OdDbObjectId& id : manager_.networkElementIdsOnLevel(sourceLevelId)) {
        if (const auto entity = id.openAs<OdDbEntity>()) take(*entity);
      }
    }
    for (const KyBaseNetworkElementEntityPtr& element : elements) {
      if (const auto chain = Chain::cast(element)) copyChain(chain);
      if (const auto leaf = LeafNode::cast(element)) copyLeaf(leaf);
    }
    // These link to the copied chains.
    for (const KyBaseNetworkElementEntityPtr& element : elements) {
      if (const auto junction = Junction::cast(element)) copyJunction(junction);
      if (const auto node = AdvancedNode::cast(element)) copyAdvancedNode(node);
    }
  }

 private:
  // Placed as the source is on its level, but on the target level; a place that falls outside the target's band,
  // as on a level of another height, goes to the level that holds it.
  template <class Element>
  OdSmartPtr<Element> cloneOf(const Element* source) {
    const OdSmartPtr<Element> copy = source->clone();
    manager_.copyData(source, copy);
    copy->setOwnedLevelId(targetLevelId_);
    if constexpr (std::is_same_v<Element, Chain>) {
      for (std::size_t index = 0; index < copy->nr_points(); ++index) {
        copy->updatePointAt(index, KyLevelRelativeAxis2Placement3D::onOwningLevel(
                                       database_, copy->getPointAt(index).absolutePlacement()));
      }
    } else {
      cadhost::moveToOwningLevel(copy, copy->location());
    }
    held_.append(copy);
    return copy;
  }

  // Null for a chain that is not copied.
  Chain* copyOf(const OdDbObjectId& chainId) const {
    const auto entry = chains_.find(chainId);
    return entry == chains_.end() ? nullptr : entry->second;
  }

  void copyChain(const Chain* source) {
    const auto isOnOtherLevel = [&](const auto& point) { return point.ownedLevelId() != source->ownedLevelId(); };
    if (source->isDegenerate() || std::ranges::any_of(source->points(), isOnOtherLevel)) return;

    const KyBasePipeChainEntityPtr copy = cloneOf(source);
    copy->setNodeIdOnStartPoint({});
    copy->setNodeIdOnEndPoint({});
    copy->removeGuests();
    cadhost::appendToModelSpace(database_, copy);
    chains_[source->objectId()] = copy;
    for (const OdDbObjectId& guestId : source->guestIds()) {
      const auto guest = guestId.openAs<Guest>();
      if (guest && !guest->isDegenerate() && guest->hostPipeChainSegmentIdx() < source->nr_segments()) {
        copyGuest(guest, copy, copy->firstPoint() - source->firstPoint());
      }
    }
  }

  // It goes by its host: beside an off-centre location line it may lie on another level.
  void copyGuest(const Guest* source, Chain* host, const OdGeVector3d& rise) {
    const KyBasePipeChainGuestEntityPtr copy = cloneOf(source);
    copy->setHostPipeChain(host->objectId(), source->hostPipeChainSegmentIdx());
    copy->setPositionOnPipeChainAxis(source->positionOnPipeChainAxis() + rise);
    cadhost::moveToOwningLevel(copy, source->location() + rise);
    // Listed at once, since the host may be cut before the guest's event.
    host->addGuest(cadhost::appendToModelSpace(database_, copy));
  }

  // The events link it to the chain end that it lies on.
  void copyLeaf(const LeafNode* source) {
    const KyBaseNetworkLeafNodeEntityPtr copy = cloneOf(source);
    copy->setLinkedPipeChain({}, false);
    cadhost::appendToModelSpace(database_, copy);
  }

  void copyJunction(const Junction* source) {
    const OdDbObjectIdArray chainIds = source->linkedPipeChainIds();
    const bool isComplete = std::ranges::all_of(chainIds, [&](const OdDbObjectId& id) { return chains_.contains(id); });
    if (source->isDegenerate() || (source->isBondedToPipes() && !isComplete)) return;

    const KyBasePipeChainJunctionEntityPtr copy = cloneOf(source);
    copy->removeLinks();
    cadhost::appendToModelSpace(database_, copy);
    for (const OdDbObjectId& chainId : chainIds) {
      Chain* chain = copyOf(chainId);
      if (!chain) continue;
      const bool onFirst = source->getLinkOf(chainId).linkedOnFirstPipeChainPoint();
      const Outlet outlet = manager_.computeLinkedJunctionPipeChainSegment(chain, onFirst);
      if (outlet.isValid() && copy->addLink(chain->objectId(), outlet))
        cadhost::setNodeId(chain, onFirst, copy->objectId());
    }
  }

  void copyAdvancedNode(const AdvancedNode* source) {
    const KyBaseNetworkAdvancedNodeEntityPtr copy = cloneOf(source);
    cadhost::appendToModelSpace(database_, copy);
    for (std::size_t outlet = 0; outlet < source->nr_outlets(); ++outlet) {
      bool onFirst = false;
      Chain* chain =
          source->isEnabledToBeLinked(outlet) ? copyOf(source->linkedPipeChainIdOfOutlet(outlet, onFirst)) : nullptr;
      copy->updateLinkOf(outlet, chain ? chain->objectId() : OdDbObjectId(), onFirst);
      if (chain) cadhost::setNodeId(chain, onFirst, copy->objectId());
    }
  }

  const KyBaseNetworkManager& manager_;
  KyDbDatabase* database_;
  OdDbObjectId targetLevelId_;
  KyHeldEntities held_;
  std::unordered_map<OdDbObjectId, Chain*> chains_;  // the copy of each source chain
};

void KyBaseNetworkManager::CopyLevelObjectsFromTo(KyDbDatabase* database, const OdDbObjectId& sourceLevelId,
                                                  const OdDbObjectId& targetLevelId) const {
  LevelCopy(*this, database, targetLevelId).run(sourceLevelId);
}
