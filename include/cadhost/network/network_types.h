#pragma once

#include <coreentities/common/enumerations.h>
#include <coreentities/database/object_id_table.h>
#include <coreentities/entities/network_element_entity.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/object_id.h>

#include <utility>

/// Describes a node or a guest that is being placed.
struct NetworkElementParamStruct {
  OdRxClass* elementClass = nullptr;
  /// Null for a new element. A chain end that has a node is consistent with that node only.
  OdDbObjectId elementId{};
  NetworkType networkType = NetworkType::None;
  /// What each part must keep, beyond its fitting and a centimetre, when the element cuts a segment.
  double splitClearance = 0.0;

  /// An element of the drawing as its own moves and reactions describe it.
  static NetworkElementParamStruct of(const KyBaseNetworkElementEntity* element, double splitClearance = 0.0) {
    return {element->isA(), element->objectId(), element->networkType(), splitClearance};
  }
};

/// Whether elements of these two networks may meet. One that belongs to no network yet meets any.
constexpr bool areNetworkTypesCompatible(NetworkType first, NetworkType second) {
  return first == NetworkType::None || second == NetworkType::None || first == second;
}

/// Entities that an operation has changed and keeps open, so that their events wait until all its work is done.
using KyHeldEntities = OdArray<OdDbEntityPtr>;

/// From each junction, advanced node and leaf node to its chains. Walked in no order to rely on.
using KyNetworkNodeMap = KyObjectIdTable<OdDbObjectIdArray>;
/// From each chain to the nodes at its start and its end; null for a free end. Walked in no order to rely on.
using KyNetworkEdgeMap = KyObjectIdTable<std::pair<OdDbObjectId, OdDbObjectId>>;
