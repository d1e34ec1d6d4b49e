/*
 * Ties an element to a segment of a host pipe chain and keeps the host's section and the guest's
 * position on the axis beside it. These are copies set by separate calls: a new host brings
 * neither a new position nor new dimensions. The network is not stored but asked of the host
 * chain.
 */
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <drawkit/database/filer.h>

#include "platform/coreentities/entities/record_filling.h"

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_CLASS(KyBasePipeChainGuestEntity);

OdDbObjectId KyBasePipeChainGuestEntity::hostPipeChainId() const { return hostId_; }

std::uint64_t KyBasePipeChainGuestEntity::hostPipeChainSegmentIdx() const { return hostSegment_; }

// Sets id and segment together, since the index means nothing without its chain. The index is not
// checked against the chain's segments.
void KyBasePipeChainGuestEntity::setHostPipeChain(const OdDbObjectId& chainId, std::uint64_t segmentIndex) {
  assertWriteEnabled();
  hostId_ = chainId;
  hostSegment_ = segmentIndex;
}

// Only a missing host id counts; the host is not opened to see whether it still exists.
bool KyBasePipeChainGuestEntity::isDegenerate() const { return hostId_.isNull(); }

OdGePoint3d KyBasePipeChainGuestEntity::positionOnPipeChainAxis() const { return axisPosition_.absoluteLocation(); }

void KyBasePipeChainGuestEntity::setPositionOnPipeChainAxis(const OdGePoint3d& position) {
  assertWriteEnabled();
  // A guest not yet in a database has none of its own, so the host's is used to find the level.
  // For such a guest the host must therefore be set before the position.
  axisPosition_ = KyLevelRelativeAxis2Placement3D::onOwningLevel(database() ? database() : hostId_.database(),
                                                                 Axis2Placement3D().movedTo(position));
}

void KyBasePipeChainGuestEntity::setHostPipeDimensions(PipeSectionShape shape, double first, double second) {
  assertWriteEnabled();
  hostSection_ = {shape, first, second};
}

PipeSectionShape KyBasePipeChainGuestEntity::hostPipeShape() const { return hostSection_.shape; }

double KyBasePipeChainGuestEntity::hostPipeFirstDimension() const { return hostSection_.first; }

double KyBasePipeChainGuestEntity::hostPipeSecondDimension() const { return hostSection_.second; }

OdDbObjectId KyBasePipeChainGuestEntity::networkId() const {
  const auto host = hostId_.openAs<KyBasePipeChainEntity>();
  // A guest belongs to whatever network its host belongs to, and to none if the host cannot be
  // opened.
  return host ? host->networkId() : OdDbObjectId();
}

OdResult KyBasePipeChainGuestEntity::subTransformBy(const OdGeMatrix3d& matrix) {
  const OdResult result = KyBaseNetworkElementEntity::subTransformBy(matrix);
  // The axis position is moved only if the base class succeeded, so that it stays in step with the
  // element itself.
  if (result == OdResult::kOk) axisPosition_.transformBy(matrix);
  return result;
}

void* KyBasePipeChainGuestEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  KyBaseNetworkElementEntity::kyFillItemDataInternal(record);
  if (kyIsLiteEditRecord(record)) {
    // A lite-edit record starts without a component key, whatever the guest has.
    static_cast<KyBasePipeChainGuestLiteEditEntityDataList*>(record)->data.componentKey = kNoComponentKey;
  }
  return coreentities::fillOwnBlock<KyBasePipeChainGuestEntityDataList, KyBasePipeChainGuestLiteEditEntityDataList>(
      *this, record, [this](KyBasePipeChainGuestEntityData& data) {
        data.hostChainHandle = hostId_.getHandle();
        data.hostSegmentIndex = hostSegment_;
        // Given in world coordinates, although the position is stored relative to its level.
        data.positionOnAxis = positionOnPipeChainAxis();
        data.hostShape = hostSection_.shape;
        data.hostFirstDimension = hostSection_.first;
        data.hostSecondDimension = hostSection_.second;
      });
}

void KyBasePipeChainGuestEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseNetworkElementEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, hostId_, hostSegment_, axisPosition_, hostSection_);
}

OdResult KyBasePipeChainGuestEntity::dwgInFields(OdDbDwgFiler* filer) {
  // The base part is read first, within the argument list; the four fields then follow in the
  // order of dwgOutFields.
  return filer->readFields(KyBaseNetworkElementEntity::dwgInFields(filer), kVersion, hostId_, hostSegment_,
                           axisPosition_, hostSection_);
}
