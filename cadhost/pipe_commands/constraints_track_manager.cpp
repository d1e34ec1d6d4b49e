/*
 * Corrects the cursor point while a pipe chain is drawn and looks for a network element to join
 * there. trackPoint runs both steps in that order: computeConstraint may move the point onto a
 * guide through the last fixed point, then hookPoint searches at the place that results. Guides
 * are tried only for a turn that a bend cannot make, first at right angles to the arriving run and
 * then straight on. The guide that fits leaves its frame in the three axis members, which steer
 * the search and which hasConstrainedAxes reports. Corner, arms and chosen arm describe the guide
 * of the latest computation. The chain itself is only read.
 */
#include <cadhost/network/network_manager.h>
#include <cadhost/pipe_commands/constraints_track_manager.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/app_objects/app_object.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <drawkit/geometry/line.h>
#include <drawkit/geometry/plane.h>

#include "cadhost/pipe_commands/chain_building.h"

namespace {

constexpr double kQuarterTurn = 1.57079632679489661923;
/// The arms reach a quarter beyond the cursor.
constexpr double kArmStretch = 1.25;

}  // namespace

// The chain and its data may be null and are tested before use; the manager and the views are used
// without a test and must be there.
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
  // All three axes or nothing: trackPoint sets them to kInvalid for each new point, and a guide
  // fills them only when it succeeds.
  return firstAxis_ != OdGeVector3d::kInvalid && secondAxis_ != OdGeVector3d::kInvalid &&
         thirdAxis_ != OdGeVector3d::kInvalid &&
         firstAxis_.isPerpendicularTo(secondAxis_, KyThresholds::zero_MicronTol) &&
         firstAxis_.isPerpendicularTo(thirdAxis_, KyThresholds::zero_MicronTol);
}

void KyConstraintsPipeChainTrackManager::trackPoint(OdGePoint3d& point) {
  // Results of the previous cursor place must not survive. With constraints off the axes stay
  // invalid, which makes hookPoint work out a frame of its own.
  hookedElement_ = OdDbObjectId();
  hookedSegment_ = kNoSegment;
  firstAxis_ = secondAxis_ = thirdAxis_ = OdGeVector3d::kInvalid;
  OdGePoint3d constrained;
  // The test of chain_ has to come before the call, which uses the chain without asking.
  if (constraintsEnabled_ && chain_ &&
      computeConstraint(point, constrained, KyThresholds::zero_CmTol, KyThresholds::zero_CmTol)) {
    point = constrained;
  }
  // Searches at the constrained point, hence after the correction. The point is not moved to the
  // element that is found; only its id and segment are kept.
  hookedElement_ = hookPoint(point, firstAxis_, secondAxis_, thirdAxis_, hookedSegment_, KyThresholds::zero_CmTol);
}

OdDbObjectId KyConstraintsPipeChainTrackManager::hookPoint(const OdGePoint3d& point, const OdGeVector3d& firstAxis,
                                                           const OdGeVector3d& secondAxis,
                                                           const OdGeVector3d& thirdAxis, std::size_t& hookedSegment,
                                                           const OdGeTol& tol) const {
  OdGeVector3d axis = OdGeVector3d::kInvalid;
  OdGeVector3d reference = OdGeVector3d::kInvalid;
  OdGeVector3d cross = OdGeVector3d::kInvalid;
  // The same test as in hasConstrainedAxes, but on the arguments, so that a caller may search with
  // axes other than the tracked ones.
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

  // These defaults hold when there is no chain data. With data whose component is not found, type
  // and location line still come from the data and only the section stays at its default.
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
  // An index counts only when the element is itself a pipe chain; for other elements the segment
  // stays kNoSegment, whatever the search wrote.
  if (id && id.openAs<KyBasePipeChainEntity>()) hookedSegment = index;
  return id;
}

KyUcs KyConstraintsPipeChainTrackManager::workingPlane() const {
  KyUcs ucs{OdGePoint3d::kOrigin, OdGeVector3d::kZero, OdGeVector3d::kZero};
  // Without an active view both axes stay zero, so the result is no usable plane.
  if (const KyView* view = views_->ActiveKyView()) view->GetUCS(ucs.origin, ucs.xAxis, ucs.yAxis);
  return ucs;
}

bool KyConstraintsPipeChainTrackManager::computeConstraint(const OdGePoint3d& point, OdGePoint3d& constrained,
                                                           const OdGeTol& tolA, const OdGeTol& tolB) {
  // The old guide is wiped before the first exit, so a false from the checks below leaves no arms
  // of an earlier cursor place.
  constrained = corner_ = OdGePoint3d::kInvalid;
  arms_.fill(OdGePoint3d::kInvalid);
  chosenArm_ = -1;
  const std::size_t n = chain_->nr_points();
  // A guide needs an arriving run: the vertex before the corner, the corner and the trailing
  // point.
  if (n < 3) return false;
  const KyUcs ucs = workingPlane();
  OdGePoint3d onPlane;
  if (!ucs.plane().project(point, onPlane)) return false;
  const Axis2Placement3D cornerFrame = chain_->getPointAt(n - 2).absolutePlacement();
  // A cursor on the corner gives no direction to turn to.
  if ((onPlane - cornerFrame.location()).isZeroLength()) return false;
  Axis2Placement3D turned = chain_->getPointAt(n - 2).relativePlacement();
  turned.transformBy(KyNetworkElementUtilities::computePipeChainPlacementRotationMatrix(
      chain_->getPointAt(n - 1).absoluteLocation(), onPlane, cornerFrame.location(), ucs.normal()));
  // A turn that the bend can make needs no guide.
  if (KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(chain_->getPointAt(n - 3).relativePlacement(),
                                                                          turned, tolB)) {
    return false;
  }
  // The straight guide is tried only after the right angle is refused. Both clear the axes first,
  // so nothing of the refused attempt is mixed into the second.
  return computeRightAngleConstraint(onPlane, constrained, tolA, tolB) ||
         computeStraightOnConstraint(onPlane, ucs, constrained, tolA, tolB);
}

bool KyConstraintsPipeChainTrackManager::computeRightAngleConstraint(const OdGePoint3d& onPlane,
                                                                     OdGePoint3d& constrained, const OdGeTol& tolA,
                                                                     const OdGeTol& tolB) {
  firstAxis_ = secondAxis_ = thirdAxis_ = OdGeVector3d::kInvalid;
  const std::size_t n = chain_->nr_points();
  corner_ = chain_->getPointAt(n - 2).absoluteLocation();
  const OdGeVector3d d = onPlane - corner_;
  if (d.isZeroLength()) return false;
  const KyLevelRelativeAxis2Placement3D a = chain_->getPointAt(n - 2);
  const KyLevelRelativeAxis2Placement3D b = chain_->getPointAt(n - 3);
  // Applies only when the corner's frame already stands at a right angle to the arriving one and
  // shares its reference or cross direction, so that one is a plain quarter turn of the other.
  if (!a.axis().isPerpendicularTo(b.axis(), tolA) ||
      !(a.refDirection().isCodirectionalTo(b.refDirection(), tolB) ||
        a.crossDirection().isCodirectionalTo(b.crossDirection(), tolB))) {
    return false;
  }
  // The arms lie in the plane across the arriving run: they start opposite its cross direction and
  // turn about its axis.
  const OdGeVector3d reference = -b.crossDirection();
  const OdGeVector3d turnAxis = b.axis();
  // The arms grow with the cursor's distance: 8 from the corner gives arms of 10.
  const double length = kArmStretch * d.length();
  for (int arm = 0; arm < 4; ++arm) {
    // rotateBy changes the vector it is called on, so each arm starts from a fresh copy of the
    // reference.
    arms_[arm] = corner_ + OdGeVector3d(reference).rotateBy(arm * kQuarterTurn, turnAxis) * length;
  }
  const double theta = reference.angleTo(d.normal(), turnAxis);
  // A cursor exactly between two arms takes the first of them, counting counter-clockwise from the reference.
  int arm = 0;
  // Each test covers 45 degrees to both sides of its arm: 100 degrees gives arm 1 and 200 gives
  // arm 2. Up to 45 and beyond 315 degrees no test holds and arm 0 remains.
  if (theta > kQuarterTurn / 2 && theta <= 3 * kQuarterTurn / 2) {
    arm = 1;
  } else if (theta > 3 * kQuarterTurn / 2 && theta <= 5 * kQuarterTurn / 2) {
    arm = 2;
  } else if (theta > 5 * kQuarterTurn / 2 && theta <= 7 * kQuarterTurn / 2) {
    arm = 3;
  }
  chosenArm_ = arm;
  const OdGeVector3d direction = OdGeVector3d(reference).rotateBy(arm * kQuarterTurn, turnAxis);
  // A ray, so the point cannot slip behind the corner. With the corner at the origin, reference +X
  // and turn axis +Z, a cursor at (8, 3, 0) lies at about 21 degrees, takes arm 0 and lands on (8,
  // 0, 0).
  constrained = OdGeRay3d(corner_, direction).projClosestPointTo(onPlane, direction.crossProduct(turnAxis).normal());
  OdGeVector3d second = OdGeVector3d(direction).rotateBy(kQuarterTurn, turnAxis);
  // The extra turn keeps the section the same way up as it arrived.
  constexpr int kExtraTurns[] = {0, 3, 2, 1};
  // With reference +X and turn axis +Z, arm 0 has +Y as its second axis. Arm 2 runs along -X and
  // first gets -Y; its two extra quarter turns about -X bring that back to +Y.
  if (kExtraTurns[arm] != 0) second.rotateBy(kExtraTurns[arm] * kQuarterTurn, direction);
  if (!direction.isPerpendicularTo(second, KyThresholds::zero_MicronTol)) return false;
  // Written only after the last check, so a refusal leaves the axes invalid.
  firstAxis_ = direction;
  secondAxis_ = second;
  thirdAxis_ = direction.crossProduct(second).normal();
  return true;
}

bool KyConstraintsPipeChainTrackManager::computeStraightOnConstraint(const OdGePoint3d& onPlane, const KyUcs& ucs,
                                                                     OdGePoint3d& constrained, const OdGeTol& tolA,
                                                                     const OdGeTol& tolB) {
  firstAxis_ = secondAxis_ = thirdAxis_ = OdGeVector3d::kInvalid;
  const OdGeVector3d normal = ucs.normal();
  // Only for a horizontal working plane.
  if (!normal.isParallelTo(OdGeVector3d::kZAxis, tolB)) return false;
  const std::size_t n = chain_->nr_points();
  corner_ = chain_->getPointAt(n - 2).absoluteLocation();
  const OdGeVector3d d = onPlane - corner_;
  if (d.isZeroLength()) return false;
  const KyLevelRelativeAxis2Placement3D b = chain_->getPointAt(n - 3);
  // A run that arrives square to the plane has no direction within it to go on in.
  if (b.axis().isParallelTo(normal, tolA)) return false;
  OdGePoint3d ahead;
  // A sloping run is continued flat: an axis of (0.8, 0, 0.6) over a horizontal plane leaves (0.8,
  // 0, 0), which becomes the direction +X.
  if (!OdGePlane(corner_, normal).project(corner_ + b.axis(), ahead) || ahead.isEqualTo(corner_)) return false;
  OdGeVector3d direction = (ahead - corner_).normal();
  OdGeVector3d second;
  bool fromCross = false;
  // The second axis must lie in the plane. The arriving reference is kept when it does; otherwise
  // one is built from the cross direction, and when neither lies in the plane there is no guide.
  if (b.refDirection().isPerpendicularTo(normal, tolA)) {
    second = b.refDirection();
  } else if (b.crossDirection().isPerpendicularTo(normal, tolA)) {
    second = b.crossDirection().crossProduct(direction);
    fromCross = true;
  } else {
    return false;
  }
  const double length = kArmStretch * d.length();
  arms_[0] = corner_ + direction * length;
  arms_[1] = corner_ - direction * length;
  chosenArm_ = 0;
  // A full line here, because the cursor may be on either side of the corner; the sign of the dot
  // product then picks the arm. With direction +X, a cursor at (-5, 2, 0) from the corner lands on
  // (-5, 0, 0), the product is negative and arm 1 along -X is taken.
  constrained = OdGeLine3d(corner_, direction).projClosestPointTo(onPlane, direction.crossProduct(normal).normal());
  if (!constrained.isEqualTo(corner_) && (constrained - corner_).dotProduct(direction) < 0.0) {
    direction = -direction;
    chosenArm_ = 1;
    // An axis built from the cross direction depends on the sign of the direction and must turn
    // with it; a reference taken over from the arriving run does not.
    if (fromCross) second = -second;
  }
  if (!direction.isPerpendicularTo(second)) return false;
  firstAxis_ = direction;
  secondAxis_ = second;
  // The third axis completes a right-handed frame with the other two, as in the right-angle guide.
  thirdAxis_ = direction.crossProduct(second).normal();
  return true;
}
