/*
 * Finds pairs of network elements that take the same space. A job runs for each given element and
 * for each guest of a given chain: it searches the database within the element's extents, claims
 * each pair it finds, and classifies the pair by the kinds of its two elements. Nodes are compared
 * by distance, a node and a chain by the chain's section, two chains by their colliding segments,
 * and two guests by their spans along one segment. Geometry is read outside the lock, which guards
 * just the claimed pairs and the found clashes. The clashes may be taken only after the queue has
 * been waited for.
 */
#include "ductnet/mistakes/clash_detection.h"

#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <coreentities/helpers/geometric_utilities.h>
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/runtime/thread_pool.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace ductnet::mistakes {
namespace {

using ElementPtr = OdSmartPtr<KyBaseNetworkElementEntity>;
using IdPair = std::pair<OdDbObjectId, OdDbObjectId>;

// The first hash is multiplied before the XOR, so the two ids weigh differently. A plain XOR would
// send each pair of equal hashes to zero.
struct IdPairHash {
  std::size_t operator()(const IdPair& pair) const {
    const std::hash<OdDbObjectId> hash;
    return hash(pair.first) * 0x9E3779B97F4A7C15ULL ^ hash(pair.second);
  }
};

// The smaller id goes first, so a pair has one key whichever side finds it: ids 7 and 3 give {3,
// 7} in both orders.
IdPair ordered(const OdDbObjectId& a, const OdDbObjectId& b) { return a < b ? IdPair{a, b} : IdPair{b, a}; }

// Only these take space of their own; junctions and blockages are parts of their chains.
bool isNodeKind(const KyBaseNetworkElementEntity& element) {
  return element.isKindOf(KyHVACRSysNetworkStartNodeEntity::desc()) ||
         element.isKindOf(KyHVACRSysAirDiffuserEntity::desc()) ||
         element.isKindOf(KyHVACRSysNetworkFanEntity::desc()) ||
         element.isKindOf(KyHVACRSysNetworkPlenumEntity::desc());
}

// Guests are compared with one another only; a guest beside a node or a chain falls through to
// None in checkElementsClash.
bool isGuestKind(const KyBaseNetworkElementEntity& element) {
  return element.isKindOf(KyHVACRSysAirDuctChainDiffuserEntity::desc()) ||
         element.isKindOf(KyHVACRSysAirDuctChainToolEntity::desc());
}

// Both ends must be kInvalid; a segment with one such end still counts as a segment here.
bool isNoSegment(const OdGeLineSeg3d& segment) {
  return segment.startPoint() == OdGePoint3d::kInvalid && segment.endPoint() == OdGePoint3d::kInvalid;
}

NetworkMistakeType clashIf(bool clash) { return clash ? NetworkMistakeType::ElementsClash : NetworkMistakeType::None; }

NetworkMistakeType nodeInChain(const KyBaseNetworkElementEntity& node, const KyBasePipeChainEntity& chain) {
  // A node that ends the chain is linked to it and lies on its axis end by design, so it must be
  // let through before the section test.
  if (chain.nodeIdOnStartPoint() == node.objectId() || chain.nodeIdOnEndPoint() == node.objectId()) {
    return NetworkMistakeType::None;
  }
  // The smaller side of a rectangular duct sets the reach: a 400 by 200 section gives 200 across
  // and a radius of 100. Other shapes use their first dimension alone.
  const double across = chain.sectionShape() == PipeSectionShape::Rectangular
                            ? std::min(chain.sectionFirstDimension(), chain.sectionSecondDimension())
                            : chain.sectionFirstDimension();
  const double radius = 0.5 * across;
  const OdGeTol tol(radius, radius);
  for (std::size_t segment = 0; segment < chain.nr_segments(); ++segment) {
    if (KyNetworkElementUtilities::IsPointInsidePipeChainSegmentSection(node.location(), &chain, segment, tol)) {
      return NetworkMistakeType::ElementsClash;
    }
  }
  return NetworkMistakeType::None;
}

bool isLastSegment(const KyBasePipeChainEntity& chain, std::size_t segment) {
  // Adding to the index instead of subtracting from the count keeps a chain without segments from
  // wrapping around. With three segments, index 2 is the last.
  return segment + 1 == chain.nr_segments();
}

// The junction at that end of the chain, if the segment is the chain's segment at that end.
OdDbObjectId junctionAtSegmentEnd(const KyBasePipeChainEntity& chain, std::size_t segment, bool atStart) {
  // The sole segment of a one-segment chain is both first and last, so it can yield a junction at
  // either end, depending on atStart. An end node that is not a junction gives a null id.
  if (atStart ? segment != 0 : !isLastSegment(chain, segment)) return {};
  const OdDbObjectId nodeId = atStart ? chain.nodeIdOnStartPoint() : chain.nodeIdOnEndPoint();
  return nodeId.openAs<KyBasePipeChainJunctionEntity>() ? nodeId : OdDbObjectId();
}

// Two end segments that run into each other where both chains meet one junction are the junction's business.
bool meetAtSharedJunction(const KyBasePipeChainEntity& first, std::size_t i, const KyBasePipeChainEntity& second,
                          std::size_t j) {
  for (const bool firstAtStart : {true, false}) {
    const OdDbObjectId junction = junctionAtSegmentEnd(first, i, firstAtStart);
    // Null must be skipped here: junctionAtSegmentEnd also returns null for the second chain, and
    // two nulls would compare equal and excuse a real clash.
    if (junction.isNull()) continue;
    if (junctionAtSegmentEnd(second, j, true) == junction || junctionAtSegmentEnd(second, j, false) == junction) {
      return true;
    }
  }
  return false;
}

NetworkMistakeType chainWithChain(const KyBasePipeChainEntity& first, const KyBasePipeChainEntity& second) {
  KyNetworkElementUtilities::SegmentPairs pairs;
  if (!KyNetworkElementUtilities::checkCollisionBetween(&first, &second, pairs)) return NetworkMistakeType::None;
  // Overlapping axes are looked for over all the pairs first, so DuctChainsOverlap wins over
  // ElementsClash, even for segments that meet at a shared junction.
  for (const auto& [i, j] : pairs) {
    const OdGeLineSeg3d a = first.axisSegmentAt(i);
    const OdGeLineSeg3d b = second.axisSegmentAt(j);
    if (!isNoSegment(a) && !isNoSegment(b) && KyGeometricUtilities::OverlapSegSeg(a, b)) {
      return NetworkMistakeType::DuctChainsOverlap;
    }
  }
  // One pair that the junction does not excuse is enough. If the chains share a junction at the
  // last of three segments of the first and at the start of the second, pair (2, 0) is excused,
  // but a further pair (1, 0) is a clash.
  return clashIf(std::ranges::any_of(
      pairs, [&](const auto& pair) { return !meetAtSharedJunction(first, pair.first, second, pair.second); }));
}

// Half of what the guest takes along its duct.
double halfLengthAlongDuct(const KyBasePipeChainGuestEntity& guest) {
  if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(&guest)) {
    // The longer of the two slots counts, the second only while it is enabled: lengths 300 and 500
    // give 250 with it and 150 without it.
    double length = diffuser->diffuserDimensionAlongPipe(0);
    if (diffuser->diffuserEnabled(1)) length = std::max(length, diffuser->diffuserDimensionAlongPipe(1));
    return 0.5 * length;
  }
  if (const auto tool = KyHVACRSysAirDuctChainToolEntity::cast(&guest)) return 0.5 * tool->depth();
  return 0.0;
}

NetworkMistakeType guestWithGuest(const KyBasePipeChainGuestEntity& first, const KyBasePipeChainGuestEntity& second) {
  // Positions are compared along one straight axis, so guests on different chains or segments are
  // not compared at all.
  if (first.hostPipeChainId() != second.hostPipeChainId() ||
      first.hostPipeChainSegmentIdx() != second.hostPipeChainSegmentIdx()) {
    return NetworkMistakeType::None;
  }
  const auto host = first.hostPipeChainId().openAs<KyHVACRSysAirDuctChainEntity>();
  if (!host) return NetworkMistakeType::None;
  const OdGeLineSeg3d segment = host->axisSegmentAt(first.hostPipeChainSegmentIdx());
  if (isNoSegment(segment)) return NetworkMistakeType::None;
  const OdGeVector3d along = segment.direction();
  // The guest as a piece of the duct axis, half its length to each side of its position. A guest
  // 400 long at 1000 covers 800 to 1200, and one 300 long at 1300 covers 1150 to 1450, so these
  // two overlap.
  const auto span = [&](const KyBasePipeChainGuestEntity& guest) {
    const OdGePoint3d centre = guest.positionOnPipeChainAxis();
    const OdGeVector3d half = along * halfLengthAlongDuct(guest);
    return OdGeLineSeg3d(centre - half, centre + half);
  };
  return clashIf(KyGeometricUtilities::OverlapSegSeg(span(first), span(second)));
}

// What the jobs of one run share. The pairs and the clashes are only touched under the lock.
class ClashRun {
 public:
  explicit ClashRun(const KyDbDatabase& database) : database_(database) {}

  void testElement(const OdDbObjectId& elementId) {
    const auto element = elementId.openAs<KyBaseNetworkElementEntity>();
    if (!element) return;
    OdGeExtents3d extents;
    // Without valid extents there is no box to search with, so this element starts no tests; it
    // can still be found as a candidate of another one.
    if (element->getGeomExtents(extents) != OdResult::kOk || !extents.isValidExtents()) return;
    const OdDbObjectIdArray candidates =
        database_.searchEntities(extents, {elementId}, {KyBaseNetworkElementEntity::desc()});
    for (const OdDbObjectId& candidate : candidates) {
      const IdPair pair = ordered(elementId, candidate);
      // Two neighbours find each other from their own jobs, and a guest can be queued more than
      // once; only the first claim goes on. Claiming before the test keeps the slow geometry out
      // of the lock.
      if (!claim(pair)) continue;
      const NetworkMistakeType type = checkElementsClash(elementId, candidate);
      if (type == NetworkMistakeType::None) continue;
      const std::scoped_lock lock(mutex_);
      // Clashes are added as the jobs come to them, so their order can differ from run to run.
      clashes_.push_back({type, pair.first, pair.second});
    }
  }

  // Moves the list out, so a second call returns an empty one. Call it after the wait, or clashes
  // still to be found are lost.
  std::vector<NetworkElementsClash> takeClashes() {
    const std::scoped_lock lock(mutex_);
    return std::move(clashes_);
  }

 private:
  // True for the one job that tests the pair.
  bool claim(const IdPair& pair) {
    const std::scoped_lock lock(mutex_);
    // The insertion fails when the pair is already there, so looking it up and marking it are one
    // step under the lock.
    return tested_.insert(pair).second;
  }

  const KyDbDatabase& database_;
  std::mutex mutex_;
  std::unordered_set<IdPair, IdPairHash> tested_;
  std::vector<NetworkElementsClash> clashes_;
};

}  // namespace

// Sorts the pair by kind, node before chain before guest, and swaps the arguments where a chain
// comes first and a node second, so the order of a and b does not matter. An id that does not open
// as a network element gives None, as does a mix of kinds without a rule.
NetworkMistakeType checkElementsClash(const OdDbObjectId& a, const OdDbObjectId& b) {
  const auto first = a.openAs<KyBaseNetworkElementEntity>();
  const auto second = b.openAs<KyBaseNetworkElementEntity>();
  if (!first || !second) return NetworkMistakeType::None;
  const auto firstChain = KyHVACRSysAirDuctChainEntity::cast(first);
  const auto secondChain = KyHVACRSysAirDuctChainEntity::cast(second);
  if (isNodeKind(*first)) {
    // The comparison is strict: nodes exactly the threshold apart do not clash.
    if (isNodeKind(*second)) return clashIf(first->location().distanceTo(second->location()) < KyThresholds::Dm);
    return secondChain ? nodeInChain(*first, *secondChain) : NetworkMistakeType::None;
  }
  if (firstChain) {
    if (isNodeKind(*second)) return nodeInChain(*second, *firstChain);
    return secondChain ? chainWithChain(*firstChain, *secondChain) : NetworkMistakeType::None;
  }
  if (isGuestKind(*first) && isGuestKind(*second)) {
    return guestWithGuest(*KyBasePipeChainGuestEntity::cast(first), *KyBasePipeChainGuestEntity::cast(second));
  }
  return NetworkMistakeType::None;
}

std::vector<NetworkElementsClash> execClashDetection(KyDbDatabase& database, OdRxJobQueue& queue,
                                                     const std::set<OdDbObjectId>& elements) {
  ClashRun run(database);
  const KyMultiThreadedModeSaver readers(&database, OdDb::kConcurrentReaders);
  // The id is captured by value because the loop variable is gone by the time the job runs. The
  // run is captured by reference and must outlive each job, which the wait below ensures.
  const auto add = [&](const OdDbObjectId& id) { queue.add([&run, id](std::size_t) { run.testElement(id); }); };
  for (const OdDbObjectId& id : elements) {
    add(id);
    // Guests belong to no network of their own, so they come with their chains.
    if (const auto chain = id.openAs<KyBasePipeChainEntity>()) {
      for (const OdDbObjectId& guestId : chain->guestIds()) add(guestId);
    }
  }
  queue.wait();
  return run.takeClashes();
}

}  // namespace ductnet::mistakes
