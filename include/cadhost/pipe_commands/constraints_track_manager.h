#pragma once

#include <base/export.h>
#include <coreentities/records/entity_records.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/point.h>
#include <drawkit/geometry/tolerance.h>
#include <drawkit/geometry/vector.h>

#include <array>
#include <cstddef>

class KyBaseNetworkManager;
class KyBasePipeChainEntity;
class KyDbDatabase;
class KyViewsManager;
struct KyUcs;

/// What the next point of a chain being drawn would hook to, and the frame that point must take.
///
/// The tracker and the command call `trackPoint` for every candidate point and read the record it leaves. Axes and
/// points that are not set are invalid (every coordinate -1e200).
class DUCT_API KyConstraintsPipeChainTrackManager {
 public:
  static constexpr std::size_t kNoSegment = static_cast<std::size_t>(-1);

  /// Keeps pointers to all of them; `chain` may be null while the first point is asked.
  KyConstraintsPipeChainTrackManager(KyDbDatabase* database, const KyBaseNetworkManager* manager,
                                     const KyViewsManager* views, const KyBasePipeChainEntityDataList* chainData,
                                     const KyBasePipeChainEntity* chain, bool constraintsEnabled);

  /// Refreshes the record for a cursor point.
  void trackPoint(OdGePoint3d& point);
  /// The element that a point of the chain would be joined to there, or null. Without valid axes the frame of the
  /// chain's last point turned towards the point is used.
  OdDbObjectId hookPoint(const OdGePoint3d& point, const OdGeVector3d& firstAxis, const OdGeVector3d& secondAxis,
                         const OdGeVector3d& thirdAxis, std::size_t& hookedSegment, const OdGeTol& tol) const;

  const OdDbObjectId& hookedElement() const { return hookedElement_; }
  /// The segment of a hooked chain, else kNoSegment.
  std::size_t hookedSegment() const { return hookedSegment_; }
  bool constraintsEnabled() const { return constraintsEnabled_; }

  const OdGeVector3d& firstAxis() const { return firstAxis_; }
  const OdGeVector3d& secondAxis() const { return secondAxis_; }
  const OdGeVector3d& thirdAxis() const { return thirdAxis_; }
  /// Whether the three axes make a frame that a point can take.
  bool hasConstrainedAxes() const;

  const OdGePoint3d& corner() const { return corner_; }
  const std::array<OdGePoint3d, 4>& arms() const { return arms_; }
  int chosenArm() const { return chosenArm_; }

 private:
  /// Whether the point is off a bend that the chain can make at its second-last point; then `constrained` is the
  /// point on the guide arm, and the axes are its frame.
  bool computeConstraint(const OdGePoint3d& point, OdGePoint3d& constrained, const OdGeTol& tolA, const OdGeTol& tolB);
  /// Square to the arriving segment, on one of four arms.
  bool computeRightAngleConstraint(const OdGePoint3d& onPlane, OdGePoint3d& constrained, const OdGeTol& tolA,
                                   const OdGeTol& tolB);
  /// Straight on from the arriving segment, or straight back, on a horizontal working plane.
  bool computeStraightOnConstraint(const OdGePoint3d& onPlane, const KyUcs& ucs, OdGePoint3d& constrained,
                                   const OdGeTol& tolA, const OdGeTol& tolB);
  /// The active view's; zero origin and axes without one.
  KyUcs workingPlane() const;

  KyDbDatabase* database_;
  const KyBaseNetworkManager* manager_;
  const KyViewsManager* views_;
  const KyBasePipeChainEntityDataList* chainData_;
  const KyBasePipeChainEntity* chain_;
  OdDbObjectId hookedElement_;
  std::size_t hookedSegment_ = kNoSegment;
  bool constraintsEnabled_;
  OdGeVector3d firstAxis_;
  OdGeVector3d secondAxis_;
  OdGeVector3d thirdAxis_;
  OdGePoint3d corner_;
  std::array<OdGePoint3d, 4> arms_;
  int chosenArm_ = -1;
};
