/*
 * Describes where a pipe chain leaves: the placement, the chain and which of its ends is meant.
 */
#include <coreentities/entities/linked_segment_outlet.h>

KyBaseLinkedPipeChainSegmentOutlet::KyBaseLinkedPipeChainSegmentOutlet()
    : placement_(Axis2Placement3D::INVALID_AXIS2PLACEMENT3D) {}

KyBaseLinkedPipeChainSegmentOutlet::KyBaseLinkedPipeChainSegmentOutlet(const Axis2Placement3D& outgoingPlacement,
                                                                       const OdDbObjectId& chainId, bool onFirstPoint)
    : placement_(outgoingPlacement), chainId_(chainId), onFirstPoint_(onFirstPoint) {}

bool KyBaseLinkedPipeChainSegmentOutlet::isValid() const { return !chainId_.isNull() && placement_.isValid(); }

bool KyBaseLinkedPipeChainSegmentOutlet::isEqualTo(const KyBaseLinkedPipeChainSegmentOutlet& other,
                                                   const OdGeTol& pointTol, const OdGeTol& vectorTol) const {
  // Ids and ends must match exactly; tolerances apply only to the placement.
  return chainId_ == other.chainId_ && onFirstPoint_ == other.onFirstPoint_ &&
         placement_.isEqualTo(other.placement_, pointTol, vectorTol);
}
