/*
 * Works out the geometry where duct chains meet: the arc of an elbow, the end segment that each
 * chain brings to a junction, how far the ducts are cut back there, and whether the junction can
 * be built at all. The last two rest on the same list of end segments, each turned so that it
 * starts at the junction and runs away from it. Because of that turning, the angle between two
 * segments is the opening between the ducts.
 */
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <drawkit/geometry/angle.h>

#include <algorithm>
#include <cmath>

#include "platform/coreentities/ducts/chain_layout.h"

namespace {

using coreentities::DuctPort;

/// In half dimensions. It is reached where two ducts part at about 28 degrees.
constexpr double kLongestCutBack = 4.0;

/// The end segments of those chains that are there and have one.
std::vector<KyPipeChainSegment> endSegmentsAt(const KyBasePipeChainJunctionEntity& junction) {
  // Segments keep the order of the linked chain ids, but a chain that cannot be opened, is
  // degenerate or is too short leaves no entry. An index into this list therefore matches the id
  // list only when both have the same size.
  std::vector<KyPipeChainSegment> segments;
  for (const OdDbObjectId& chainId : junction.linkedPipeChainIds()) {
    const KyPipeChainSegment segment =
        KyNetworkElementUtilities::computePipeSegmentForJunction(&junction, chainId, {}, OdGeContext::gTol);
    if (segment.line.length() > KyThresholds::Micron) segments.push_back(segment);
  }
  return segments;
}

double smallestAngleBetween(const std::vector<KyPipeChainSegment>& segments) {
  // With fewer than two segments the result stays at pi, which callers treat as a wide open
  // junction.
  double smallest = kPi;
  for (auto first = segments.begin(); first != segments.end(); ++first) {
    for (auto second = first + 1; second != segments.end(); ++second) {
      smallest = std::min(smallest, first->line.direction().angleTo(second->line.direction()));
    }
  }
  return smallest;
}

/// Whether a wall of one rectangle can go on as a wall of the other. Either may stand on edge.
bool meetWithoutTwist(const KyPipeChainSegment& first, const KyPipeChainSegment& second, const OdGeTol& tol) {
  if (!first.section().isRectangular() || !second.section().isRectangular()) return true;
  const Axis2Placement3D& frame = second.placement;
  // The second frame takes the cross direction as its reference, which is the same rectangle after
  // a quarter turn.
  const Axis2Placement3D onEdge(frame.location(), frame.axis(), frame.crossDirection());
  return KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(first.placement, frame, tol) ||
         KyNetworkElementUtilities::CheckPipeChainPointPlacementsConsistence(first.placement, onEdge, tol);
}

}  // namespace

double KyNetworkElementUtilities::computePipeChainSegmentsCurvatureRadius(
    const OdGeLineSeg3d& in, const OdGeLineSeg3d& out, PipeLocationLine line, PipeSectionShape shape, double first,
    double second, const Axis2Placement3D& placement, double ratio, KyPipeChainElbow& elbow, const OdGeTol& tol) {
  // The elbow is cleared first, so each early return with kNoValue leaves an empty one and not the
  // values of an earlier call.
  elbow = {};
  const OdGeVector3d before = in.direction();
  const OdGeVector3d after = out.direction();
  if (before.isZeroLength() || after.isZeroLength() || before.isParallelTo(after, tol) || !placement.isValid()) {
    return kNoValue;
  }

  // Seen in its own frame, the section lies to the bend in the same way on both segments.
  const OdGeVector3d normal = before.crossProduct(after).normal();
  // This points from the duct towards the inside of the bend. For a duct along X that turns to Y,
  // the normal is Z and inward is Y.
  const OdGeVector3d inward = normal.crossProduct(placement.axis()).normal();
  const DuctPort port{placement.location(), placement.axis(), placement.refDirection(), {shape, first, second}};
  const double halfDimension = port.reachAlong(inward);
  // The ratio counts in full widths of the section in the plane of the bend. A round duct of 300
  // with a ratio of 1.5 gives 1.5 * 2 * 150 = 450. A ratio below 0.5 would put the centre inside
  // the duct and is refused below.
  const double radius = ratio * 2 * halfDimension;
  if (!(halfDimension > 0.0 && radius >= halfDimension - KyThresholds::Micron && std::isfinite(radius)))
    return kNoValue;

  // The segments lie on the location line, which bends with a radius of its own.
  const OdGeVector3d lineOffset =
      computePipeChainPointOffsetFromMiddleTo(line, shape, first, second, port.reference, port.cross());
  const double lineRadius = std::max(0.0, radius - lineOffset.dotProduct(inward));

  elbow.normal = normal;
  elbow.bendPoint = in.endPoint();
  elbow.turningAngle = before.angleTo(after);
  elbow.arcLength = radius * elbow.turningAngle;
  // This is the distance from the bend point back to where the arc begins. At a right angle the
  // tangent is 1, so the offset equals the radius of the line.
  elbow.offset = lineRadius * std::tan(elbow.turningAngle / 2);
  // Go back along the incoming segment to the start of the arc, then sideways by the line's
  // radius. The last term moves the centre from the plane of the location line to that of the
  // duct's middle.
  elbow.center = elbow.bendPoint - before * elbow.offset + normal.crossProduct(before) * lineRadius -
                 normal * lineOffset.dotProduct(normal);
  return radius;
}

KyPipeChainSegment KyNetworkElementUtilities::computePipeSegmentForJunction(
    const KyBasePipeChainJunctionEntity* junction, const OdDbObjectId& chainId, const OdDbObjectId& viewportId,
    const OdGeTol&) {
  const auto chain = chainId.openAs<KyBasePipeChainEntity>();
  if (!junction || !junction->isLinkedTo(chainId) || !chain || chain->isDegenerate()) return {};

  const bool onFirstPoint = junction->getLinkOf(chainId).linkedOnFirstPipeChainPoint();
  const coreentities::StraightDuct duct =
      coreentities::uncutSegmentOf(*chain, onFirstPoint ? 0 : chain->nr_segments() - 1, viewportId);
  const OdDbObjectId farNodeId = onFirstPoint ? chain->nodeIdOnEndPoint() : chain->nodeIdOnStartPoint();
  const bool sharesSegment = chain->nr_segments() > 1 || farNodeId.openAs<KyBasePipeChainJunctionEntity>();

  KyPipeChainSegment segment;
  segment.line = onFirstPoint ? duct.axis() : duct.axis().reversed();
  // The reference is negated together with the direction, so their cross product keeps its sense
  // and the section is not mirrored.
  segment.placement = {segment.line.startPoint(), segment.line.direction(),
                       onFirstPoint ? duct.start.reference : -duct.start.reference};
  segment.sectionShape = duct.start.section.shape;
  segment.sectionFirstDimension = duct.start.section.first;
  segment.sectionSecondDimension = duct.start.section.second;
  segment.locationLine = chain->locationLine();
  // A segment counts by half when something else may claim its other end: a further segment of the
  // chain or a junction at the far node.
  segment.lengthFactor = sharesSegment ? 0.5 : 1.0;
  return segment;
}

double KyNetworkElementUtilities::ComputePipeChainCuttingOffsetForJunction(
    const KyBasePipeChainJunctionEntity* junction) {
  if (!junction) return 0.0;
  const std::vector<KyPipeChainSegment> segments = endSegmentsAt(*junction);
  double halfDimension = 0.0;
  for (const KyPipeChainSegment& segment : segments) {
    halfDimension = std::max(halfDimension, segment.section().maxDimension() / 2);
  }

  // The ducts of a wye are cut back to where their walls part.
  const double angle = smallestAngleBetween(segments);
  const bool isAcute = angle < kHalfPi - KyThresholds::zero_CmTol.equalVector();
  // Two walls at distance h from their axes part at h / tan(angle / 2). With h = 100 and 60
  // degrees that is about 173; at 10 degrees the limit holds it at 400. At a right angle both
  // branches give h, so there is no jump.
  return isAcute ? halfDimension / std::max(std::tan(angle / 2), 1 / kLongestCutBack) : halfDimension;
}

bool KyNetworkElementUtilities::IsValidGeometry(const KyBasePipeChainJunctionEntity* junction, const OdGeTol& tol) {
  if (!junction || junction->isDegenerate()) return false;
  const OdDbObjectIdArray chainIds = junction->linkedPipeChainIds();
  const std::vector<KyPipeChainSegment> segments = endSegmentsAt(*junction);
  // Equal sizes also make the index shared by chainIds and segments in the loop below valid.
  if (segments.size() != chainIds.size() || smallestAngleBetween(segments) <= tol.equalVector()) return false;

  for (std::size_t index = 0; index < segments.size(); ++index) {
    const double cutBack = junction->computePipeChainJunctionOffsetFor(chainIds[index], tol);
    if (cutBack > segments[index].line.length() + tol.equalPoint()) return false;
  }
  // Twist is tested only for two ducts, where one continues the other.
  return segments.size() != 2 || meetWithoutTwist(segments[0], segments[1], tol);
}
