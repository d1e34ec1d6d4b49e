// Seeded runs of random edits: after each one, the networks must be as sound as the invariants checker asks.

#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <cadhost/api/documents.h>

#include <random>

#include "tests/ductnet/network/hvacr_network_fixture.h"

namespace support {
namespace {

// Points on a coarse grid, so that edits meet ends, vertices and segments often.
class RandomEdits {
 public:
  explicit RandomEdits(std::uint32_t seed) : random_(seed) {}

  OdGePoint3d point() { return {step(0, 6) * 2.0, step(0, 6) * 2.0, 1.0}; }
  int step(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  template <class T>
  const T& pick(const OdArray<T>& items) {
    return items[static_cast<std::size_t>(step(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::mt19937 random_;
};

class RandomEditsTest : public HvacrNetworkTest, public testing::WithParamInterface<std::uint32_t> {
 protected:
  // Two or three points, no two equal and no chain back onto its own start.
  std::vector<OdGePoint3d> chainPoints(RandomEdits& edits) {
    std::vector<OdGePoint3d> points{edits.point()};
    const int count = edits.step(2, 3);
    while (static_cast<int>(points.size()) < count) {
      OdGePoint3d next = points.back();
      (edits.step(0, 1) ? next.x : next.y) += edits.step(1, 3) * 2.0 * (edits.step(0, 1) ? 1 : -1);
      if (std::ranges::find(points, next) == points.end()) points.push_back(next);
    }
    return points;
  }

  std::string run(RandomEdits& edits, int count) {
    std::string log;
    for (int index = 0; index < count; ++index) {
      const OdDbObjectIdArray ducts = idsOf<KyHVACRSysAirDuctChainEntity>();
      const int kind = ducts.isEmpty() ? 0 : edits.step(0, 4);
      switch (kind) {
        case 0:
        case 1: {
          const auto points = chainPoints(edits);
          log += "duct";
          for (const auto& point : points) log += " (" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
          addDuct(points);
          break;
        }
        case 2:
          log += "erase duct";
          erase({edits.pick(ducts)});
          break;
        case 3:
          log += "undo";
          KyUndo(drawing);
          break;
        case 4: {
          const OdGePoint3d at = edits.point();
          log += "start node (" + std::to_string(at.x) + "," + std::to_string(at.y) + ")";
          addAt(network().CreateNetworkStartNode(nullptr).get(), at);
          break;
        }
      }
      log += "\n";
      const std::string found = faults();
      if (!found.empty()) return log + found;
    }
    return {};
  }
};

TEST_P(RandomEditsTest, KeepsTheNetworksSound) {
  RandomEdits edits(GetParam());
  EXPECT_EQ(run(edits, 12), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsTest, testing::Range<std::uint32_t>(1, 9));

}  // namespace
}  // namespace support
