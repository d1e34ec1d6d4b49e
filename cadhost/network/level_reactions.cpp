// How the networks follow when a level is changed, erased or moved in the stack.

#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/document/document.h>
#include <cadhost/document/scope_guards.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/states/drawing_states.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/levels/level_helpers.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "cadhost/document/model_space.h"
#include "cadhost/network/chain_reaction.h"

namespace {

using cadhost::writable;
using Chain = KyBasePipeChainEntity;
using ChainPoint = KyLevelRelativeAxis2Placement3D;
using Guest = KyBasePipeChainGuestEntity;
using Junction = KyBasePipeChainJunctionEntity;

// A reaction that fails is taken back, and the edit stays.
void runReaction(KyDocument* document, const std::function<void()>& reaction) {
  bool success = false;
  document->StartTransaction(true, true);
  const TransactionScopeGuard guard(document, success);
  try {
    reaction();
    success = true;
  } catch (...) {
  }
}

// Gives the point that location, on the level that owns it. Writes, and tells so, only if something differs.
bool movePointToOwningLevel(Chain* chain, std::size_t index, const OdGePoint3d& location) {
  const ChainPoint old = chain->getPointAt(index);
  const ChainPoint point = ChainPoint::onOwningLevel(chain->database(), old.relativePlacement().movedTo(location));
  if (point.ownedLevelId() == old.ownedLevelId() && point.relativeLocation().isEqualTo(old.relativeLocation()))
    return false;
  return writable(chain)->updatePointAt(index, point);
}

// An outlet is stored on the level of its chain's end, and has to change levels with it.
void restoreOutlets(const Chain* chain) {
  for (const bool onFirst : cadhost::kBothEnds) {
    const auto junction = KyPipeChainEnd(chain, onFirst).nodeId().openAs<Junction>(OdDb::kForWrite);
    if (junction) junction->updateLinkOf(chain->objectId(), junction->getLinkOf(chain->objectId()));
  }
}

void removeSegment(Chain* chain, std::size_t segment) {
  for (const OdDbObjectId& guestId : chain->guestIds()) {
    const auto guest = guestId.openAs<Guest>(OdDb::kForWrite);
    if (!guest || guest->hostPipeChainSegmentIdx() < segment) continue;
    if (guest->hostPipeChainSegmentIdx() == segment) {
      guest->erase();
    } else {
      guest->setHostPipeChain(chain->objectId(), guest->hostPipeChainSegmentIdx() - 1);
    }
  }
  writable(chain)->removePointAt(segment);
}

// Levels that move against each other can bring two points of a riser together. Tells whether they did.
bool removeCollapsedSegments(Chain* chain) {
  bool removed = false;
  for (std::size_t segment = chain->nr_segments(); segment-- > 0;) {
    if (chain->segmentAt(segment).length() > KyThresholds::Micron) continue;
    removeSegment(chain, segment);
    removed = true;
  }
  return removed;
}

// They also tilt a sloping segment, and can turn a riser over.
void aimFrames(Chain* chain) {
  for (std::size_t index = 0; index < chain->nr_points(); ++index) {
    const std::size_t segment = std::min(index, chain->nr_segments() - 1);
    const OdGeVector3d direction = chain->getDirectionForSegment(segment);
    if (chain->getPointAt(index).axis().isCodirectionalTo(direction, KyThresholds::zero_MicronTol)) continue;
    Axis2Placement3D frame = chain->getPointAt(segment).relativePlacement();
    const OdGePoint3d pivot = frame.location();
    frame.transformBy(KyNetworkElementUtilities::computePipeChainPlacementRotationMatrix(
        pivot + frame.axis(), pivot + direction, pivot, frame.crossDirection()));
    cadhost::setPointDirections(chain, index, frame);
  }
}

bool spansLevels(const Chain* chain) {
  return std::ranges::any_of(chain->points(),
                             [&](const ChainPoint& point) { return point.ownedLevelId() != chain->ownedLevelId(); });
}

// The points of a chain that spans levels go with their own levels, which changes its shape. Gives false when the
// chain had no segment left, and is erased.
bool reshapeAcrossLevels(Chain* chain, KyDocument& document) {
  if (!spansLevels(chain)) return true;
  // Without its snapshot the chain's event does not take the renumbered segments for moved ones.
  if (removeCollapsedSegments(chain)) document.removeModifyingObjectPreviousStateOf(chain);
  if (chain->isDegenerate()) {
    writable(chain)->erase();
    return false;
  }
  aimFrames(chain);
  return true;
}

void relevelChain(Chain* chain, KyDocument& document) {
  if (!reshapeAcrossLevels(chain, document)) return;
  bool changed = false;
  for (std::size_t index = 0; index < chain->nr_points(); ++index) {
    changed |= movePointToOwningLevel(chain, index, chain->getPointAt(index).absoluteLocation());
  }
  if (changed) restoreOutlets(chain);
}

// Puts the guest on the nearest point of its segment's axis, and on the level that owns that point.
void reprojectGuest(const KyBaseNetworkManager& manager, Guest* guest, const OdGePoint3d& location) {
  const auto host = guest->hostPipeChainId().openAs<Chain>();
  if (!host || guest->hostPipeChainSegmentIdx() >= host->nr_segments()) return;
  const OdGePoint3d position = host->axisSegmentAt(guest->hostPipeChainSegmentIdx()).closestPointTo(location);
  const auto isThere = [&](const OdGePoint3d& point) {
    return point.isEqualTo(position, KyThresholds::zero_MicronTol);
  };
  if (isThere(guest->positionOnPipeChainAxis()) && isThere(guest->location()) &&
      guest->ownedLevelId() == manager.ComputeOwnedLevelIdOf(position)) {
    return;
  }
  cadhost::placeGuest(manager, guest, host, position);
}

// The levels before and after one of them was moved in the stack.
class Reorder {
 public:
  Reorder(const KyLevelElevations& before, const KyLevelElevations& after)
      : before_(before.begin(), before.end()), after_(after.begin(), after.end()) {}

  /// A chain keeps its shape and goes with the level of one of its ends, a linked one if it can.
  double shiftOf(const Chain* chain) const {
    for (const bool onFirst : cadhost::kBothEnds) {
      const KyPipeChainEnd end(chain, onFirst);
      const double rise = riseOf(chain->getPointAt(end.pointIndex()).ownedLevelId());
      const bool onlyOtherEndIsLinked = !end.nodeId() && KyPipeChainEnd(chain, !onFirst).nodeId();
      if (std::abs(rise) > KyThresholds::Mm && !onlyOtherEndIsLinked) return rise;
    }
    return 0.0;
  }

  /// Where the placement was before, raised by `shift`. One on a level that was not there stays.
  OdGePoint3d shifted(const ChainPoint& placement, double shift) const {
    const auto level = before_.find(placement.ownedLevelId());
    if (level == before_.end()) return placement.absoluteLocation();
    return placement.relativeLocation() + OdGeVector3d::kZAxis * (level->second + shift);
  }

 private:
  double riseOf(const OdDbObjectId& levelId) const {
    return before_.contains(levelId) && after_.contains(levelId) ? after_.at(levelId) - before_.at(levelId) : 0.0;
  }

  std::map<OdDbObjectId, double> before_;
  std::map<OdDbObjectId, double> after_;
};

bool reachesIntoItsFirstLevel(const Chain* chain) {
  const KyElevationRange range = KyLevelHelpers::getLevelElevationLimits(chain->ownedLevelId(), KyThresholds::Micron);
  return std::ranges::any_of(chain->points(), [&](const ChainPoint& point) {
    const double z = point.absoluteLocation().z;
    return point.ownedLevelId() == chain->ownedLevelId() && range.bottom <= z && z < range.top;
  });
}

// The top level holds all that lies above it, and the bottom level all below: a level put on top of it or under it
// takes some of that without a change of its dimensions.
bool stackEndsChanged(const KyLevelObjectState& before, const KyBaseLevelObject& level) {
  return before.nextLevelId().isNull() != level.nextLevelId().isNull() ||
         before.previousLevelId().isNull() != level.previousLevelId().isNull();
}

}  // namespace

// Every element keeps its place in the world and takes the level that owns that place. Then what hangs on the chains
// is brought back to them. The spatial index follows by itself.
void KyBaseNetworkManager::relevelNetworks(KyDbDatabase* database) {
  OdArray<KyBasePipeChainEntityPtr> chains;
  OdArray<KyBasePipeChainJunctionEntityPtr> junctions;
  OdArray<KyBasePipeChainGuestEntityPtr> guests;
  cadhost::forEachEntity(*database, [&](OdDbEntity& entity) {
    if (const auto chain = Chain::cast(&entity)) {
      if (!chain->isDegenerate()) chains.append(chain);
    } else if (const auto guest = Guest::cast(&entity)) {
      guests.append(guest);
    } else if (const auto junction = Junction::cast(&entity); junction && junction->isBondedToPipes()) {
      junctions.append(junction);
    } else if (const auto node = KyBaseNetworkNodeEntity::cast(&entity)) {
      cadhost::moveToOwningLevel(node, node->location());
    }
  });

  for (Chain* chain : chains) relevelChain(chain, *logicDocument()->kyDocument());
  for (Junction* junction : junctions) updatePipeChainJunction(database, junction, KyThresholds::zero_CmTol);
  for (Guest* guest : guests) {
    if (!guest->isErased()) reprojectGuest(*this, guest, guest->location());
  }
  for (const Chain* chain : chains) {
    if (!chain->isErased()) ChainReaction(*this, database, chain).refreshLinks();
  }
}

void KyBaseNetworkManager::DbReactorLevelObjectModified(KyDbDatabase* database, const KyBaseLevelObject* level) {
  if (level->isUndoing() || level->isNotifyEnabled()) return;
  KyDocument* document = logicDocument()->kyDocument();
  const auto* before = document->previousStateOf<KyLevelObjectState>(level);
  if (before && (before->dimensionsDifferFrom(*level) || stackEndsChanged(*before, *level))) {
    runReaction(document, [&] { relevelNetworks(database); });
  }
}

void KyBaseNetworkManager::DbReactorLevelObjectErased(KyDbDatabase* database, const KyBaseLevelObject* level,
                                                      bool erased) {
  if (!erased || level->isUndoing()) return;
  runReaction(logicDocument()->kyDocument(), [&] {
    cadhost::forEachEntity(*database, [&](OdDbEntity& entity) {
      // A chain's level is that of its first point. Guests go with their hosts.
      const auto element = KyBaseNetworkElementEntity::cast(&entity);
      if (element && !Guest::cast(element) && element->ownedLevelId() == level->objectId()) writable(&entity)->erase();
    });
    relevelNetworks(database);
  });
}

DeleteObjectCheckResultData KyBaseNetworkManager::kyCanDeleteLevel(const KyDbDatabase* database,
                                                                   const KyBaseLevelObject* level) const {
  const auto isOnLevel = [&](const ChainPoint& point) { return point.ownedLevelId() == level->objectId(); };
  bool cutsChain = false;
  cadhost::forEachEntity(*database, [&](const OdDbEntity& entity) {
    const auto chain = Chain::cast(&entity);
    cutsChain |= chain && spansLevels(chain) && std::ranges::any_of(chain->points(), isOnLevel);
  });

  const cadhostModule* module = cadhostModule::Instance();
  const OdString caption = module->kyGetLocalizedString(u"strCmdDeleteLevel_Caption");
  if (cutsChain) {
    return {DeleteObjectCheckResult::Refused,
            module->kyGetLocalizedString(u"strCmdDeleteLevel_MultiLevelPipeChainDetect"), caption};
  }
  return {DeleteObjectCheckResult::AskUser, module->kyGetLocalizedString(u"strCmdDeleteLevel_AskConfirmation"),
          caption};
}

void KyBaseNetworkManager::PostProcessingLevelsOrderChange(KyDbDatabase* database,
                                                           const KyLevelElevations& elevationsBefore) const {
  const Reorder reorder(elevationsBefore, database->kyGetSortedLevelElevations(true));
  cadhost::forEachEntity(*database, [&](OdDbEntity& entity) {
    const auto chain = Chain::cast(&entity);
    if (!chain || chain->isDegenerate()) return;
    if (!reachesIntoItsFirstLevel(chain)) {
      // It does not go as one piece: its points went with their levels, take the levels that now own them, and what
      // hangs on it follows its new shape.
      relevelChain(chain, *logicDocument()->kyDocument());
      if (chain->isErased()) return;
      for (const OdDbObjectId& guestId : chain->guestIds()) {
        if (const auto guest = guestId.openAs<Guest>()) reprojectGuest(*this, guest, guest->location());
      }
      return;
    }
    const double shift = reorder.shiftOf(chain);
    for (std::size_t index = 0; index < chain->nr_points(); ++index) {
      movePointToOwningLevel(chain, index, reorder.shifted(chain->getPointAt(index), shift));
    }
    for (const OdDbObjectId& guestId : chain->guestIds()) {
      if (const auto guest = guestId.openAs<Guest>()) {
        reprojectGuest(*this, guest, reorder.shifted(guest->levelRelativePlacement(), shift));
      }
    }
  });
  // Each node went with its level, and takes the one that now owns it, as the points of the chains did: were it left
  // on the old one, the next change of order would part it from its chain.
  cadhost::forEachEntity(*database, [](OdDbEntity& entity) {
    if (const auto node = KyBaseNetworkNodeEntity::cast(&entity)) cadhost::moveToOwningLevel(node, node->location());
  });
}
