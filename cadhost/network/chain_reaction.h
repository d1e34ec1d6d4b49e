#pragma once

#include <cadhost/states/entity_states.h>

#include <cstddef>
#include <initializer_list>
#include <optional>

#include "cadhost/network/elements.h"

/// Brings the guests and the links of one chain in line with what has happened to it. Whatever it changes stays open
/// until it is destroyed. When it has run, each end of the chain is free or linked on both sides.
class KyBaseNetworkManager::ChainReaction {
 public:
  ChainReaction(KyBaseNetworkManager& manager, KyDbDatabase* database, const Chain* chain,
                const OdGeTol& pointTol = KyThresholds::zero_CmTol, const OdGeTol& vectorTol = KyThresholds::zero_CmTol)
      : manager_(manager), database_(database), chain_(chain), pointTol_(pointTol), vectorTol_(vectorTol) {}

  void appendedOrModified(bool appended);
  void erased();
  /// The chain is as it was, but its nodes may have moved against it.
  void refreshLinks();

 private:
  /// The node that an end is to be linked to; null for a free end.
  struct Target {
    OdDbObjectId nodeId{};
    std::size_t outlet = kNoIndex;
  };

  const KyPipeChainEntityState* snapshotOf(const Chain* chain) const;
  bool hasMoved(const Chain* chain, bool onFirst) const;

  // Guests
  void followWithGuest(Guest* guest, const KyPipeChainEntityState& before, bool resized);
  std::optional<OdGePoint3d> positionOf(const Guest* guest, const KyPipeChainEntityState& before) const;
  void giveSectionTo(Guest* guest) const;
  void eraseGuest(Guest* guest);
  void eraseGuestsUnder(const Junction* junction, const Chain* host);

  // Finding what an end meets
  void carryJunctionAlong(bool onFirst);
  Target namedTarget(bool onFirst) const;
  Target searchNode(bool onFirst) const;
  Target meetOtherChain(bool onFirst);
  Target cutChain(Chain* other, const OdGePoint3d& point, std::size_t segment, bool onFirst);
  KyBasePipeChainJunctionEntityPtr addJunction(std::initializer_list<Outlet> outlets);

  // Links
  void unlink(const OdDbObjectId& nodeId, bool onFirst);
  void unlinkAllBut(const Target& target, const OdDbObjectId& previousNodeId, bool onFirst);
  void link(const Target& target, bool onFirst);
  void redrawAround(const OdDbObjectId& nodeId);
  void keep(KyBaseEntity* node);
  void settleJunctions();

  KyBaseNetworkManager& manager_;
  KyDbDatabase* database_;
  KyBasePipeChainEntityPtr chain_;
  OdGeTol pointTol_;
  OdGeTol vectorTol_;
  KyHeldEntities held_;
  OdArray<KyBasePipeChainJunctionEntityPtr> junctions_;  // bonded ones whose links may have changed
};
