#pragma once

// How the placement commands and their previews describe a new element to the network rules: its class, its network
// type and the extent that the searches around a point use, all from the command's parameter record.

#include <cadhost/network/network_types.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/placement/placement.h>
#include <coreentities/records/item_data_list.h>

class KyBasePipeChainGuestEntity;

namespace ductnet {

struct ElementDescription {
  NetworkElementParamStruct params;  ///< A new element: its id is null.
  double size = KyThresholds::Cm;
};

/// For a record of a start node, terminal diffuser, blockage, fan or plenum; for any other record no class, network
/// type 0 and a centimetre.
ElementDescription describeNewElement(const KyItemDataList* record);

/// For a record of an on-duct diffuser or tool, whose extent is that of its preview as the preview now sits: the
/// diffuser's longest grid along the duct, the least of the tool's depth and its duct's two dimensions. For any other
/// record as `describeNewElement`.
ElementDescription describeNewGuest(const KyItemDataList* record, const KyBasePipeChainGuestEntity& preview);

/// At the point, along the default directions of the entity class.
template <class Entity>
Axis2Placement3D defaultPlacementAt(const OdGePoint3d& point) {
  return Axis2Placement3D(point, Entity::DEFAULT_AXIS, Entity::DEFAULT_REF_DIRECTION,
                          Entity::DEFAULT_AXIS.crossProduct(Entity::DEFAULT_REF_DIRECTION).normal(), true,
                          KyThresholds::zero_MicronTol);
}

}  // namespace ductnet
