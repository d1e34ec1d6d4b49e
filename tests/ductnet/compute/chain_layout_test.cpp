/*
 * Checks how the description of a duct chain becomes the links and nodes of a calculation.
 * subLinksOf first cuts each segment at its diffusers, and both appendChainLinks and jointsOf work
 * from that division, so their numbering has to agree. The tests write their chains by hand,
 * mostly by altering one common chain of three segments, and run them through a helper that takes
 * these steps in order. The ids from Store::GetID are what ties links, nodes and joints together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <calcstore/database.h>

#include "ductnet/compute/chain_layout.h"
#include "ductnet/compute/run_errors.h"

namespace {

using compute::ChainDescription;
using testing::ElementsAre;
using Store = KyHVACREngineModelDatabase;

// kFirst and kSecond are diffusers, named for their order along the segment and not for their
// order in the list.
constexpr std::uint64_t kChain = 0x40, kStart = 0x41, kEnd = 0x42, kFirst = 0x50, kSecond = 0x51;

// Three segments of 4, 3 and 5 m: along X, then Y, then up.
ChainDescription threeSegments() {
  ChainDescription chain;
  chain.handle = kChain;
  chain.startNode = kStart;
  chain.endNode = kEnd;
  chain.points = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {4, 3, 5}};
  return chain;
}

// Collects the three outputs of appendChainLinks; the id lists let a test compare a whole sequence
// at once, order included.
struct Built {
  std::vector<NSLLinkInput> links;
  std::vector<NSLNodeInput> nodes;
  NSLLinkChainInput record;
  std::vector<std::uint64_t> linkIds() const {
    std::vector<std::uint64_t> ids;
    for (const NSLLinkInput& link : links) ids.push_back(link.ID);
    return ids;
  }
  std::vector<std::uint64_t> nodeIds() const {
    std::vector<std::uint64_t> ids;
    for (const NSLNodeInput& node : nodes) ids.push_back(node.ID);
    return ids;
  }
};

Built build(const ChainDescription& chain) {
  Built built;
  // Only the network is filled in beforehand; what belongs to the chain comes from its
  // description.
  NSLLinkInput link;
  link.NetworkID = Store::GetID(kStart);
  compute::appendChainLinks(chain, compute::subLinksOf(chain), link, built.record, built.links, built.nodes);
  return built;
}

TEST(ChainLayout, OneLinkPerSegmentAndANodeAtEachInnerVertex) {
  const Built built = build(threeSegments());
  // A link is numbered by chain, segment and place within the segment, an inner vertex by chain
  // and the segment that ends there. Vertex 0 is therefore (4,0,0), the end of segment 0.
  EXPECT_THAT(built.linkIds(),
              ElementsAre(Store::GetID(kChain, 0, 0), Store::GetID(kChain, 1, 0), Store::GetID(kChain, 2, 0)));
  EXPECT_THAT(built.nodeIds(), ElementsAre(Store::GetID(kChain, 0), Store::GetID(kChain, 1)));
  EXPECT_THAT(built.record.SubSegmentsCounts, ElementsAre(1, 1, 1));
  // The outer ends refer to the start and end node by their own ids. Those two are not among the
  // built nodes, which hold the inner points only.
  EXPECT_EQ(built.links[0].Node0ID, Store::GetID(kStart));
  EXPECT_EQ(built.links[0].Node1ID, Store::GetID(kChain, 0));
  EXPECT_EQ(built.links[2].Node1ID, Store::GetID(kEnd));
  EXPECT_DOUBLE_EQ(built.record.Length, 12);
  EXPECT_EQ(built.nodes[1].NodeType, KY_NODE_TYPE_COMPUTATIONAL_NODE);

  const compute::ChainDescription chain = threeSegments();
  // A joint lies between two consecutive sub-links, so three links have two. Joint 1 is the vertex
  // (4,3,0), between segments 1 and 2.
  const auto joints = compute::jointsOf(chain, compute::subLinksOf(chain));
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[1].pointId, Store::GetID(kChain, 1));
  EXPECT_EQ(joints[1].incomingId, Store::GetID(kChain, 1, 0));
  EXPECT_EQ(joints[1].outgoingId, Store::GetID(kChain, 2, 0));
}

TEST(ChainLayout, DiffusersCutTheirSegmentInTheirOrderAlongIt) {
  ChainDescription chain = threeSegments();
  // Listed against their order along segment 1, which runs from (4,0) to (4,3).
  chain.diffusers = {{{1, {4, 2, 0}}, kSecond}, {{1, {4, 1, 0}}, kFirst}};
  const Built built = build(chain);
  // Cuts at y = 1 and y = 2 divide the 3 m of segment 1 into three pieces of 1 m, which makes 1 +
  // 3 + 1 = 5 links in all.
  EXPECT_THAT(built.record.SubSegmentsCounts, ElementsAre(1, 3, 1));
  ASSERT_EQ(built.links.size(), 5u);
  EXPECT_EQ(built.links[1].Node1ID, Store::GetID(kFirst));
  EXPECT_EQ(built.links[2].Node0ID, Store::GetID(kFirst));
  EXPECT_EQ(built.links[2].Node1ID, Store::GetID(kSecond));
  EXPECT_DOUBLE_EQ(built.links[3].Length, 1);
  // The nodes follow the chain from start to end, each diffuser under its own id between the
  // vertices around it.
  EXPECT_THAT(built.nodeIds(), ElementsAre(Store::GetID(kChain, 0), Store::GetID(kFirst), Store::GetID(kSecond),
                                           Store::GetID(kChain, 1)));
  const auto joints = compute::jointsOf(chain, compute::subLinksOf(chain));
  ASSERT_EQ(joints.size(), 4u);
  EXPECT_EQ(joints[1].incomingId, Store::GetID(kChain, 1, 0));
  EXPECT_EQ(joints[1].outgoingId, Store::GetID(kChain, 1, 1));
  // The last joint is the vertex at (4,3,0). What arrives there is the third piece of segment 1,
  // so its index is 2 and not 0.
  EXPECT_EQ(joints[3].incomingId, Store::GetID(kChain, 1, 2));
  EXPECT_EQ(joints[3].incomingSegment, 1u);
}

TEST(ChainLayout, ToolsAddToTheSubLinksTheyLieOn) {
  ChainDescription chain = threeSegments();
  // Cuts the 4 m of segment 0 into two pieces of 2 m, the first with both tools and the second
  // with only the tool at the cut.
  chain.diffusers = {{{0, {2, 0, 0}}, kFirst}};
  compute::ChainTool tool;
  tool.segment = 0;
  tool.position = {1, 0, 0};
  tool.lengthCorrection = 0.5;
  tool.localLossSum = 0.3;
  tool.extraLocalLoss = 0.1;
  tool.extraKv = 250;
  tool.extraLosses = 15;
  chain.tools.push_back(tool);
  tool.position = {2, 0, 0};  // Exactly at the diffuser: on both sub-links.
  tool.extraKv = 0;
  chain.tools.push_back(tool);

  const Built built = build(chain);
  ASSERT_EQ(built.links.size(), 4u);
  // 2 m and two corrections of 0.5 m make 3. The local losses are 2 × 0.3 = 0.6; the 0.1 of
  // extraLocalLoss is not in this sum.
  EXPECT_DOUBLE_EQ(built.links[0].Length, 3);
  EXPECT_DOUBLE_EQ(built.links[0].LocalLossCoefficient, 0.6);
  // The second tool's Kv is zero, and a zero is not entered in the list.
  EXPECT_THAT(built.links[0].ExtraKvCoefficients, ElementsAre(250));
  EXPECT_DOUBLE_EQ(built.links[1].Length, 2.5);
  EXPECT_DOUBLE_EQ(built.links[1].ExtraLosses, 15);
  EXPECT_DOUBLE_EQ(built.links[2].LocalLossCoefficient, 0);
  // The chain's record sums its links, so the tool at the cut counts twice: 0.6 + 0.3 = 0.9, and
  // 30 + 15 = 45 for the extra losses.
  EXPECT_DOUBLE_EQ(built.record.LocalLossCoefficient, 0.9);
  EXPECT_DOUBLE_EQ(built.record.ExtraLosses, 45);
  EXPECT_THAT(built.record.ExtraKvCoefficients, ElementsAre(250));
}

TEST(ChainLayout, APlenumBranchCountsOnlyAtTheEndsThatAreBranches) {
  ChainDescription chain = threeSegments();
  chain.plenumBranchCoefficient = 0.4;
  chain.endsAtPlenumBranch = true;  // A chain between two plenums, but a branch outlet only at its end.
  // The coefficient is set for the chain as a whole, but the two flags decide which end link gets
  // it. With only the end flagged, the first link stays at zero.
  Built built = build(chain);
  EXPECT_DOUBLE_EQ(built.links[0].LocalLossCoefficient, 0);
  EXPECT_DOUBLE_EQ(built.links[2].LocalLossCoefficient, 0.4);
  EXPECT_DOUBLE_EQ(built.record.LocalLossCoefficient, 0.4);

  chain.points = {{0, 0, 0}, {4, 0, 0}};  // One link is both first and last.
  chain.startsAtPlenumBranch = true;
  built = build(chain);
  // Both ends fall on the same link, so it gets the coefficient twice: 0.4 + 0.4.
  EXPECT_DOUBLE_EQ(built.links[0].LocalLossCoefficient, 0.8);
}

TEST(ChainLayout, ChainsTheIdsCannotNumberEndTheRun) {
  ChainDescription chain = threeSegments();
  chain.points.clear();
  for (int i = 0; i <= 255; ++i) chain.points.push_back({double(i), 0, 0});  // 255 segments.
  EXPECT_THROW(compute::subLinksOf(chain), compute::ComputeError);
  chain.points.pop_back();  // 254 segments.
  EXPECT_EQ(compute::subLinksOf(chain).size(), 254u);

  chain = threeSegments();
  // Spaces 255 diffusers evenly inside the 4 m, from 4/256 to 4 × 255/256, so none falls on a
  // vertex. They cut the segment into 256 pieces, one more than the ids can number.
  for (int i = 0; i < 255; ++i) chain.diffusers.push_back({{0, {4.0 * (i + 1) / 256, 0, 0}}, 0x1000u + i});
  EXPECT_THROW(compute::subLinksOf(chain), compute::ComputeError);
  chain.diffusers.pop_back();  // 254 diffusers, 255 sub-links.
  EXPECT_EQ(compute::subLinksOf(chain)[0].size(), 255u);

  // A single point makes no segment. That gives an empty result and no error, even with diffusers
  // still listed for segment 0.
  chain.points.resize(1);
  EXPECT_TRUE(compute::subLinksOf(chain).empty());
}

}  // namespace
