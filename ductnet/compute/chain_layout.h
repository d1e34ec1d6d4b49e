#pragma once

// How a duct chain of the drawing becomes links and nodes of the calculation. Each segment is cut into sub-links at
// the on-duct diffusers it hosts; the inner ends of the sub-links are the chain's inner vertices and its diffusers.
// The entities' side gathers a ChainDescription; what follows needs no drawing.

#include <calcstore/solver_records.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ductnet/engine/fittings/vector3.h"

namespace compute {

using engine::Vector3;

// An element hosted on a segment, at a point of the chain's axis.
struct HostedPoint {
  std::size_t segment = 0;
  Vector3 position;
};

struct ChainDiffuser : HostedPoint {
  std::uint64_t handle = 0;
};

// What a tool adds to the sub-link it lies on.
struct ChainTool : HostedPoint {
  std::uint64_t handle = 0;
  double lengthCorrection = 0;
  double localLossSum = 0;
  double extraLocalLoss = 0;
  double extraKv = 0;  // 0: none.
  double extraLosses = 0;
};

struct ChainDescription {
  std::uint64_t handle = 0;
  std::uint64_t startNode = 0;  // Handles of the nodes at the chain's ends.
  std::uint64_t endNode = 0;
  std::vector<Vector3> points;  // Segment i runs from point i to point i + 1.
  std::vector<ChainDiffuser> diffusers;
  std::vector<ChainTool> tools;
  // The branch loss of a plenum counts only at an end that is linked to one of its branch outlets.
  bool startsAtPlenumBranch = false;
  bool endsAtPlenumBranch = false;
  double plenumBranchCoefficient = 0;
};

struct SubLink {
  std::uint64_t startId = 0;  // Element ids of its ends.
  std::uint64_t endId = 0;
  Vector3 start;
  Vector3 end;
  double length() const { return (end + -start).length(); }
};

// One list per segment.
using ChainSubLinks = std::vector<std::vector<SubLink>>;

// A chain of a run as the calculation cuts it, kept for the steps after the inputs.
struct ChainLayout {
  ChainDescription description;
  ChainSubLinks subLinks;
};

// Whether a hosted element stands on the sub-link, ends included: one on the boundary of two stands on both.
bool liesOn(const Vector3& point, const SubLink& link);

// The largest segment count, and sub-link count of one segment, that an element id can number.
inline constexpr std::size_t kMaxSegments = 254;
inline constexpr std::size_t kMaxSubLinks = 255;

// Diffusers are taken in their order along the segment. Throws ComputeError for a chain of more than kMaxSegments
// segments or a segment of more than kMaxSubLinks sub-links, which the calculation cannot number. A chain of no
// segment has no sub-links.
ChainSubLinks subLinksOf(const ChainDescription& chain);

// Appends the chain's links, in segment and sub-link order, to `links` and its inner nodes (every sub-link start but
// the first) to `nodes`; fills the chain record's counts and sums. `link` is the template of every link: the chain's
// section, catalogue and network fields.
void appendChainLinks(const ChainDescription& chain, const ChainSubLinks& subLinks, const NSLLinkInput& link,
                      NSLLinkChainInput& record, std::vector<NSLLinkInput>& links, std::vector<NSLNodeInput>& nodes);

// An inner end of sub-links: the duct that comes in and the one that goes out, with their segments.
struct ChainJoint {
  std::uint64_t pointId = 0;  // The inner vertex's id, or the diffuser's.
  std::size_t segment = 0;    // Of the outgoing duct.
  std::size_t subLink = 0;
  std::uint64_t incomingId = 0;
  std::size_t incomingSegment = 0;
  std::uint64_t outgoingId = 0;
  Vector3 position;
};

std::vector<ChainJoint> jointsOf(const ChainDescription& chain, const ChainSubLinks& subLinks);

}  // namespace compute
