#pragma once

// The checks of the mistake analysis that look at a whole network or group at once. They run on the calling thread.

#include <cadhost/network/network_types.h>
#include <ductnet/network_mistake.h>

#include <vector>

namespace ductnet::mistakes {

/// One NetworkWithoutStartNode mistake for each connected group of the unreached elements that holds a chain with a
/// leaf node or a free end at one of its ends. Each mistake lists its group in handle order.
std::vector<NetworkMistake> groupUnreachedElements(const OdDbObjectIdArray& unreached, const KyNetworkNodeMap& nodes,
                                                   const KyNetworkEdgeMap& edges);

/// The fan mistake of one network, if it has one. `fans` are the fans that it owns.
std::vector<NetworkMistake> checkNetworkFan(const OdDbObjectId& startNodeId, const OdDbObjectIdArray& fans,
                                            const KyNetworkNodeMap& nodes);

}  // namespace ductnet::mistakes
