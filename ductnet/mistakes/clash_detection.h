#pragma once

// Finds elements that take the same space without being linked: nodes too close to each other, a node inside a chain
// it does not end, two guests overlapping on one segment, and chains that run into each other.

#include <ductnet/network_mistake.h>

#include <set>
#include <vector>

class KyDbDatabase;
class OdRxJobQueue;

namespace ductnet::mistakes {

/// The clashes of the elements in `elements` and of the guests of their chains, with anything near them. Each pair
/// is tested once. The drawing is open to readers only while the jobs run; an exception of a job leaves here.
std::vector<NetworkElementsClash> execClashDetection(KyDbDatabase& database, OdRxJobQueue& queue,
                                                     const std::set<OdDbObjectId>& elements);

/// How a and b clash, in either order; None when they do not.
NetworkMistakeType checkElementsClash(const OdDbObjectId& a, const OdDbObjectId& b);

}  // namespace ductnet::mistakes
