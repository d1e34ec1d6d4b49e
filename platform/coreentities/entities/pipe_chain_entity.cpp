/*
 * Manages what a pipe chain refers to, namely its two end nodes and its guests, and moves its data
 * to and from records and drawing files. Guest ids are kept free of nulls and duplicates by
 * addGuest, and nulls are dropped again after reading. The network type comes from the owner once
 * the chain is persistent, and before that from the record applied while it was drawn.
 */
#include <coreentities/entities/network_node_entity.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <drawkit/database/filer.h>

#include "platform/coreentities/entities/record_filling.h"

namespace {
constexpr std::int16_t kVersion = 1;

std::int32_t nodeNumberOf(const OdDbObjectId& nodeId) {
  const auto node = nodeId.openAs<KyBaseNetworkNodeEntity>();
  // A node that is not set or cannot be opened as a network node gives kNoNodeNumber.
  return node ? node->getNodeNumber() : KyBaseNetworkNodeEntity::kNoNodeNumber;
}

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBasePipeChainEntity);

// Links

OdDbObjectId KyBasePipeChainEntity::nodeIdOnStartPoint() const { return startNodeId_; }

OdDbObjectId KyBasePipeChainEntity::nodeIdOnEndPoint() const { return endNodeId_; }

void KyBasePipeChainEntity::setNodeIdOnStartPoint(const OdDbObjectId& nodeId) { setField(startNodeId_, nodeId); }

void KyBasePipeChainEntity::setNodeIdOnEndPoint(const OdDbObjectId& nodeId) { setField(endNodeId_, nodeId); }

OdDbObjectIdArray KyBasePipeChainEntity::guestIds() const { return guestIds_; }

// Opens every guest to learn its class; those that cannot be opened are left out. The order of the
// guests is kept.
OdDbObjectIdArray KyBasePipeChainEntity::guestIdsKindOf(const OdRxClass* rxClass) const {
  OdDbObjectIdArray ids;
  for (const OdDbObjectId& id : guestIds_) {
    if (const OdDbObjectPtr guest = id.openObject(); guest && guest->isKindOf(rxClass)) ids.append(id);
  }
  return ids;
}

bool KyBasePipeChainEntity::containsGuest(const OdDbObjectId& guestId) const { return guestIds_.contains(guestId); }

bool KyBasePipeChainEntity::addGuest(const OdDbObjectId& guestId) {
  // Null and repeated ids are turned away before write access is asserted, so such a call changes
  // nothing and returns false.
  if (guestId.isNull() || containsGuest(guestId)) return false;
  assertWriteEnabled();
  guestIds_.append(guestId);
  return true;
}

bool KyBasePipeChainEntity::removeGuest(const OdDbObjectId& guestId) {
  if (!containsGuest(guestId)) return false;
  assertWriteEnabled();
  return guestIds_.remove(guestId);
}

void KyBasePipeChainEntity::removeGuests() {
  assertWriteEnabled();
  guestIds_.clear();
}

NetworkType KyBasePipeChainEntity::networkType() const {
  // The owner is found through the database, which cannot help before the chain is persistent;
  // until then the type remembered by kySetItemData stands in.
  return isPersistent() ? KyBaseNetworkElementEntity::networkType() : drawnNetworkType_;
}

// Records

void* KyBasePipeChainEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  KyBaseNetworkElementEntity::kyFillItemDataInternal(record);
  if (kyIsLiteEditRecord(record)) {
    // Marks the key as not given. When the record comes back unedited, kySetItemData sees this
    // value and leaves the component alone.
    static_cast<KyBasePipeChainLiteEditEntityDataList*>(record)->data.componentKey = kNoComponentKey;
  }
  return coreentities::fillOwnBlock<KyBasePipeChainEntityDataList, KyBasePipeChainLiteEditEntityDataList>(
      *this, record, [this](KyBasePipeChainEntityData& data) {
        data.componentKey = componentKey_;
        data.locationLine = locationLine_;
        data.sectionShape = sectionShape();
        data.firstDimension = sectionFirstDimension();
        data.secondDimension = sectionSecondDimension();
        // The forced dimensions are reported beside the dimensions in use, whether or not they are
        // in force.
        data.isUserForcedDimensions = forced_;
        data.userForcedFirstDimension = forcedDimensions_.first;
        data.userForcedSecondDimension = forcedDimensions_.second;

        data.startPoint = firstPoint();
        data.startLevelHandle = ownedLevelId().getHandle();
        data.startNodeHandle = startNodeId_.getHandle();
        // The node is opened just for its number, so the record holds the current one and not a
        // stored copy.
        data.startNodeNumber = nodeNumberOf(startNodeId_);
        data.endPoint = lastPoint();
        data.endLevelHandle = getPointAt(nr_points() - 1).ownedLevelId().getHandle();
        data.endNodeHandle = endNodeId_.getHandle();
        data.endNodeNumber = nodeNumberOf(endNodeId_);

        data.length = length();
        data.pointCount = static_cast<std::uint32_t>(points_.size());
        data.guestCount = static_cast<std::uint32_t>(guestIds_.size());
      });
}

void KyBasePipeChainEntity::kySetItemData(const KyItemDataList* record) {
  KyBaseNetworkElementEntity::kySetItemData(record);
  // A full record sets component key and location line without condition, while a lite-edit record
  // can change only the key.
  if (kyIsFullRecord(record)) {
    const auto& full = *static_cast<const KyBasePipeChainEntityDataList*>(record);
    setAppComponentKey(full.data.componentKey);
    setLocationLine(full.data.locationLine);
    // The type is taken only during drawing; later a record cannot change it, since it belongs to
    // the network.
    if (beingDrawn_) drawnNetworkType_ = full.block<KyBaseNetworkElementEntityData>().networkType;
  } else if (kyIsLiteEditRecord(record)) {
    const std::int64_t key = static_cast<const KyBasePipeChainLiteEditEntityDataList*>(record)->data.componentKey;
    // A key equal to kNoComponentKey means no change, not the removal of the component.
    if (key != kNoComponentKey) setAppComponentKey(key);
  }
}

// Filing

void KyBasePipeChainEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseNetworkElementEntity::dwgOutFields(filer);
  // The order of this list is the file format: dwgInFields has to name the same fields in the same
  // order.
  filer->writeFields(kVersion, points_, locationLine_, componentKey_, componentSection_, forced_, forcedDimensions_,
                     calculated_, startNodeId_, endNodeId_, guestIds_, dotLineTypeId_);
}

OdResult KyBasePipeChainEntity::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult result = filer->readFields(KyBaseNetworkElementEntity::dwgInFields(filer), kVersion, points_,
                                            locationLine_, componentKey_, componentSection_, forced_, forcedDimensions_,
                                            calculated_, startNodeId_, endNodeId_, guestIds_, dotLineTypeId_);
  // Ids that come back null are dropped, which restores the rule that addGuest keeps. This happens
  // whatever the result of the reading.
  std::erase(guestIds_, OdDbObjectId());
  return result;
}
