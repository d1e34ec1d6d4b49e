#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/constraints_track_manager.h>
#include <coreentities/app_objects/app_object.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>

#include "cadhost/pipe_commands/chain_building.h"

KyConstraintsPipeChainTrackManager::KyConstraintsPipeChainTrackManager(
    KyDbDatabase* database, const KyBaseNetworkManager* manager, const KyViewsManager* views,
    const KyBasePipeChainEntityDataList* chainData, const KyBasePipeChainEntity* chain, bool constraintsEnabled)
    : database_(database),
      manager_(manager),
      views_(views),
      chainData_(chainData),
      chain_(chain),
      constraintsEnabled_(constraintsEnabled),
      firstAxis_(OdGeVector3d::kZero),
      secondAxis_(OdGeVector3d::kZero),
      thirdAxis_(OdGeVector3d::kZero),
      corner_(OdGePoint3d::kInvalid) {
  arms_.fill(OdGePoint3d::kInvalid);
}

bool KyConstraintsPipeChainTrackManager::hasConstrainedAxes() const {
  return firstAxis_ != OdGeVector3d::kInvalid && secondAxis_ != OdGeVector3d::kInvalid &&
         thirdAxis_ != OdGeVector3d::kInvalid &&
         firstAxis_.isPerpendicularTo(secondAxis_, KyThresholds::zero_MicronTol) &&
         firstAxis_.isPerpendicularTo(thirdAxis_, KyThresholds::zero_MicronTol);
}

void KyConstraintsPipeChainTrackManager::trackPoint(OdGePoint3d& point) {
  hookedElement_ = OdDbObjectId();
  hookedSegment_ = kNoSegment;
  firstAxis_ = secondAxis_ = thirdAxis_ = OdGeVector3d::kInvalid;
  hookedElement_ = hookPoint(point, firstAxis_, secondAxis_, thirdAxis_, hookedSegment_, KyThresholds::zero_CmTol);
}

OdDbObjectId KyConstraintsPipeChainTrackManager::hookPoint(const OdGePoint3d& point, const OdGeVector3d& firstAxis,
                                                           const OdGeVector3d& secondAxis,
                                                           const OdGeVector3d& thirdAxis, std::size_t& hookedSegment,
                                                           const OdGeTol& tol) const {
  OdGeVector3d axis = OdGeVector3d::kInvalid;
  OdGeVector3d reference = OdGeVector3d::kInvalid;
  OdGeVector3d cross = OdGeVector3d::kInvalid;
  const bool given = firstAxis != OdGeVector3d::kInvalid && secondAxis != OdGeVector3d::kInvalid &&
                     thirdAxis != OdGeVector3d::kInvalid &&
                     firstAxis.isPerpendicularTo(secondAxis, KyThresholds::zero_MicronTol) &&
                     firstAxis.isPerpendicularTo(thirdAxis, KyThresholds::zero_MicronTol);
  if (given) {
    axis = firstAxis;
    reference = secondAxis;
    cross = thirdAxis;
  } else if (chain_ && chain_->nr_points() > 0) {
    const std::size_t last = chain_->nr_points() - 1;
    const OdGeMatrix3d turn = manager_->computeRotationMatrix4PipeChainPoint(chain_, last, point);
    Axis2Placement3D frame = chain_->getPointAt(last).relativePlacement();
    frame.transformBy(turn);
    axis = frame.axis();
    reference = frame.refDirection();
    cross = frame.crossDirection();
  }

  PipeSectionShape shape = KyBasePipeChainEntity::DEFAULT_PIPESECTIONSHAPE;
  double first = KyBasePipeChainEntity::DEFAULT_PIPESECTIONFIRSTDIMENSION;
  double second = KyBasePipeChainEntity::DEFAULT_PIPESECTIONSECONDDIMENSION;
  NetworkType type = NetworkType::None;
  PipeLocationLine line = KyBasePipeChainEntity::DEFAULT_PIPELOCATIONLINE;
  if (chainData_) {
    const auto& chainPart = chainData_->block<KyBasePipeChainEntityData>();
    type = chainData_->block<KyBaseNetworkElementEntityData>().networkType;
    line = chainPart.locationLine;
    if (const auto component = cadhost::pipes::pipeComponentOf(database_, chainPart.componentKey)) {
      shape = component->kySectionShape();
      first = component->kySectionFirstDimension();
      second = component->kySectionSecondDimension();
    }
  }
  const double extent = KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(shape, first, second, true);
  OdGePoint3d hooked;
  std::size_t index = kNoSegment;
  const OdDbObjectId id = manager_->HookPipeChainPointToConsistentNetworkElementAlongDir(
      database_, point, axis, reference, cross, extent, OdDbObjectId(), type, line, shape, first, second, hooked, index,
      tol);
  hookedSegment = kNoSegment;
  if (id && id.openAs<KyBasePipeChainEntity>()) hookedSegment = index;
  return id;
}
