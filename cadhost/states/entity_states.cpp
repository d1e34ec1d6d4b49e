#include <cadhost/states/entity_states.h>
#include <coreentities/entities/network_advanced_node_entity.h>
#include <coreentities/entities/network_leaf_node_entity.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <coreentities/entities/room_entity.h>

#include <algorithm>

KyPipeChainEntityState::KyPipeChainEntityState(const KyBasePipeChainEntity* chain)
    : KyObjectState(chain->objectId()),
      start_{chain->nodeIdOnStartPoint(), chain->firstPoint(), chain->firstAxisPoint()},
      end_{chain->nodeIdOnEndPoint(), chain->lastPoint(), chain->lastAxisPoint()},
      shape_(chain->sectionShape()),
      locationLine_(chain->locationLine()),
      firstDimension_(chain->sectionFirstDimension()),
      secondDimension_(chain->sectionSecondDimension()),
      guestIds_(chain->guestIds()),
      points_(chain->points()) {}

KyLevelRelativeAxis2Placement3D KyPipeChainEntityState::getPointAt(std::size_t index) const {
  if (index < nr_points()) return points_[index];
  return {OdDbObjectId::kNull, Axis2Placement3D::INVALID_AXIS2PLACEMENT3D};
}

OdGeLineSeg3d KyPipeChainEntityState::segmentAt(std::size_t index) const {
  if (index >= nr_segments()) return OdGeLineSeg3d::kInvalid;
  return {points_[index].absoluteLocation(), points_[index + 1].absoluteLocation()};
}

KyPipeChainJunctionEntityState::KyPipeChainJunctionEntityState(const KyBasePipeChainJunctionEntity* junction)
    : KyObjectState(junction->objectId()), placement_(junction->placement()) {
  for (const OdDbObjectId& chainId : junction->linkedPipeChainIds()) {
    if (!isLinkedTo(chainId)) links_.emplace_back(chainId, junction->getLinkOf(chainId));
  }
}

OdDbObjectIdArray KyPipeChainJunctionEntityState::linkedPipeChainIds() const {
  OdDbObjectIdArray ids;
  for (const auto& [chainId, outlet] : links_) ids.append(chainId);
  return ids;
}

bool KyPipeChainJunctionEntityState::isLinkedTo(const OdDbObjectId& chainId) const {
  return std::ranges::find(links_, chainId, &Link::first) != links_.end();
}

KyBaseLinkedPipeChainSegmentOutlet KyPipeChainJunctionEntityState::getLinkOf(const OdDbObjectId& chainId) const {
  const auto link = std::ranges::find(links_, chainId, &Link::first);
  if (link != links_.end()) return link->second;
  return {Axis2Placement3D::DEFAULT_AXIS2PLACEMENT3D, OdDbObjectId::kNull, true};
}

KyNetworkNodeEntityState::KyNetworkNodeEntityState(const KyBaseNetworkAdvancedNodeEntity* node)
    : KyObjectState(node->objectId()), placement_(node->placement()), outlets_(node->nr_outlets()) {
  for (std::uint64_t index = 0; index < outlets_.size(); ++index) {
    Outlet& outlet = outlets_[index];
    outlet.location = node->locationOfOutlet(index);
    outlet.chainId = node->linkedPipeChainIdOfOutlet(index, outlet.onFirstPoint);
  }
}

OdGePoint3d KyNetworkNodeEntityState::locationOfOutlet(std::uint64_t index) const {
  return index < nr_outlets() ? outlets_[index].location : OdGePoint3d::kInvalid;
}

OdDbObjectId KyNetworkNodeEntityState::linkedPipeChainIdOfOutlet(std::uint64_t index, bool& onFirstPoint) const {
  if (index >= nr_outlets()) return OdDbObjectId::kNull;
  onFirstPoint = outlets_[index].onFirstPoint;
  return outlets_[index].chainId;
}

KyNetworkLeafNodeEntityState::KyNetworkLeafNodeEntityState(const KyBaseNetworkLeafNodeEntity* node)
    : KyObjectState(node->objectId()),
      placement_(node->placement()),
      chainId_(node->linkedPipeChainId()),
      onFirstPoint_(node->linkedOnFirstPipeChainPoint()) {}

KyBasePipeChainGuestEntityState::KyBasePipeChainGuestEntityState(const KyBasePipeChainGuestEntity* guest)
    : KyObjectState(guest->objectId()),
      placement_(guest->placement()),
      hostId_(guest->hostPipeChainId()),
      hostSegment_(guest->hostPipeChainSegmentIdx()),
      axisPosition_(guest->positionOnPipeChainAxis()) {}

KyRoomEntityState::KyRoomEntityState(const KyBaseRoomEntity* room)
    : KyObjectState(room->objectId()),
      useDefNetHeight_(room->useDefNetHeight()),
      netHeight_(room->netHeight()),
      footprint_(room->footprint()),
      profile_(room->profile()),
      appRoomKey_(room->appRoomKey()) {}
