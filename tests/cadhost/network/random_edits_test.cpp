/*
 * Draws pseudo-random edits of a drawing with pipe chains, leaf nodes and guests, and checks after
 * each one that the networks are still sound. The test body calls runEdits once per seed. This
 * dumps the drawing, lets edit choose and carry out one change, then compares dumps across one
 * undo and one redo. All choices draw from one generator, so adding, removing or reordering a draw
 * changes every later edit of a seed. An edit must therefore make exactly one undo step, or the
 * comparison after the undo fails.
 */
#include <coreentities/levels/level_object.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/geometry/matrix.h>

#include <cstdlib>
#include <random>

#include "tests/cadhost/network/network_fixture.h"

// Random edits of networks on two levels, each checked against the invariants, its undo and its redo.

namespace {

using namespace support;

// Grid coordinates are 0, 2, 4, 6 or 8, few enough that separate chains often meet.
constexpr double kGrid = 2.0;
constexpr int kCells = 5;
// One height for each level: 1 m above the levels at 0 and 3 m.
constexpr double kHeights[] = {1.0, 4.0};

class RandomEdits : public NetworkTest {
 protected:
  explicit RandomEdits() = default;

  // Gives 0 to count - 1. The count must be at least 1, so pickFrom needs a list that isn't empty.
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  template <class List>
  auto pickFrom(const List& list) {
    return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
  }

  OdGePoint3d gridPoint(double z) { return {kGrid * pick(kCells), kGrid * pick(kCells), z}; }

  // A point where a new chain may start or end: often on what is there already.
  OdGePoint3d meetingPoint(double z) {
    // With chains present, a third of the draws give a grid point, a third the start of a segment
    // and a third its middle. A point taken from a chain keeps that chain's height and ignores z,
    // so callers must compare heights themselves.
    const OdDbObjectIdArray all = chains();
    if (all.isEmpty() || pick(3) == 0) return gridPoint(z);
    const auto chain = read<Chain>(pickFrom(all));
    const std::size_t segment = static_cast<std::size_t>(pick(static_cast<int>(chain->nr_segments())));
    const OdGeLineSeg3d line = chain->segmentAt(segment);
    return pick(2) == 0 ? line.startPoint() : line.midPoint();
  }

  // Two or three points of one level, without a turn back.
  std::vector<OdGePoint3d> chainPoints() {
    const double z = kHeights[pick(2)];
    std::vector<OdGePoint3d> points{meetingPoint(z)};
    const int count = 2 + pick(2);
    while (static_cast<int>(points.size()) < count) {
      // Only the first and last points may land on existing chains; the middle one of three comes
      // from the grid, at the height of the first.
      const OdGePoint3d next =
          points.size() + 1 == static_cast<std::size_t>(count) ? meetingPoint(points[0].z) : gridPoint(points[0].z);
      if (next.z != points[0].z || next.isEqualTo(points.back(), OdGeTol(0.5))) return {};
      if (points.size() >= 2) {
        const OdGeVector3d before = (points.back() - points[points.size() - 2]).normal();
        const OdGeVector3d after = (next - points.back()).normal();
        // Refuses a straight continuation as well as a turn back. Points (0,0), (2,0), (4,0) give
        // a dot product of 1 and are dropped, while a right angle gives 0 and passes. The empty
        // result makes edit return null.
        if (before.dotProduct(after) < -0.99 || before.dotProduct(after) > 0.99) return {};
      }
      points.push_back(next);
    }
    return points;
  }

  // Each edit is one undo step. Gives its name, or null when it found nothing to do.
  const char* edit() {
    const OdDbObjectIdArray all = chains();
    // An empty drawing can only get a chain, which lets the other cases pick from the chains
    // without a check. Otherwise 0 and 1 both append, and 10 falls to the default.
    switch (all.isEmpty() ? 0 : pick(11)) {
      case 0:
      case 1: {
        const std::vector<OdGePoint3d> points = chainPoints();
        if (points.empty()) return nullptr;
        // Some run along the bottom of their section, so that their points lie off its axis.
        addChain(points, roundDuct(pick(2) == 0 ? 0.2 : 0.3),
                 pick(3) == 0 ? PipeLocationLine::BottomCenter : PipeLocationLine::Middle);
        return "append a chain";
      }
      case 2: {
        auto chain = read<Chain>(pickFrom(all));
        const OdGePoint3d end = pick(2) == 0 ? chain->firstAxisPoint() : chain->lastAxisPoint();
        // Closed before the append, because an object still open for read can't be opened for
        // write by what the append sets off.
        chain.reset();
        addLeaf(end);
        return "place a leaf node";
      }
      case 3: {
        const OdDbObjectId chainId = pickFrom(all);
        auto chain = read<Chain>(chainId);
        const std::size_t segment = static_cast<std::size_t>(pick(static_cast<int>(chain->nr_segments())));
        // The parameter is 0.25 or 0.75, never the 0.5 at which splitOrJoin cuts.
        const OdGePoint3d near = chain->axisSegmentAt(segment).midPoint(0.25 + 0.5 * pick(2));
        chain.reset();
        addGuest(chainId, segment, near);
        return "place a guest";
      }
      case 4: {
        const OdDbObjectId chainId = pickFrom(all);
        const std::size_t count = read<Chain>(chainId)->nr_points();
        const std::size_t index = pick(2) == 0 ? 0 : count - 1;
        // The target can lie on the other level, since meetingPoint may return a point of any
        // chain.
        const OdGePoint3d target = meetingPoint(pointsOf(chainId)[index].z);
        step([&] { manager().UpdatePipeChainPoint(writable<Chain>(chainId), target, index); });
        return "move a chain end";
      }
      case 5: {
        const OdDbObjectId chainId = pickFrom(all);
        // Each component is -2, 0 or 2, so one draw in nine on average is a zero move.
        const OdGeVector3d offset(kGrid * (pick(3) - 1), kGrid * (pick(3) - 1), 0);
        step([&] { writable<Chain>(chainId)->transformBy(OdGeMatrix3d::translation(offset)); });
        return "move a chain";
      }
      case 6: {
        OdDbObjectIdArray entities = entitiesOf(KyBaseNetworkElementEntity::desc());
        const OdDbObjectId victim = pickFrom(entities);
        step([&] { writable(victim)->erase(); });
        return "erase an element";
      }
      case 7: return splitOrJoin(pickFrom(all));
      case 8: {
        const double height = 2.5 + 0.5 * pick(3);
        step([&] { writable<KyBaseLevelObject>(ground)->setHeight(height); });
        return "change the height of a level";
      }
      case 9: {
        // Not wrapped in a step; runEdits still undoes it with a single Undo.
        if (!document().CopyLevelObjectsFromTo(ground, upper)) ADD_FAILURE() << "The level copy failed";
        return "copy a level";
      }
      default: {
        const OdDbObjectId chainId = pickFrom(all);
        step([&] { manager().RotatePipeChainEntity(writable<Chain>(chainId), kHalfPi); });
        return "rotate a chain";
      }
    }
  }

  // Neither a split nor a join may change the summed length of the chains or shift a surviving
  // guest, so both are recorded first and compared afterwards.
  const char* splitOrJoin(const OdDbObjectId& chainId) {
    const double length = totalLength();
    const std::map<OdDbObjectId, OdGePoint3d> guests = guestPositions();
    const char* name = nullptr;
    if (pick(2) == 0) {
      auto chain = read<Chain>(chainId);
      const std::size_t segment = static_cast<std::size_t>(pick(static_cast<int>(chain->nr_segments())));
      const OdGePoint3d point = chain->segmentAt(segment).midPoint(0.5);
      chain.reset();
      step([&] {
        KyHeldEntities held;
        manager().SplitPipeChainOnPoint(writable<Chain>(chainId), point, segment, false, held,
                                        KyThresholds::zero_CmTol);
      });
      name = "split a chain";
    } else {
      auto chain = read<Chain>(chainId);
      auto junction = chain->nodeIdOnEndPoint().openAs<Junction>();
      // A join needs a junction at the end point of this chain with exactly two links, so that the
      // other chain is unambiguous.
      if (!junction || junction->linkedPipeChainIds().size() != 2) return nullptr;
      const OdDbObjectIdArray pair = junction->linkedPipeChainIds();
      junction.reset();
      const OdDbObjectId otherId = pair[0] == chainId ? pair[1] : pair[0];
      if (!manager().CanJoinPipeChainEntities(chain, read<Chain>(otherId), KyThresholds::zero_CmTol)) return nullptr;
      // Both chains are opened for write in the step, so the read pointer has to go first.
      chain.reset();
      step([&] {
        manager().JoinPipeChainEntities(writable<Chain>(chainId), writable<Chain>(otherId), KyThresholds::zero_CmTol);
      });
      name = "join two chains";
    }
    EXPECT_NEAR(totalLength(), length, 1e-6) << name;
    for (const auto& [guestId, position] : guests) {
      if (!guestId.isErased()) {
        EXPECT_TRUE(isNear(read<Guest>(guestId)->positionOnPipeChainAxis(), position, 1e-6));
      }
    }
    return name;
  }

  // Sums the distances between neighbouring points: (0,0), (4,0), (4,2) gives 6.
  double totalLength() const {
    double length = 0.0;
    for (const OdDbObjectId& id : chains()) {
      const std::vector<OdGePoint3d> points = pointsOf(id);
      for (std::size_t index = 1; index < points.size(); ++index) length += points[index].distanceTo(points[index - 1]);
    }
    return length;
  }

  // Keyed by guest and stored as values, so a position can be compared even if the guest has moved
  // to another chain.
  std::map<OdDbObjectId, OdGePoint3d> guestPositions() const {
    std::map<OdDbObjectId, OdGePoint3d> positions;
    for (const OdDbObjectId& id : entitiesOf(Guest::desc())) positions[id] = read<Guest>(id)->positionOnPipeChainAxis();
    return positions;
  }

  // False once a check has failed, so that the first fault is the one reported.
  bool runEdits(unsigned seed, int count) {
    random_.seed(seed);
    for (int number = 0; number < count; ++number) {
      const DrawingDump before = dumpDrawing(database());
      const char* name = edit();
      if (!name) continue;
      const std::string where = "seed " + std::to_string(seed) + ", edit " + std::to_string(number) + ": " + name;
      const DrawingDump after = dumpDrawing(database());
      expectSound(where);
      if (HasFailure()) {
        for (const std::string& line : differences(before, after)) std::cerr << line << "\n";
      }
      // An edit that changed nothing leaves no step to undo.
      if (after == before) continue;
      document().Undo();
      EXPECT_EQ(differences(before, dumpDrawing(database())), std::vector<std::string>()) << where << ", undone";
      // The redo also restores the edited state from which the next edit starts.
      document().Redo();
      EXPECT_EQ(differences(after, dumpDrawing(database())), std::vector<std::string>()) << where << ", redone";
      if (HasFailure()) return false;
    }
    // Runs once per seed, on the result of all its edits, and shows state that a save and reopen
    // would lose.
    EXPECT_EQ(differences(dumpDrawing(database()), reopenedDump()), std::vector<std::string>()) << "seed " << seed;
    return !HasFailure();
  }

  std::mt19937 random_;
};

// Five seeds in the usual run; NETWORK_SEEDS=400 in the environment makes a longer hunt.
TEST_F(RandomEdits, KeepTheNetworksSound) {
  const char* seedCount = std::getenv("NETWORK_SEEDS");
  const unsigned seeds = seedCount ? static_cast<unsigned>(std::atoi(seedCount)) : 5u;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    if (!runEdits(seed, 60)) break;
    // Clears the network elements before the next seed; the levels stay.
    step([&] {
      for (const OdDbObjectId& id : entitiesOf(KyBaseNetworkElementEntity::desc())) {
        // The ids were listed before the first erase, so one may already have gone along with an
        // earlier element.
        if (!id.isErased()) writable(id)->erase();
      }
    });
  }
}

}  // namespace
