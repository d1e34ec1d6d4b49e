#pragma once

#include <coreentities/ducts/pipe_section.h>
#include <coreentities/entities/network_element_entity.h>

#include <cstdint>

/// An element that sits on a segment of a chain without interrupting it.
class DUCT_API KyBasePipeChainGuestEntity : public KyBaseNetworkElementEntity {
  DRAWKIT_DECLARE_CLASS(KyBasePipeChainGuestEntity, KyBaseNetworkElementEntity);

  OdDbObjectId hostPipeChainId() const;
  /// All ones for none.
  std::uint64_t hostPipeChainSegmentIdx() const;
  void setHostPipeChain(const OdDbObjectId& chainId, std::uint64_t segmentIndex);
  /// It has no host.
  bool isDegenerate() const;

  /// Absolute, and apart from the placement. It follows the level that owned it when it was set.
  OdGePoint3d positionOnPipeChainAxis() const;
  void setPositionOnPipeChainAxis(const OdGePoint3d& position);

  /// A copy of the host's section, so that a preview has one too.
  void setHostPipeDimensions(PipeSectionShape shape, double first, double second);
  PipeSectionShape hostPipeShape() const;
  double hostPipeFirstDimension() const;
  double hostPipeSecondDimension() const;

  /// The host's.
  OdDbObjectId networkId() const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override;
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdDbObjectId hostId_;
  std::uint64_t hostSegment_ = kNoIndex;
  KyLevelRelativeAxis2Placement3D axisPosition_;
  KyPipeSection hostSection_{PipeSectionShape::Rectangular, 0.75, 0.5};
};

using KyBasePipeChainGuestEntityPtr = OdSmartPtr<KyBasePipeChainGuestEntity>;
