// How fans and plain junctions react to being appended, moved, resized and erased.

#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <coreentities/database/database.h>
#include <drawkit/database/block_table.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductnet/entity_states.h>
#include <ductnet/network_manager.h>

#include <algorithm>
#include <cmath>

#include "ductnet/network/rules.h"

namespace ductnet {

// Releases the held entities one by one from the back, so the one held last goes first. The
// reactions rely on this order and on the release waiting until their work is done.
HeldUntilEnd::~HeldUntilEnd() {
  while (!held_.isEmpty()) held_.pop_back();
}

// Marks the graphics as changed without opening the entity for writing. An entity that is already
// open for writing, or that cannot be opened, is left alone. The notified entity goes into the
// held list, so it stays open until the reaction ends.
void redraw(const OdDbObjectId& entityId, KyHeldEntities& held) {
  const auto entity = entityId.openAs<OdDbEntity>();
  if (!entity || entity->isWriteEnabled()) return;
  const auto notified = entityId.openAs<OdDbEntity>(OdDb::kForNotify);
  notified->recordGraphicsModified();
  held.append(notified);
}

// Null when the database has no document or the document gives no earlier state. Callers pass the
// result to dynamic_cast, which turns null, as well as a state of another class, into null, so one
// test covers these cases.
const KyObjectState* previousStateOf(const OdDbObject* object) {
  const KyDocument* document = kyDocumentOf(object->database());
  return document ? document->getModifyingObjectPreviousState(object) : nullptr;
}

}  // namespace ductnet

namespace {

using ductnet::HeldUntilEnd;
using ductnet::previousStateOf;

// Each dimension is compared on its own. A fan of 400 by 300 by 300 mm that becomes 300 by 400 by
// 300 mm counts as resized, though its volume and largest dimension are the same.
bool sizeDiffers(const KyHVACRSysNetworkFanEntity& fan, const KyHVACRSysNetworkFanEntityState& before) {
  return std::abs(fan.width() - before.width()) > KyThresholds::Mm ||
         std::abs(fan.depth() - before.depth()) > KyThresholds::Mm ||
         std::abs(fan.height() - before.height()) > KyThresholds::Mm;
}

OdGePoint3d linkedEndOf(const KyBasePipeChainEntity& chain, bool onFirst) {
  return onFirst ? chain.firstAxisPoint() : chain.lastAxisPoint();
}

}  // namespace

void KyHVACRSysNetworkManager::DbReactorPipeChainJunctionAppend(KyDbDatabase* database, const Junction* junction,
                                                                const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                                double length) {
  // The base reaction runs first; the work for fans and elbows then starts from the links as it
  // left them.
  KyBaseNetworkManager::DbReactorPipeChainJunctionAppend(database, junction, pointTol, vectorTol, length);
  junctionAppendedOrModified(database, junction, pointTol, vectorTol, true);
}

void KyHVACRSysNetworkManager::DbReactorPipeChainJunctionModified(KyDbDatabase* database, const Junction* junction,
                                                                  const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                                  double length) {
  KyBaseNetworkManager::DbReactorPipeChainJunctionModified(database, junction, pointTol, vectorTol, length);
  junctionAppendedOrModified(database, junction, pointTol, vectorTol, false);
}

void KyHVACRSysNetworkManager::junctionAppendedOrModified(KyDbDatabase* database, const Junction* junction,
                                                          const OdGeTol& pointTol, const OdGeTol& vectorTol,
                                                          bool appended) {
  // Declared outside the try block, so that the entities are released after the work is over, on
  // an early return and after a caught error alike.
  HeldUntilEnd held;
  try {
    if (junction->isUndoing() || junction->isNotifyEnabled() || junction->isErased() || junction->isDegenerate()) {
      return;
    }
    if (const auto fan = KyHVACRSysNetworkFanEntity::cast(junction)) {
      fanAppendedOrModified(database, fan.get(), pointTol, vectorTol, appended, held.entities());
      return;
    }
    const auto hvacr = KyHVACRSysAirDuctChainJunctionEntity::cast(junction);
    const auto* before = dynamic_cast<const KyHVACRSysAirDuctChainJunctionEntityState*>(previousStateOf(junction));
    // Only a junction of exactly two chains is treated as an elbow, and only a later edit with a
    // known earlier state can show a changed bend.
    if (appended || !hvacr || !before || junction->nr_linkedPipeChains() != 2) return;
    // An elbow's fittings change with its bend.
    if (std::abs(hvacr->ratioCurvatureRadius() - before->ratioCurvatureRadius()) > KyThresholds::Mm ||
        std::abs(hvacr->transitionLength() - before->transitionLength()) > KyThresholds::Mm) {
      for (const OdDbObjectId& chainId : junction->linkedPipeChainIds()) ductnet::redraw(chainId, held.entities());
    }
  } catch (...) {
    // A reaction never stops the edit that caused it; the checks of the next edit see what is left.
  }
}

// Compares the fan with its earlier state, lets go of chains that did not follow a move, hooks the
// fan to a chain at its new place and redraws the chains whose fittings changed. An appended fan
// has no earlier state here, so it goes straight to the hooking.
void KyHVACRSysNetworkManager::fanAppendedOrModified(KyDbDatabase* database, const KyHVACRSysNetworkFanEntity* fan,
                                                     const OdGeTol& pointTol, const OdGeTol& vectorTol, bool appended,
                                                     KyHeldEntities& held) {
  const auto* before = appended ? nullptr : dynamic_cast<const KyHVACRSysNetworkFanEntityState*>(previousStateOf(fan));
  const bool moved = before && !fan->location().isEqualTo(before->placement().location(), pointTol);
  // This compares the whole placement with both tolerances, not the directions alone.
  const bool turned = before && !fan->placement().isEqualTo(before->placement(), pointTol, vectorTol);
  const bool resized = before && sizeDiffers(*fan, *before);

  bool hook = appended;
  if (moved) {
    // The chains that stayed behind keep their link through a plain junction at the old place.
    std::vector<Outlet> leftBehind;
    // Taken before the loop, which unlinks chains from the fan: the test after the loop needs the
    // count from before.
    const OdDbObjectIdArray chainIds = fan->linkedPipeChainIds();
    for (const OdDbObjectId& chainId : chainIds) {
      const auto chain = chainId.openAs<KyBasePipeChainEntity>();
      if (!chain) continue;
      // The outlet is copied before the link is reset, because the junction at the old place is
      // built from it.
      const Outlet outlet = fan->getLinkOf(chainId);
      const bool onFirst = outlet.linkedOnFirstPipeChainPoint();
      // A chain whose linked end already lies at the fan's new location came along and keeps its
      // link.
      if (linkedEndOf(*chain, onFirst).isEqualTo(fan->location(), pointTol)) continue;
      if (resetPipeChainNetworkElementRelationship(fan, chain.get(), onFirst)) {
        held.append(chain);
        // The chain's own event drops the fan only when its earlier state names the fan, and a chain cut off another
        // in the same change has none: the fan lets go of it here.
        if (const auto writableFan = fan->objectId().openAs<Junction>(OdDb::kForWrite)) {
          removeLinkedPipeChainSegmentOfJunction(writableFan.get(), chain.get());
        }
      }
      leftBehind.push_back(outlet);
    }
    // One chain alone needs no junction. If a fan with two chains is dragged off both, they are
    // joined at the old location, which must be a valid point.
    if (leftBehind.size() >= 2 && before->placement().location() != OdGePoint3d::kInvalid) {
      addNewPipeChainJunction(database, before->placement().location(), leftBehind, held);
    }
    // The fan looks for a new chain only when it kept none. With two of two left behind it does,
    // with two of three it does not, and a fan that had no chains also does, as zero equals zero.
    hook = leftBehind.size() == chainIds.size();
  }
  if (hook) hookFan(database, fan, pointTol, held);
  // The links are read again here, because the steps above may have removed some and added others.
  if (resized || turned) {
    // The fittings at the fan depend on its size and turn.
    for (const OdDbObjectId& chainId : fan->linkedPipeChainIds()) ductnet::redraw(chainId, held);
  }
}

// Tries to cut a chain at the fan first, and only if none can be cut tries to take a chain's end.
// A fan of 600 by 400 by 300 searches with a radius of 300, its smallest dimension, and asks for a
// split clearance of 300, half of its largest.
void KyHVACRSysNetworkManager::hookFan(KyDbDatabase* database, const KyHVACRSysNetworkFanEntity* fan,
                                       const OdGeTol& tol, KyHeldEntities& held) {
  const double largest = std::max({fan->width(), fan->depth(), fan->height()});
  const double smallest = std::min({fan->width(), fan->depth(), fan->height()});
  NetworkElementParamStruct params;
  params.elementClass = fan->isA();
  params.elementId = fan->objectId();
  params.networkType = fan->networkType();
  params.splitClearance = 0.5 * largest;

  const FanChainHit cut =
      searchConsistentPipeChainToSplitNearPointForNetworkFan(database, fan->location(), smallest, params, true, tol);
  if (const auto chain = cut.chainId.openAs<KyBasePipeChainEntity>(OdDb::kForWrite)) {
    const auto [newId, farNode] =
        SplitPipeChainOnPoint(chain.get(), cut.placement.location(), cut.segment, true, held, tol);
    const auto part = newId.openAs<KyBasePipeChainEntity>(OdDb::kForWrite);
    if (!part) return;
    // Setting the cut ends again gives them the frames of their segments.
    if (updatePointOfPipeChain(chain.get(), chain->lastPoint(), chain->nr_points() - 1)) {
      updatePointOfPipeChain(part.get(), part->firstPoint(), 0);
    }
    // After the cut the old chain ends at the fan and the new part begins there, hence the last
    // end for one and the first end for the other.
    if (setPipeChainNetworkElementRelationship(fan, chain.get(), false)) held.append(chain);
    if (setPipeChainNetworkElementRelationship(fan, part.get(), true)) held.append(part);
    return;
  }
  const FanChainHit end = searchConsistentPipeChainToAttachNearExtremePointForNetworkFan(database, fan->location(),
                                                                                         smallest, params, true, tol);
  if (const auto chain = end.chainId.openAs<KyBasePipeChainEntity>()) {
    if (setPipeChainNetworkElementRelationship(fan, chain.get(), end.onFirst)) held.append(chain);
  }
}

void KyHVACRSysNetworkManager::DbReactorPipeChainJunctionErased(KyDbDatabase* database, const Junction* junction,
                                                                bool erased) {
  KyBaseNetworkManager::DbReactorPipeChainJunctionErased(database, junction, erased);
  HeldUntilEnd held;
  try {
    // Bringing an erased fan back also arrives here, with the flag false, and must not add a
    // junction.
    if (junction->isUndoing() || !erased || !KyHVACRSysNetworkFanEntity::cast(junction)) return;
    // The chains that the fan joined stay joined.
    std::vector<Outlet> outlets;
    for (const OdDbObjectId& chainId : junction->linkedPipeChainIds()) {
      if (chainId.isValid()) outlets.push_back(junction->getLinkOf(chainId));
    }
    // The outlets still tell which end of each chain met the fan, so the new junction takes over
    // the same ends at the same point.
    if (outlets.size() >= 2) addNewPipeChainJunction(database, junction->location(), outlets, held.entities());
  } catch (...) {
    // As above.
  }
}

// Creates a plain junction at the point and links it with the chains of the outlets. The caller
// supplies outlets copied from the fan and keeps the held list alive until the work is done.
void KyHVACRSysNetworkManager::addNewPipeChainJunction(KyDbDatabase* database, const OdGePoint3d& point,
                                                       const std::vector<Outlet>& outlets, KyHeldEntities& held) {
  KyBasePipeChainJunctionEntityPtr junction = CreatePipeChainJunction(nullptr);
  OdDbObjectId levelId;
  OdGePoint3d relative;
  ComputeLevelAndRelativePointOf(point, levelId, relative);
  // Level and relative location are set before the junction enters model space and the spatial
  // index, so that it is entered at its final place.
  junction->setOwnedLevelId(levelId);
  junction->setRelativeLocation(relative);
  const OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  modelSpace->appendOdDbEntity(junction.get());
  database->spatialIndex().insertToSpatialIndex(junction.get(), true);
  for (const Outlet& outlet : outlets) {
    // A link has two sides: this records the chain at the junction, and the call below records the
    // junction at the chain's end.
    junction->addLink(outlet.linkedPipeChainId(), outlet);
    const auto chain = outlet.linkedPipeChainId().openAs<KyBasePipeChainEntity>();
    if (chain &&
        setPipeChainNetworkElementRelationship(junction.get(), chain.get(), outlet.linkedOnFirstPipeChainPoint())) {
      held.append(chain);
    }
  }
  // Appended after its chains, so that the reverse release lets go of the junction before them.
  held.append(junction);
}
