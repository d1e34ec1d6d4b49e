// Whether a point is near an element, and where on a chain it falls.

#include <coreentities/ducts/network_element_utilities.h>

#include <limits>
#include <optional>

#include "cadhost/network/elements.h"

namespace {

using cadhost::searchRadiusOf;
using cadhost::segmentOf;
using Utilities = KyNetworkElementUtilities;

// What a chain that is hit inside a segment must keep on both sides for the junction, in its largest dimension.
constexpr double kJunctionClearanceFactor = 0.625;

// The invalid segment has no length either.
bool isDegenerate(const OdGeLineSeg3d& segment) { return !(segment.length() > KyThresholds::Cm); }

// Nothing when the point lies beyond an end of the segment.
std::optional<OdGePoint3d> footOn(const OdGeLineSeg3d& segment, const OdGePoint3d& point,
                                  const OdGeTol& tol = OdGeContext::gTol) {
  OdGePoint3d foot;
  if (isDegenerate(segment) || !OdGePlane(point, segment.direction()).intersectWith(segment, foot, tol)) {
    return std::nullopt;
  }
  return foot;
}

// Nothing either when the point lies outside the duct.
std::optional<OdGePoint3d> footInside(const KyBasePipeChainEntity* chain, std::size_t index, bool onAxis,
                                      const OdGePoint3d& point, const OdGeTol& tol) {
  if (!Utilities::IsPointInsidePipeChainSegmentSection(point, chain, index, tol)) return std::nullopt;
  return footOn(segmentOf(chain, index, onAxis), point);
}

// The point of the segment's line that a chain through `point` along `direction` passes closest to. Lines that run
// nearly parallel pass closest far off, where the arriving chain does not reach: then the point's own foot counts.
std::optional<OdGePoint3d> footAlong(const OdGeLineSeg3d& segment, const OdGePoint3d& point,
                                     const OdGeVector3d& direction, double reach, const OdGeTol& tol) {
  if (isDegenerate(segment)) return std::nullopt;
  if (direction == OdGeVector3d::kInvalid || segment.direction().isParallelTo(direction, tol)) {
    return footOn(segment, point, tol);
  }
  const OdGePoint3d foot = segment.line().closestPointTo(OdGeLine3d(point, direction));
  if (foot.distanceTo(segment.line().closestPointTo(point)) > reach) return footOn(segment, point, tol);
  return foot;
}

}  // namespace

bool KyBaseNetworkManager::isPointNearNetworkEntity(const OdDbObject* object, const OdGePoint3d& point,
                                                    std::size_t& outlet, const OdGeTol& tol) const {
  if (const auto chain = Chain::cast(object)) {
    for (std::size_t index = 0; index < chain->nr_segments(); ++index) {
      if (Utilities::IsPointInsidePipeChainSegmentSection(point, chain, index, tol)) return true;
    }
    return false;
  }
  if (const auto node = AdvancedNode::cast(object)) {
    for (std::size_t index = 0; index < node->nr_outlets(); ++index) {
      if (node->isEnabledToBeLinked(index) && node->locationOfOutlet(index).isEqualTo(point, tol)) {
        outlet = index;
        return true;
      }
    }
    return false;
  }
  const auto node = KyBaseNetworkNodeEntity::cast(object);
  return node && node->location().isEqualTo(point, tol);
}

bool KyBaseNetworkManager::isPointNearPipeChainExtremePoint(const OdGePoint3d& point, const Chain* chain, bool onFirst,
                                                            bool onAxis, OdGePoint3d& endPoint,
                                                            const OdGeTol& tol) const {
  if (chain->isDegenerate()) return false;
  const KyPipeChainEnd end(chain, onFirst);
  const OdGePoint3d extreme = onAxis ? end.axisPoint() : end.point();
  const std::optional<OdGePoint3d> foot = footInside(chain, end.segmentIndex(), onAxis, point, tol);
  if (!foot || !foot->isEqualTo(extreme, OdGeTol(searchRadiusOf(chain)))) return false;
  endPoint = extreme;
  return true;
}

bool KyBaseNetworkManager::isPointNearPipeChainSegment(const OdGePoint3d& point, const Chain* chain, bool onAxis,
                                                       OdGePoint3d& projected, std::size_t& segment,
                                                       const OdGeTol& tol) const {
  segment = kNoIndex;
  for (std::size_t index = 0; index < chain->nr_segments(); ++index) {
    if (const std::optional<OdGePoint3d> foot = footInside(chain, index, onAxis, point, tol)) {
      projected = *foot;
      segment = index;
      return true;
    }
  }
  return false;
}

bool KyBaseNetworkManager::isPointOnPipeChainSegment(const OdGePoint3d& point, const Chain* chain, bool onAxis,
                                                     std::size_t& segment, const OdGeTol& tol) const {
  segment = kNoIndex;
  for (std::size_t index = 0; index < chain->nr_segments(); ++index) {
    if (Utilities::IsPointOnPipeChainSegment(point, chain, onAxis, index, tol)) {
      segment = index;
      return true;
    }
  }
  return false;
}

std::size_t KyBaseNetworkManager::RetrieveSegmentIdxToSplit(const OdGePoint3d& point, const Chain* chain, bool onAxis,
                                                            OdGePoint3d& splitPoint, bool& onVertex,
                                                            const OdGeTol& /*tol*/) const {
  const OdGeTol nearVertex(searchRadiusOf(chain));
  double bestDistance = std::numeric_limits<double>::max();
  std::size_t best = kNoIndex;
  for (std::size_t index = 0; index < chain->nr_segments(); ++index) {
    const double distance = chain->axisSegmentAt(index).distanceTo(point);
    const OdGeLineSeg3d segment = segmentOf(chain, index, onAxis);
    const std::optional<OdGePoint3d> foot = footOn(segment, point);
    if (!foot || !(distance < bestDistance)) continue;

    const bool atStart = index > 0 && foot->isEqualTo(segment.startPoint(), nearVertex);
    const bool atEnd = index + 1 < chain->nr_segments() && foot->isEqualTo(segment.endPoint(), nearVertex);
    onVertex = atStart || atEnd;
    splitPoint = *foot;
    if (onVertex) splitPoint = atStart ? segment.startPoint() : segment.endPoint();
    bestDistance = distance;
    best = index;
  }
  return best;
}

bool KyBaseNetworkManager::CanSplitPipeChainSegmentOnPoint(const Chain* chain, const OdGePoint3d& point,
                                                           std::size_t segment, double clearance, bool onAxis,
                                                           const OdGeTol& tol) const {
  if (segment >= chain->nr_segments()) return false;
  const auto leavesRoom = [&](const OdGePoint3d& vertex, std::size_t index) {
    return point.distanceTo(vertex) >
           chain->computePipeChainPointJunctionOffset(index, tol) + clearance + KyThresholds::Cm;
  };
  const OdGeLineSeg3d line = segmentOf(chain, segment, onAxis);
  return leavesRoom(line.startPoint(), segment) && leavesRoom(line.endPoint(), segment + 1);
}

bool KyBaseNetworkManager::isValidPipeChainHookingPointAlongDir(const OdGePoint3d& point, const OdGeVector3d& direction,
                                                                const OdGeVector3d& /*reference*/,
                                                                const OdGeVector3d& /*cross*/, const Chain* chain,
                                                                bool onAxis, std::size_t& segment,
                                                                OdGePoint3d& hookedPoint, const OdGeTol& tol) const {
  segment = kNoIndex;
  const OdGeTol nearVertex(searchRadiusOf(chain));
  for (std::size_t index = 0; index < chain->nr_segments(); ++index) {
    if (!Utilities::IsPointInsidePipeChainSegmentSection(point, chain, index, tol)) continue;
    const OdGeLineSeg3d line = segmentOf(chain, index, onAxis);
    const std::optional<OdGePoint3d> foot = footAlong(line, point, direction, nearVertex.equalPoint(), tol);
    if (!foot) continue;

    const bool atStart = foot->isEqualTo(line.startPoint(), nearVertex);
    if (atStart || foot->isEqualTo(line.endPoint(), nearVertex)) {
      hookedPoint = atStart ? line.startPoint() : line.endPoint();
      const bool isInnerVertex = atStart ? index > 0 : index + 1 < chain->nr_segments();
      if (isInnerVertex) segment = index;
      return isInnerVertex;
    }
    if (line.isOn(*foot, tol)) {
      segment = index;
      hookedPoint = *foot;
      const double clearance = kJunctionClearanceFactor * Utilities::getPipeChainMaxDimension(chain);
      return CanSplitPipeChainSegmentOnPoint(chain, *foot, index, clearance, onAxis, KyThresholds::zero_CmTol);
    }
  }
  return false;
}

Axis2Placement3D KyBaseNetworkManager::getPipeChainExtremePointPlacement(const Chain* chain, bool onFirst,
                                                                         bool onAxis) const {
  const KyPipeChainEnd end(chain, onFirst);
  return end.frame().movedTo(onAxis ? end.axisPoint() : end.point());
}

OdGePoint3d KyBaseNetworkManager::getLinkedPipeChainSegmentProjection(const OdDbObjectId& chainId, std::size_t segment,
                                                                      const Axis2Placement3D& placement,
                                                                      const OdGeTol& /*tol*/) const {
  const auto chain = chainId.openAs<Chain>();
  return chain ? chain->axisSegmentAt(segment).closestPointTo(placement.location()) : OdGePoint3d::kInvalid;
}

double KyBaseNetworkManager::computePipeChainCuttingOffsetForNetworkNode(const Chain* chain, const OdRxClass*) const {
  return Utilities::getPipeChainMaxDimension(chain) / 2;
}
