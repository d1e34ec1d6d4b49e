#pragma once

#include <base/export.h>
#include <coreentities/placement/level_relative_placement.h>

/// One chain as a junction sees it.
class DUCT_API KyBaseLinkedPipeChainSegmentOutlet {
 public:
  /// Invalid, with a null chain.
  KyBaseLinkedPipeChainSegmentOutlet();
  KyBaseLinkedPipeChainSegmentOutlet(const Axis2Placement3D& outgoingPlacement, const OdDbObjectId& chainId,
                                     bool onFirstPoint);

  /// Absolute: at the chain's end on its location line, with the axis pointing into the chain.
  const Axis2Placement3D& outGoingPipeChainSegmentPlacement() const { return placement_; }
  const OdDbObjectId& linkedPipeChainId() const { return chainId_; }
  bool linkedOnFirstPipeChainPoint() const { return onFirstPoint_; }

  bool isValid() const;
  bool isEqualTo(const KyBaseLinkedPipeChainSegmentOutlet& other, const OdGeTol& pointTol = OdGeContext::gTol,
                 const OdGeTol& vectorTol = OdGeContext::gTol) const;

 private:
  Axis2Placement3D placement_;
  OdDbObjectId chainId_;
  bool onFirstPoint_ = false;
};
