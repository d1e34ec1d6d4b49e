/*
 * Answers questions about chains: how large their section is, whether a point lies in or on a
 * segment, which point comes next to a linked end, and which segments of two chains collide.
 * Solids come from uncutSegmentOf() without a viewport, so these tests use true world positions
 * and full segment lengths, with no room left for fittings. A chain that is null or does not open
 * gives a fallback result.
 */
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>

#include <algorithm>

#include "platform/coreentities/ducts/chain_layout.h"

namespace {

struct BoundedSegment {
  coreentities::StraightDuct duct;
  OdGeExtents3d extents;
};

std::vector<BoundedSegment> boundedSegmentsOf(const KyBasePipeChainEntity& chain) {
  std::vector<BoundedSegment> segments;
  for (std::size_t index = 0; index < chain.nr_segments(); ++index) {
    const coreentities::StraightDuct duct = coreentities::uncutSegmentOf(chain, index);
    // Segments too short to collide are kept, so that a place in this list equals the segment's
    // index in the chain. checkCollisionBetween() reports these places.
    segments.push_back({duct, duct.extents()});
  }
  return segments;
}

bool collide(const BoundedSegment& a, const BoundedSegment& b) {
  // The cheap tests come first: the box test rejects distant pairs before collidesWith() tries its
  // many directions. The extents are stored because each segment meets every segment of the other
  // chain.
  return a.duct.length > KyThresholds::Micron && b.duct.length > KyThresholds::Micron &&
         a.extents.intersects(b.extents) && a.duct.collidesWith(b.duct);
}

}  // namespace

double KyNetworkElementUtilities::getPipeChainMaxDimension(const KyBasePipeChainEntity* chain) {
  return chain ? chain->section().maxDimension() : 0.0;
}

double KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(const KyBasePipeChainEntity* chain,
                                                                       bool halfSide) {
  const KyPipeSection section = chain ? chain->section() : KyPipeSection();
  return computeSearchExtentsSideForPipeChain(section.shape, section.first, section.second, halfSide);
}

double KyNetworkElementUtilities::computeSearchExtentsSideForPipeChain(PipeSectionShape shape, double first,
                                                                       double second, bool halfSide) {
  // A largest dimension of 30 gives a radius of 15 and a full side of 30. The lower limit keeps
  // the search area from vanishing for an empty section, such as the one that stands in for a null
  // chain.
  const double radius = std::max(KyThresholds::Cm, KyPipeSection{shape, first, second}.maxDimension() / 2);
  return halfSide ? radius : 2 * radius;
}

bool KyNetworkElementUtilities::IsPointInsidePipeChainSegmentSection(const OdGePoint3d& point,
                                                                     const KyBasePipeChainEntity* chain,
                                                                     std::size_t segment, const OdGeTol& tol) {
  if (!chain || segment >= chain->nr_segments()) return false;
  // A segment of a micron or less skips the solid test but can still match through isOn().
  const coreentities::StraightDuct duct = coreentities::uncutSegmentOf(*chain, segment);
  // The corner lines of a round duct run outside its wall, and still belong to it.
  return (duct.length > KyThresholds::Micron && duct.contains(point, tol.equalPoint())) ||
         chain->segmentAt(segment).isOn(point, tol);
}

bool KyNetworkElementUtilities::IsPointOnPipeChainSegment(const OdGePoint3d& point, const KyBasePipeChainEntity* chain,
                                                          bool onAxis, std::size_t segment, const OdGeTol& tol) {
  if (!chain || segment >= chain->nr_segments()) return false;
  return (onAxis ? chain->axisSegmentAt(segment) : chain->segmentAt(segment)).isOn(point, tol);
}

OdGePoint3d KyNetworkElementUtilities::getLinkedPipeChainSegmentEndPointOutOf(const OdDbObjectId& chainId,
                                                                              bool onFirstPoint, bool onAxis) {
  const auto chain = chainId.openAs<KyBasePipeChainEntity>();
  if (!chain) return OdGePoint3d::kInvalid;
  // For points A, B, C both ends lead to B; for a chain of just A and B, the first end leads to B
  // and the last to A.
  if (onFirstPoint) return onAxis ? chain->secondAxisPoint() : chain->secondPoint();
  return onAxis ? chain->secondLastAxisPoint() : chain->secondLastPoint();
}

bool KyNetworkElementUtilities::checkCollisionBetween(const KyBasePipeChainEntity* first,
                                                      const KyBasePipeChainEntity* second, SegmentPairs& pairs) {
  // Cleared before the null check, so that the caller's old pairs do not survive an early return.
  pairs.clear();
  if (!first || !second) return false;
  const std::vector<BoundedSegment> ofFirst = boundedSegmentsOf(*first);
  const std::vector<BoundedSegment> ofSecond = boundedSegmentsOf(*second);
  for (std::size_t i = 0; i < ofFirst.size(); ++i) {
    for (std::size_t j = 0; j < ofSecond.size(); ++j) {
      // The search goes on after a hit, as the caller gets all colliding pairs: i counts in the
      // first chain, j in the second.
      if (collide(ofFirst[i], ofSecond[j])) pairs.emplace_back(i, j);
    }
  }
  return !pairs.empty();
}
