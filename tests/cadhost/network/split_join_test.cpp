/*
 * Checks what happens to the network when chains are cut, joined or turned. Cuts come about in two
 * ways: by adding a chain that ends on another, or by a direct call to SplitPipeChainOnPoint. The
 * tests count chains, junctions and links, and compare the total length, which neither a cut nor a
 * join may change. Undo, redo, reopening and rollback are checked by comparing dumps of the whole
 * drawing. The join tests share a layout that can be built with either chain drawn in either
 * direction.
 */
#include <drawkit/geometry/angle.h>
#include <drawkit/runtime/error.h>

#include <numeric>

#include "tests/cadhost/network/network_fixture.h"

namespace {

using namespace support;

class Topology : public NetworkTest {
 protected:
  // Sums the segments of the chains in the whole drawing, not of one chain. A test that starts
  // with others present must therefore compare differences.
  double totalLength() const {
    double length = 0.0;
    for (const OdDbObjectId& id : chains()) {
      const auto chain = read<Chain>(id);
      for (std::size_t segment = 0; segment < chain->nr_segments(); ++segment) {
        length += chain->segmentAt(segment).length();
      }
    }
    return length;
  }
  OdDbObjectIdArray junctions() const { return entitiesOf(Junction::desc()); }
  // Counts the chains the junction itself names, so a link known to the chain alone would not show
  // here.
  std::size_t linksOf(const OdDbObjectId& junctionId) const {
    return read<Junction>(junctionId)->linkedPipeChainIds().size();
  }
};

TEST_F(Topology, ABranchEndingInsideAChainCutsIt) {
  addChain({{0, 0, 1}, {10, 0, 1}});
  addChain({{5, 4, 1}, {5, 0, 1}});

  // The first chain falls into two pieces of 5 at (5, 0, 1), and the branch of 4 makes the third
  // chain: 10 + 4 = 14 in total.
  EXPECT_EQ(chains().size(), 3u);
  ASSERT_EQ(junctions().size(), 1u);
  EXPECT_EQ(linksOf(junctions()[0]), 3u);
  EXPECT_NEAR(totalLength(), 14.0, 1e-9);
  expectSound();

  // With one chain left the junction has no reason to stay.
  const OdDbObjectIdArray all = chains();
  ASSERT_TRUE(drawing.erase({all[1].getHandle(), all[2].getHandle()}));
  EXPECT_EQ(chains().size(), 1u);
  EXPECT_TRUE(junctions().isEmpty());
  expectSound("after erasing two chains");
}

TEST_F(Topology, AChainEndingOnAnotherFindsTheRightJoint) {
  struct Case {
    const char* name;
    std::vector<OdGePoint3d> existing;
    std::vector<OdGePoint3d> added;
    // The number of chains after both additions, pieces included. An existing chain met at its
    // free end stays whole and gives 2; one met at an inner vertex or inside a segment is cut and
    // gives 3.
    std::size_t chains;
    // The number of chain ends that meet in the junction: two at a free end, three where the
    // existing chain is cut.
    std::size_t links;
  };
  const Case cases[] = {
      {"a free end", {{0, 0, 1}, {4, 0, 1}}, {{4, 0, 1}, {4, 4, 1}}, 2, 2},
      {"an inner vertex", {{0, 0, 1}, {4, 0, 1}, {4, 4, 1}}, {{8, 0, 1}, {4, 0, 1}}, 3, 3},
      {"inside a segment", {{0, 0, 1}, {8, 0, 1}}, {{4, 0, 1}, {4, -4, 1}}, 3, 3},
      {"an upper storey", {{0, 0, 4}, {8, 0, 4}}, {{4, 5, 4}, {4, 0, 4}}, 3, 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Length and count are measured against the state before the case, so the checks do not rely
    // on an empty drawing.
    const double before = totalLength();
    const OdDbObjectIdArray previous = chains();
    addChain(test.existing);
    addChain(test.added);
    const std::size_t added = chains().size() - previous.size();
    EXPECT_EQ(added, test.chains);
    const OdDbObjectIdArray all = junctions();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(linksOf(all[all.size() - 1]), test.links);
    // The length of the path as it was given, to compare with what the network made of it. Fewer
    // than two points give 0.
    const auto length = [](const std::vector<OdGePoint3d>& points) {
      double sum = 0.0;
      for (std::size_t i = 1; i < points.size(); ++i) sum += points[i].distanceTo(points[i - 1]);
      return sum;
    };
    EXPECT_NEAR(totalLength() - before, length(test.existing) + length(test.added), 1e-9);
    expectSound();
    // Out of the way of the next case.
    step([&] {
      for (const OdDbObjectId& id : chains()) writable<Chain>(id)->erase();
    });
    // No junction was erased by hand. They go with the last of their chains, which also leaves the
    // next case a clean start.
    EXPECT_TRUE(junctions().isEmpty());
  }
}

// Both ends land on one chain before the first junction's event names it.
TEST_F(Topology, AChainWithBothEndsOnOneChainCutsItTwice) {
  addChain({{0, 0, 1}, {10, 0, 1}});
  addChain({{2, 0, 1}, {2, 3, 1}, {8, 3, 1}, {8, 0, 1}});

  // The cuts at x = 2 and x = 8 leave pieces of 2, 6 and 2, and the chain that bridges them is the
  // fourth.
  EXPECT_EQ(chains().size(), 4u);
  ASSERT_EQ(junctions().size(), 2u);
  for (const OdDbObjectId& junction : junctions()) EXPECT_EQ(linksOf(junction), 3u);
  // The bridge is 3 + 6 + 3 = 12 long.
  EXPECT_NEAR(totalLength(), 10.0 + 12.0, 1e-9);
  expectSound();
}

// Found by the random edits: the end arrives almost parallel to the segment it lies in, so the lines of the two pass
// closest to each other metres away. The cut is still made where the end is.
TEST_F(Topology, AnEndArrivingAlmostAlongASegmentCutsItWhereItEnds) {
  addChain({{3.75, 2.25, 4}, {8, 6, 4}, {0, 4, 4}}, roundDuct(0.3));
  // The last segment runs from (8, 6) to (5.8125, 4.1875), under two degrees off the first chain's
  // segment from (3.75, 2.25) to (8, 6). The lines of both meet at (8, 6), about 2.84 from the end
  // that has to be joined.
  addChain({{0, 4.5625, 4}, {8, 6, 4}, {5.8125, 4.1875, 4}}, roundDuct(0.3));

  EXPECT_EQ(chains().size(), 3u);
  ASSERT_EQ(junctions().size(), 1u);
  // The end lies about 0.09 beside the axis of the segment it meets, so the junction may be that
  // far from it. The tolerance of 0.1 covers this but not a cut at (8, 6).
  EXPECT_TRUE(isNear(read<Junction>(junctions()[0])->location(), {5.8125, 4.1875, 4}, 0.1));
  expectSound();
}

TEST_F(Topology, UndoAndRedoOfACutGiveBackEachState) {
  addChain({{0, 0, 1}, {10, 0, 1}});
  const DrawingDump before = dumpDrawing(database());
  addChain({{5, 4, 1}, {5, 0, 1}});
  const DrawingDump after = dumpDrawing(database());

  // A single undo must take back the added chain together with the cut it caused.
  document().Undo();
  // Comparing with an empty list, instead of asking whether the list is empty, prints the
  // differences when the test fails.
  EXPECT_EQ(differences(before, dumpDrawing(database())), std::vector<std::string>());
  expectSound("after undo");
  document().Redo();
  EXPECT_EQ(differences(after, dumpDrawing(database())), std::vector<std::string>());
  expectSound("after redo");

  // The state after the redo must also survive being written and read again.
  const auto copy = reopenedDump();
  EXPECT_EQ(differences(after, copy), std::vector<std::string>());
}

TEST_F(Topology, ASplitKeepsTheGuestsWhereTheyAreAndPassesTheFarNodeOn) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {4, 0, 1}, {4, 6, 1}});
  const OdDbObjectId leafId = addLeaf({4, 6, 1});
  const OdDbObjectId before = addGuest(chainId, 1, {4, 1, 1});
  // The cut will be made at (4, 3, 1). On the same segment, one guest sits before it at y = 1 and
  // this one behind it at y = 4, so the two must part.
  const OdDbObjectId behind = addGuest(chainId, 1, {4, 4, 1});
  const OdDbObjectId first = addGuest(chainId, 0, {2, 0, 1});
  ASSERT_EQ(read<LeafNode>(leafId)->linkedPipeChainId(), chainId);
  expectSound("before the split");

  std::pair<OdDbObjectId, OdDbObjectId> result;
  step([&] {
    KyHeldEntities modified;
    result = manager().SplitPipeChainOnPoint(writable<Chain>(chainId), {4, 3, 1}, 1, false, modified,
                                             KyThresholds::zero_CmTol);
  });
  // The pair holds the new chain behind the cut and the node at the far end, here the leaf that
  // the new chain takes over.
  const auto [tailId, farId] = result;
  ASSERT_TRUE(tailId);
  EXPECT_EQ(farId, leafId);
  // The chain that was cut keeps its id and the part from its start up to the cut. The cut point
  // belongs to both chains.
  EXPECT_EQ(pointsOf(chainId), (std::vector<OdGePoint3d>{{0, 0, 1}, {4, 0, 1}, {4, 3, 1}}));
  EXPECT_EQ(pointsOf(tailId), (std::vector<OdGePoint3d>{{4, 3, 1}, {4, 6, 1}}));
  EXPECT_EQ(read<LeafNode>(leafId)->linkedPipeChainId(), tailId);
  EXPECT_EQ(read<Guest>(before)->hostPipeChainId(), chainId);
  EXPECT_EQ(read<Guest>(first)->hostPipeChainSegmentIdx(), 0u);
  EXPECT_EQ(read<Guest>(behind)->hostPipeChainId(), tailId);
  // Counted anew within the tail, the rest of the old segment 1 is segment 0. The guest's place in
  // the drawing stays the same although its distance from the segment's start drops from 4 to 1.
  EXPECT_EQ(read<Guest>(behind)->hostPipeChainSegmentIdx(), 0u);
  EXPECT_TRUE(isNear(read<Guest>(behind)->positionOnPipeChainAxis(), {4, 4, 1}));
  expectSound("after the split");

  // A cut at an end cuts nothing.
  step([&] {
    // The start of segment 0 is the start of the chain, so there is no part to cut off and the
    // returned tail is null.
    KyHeldEntities modified;
    EXPECT_FALSE(
        manager()
            .SplitPipeChainOnPoint(writable<Chain>(chainId), {0, 0, 1}, 0, false, modified, KyThresholds::zero_CmTol)
            .first);
  });
}

// Chains a and b meet at a plain junction; b runs on to a leaf node.
class Join : public Topology {
 protected:
  // The flags say whether a chain is drawn starting at the junction (4, 0, 1) or ending there. The
  // lists below have kept ending and absorbed starting there, so each is reversed in the opposite
  // case. A failed ASSERT returns from this method alone and does not stop the test that called
  // it.
  void build(bool keptStartsAtJunction, bool absorbedStartsAtJunction) {
    const std::vector<OdGePoint3d> kept = {{0, 4, 1}, {0, 0, 1}, {4, 0, 1}};
    const std::vector<OdGePoint3d> absorbed = {{4, 0, 1}, {8, 0, 1}, {8, 4, 1}};
    keptId = addChain(keptStartsAtJunction ? reversed(kept) : kept);
    absorbedId = addChain(absorbedStartsAtJunction ? absorbed : reversed(absorbed));
    leafId = addLeaf({8, 4, 1});
    // The guest sits on the leg from (0, 4) to (0, 0). That is segment 0 as listed and segment 1
    // once the chain is reversed; for the absorbed chain's guest it is the other way round.
    keptGuest = addGuest(keptId, keptStartsAtJunction ? 1 : 0, {0, 2, 1});
    absorbedGuest = addGuest(absorbedId, absorbedStartsAtJunction ? 1 : 0, {8, 2, 1});
    ASSERT_EQ(junctions().size(), 1u);
    ASSERT_EQ(read<LeafNode>(leafId)->linkedPipeChainId(), absorbedId);
  }
  // Takes its points by value, since it reverses them in place and the caller's list must keep its
  // order.
  static std::vector<OdGePoint3d> reversed(std::vector<OdGePoint3d> points) {
    std::ranges::reverse(points);
    return points;
  }

  OdDbObjectId keptId;
  OdDbObjectId absorbedId;
  OdDbObjectId leafId;
  OdDbObjectId keptGuest;
  OdDbObjectId absorbedGuest;
};

TEST_F(Join, MakesOneChainInEachDirection) {
  for (const bool keptStarts : {false, true}) {
    for (const bool absorbedStarts : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kept starts " << keptStarts << ", absorbed starts " << absorbedStarts);
      build(keptStarts, absorbedStarts);
      const double length = totalLength();
      ASSERT_TRUE(
          manager().CanJoinPipeChainEntities(read<Chain>(keptId), read<Chain>(absorbedId), KyThresholds::zero_CmTol));
      // Drops what building the layout may have recorded, so that the copies made by the join
      // alone are compared.
      manager().pointDataCopies.clear();
      step([&] {
        EXPECT_TRUE(manager().JoinPipeChainEntities(writable<Chain>(keptId), writable<Chain>(absorbedId),
                                                    KyThresholds::zero_CmTol));
      });

      EXPECT_TRUE(absorbedId.isErased());
      EXPECT_TRUE(junctions().isEmpty());
      EXPECT_NEAR(totalLength(), length, 1e-9);
      const std::vector<OdGePoint3d> path = {{0, 4, 1}, {0, 0, 1}, {4, 0, 1}, {8, 0, 1}, {8, 4, 1}};
      // The kept chain sets the direction: if it started at the junction, the joined chain starts
      // at the far end of the absorbed one, (8, 4).
      EXPECT_EQ(pointsOf(keptId), keptStarts ? reversed(path) : path);
      // The far node follows to the joined end, and each guest stays where it was.
      EXPECT_EQ(read<LeafNode>(leafId)->linkedPipeChainId(), keptId);
      EXPECT_TRUE(isNear(read<Guest>(keptGuest)->positionOnPipeChainAxis(), {0, 2, 1}));
      EXPECT_TRUE(isNear(read<Guest>(absorbedGuest)->positionOnPipeChainAxis(), {8, 2, 1}));
      // The joined chain has four segments, 0 to 3, with the guests on the outer two. Which of
      // them is segment 0 depends on the direction of the kept chain.
      EXPECT_EQ(read<Guest>(keptGuest)->hostPipeChainSegmentIdx(), keptStarts ? 3u : 0u);
      EXPECT_EQ(read<Guest>(absorbedGuest)->hostPipeChainSegmentIdx(), keptStarts ? 0u : 3u);
      // The bend of the absorbed chain, at (8, 0), keeps its data: point 1 of b in either order, 3 of a or 1.
      const std::size_t bendOfAbsorbed = 1;
      const std::size_t bendOfJoined = keptStarts ? 1 : 3;
      // Exactly one copy is expected, that of the absorbed chain's inner point. Nothing is copied
      // for its two ends.
      EXPECT_EQ(manager().pointDataCopies,
                (std::vector<std::pair<std::size_t, std::size_t>>{{bendOfAbsorbed, bendOfJoined}}));
      expectSound();
      // The next round builds on the same points, and build expects one junction in the whole
      // drawing, so chains and leaf must go. The guests go with their chains.
      step([&] {
        for (const OdDbObjectId& id : chains()) writable<Chain>(id)->erase();
        writable<LeafNode>(leafId)->erase();
      });
    }
  }
}

TEST_F(Join, ThatWouldTwistAChainThrowsAndIsRolledBack) {
  build(false, true);
  const DrawingDump before = dumpDrawing(database());
  // Switched on after build, so that the join is what meets the refusal and not the making of the
  // layout.
  manager().refusesPointMoves = true;
  // Stays empty if nothing is thrown, and the comparison below then fails.
  std::string message;
  try {
    step([&] {
      manager().JoinPipeChainEntities(writable<Chain>(keptId), writable<Chain>(absorbedId), KyThresholds::zero_CmTol);
    });
  } catch (const OdError& error) {
    message = base::ToUtf8String(error.description());
  }
  EXPECT_EQ(message, "The ducts cannot be joined without twisting them.");
  // The exception leaves through step, and by then the drawing must be back as it was, with no
  // half-joined chain.
  EXPECT_EQ(differences(before, dumpDrawing(database())), std::vector<std::string>());
}

TEST_F(Join, IsRefusedForOtherSectionsAndBusyJunctions) {
  const OdDbObjectId a = addChain({{0, 0, 1}, {4, 0, 1}});
  const OdDbObjectId b = addChain({{4, 0, 1}, {8, 0, 1}}, roundDuct(0.25));
  // The two meet at (4, 0, 1), but a has the default section and b a round one.
  EXPECT_FALSE(manager().CanJoinPipeChainEntities(read<Chain>(a), read<Chain>(b), KyThresholds::zero_CmTol));

  const OdDbObjectId c = addChain({{8, 4, 1}, {8, 0, 1}}, roundDuct(0.25));
  EXPECT_TRUE(manager().CanJoinPipeChainEntities(read<Chain>(b), read<Chain>(c), KyThresholds::zero_CmTol));
  // A third chain at (8, 0, 1) makes the junction of b and c busy. The same pair that could be
  // joined a moment ago is now refused.
  addChain({{8, -4, 1}, {8, 0, 1}}, roundDuct(0.25));
  EXPECT_FALSE(manager().CanJoinPipeChainEntities(read<Chain>(b), read<Chain>(c), KyThresholds::zero_CmTol));
  // Chains that share no end are left alone.
  step([&] {
    EXPECT_FALSE(manager().JoinPipeChainEntities(writable<Chain>(a), writable<Chain>(c), KyThresholds::zero_CmTol));
  });
  expectSound();
}

TEST_F(Topology, ARotationTurnsTheSectionAboutTheAxis) {
  const OdDbObjectId chainId = addChain({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}}, roundDuct(0.2));
  // Reads the chain anew at each call and copies the frames, so that frames from before and after
  // a turn can be compared.
  const auto framesOf = [&] {
    std::vector<Axis2Placement3D> frames;
    for (const KyLevelRelativeAxis2Placement3D& point : read<Chain>(chainId)->points()) {
      frames.push_back(point.absolutePlacement());
    }
    return frames;
  };
  const std::vector<Axis2Placement3D> before = framesOf();
  step([&] { EXPECT_TRUE(manager().RotatePipeChainEntity(writable<Chain>(chainId), kPi / 2)); });
  const std::vector<Axis2Placement3D> turned = framesOf();
  for (std::size_t index = 0; index < before.size(); ++index) {
    EXPECT_TRUE(isNear(turned[index].location(), before[index].location()));
    EXPECT_TRUE(turned[index].axis().isEqualTo(before[index].axis()));
    // After a quarter turn the reference direction lies along the old cross direction. Both signs
    // are accepted, so the test does not fix the sense of the turn.
    EXPECT_TRUE(turned[index].refDirection().isEqualTo(before[index].crossDirection()) ||
                turned[index].refDirection().isEqualTo(-before[index].crossDirection()));
  }
  // Three more quarters complete the full turn, so the frames must come back to the first ones,
  // apart from rounding.
  step([&] { EXPECT_TRUE(manager().RotatePipeChainEntity(writable<Chain>(chainId), 3 * kPi / 2)); });
  const std::vector<Axis2Placement3D> back = framesOf();
  for (std::size_t index = 0; index < before.size(); ++index) {
    EXPECT_TRUE(back[index].refDirection().isEqualTo(before[index].refDirection(), KyThresholds::zero_MicronTol));
  }
  expectSound();
  // A null chain is turned down with false instead of being opened.
  EXPECT_FALSE(manager().RotatePipeChainEntity(nullptr, 1.0));
}

}  // namespace
