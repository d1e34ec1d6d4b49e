/*
 * Small reads and writes on chains, the nodes at their ends and their guests, shared by the
 * network code. A link is stored twice: the chain names a node for each end, and the node names
 * the chain and the end that it holds. setNodeId writes the chain's side only, holdsEnd reads the
 * node's side only, and the junction tests build on holdsEnd. Placing a guest or appending an
 * entity finishes with a reindex, so that later searches find it where it now is.
 */
#include "cadhost/network/elements.h"

#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/levels/level_helpers.h>
#include <drawkit/database/block_table.h>

namespace cadhost {

using Chain = KyBasePipeChainEntity;
using Junction = KyBasePipeChainJunctionEntity;

OdGeLineSeg3d segmentOf(const Chain* chain, std::size_t index, bool onAxis) {
  return onAxis ? chain->axisSegmentAt(index) : chain->segmentAt(index);
}

double searchRadiusOf(const Chain* chain) {
  return KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(chain, true);
}

void setNodeId(Chain* chain, bool onFirst, const OdDbObjectId& nodeId) {
  if (onFirst) {
    writable(chain)->setNodeIdOnStartPoint(nodeId);
  } else {
    writable(chain)->setNodeIdOnEndPoint(nodeId);
  }
}

void setPointDirections(Chain* chain, std::size_t index, const Axis2Placement3D& frame) {
  KyLevelRelativeAxis2Placement3D point = chain->getPointAt(index);
  // The frame's own origin is dropped and only its directions are used. The chain is unchanged
  // until updatePointAt, since point is a local copy.
  point.setRelativePlacement(frame.movedTo(point.relativeLocation()));
  writable(chain)->updatePointAt(index, point);
}

bool holdsEnd(const KyBaseEntity* node, const Chain* chain, bool onFirst) {
  const OdDbObjectId chainId = chain->objectId();
  if (const auto junction = Junction::cast(node)) {
    return junction->isLinkedTo(chainId) && junction->getLinkOf(chainId).linkedOnFirstPipeChainPoint() == onFirst;
  }
  if (const auto leaf = KyBaseNetworkLeafNodeEntity::cast(node)) {
    return leaf->isLinkedTo(chainId) && leaf->linkedOnFirstPipeChainPoint() == onFirst;
  }
  const auto advanced = KyBaseNetworkAdvancedNodeEntity::cast(node);
  return advanced && advanced->getOutletLinkedTo(chainId, onFirst) != kNoIndex;
}

bool holdsEndInPlace(const Junction* junction, const Chain* chain, bool onFirst, const OdGeTol& tol) {
  // Also makes sure that there is a link for getLinkOf to return.
  if (!holdsEnd(junction, chain, onFirst)) return false;
  const OdGePoint3d outlet = junction->getLinkOf(chain->objectId()).outGoingPipeChainSegmentPlacement().location();
  return outlet.isEqualTo(KyPipeChainEnd(chain, onFirst).point(), tol);
}

OdDbObjectId searchJunctionHolding(const Chain* chain, bool onFirst, const OdGeTol& tol) {
  const OdGePoint3d point = KyPipeChainEnd(chain, onFirst).point();
  // A junction lies between its outlets, so it may be some way from the end. With a search radius
  // of 30 this looks within 60, and holdsEndInPlace then does the exact test.
  for (const OdDbObjectId& id :
       chain->kyDatabase()->searchEntities(point, 2 * searchRadiusOf(chain), {}, {Junction::desc()})) {
    const auto junction = id.openAs<Junction>();
    if (junction && junction->isBondedToPipes() && holdsEndInPlace(junction, chain, onFirst, tol)) return id;
  }
  return {};
}

void placeGuest(const KyBaseNetworkManager& manager, KyBasePipeChainGuestEntity* guest, const Chain* host,
                const OdGePoint3d& position) {
  const Axis2Placement3D frame =
      host->getPointAt(guest->hostPipeChainSegmentIdx()).relativePlacement().movedTo(position);
  // Set before the placement, whose computation is handed the guest.
  writable(guest)->setPositionOnPipeChainAxis(position);
  guest->setPlacement(manager.computeGuestPipeChainDepedentPlacement(host->objectId(), guest, frame));
  reindex(guest);
}

bool moveToOwningLevel(KyBaseEntity* node, const OdGePoint3d& location) {
  OdDbObjectId levelId;
  OdGePoint3d relative;
  KyLevelHelpers::computeLevelAndRelativePointOf(node->kyDatabase(), location, levelId, relative);
  // Both have to agree, as the same relative point on another level is another place.
  if (levelId == node->ownedLevelId() && relative.isEqualTo(node->relativeLocation())) return false;
  writable(node)->setOwnedLevelId(levelId);
  node->setRelativeLocation(relative);
  return true;
}

void reindex(const KyBaseEntity* entity) { entity->kyDatabase()->spatialIndex().insertToSpatialIndex(entity, true); }

OdDbObjectId appendToModelSpace(KyDbDatabase* database, KyBaseEntity* entity) {
  const OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = modelSpace->appendOdDbEntity(entity);
  // Comes after the append, since reindex is for a resident entity.
  reindex(entity);
  return id;
}

void redraw(const OdDbObjectId& entityId, KyHeldEntities& held) {
  const auto entity = entityId.openAs<OdDbEntity>();
  if (!entity || entity->isWriteEnabled()) return;
  // Handed to held, so that the entity stays open for notify during the call below.
  held.append(entityId.openAs<OdDbEntity>(OdDb::kForNotify));
  entity->recordGraphicsModified();
}

}  // namespace cadhost
