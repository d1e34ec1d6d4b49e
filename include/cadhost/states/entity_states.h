/*
 * Copies values out of a live entity in the constructor and hands them back through const
 * accessors, so a handler can compare the old values with the entity after it has changed. The
 * classes share no state beyond the object id in their base, and none has a setter, so a later
 * state needs a new snapshot. Connections between elements are kept as object ids rather than
 * pointers, with a flag where it matters which end of a chain is attached. The base forbids
 * copying, so snapshots are passed by reference or pointer.
 */
#pragma once

#include <cadhost/states/object_state.h>
#include <coreentities/common/enumerations.h>
#include <coreentities/entities/linked_segment_outlet.h>
#include <coreentities/placement/level_relative_placement.h>
#include <drawkit/geometry/line.h>
#include <drawkit/modeler/body.h>
#include <drawkit/modeler/profile.h>

#include <cstdint>
#include <utility>
#include <vector>

// Snapshots of network elements and rooms. Each accessor answers as the entity's own did, also for an index out of
// range or a chain that is not linked.

class KyBaseNetworkAdvancedNodeEntity;
class KyBaseNetworkLeafNodeEntity;
class KyBasePipeChainEntity;
class KyBasePipeChainGuestEntity;
class KyBasePipeChainJunctionEntity;
class KyBaseRoomEntity;

class DUCT_API KyPipeChainEntityState : public KyObjectState {
 public:
  explicit KyPipeChainEntityState(const KyBasePipeChainEntity* chain);

  OdDbObjectId nodeIdOnStartPoint() const { return start_.nodeId; }
  OdGePoint3d firstPoint() const { return start_.point; }
  OdGePoint3d firstAxisPoint() const { return start_.axisPoint; }
  OdDbObjectId nodeIdOnEndPoint() const { return end_.nodeId; }
  OdGePoint3d lastPoint() const { return end_.point; }
  OdGePoint3d lastAxisPoint() const { return end_.axisPoint; }

  PipeSectionShape sectionShape() const { return shape_; }
  PipeLocationLine locationLine() const { return locationLine_; }
  double sectionFirstDimension() const { return firstDimension_; }
  double sectionSecondDimension() const { return secondDimension_; }
  // The reference points into the snapshot, so it must not outlive it.
  const OdDbObjectIdArray& guestIds() const { return guestIds_; }

  /// Unlike the two ends above, the points and segments follow their levels.
  std::size_t nr_points() const { return points_.size(); }
  KyLevelRelativeAxis2Placement3D getPointAt(std::size_t index) const;
  // The size is unsigned, so the empty case is tested first: without it, 0 - 1 would wrap to a
  // huge count and a loop over the segments would run past the end. Four points give 3 segments;
  // one point gives 0.
  std::size_t nr_segments() const { return points_.empty() ? 0 : points_.size() - 1; }
  OdGeLineSeg3d segmentAt(std::size_t index) const;

 private:
  // Plain world types, with no level attached, so these values stay as they were captured even if
  // a level moves later.
  struct End {
    OdDbObjectId nodeId;
    OdGePoint3d point;
    OdGePoint3d axisPoint;
  };

  End start_;
  End end_;
  // This and the next three members have no default value, so every constructor must set them.
  PipeSectionShape shape_;
  PipeLocationLine locationLine_;
  double firstDimension_;
  double secondDimension_;
  OdDbObjectIdArray guestIds_;
  // The single source for both counts; segments are not stored, so they cannot disagree with the
  // points.
  std::vector<KyLevelRelativeAxis2Placement3D> points_;
};

class DUCT_API KyPipeChainJunctionEntityState : public KyObjectState {
 public:
  explicit KyPipeChainJunctionEntityState(const KyBasePipeChainJunctionEntity* junction);

  const Axis2Placement3D& placement() const { return placement_; }
  /// In the order of linking.
  OdDbObjectIdArray linkedPipeChainIds() const;
  bool isLinkedTo(const OdDbObjectId& chainId) const;
  /// For a chain that was not linked: the default placement, a null chain and "on the first point".
  KyBaseLinkedPipeChainSegmentOutlet getLinkOf(const OdDbObjectId& chainId) const;

 private:
  using Link = std::pair<OdDbObjectId, KyBaseLinkedPipeChainSegmentOutlet>;

  Axis2Placement3D placement_;
  // A vector of pairs rather than a map keyed by id, because a map would sort the chains and lose
  // the order of linking.
  std::vector<Link> links_;
};

/// Of a node with numbered outlets.
class DUCT_API KyNetworkNodeEntityState : public KyObjectState {
 public:
  explicit KyNetworkNodeEntityState(const KyBaseNetworkAdvancedNodeEntity* node);

  const Axis2Placement3D& placement() const { return placement_; }
  std::uint64_t nr_outlets() const { return outlets_.size(); }
  OdGePoint3d locationOfOutlet(std::uint64_t index) const;
  /// Leaves `onFirstPoint` alone for an index out of range.
  OdDbObjectId linkedPipeChainIdOfOutlet(std::uint64_t index, bool& onFirstPoint) const;

 private:
  struct Outlet {
    OdGePoint3d location;
    OdDbObjectId chainId;
    // An outlet that is given no chain reads as a null id with true, so test the id before relying
    // on this flag.
    bool onFirstPoint = true;
  };

  Axis2Placement3D placement_;
  std::vector<Outlet> outlets_;
};

class DUCT_API KyNetworkLeafNodeEntityState : public KyObjectState {
 public:
  explicit KyNetworkLeafNodeEntityState(const KyBaseNetworkLeafNodeEntity* node);

  const Axis2Placement3D& placement() const { return placement_; }
  OdDbObjectId linkedPipeChainId() const { return chainId_; }
  bool linkedOnFirstPipeChainPoint() const { return onFirstPoint_; }

 private:
  Axis2Placement3D placement_;
  OdDbObjectId chainId_;
  // Has no default, unlike the flag of a numbered outlet, so the constructor has to set it even
  // when no chain is linked.
  bool onFirstPoint_;
};

class DUCT_API KyBasePipeChainGuestEntityState : public KyObjectState {
 public:
  explicit KyBasePipeChainGuestEntityState(const KyBasePipeChainGuestEntity* guest);

  const Axis2Placement3D& placement() const { return placement_; }
  OdDbObjectId hostPipeChainId() const { return hostId_; }
  std::uint64_t hostPipeChainSegmentIdx() const { return hostSegment_; }
  OdGePoint3d positionOnPipeChainAxis() const { return axisPosition_; }

 private:
  Axis2Placement3D placement_;
  OdDbObjectId hostId_;
  // Counts segments, not points: on a host with 4 points the valid values are 0 to 2.
  std::uint64_t hostSegment_;
  OdGePoint3d axisPosition_;
};

class DUCT_API KyRoomEntityState : public KyObjectState {
 public:
  explicit KyRoomEntityState(const KyBaseRoomEntity* room);

  bool useDefNetHeight() const { return useDefNetHeight_; }
  double netHeight() const { return netHeight_; }
  const FacetModeler::Profile2D& footprint() const { return footprint_; }
  const FacetModeler::Body& profile() const { return profile_; }
  std::int64_t appRoomKey() const { return appRoomKey_; }

 private:
  // Held apart from the height, so a comparison can notice a switch of this flag even when the
  // number stays the same.
  bool useDefNetHeight_;
  double netHeight_;
  FacetModeler::Profile2D footprint_;
  FacetModeler::Body profile_;
  std::int64_t appRoomKey_;
};
