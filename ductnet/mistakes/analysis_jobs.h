#pragma once

// The per-element checks of the mistake analysis that run side by side: one job per node, per chain and per linked
// room. Each job writes only its own bucket; the caller merges the buckets in order after the wait, so the results
// are those of a serial run whatever the thread count.

#include <cadhost/network/network_types.h>
#include <ductnet/network_mistake.h>

#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ductnet/mistakes/element_checks.h"

class KyDbDatabase;
class KyBaseRoomsStorage;
class OdRxJobQueue;

namespace ductnet::mistakes {

/// What the jobs share and only read.
struct AnalysisContext {
  const std::set<OdDbObjectId>& reached;
  /// Start nodes whose networks are not analysed further.
  const std::unordered_set<OdDbObjectId>& flagged;
  const ComponentCheck& components;
};

struct NodeFindings {
  std::vector<NetworkMistake> mistakes;
  OdDbObjectIdArray fans;
  OdDbObjectIdArray unreached;
  /// The rooms of the diffusers, null where a diffuser has none.
  OdDbObjectIdArray rooms;
};

/// Checks every node of the map.
NodeFindings analyseNodes(OdRxJobQueue& queue, KyDbDatabase& database, const KyNetworkNodeMap& nodes,
                          const AnalysisContext& context);

struct EdgeFindings {
  std::vector<NetworkMistake> mistakes;
  OdDbObjectIdArray unreached;
  /// The rooms of the two slots of each on-duct diffuser, null where a slot has none.
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> rooms;
};

/// Checks every chain of the map, with its on-duct diffusers.
EdgeFindings analyseEdges(OdRxJobQueue& queue, KyDbDatabase& database, const KyNetworkEdgeMap& edges,
                          const AnalysisContext& context);

/// A mistake for each room that names no room of the project. `rooms` holds no null id.
std::vector<NetworkMistake> analyseLinkedRooms(OdRxJobQueue& queue, KyDbDatabase& database,
                                               const std::set<OdDbObjectId>& rooms, const KyBaseRoomsStorage* storage);

}  // namespace ductnet::mistakes
