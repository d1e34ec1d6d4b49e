/*
 * Cuts a duct chain into sub-links and turns them into link and node records for the solver.
 * subLinksOf comes first: it splits the segments at their diffusers, checks the limits and gives
 * the ends their ids. appendChainLinks and jointsOf then walk its result and build link ids from
 * positions in those lists, so both need the same unchanged lists for their ids to agree.
 */
#include "ductnet/compute/chain_layout.h"

#include <calcstore/database.h>

#include <algorithm>
#include <string>

#include "ductnet/compute/run_errors.h"

namespace compute {
namespace {

using Store = KyHVACREngineModelDatabase;

// The drawing kit's tolerance for equal points, in metres.
constexpr double kPointTolerance = 1e-10;

// The position of p along the segment a-b: 0 at a, 1 at b.
double parameterOn(const Vector3& p, const Vector3& a, const Vector3& b) {
  // A segment of no length gives 0 for whatever point, which avoids a division by zero and makes
  // its diffusers tie in the sort.
  const Vector3 along = b + -a;
  const double squared = along.dot(along);
  return squared == 0 ? 0 : (p + -a).dot(along) / squared;
}

}  // namespace

// Projects the point onto the axis, then measures its distance from that foot. On a sub-link from
// x = 0 to x = 4, a point at x = 5 fails the range test; one at x = 1, y = 0.2 passes it but lies
// 0.2 from its foot and is refused.
bool liesOn(const Vector3& p, const SubLink& link) {
  const Vector3 along = link.end + -link.start;
  const double size = along.length();
  if (size == 0) return (p + -link.start).length() <= kPointTolerance;
  const double t = (p + -link.start).dot(along) / size;  // Metres along the sub-link.
  if (t < -kPointTolerance || t > size + kPointTolerance) return false;
  const Vector3 foot = link.start + along * (t / size);
  return (p + -foot).length() <= kPointTolerance;
}

namespace {

// Narrows without a check; the limits in subLinksOf keep indices and counts within 255.
std::uint8_t byte(std::size_t value) { return static_cast<std::uint8_t>(value); }

}  // namespace

ChainSubLinks subLinksOf(const ChainDescription& chain) {
  // The size is unsigned, so subtracting from an empty list would wrap.
  const std::size_t segments = chain.points.size() < 2 ? 0 : chain.points.size() - 1;
  if (segments > kMaxSegments) {
    throw ComputeError("a duct chain has " + std::to_string(segments) + " segments; at most " +
                       std::to_string(kMaxSegments) + " can be calculated");
  }
  ChainSubLinks result(segments);
  for (std::size_t i = 0; i < segments; ++i) {
    const Vector3& a = chain.points[i];
    const Vector3& b = chain.points[i + 1];
    std::vector<const ChainDiffuser*> cuts;
    for (const ChainDiffuser& diffuser : chain.diffusers) {
      if (diffuser.segment == i) cuts.push_back(&diffuser);
    }
    if (cuts.size() + 1 > kMaxSubLinks) {
      throw ComputeError("a duct segment has " + std::to_string(cuts.size()) + " diffusers; at most " +
                         std::to_string(kMaxSubLinks - 1) + " can be calculated");
    }
    // Stable, so that diffusers at one point keep the description's order. On a segment from 0 to
    // 10 m, diffusers at 7 and 3 get 0.7 and 0.3, which gives the sub-links 0-3, 3-7 and 7-10.
    std::stable_sort(cuts.begin(), cuts.end(), [&](const ChainDiffuser* x, const ChainDiffuser* y) {
      return parameterOn(x->position, a, b) < parameterOn(y->position, a, b);
    });

    SubLink link;
    // Point i is inner vertex i - 1, because point 0 is the start node. Three segments run from
    // the start node to 0, from 0 to 1, and from 1 to the end node.
    link.startId = i == 0 ? Store::GetID(chain.startNode) : Store::GetID(chain.handle, byte(i - 1));
    link.start = a;
    for (const ChainDiffuser* cut : cuts) {
      link.endId = Store::GetID(cut->handle);
      link.end = cut->position;
      result[i].push_back(link);
      link.startId = link.endId;
      link.start = link.end;
    }
    link.endId = i + 1 == segments ? Store::GetID(chain.endNode) : Store::GetID(chain.handle, byte(i));
    link.end = b;
    result[i].push_back(link);
  }
  return result;
}

void appendChainLinks(const ChainDescription& chain, const ChainSubLinks& subLinks, const NSLLinkInput& link,
                      NSLLinkChainInput& record, std::vector<NSLLinkInput>& links, std::vector<NSLNodeInput>& nodes) {
  record.SubSegmentsCounts.assign(subLinks.size(), 0);
  record.Length = record.LocalLossCoefficient = record.ExtraLocalLossCoefficient = record.ExtraLosses = 0;
  record.ExtraKvCoefficients.clear();
  for (std::size_t s = 0; s < subLinks.size(); ++s) {
    record.SubSegmentsCounts[s] = byte(subLinks[s].size());
    for (std::size_t j = 0; j < subLinks[s].size(); ++j) {
      const SubLink& stretch = subLinks[s][j];
      NSLLinkInput out = link;
      out.ID = Store::GetID(chain.handle, byte(s), byte(j));
      out.Node0ID = stretch.startId;
      out.Node1ID = stretch.endId;
      out.Length = stretch.length();
      out.LocalLossCoefficient = out.ExtraLocalLossCoefficient = out.ExtraLosses = 0;
      out.ExtraKvCoefficients.clear();
      for (const ChainTool& tool : chain.tools) {
        // The segment test keeps a tool at a bend from counting on the neighbouring segment too.
        if (tool.segment != s || !liesOn(tool.position, stretch)) continue;
        out.Length += tool.lengthCorrection;
        out.LocalLossCoefficient += tool.localLossSum;
        out.ExtraLocalLossCoefficient += tool.extraLocalLoss;
        if (tool.extraKv != 0) out.ExtraKvCoefficients.push_back(tool.extraKv);
        out.ExtraLosses += tool.extraLosses;
      }
      const bool first = s == 0 && j == 0;
      const bool last = s + 1 == subLinks.size() && j + 1 == subLinks[s].size();
      // A lone sub-link is both first and last, so it takes the coefficient twice when both ends
      // are at plenum branches.
      if (first && chain.startsAtPlenumBranch) out.LocalLossCoefficient += chain.plenumBranchCoefficient;
      if (last && chain.endsAtPlenumBranch) out.LocalLossCoefficient += chain.plenumBranchCoefficient;

      record.Length += out.Length;
      record.LocalLossCoefficient += out.LocalLossCoefficient;
      record.ExtraLocalLossCoefficient += out.ExtraLocalLossCoefficient;
      record.ExtraLosses += out.ExtraLosses;
      record.ExtraKvCoefficients.insert(record.ExtraKvCoefficients.end(), out.ExtraKvCoefficients.begin(),
                                        out.ExtraKvCoefficients.end());
      // The move comes last, since the sums above still read the link and its Kv list.
      links.push_back(std::move(out));

      // Segments of 2 and 1 sub-links give three links but two nodes; the chain's own end nodes
      // are not added here.
      if (first) continue;
      NSLNodeInput node;
      node.NetworkID = link.NetworkID;
      node.ID = stretch.startId;
      node.NodeType = KY_NODE_TYPE_COMPUTATIONAL_NODE;
      node.Elevation = stretch.start.z;
      nodes.push_back(node);
    }
  }
}

std::vector<ChainJoint> jointsOf(const ChainDescription& chain, const ChainSubLinks& subLinks) {
  std::vector<ChainJoint> joints;
  for (std::size_t s = 0; s < subLinks.size(); ++s) {
    for (std::size_t j = 0; j < subLinks[s].size(); ++j) {
      if (s == 0 && j == 0) continue;
      ChainJoint joint;
      joint.pointId = subLinks[s][j].startId;
      joint.segment = s;
      joint.subLink = j;
      joint.position = subLinks[s][j].start;
      joint.outgoingId = Store::GetID(chain.handle, byte(s), byte(j));
      // The first sub-link of a segment is fed by the last one of the segment before. The skip
      // above ensures s > 0 here, and subLinksOf gives each segment at least one sub-link, so
      // neither subtraction wraps.
      joint.incomingSegment = j == 0 ? s - 1 : s;
      const std::size_t incomingIndex = j == 0 ? subLinks[s - 1].size() - 1 : j - 1;
      joint.incomingId = Store::GetID(chain.handle, byte(joint.incomingSegment), byte(incomingIndex));
      joints.push_back(joint);
    }
  }
  return joints;
}

}  // namespace compute
