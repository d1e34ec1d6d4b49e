#pragma once

#include <coreentities/entities/pipe_chain_entity.h>

/// The first or the last end of a chain, for the many rules that treat both alike. It does not keep the chain open.
class KyPipeChainEnd {
 public:
  KyPipeChainEnd(const KyBasePipeChainEntity* chain, bool first) : chain_(chain), first_(first) {}

  bool isFirst() const { return first_; }
  std::size_t pointIndex() const { return first_ ? 0 : chain_->nr_points() - 1; }
  std::size_t segmentIndex() const { return first_ ? 0 : chain_->nr_segments() - 1; }
  OdDbObjectId nodeId() const { return first_ ? chain_->nodeIdOnStartPoint() : chain_->nodeIdOnEndPoint(); }
  /// On the location line.
  OdGePoint3d point() const { return first_ ? chain_->firstPoint() : chain_->lastPoint(); }
  OdGePoint3d axisPoint() const { return first_ ? chain_->firstAxisPoint() : chain_->lastAxisPoint(); }
  /// Relative to its level.
  Axis2Placement3D frame() const { return chain_->getPointAt(pointIndex()).relativePlacement(); }
  /// Whether the end has no node, or has this one.
  bool isAvailableTo(const OdDbObjectId& elementId) const { return nodeId().isNull() || nodeId() == elementId; }

 private:
  const KyBasePipeChainEntity* chain_;
  bool first_;
};
