/*
 * Turns chains and junctions into duct ports, and those into solids and axis lines. The
 * ChainLayout constructor does the measuring: it shifts each segment by the level offsets of the
 * viewport, drops segments of a micron or less and stores a cut-back start and end port for the
 * others. body() and axis() both read that one list, so solid and axis bend at the same places.
 * junctionBody() gathers one port per linked chain and hands them to makeFitting() with the mean
 * of their uncut ends.
 */
#include "platform/coreentities/ducts/chain_layout.h"

#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <coreentities/viewports/viewport_helpers.h>

#include <algorithm>

#include "platform/coreentities/ducts/duct_shapes.h"

namespace coreentities {
namespace {

double limitedCutBack(double cutBack, double segmentLength) {
  // Each end is limited by itself, so two cut-backs may still cross: 15 and 15 on a length of 20
  // put the start port at 15 and the end port at 5. makeConnector() then finds a negative span and
  // returns an empty body.
  return cutBack > 0.0 ? std::min(cutBack, segmentLength) : 0.0;
}

/// A junction that is being dragged is a copy, and the chains that it names are still in their old place.
OdGeVector3d dragOffsetOf(const KyBasePipeChainJunctionEntity& junction) {
  if (junction.isPersistent()) return {};
  OdGeVector3d sum;
  int count = 0;
  for (const OdDbObjectId& chainId : junction.linkedPipeChainIds()) {
    const auto chain = chainId.openAs<KyBasePipeChainEntity>();
    if (!chain || chain->isDegenerate()) continue;
    const bool onFirstPoint = junction.getLinkOf(chainId).linkedOnFirstPipeChainPoint();
    // With the junction at x = 12 and two chains that still end at x = 10, both differences are 2
    // and so is their mean.
    sum += junction.location() - (onFirstPoint ? chain->firstPoint() : chain->lastPoint());
    ++count;
  }
  // When no chain counted, the sum is still zero, and the divisor of 1 keeps it so.
  return sum / std::max(count, 1);
}

}  // namespace

OdGeVector3d levelShift(const OdDbObjectId& viewportId, const OdDbObjectId& levelId) {
  return OdGeVector3d::kZAxis * KyViewportHelpers::computeViewportDependentLevelOffset(viewportId, levelId);
}

// The index must be below nr_segments(), as the point after it is read too. Each end moves with
// its own level, so a segment between levels with different offsets changes slope and length.
StraightDuct uncutSegmentOf(const KyBasePipeChainEntity& chain, std::size_t index, const OdDbObjectId& viewportId) {
  const OdGeLineSeg3d axis = chain.axisSegmentAt(index);
  const KyLevelRelativeAxis2Placement3D& start = chain.points()[index];
  const KyLevelRelativeAxis2Placement3D& end = chain.points()[index + 1];
  return StraightDuct::along({axis.startPoint() + levelShift(viewportId, start.ownedLevelId()),
                              axis.endPoint() + levelShift(viewportId, end.ownedLevelId())},
                             start.refDirection(), chain.section());
}

ChainLayout::ChainLayout(const KyBasePipeChainEntity& chain, const OdDbObjectId& viewportId) {
  std::vector<double> cutBacks;
  for (std::size_t index = 0; index < chain.nr_points(); ++index) {
    cutBacks.push_back(chain.computePipeChainPointJunctionOffset(index, KyThresholds::zero_CmTol));
  }
  for (std::size_t index = 0; index < chain.nr_segments(); ++index) {
    const StraightDuct segment = uncutSegmentOf(chain, index, viewportId);
    // Skipping both ports at once keeps starts at even and ends at odd places in ports_, which
    // axis() counts on. The neighbours of a skipped segment are then joined directly.
    if (segment.length <= KyThresholds::Micron) continue;
    if (ports_.empty()) axisStart_ = segment.start.center;
    axisEnd_ = segment.end().center;
    ports_.push_back(segment.start.advancedBy(limitedCutBack(cutBacks[index], segment.length)));
    ports_.push_back(segment.end().advancedBy(-limitedCutBack(cutBacks[index + 1], segment.length)));
  }
}

FacetModeler::Body ChainLayout::body() const {
  FacetModeler::Body body;
  // Four ports give three connectors: straight 0-1, elbow 1-2, straight 2-3.
  for (std::size_t index = 1; index < ports_.size(); ++index)
    body.append(makeConnector(ports_[index - 1], ports_[index]));
  return body;
}

std::vector<OdGePoint3d> ChainLayout::axis() const {
  if (ports_.empty()) return {};
  std::vector<OdGePoint3d> points{axisStart_};
  // Only the elbows add points, since a straight piece is the line between two arcs. With a single
  // segment the loop does not run and the two axis ends remain.
  for (std::size_t bend = 2; bend < ports_.size(); bend += 2) {
    const std::vector<OdGePoint3d> arc = connectorAxis(ports_[bend - 1], ports_[bend]);
    points.insert(points.end(), arc.begin(), arc.end());
  }
  points.push_back(axisEnd_);
  return points;
}

FacetModeler::Body junctionBody(const KyBasePipeChainJunctionEntity& junction, const OdDbObjectId& viewportId,
                                const OdGeTol& tol) {
  const OdGeVector3d dragOffset = dragOffsetOf(junction);
  std::vector<DuctPort> ports;
  OdGeVector3d sumOfEnds;
  for (const OdDbObjectId& chainId : junction.linkedPipeChainIds()) {
    const KyPipeChainSegment end =
        KyNetworkElementUtilities::computePipeSegmentForJunction(&junction, chainId, viewportId, tol);
    if (end.line.length() <= KyThresholds::Micron) continue;

    DuctPort port = DuctPort::atStartOf(end.line, end.placement.refDirection(), end.section());
    port.center += dragOffset;
    // Summed before the cut-back, so that unequal cut-backs do not pull the centre of the fitting
    // to one side.
    sumOfEnds += port.center.asVector();
    ports.push_back(
        port.advancedBy(limitedCutBack(junction.computePipeChainJunctionOffsetFor(chainId, tol), end.line.length())));
  }
  if (ports.empty()) return {};
  return makeFitting(OdGePoint3d::kOrigin + sumOfEnds / static_cast<double>(ports.size()), ports);
}

}  // namespace coreentities
