// Seeded runs of random edits: after each one, the networks must be as sound as the invariants checker asks, one undo
// must give the drawing as it was before and one redo as it was after, and a saved drawing must open as it was.

#include <cadhost/api/documents.h>
#include <coreentities/levels/level_object.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>

#include "tests/ductnet/network/hvacr_network_fixture.h"
#include "tests/support/network_invariants.h"

namespace support {
namespace {

constexpr double kGrid = 2.0;

class RandomEditsTest : public HvacrNetworkTest, public testing::WithParamInterface<std::uint32_t> {
 protected:
  RandomEditsTest() : random_(GetParam()) {
    const OdDbObjectId upper = database().getOdDbObjectId(drawing.addLevel(u"First floor", 3.0));
    heights_ = {1.0, upper.openAs<KyBaseLevelObject>()->elevation() + 1.0};
  }

  int step(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

  // On a coarse grid, on the ground level or the one above it.
  OdGePoint3d point(double height) { return {step(0, 5) * kGrid, step(0, 5) * kGrid, height}; }
  double height() { return heights_[static_cast<std::size_t>(step(0, 1))]; }

  template <class T>
  T pick(const OdArray<T>& items) {
    return items[static_cast<std::size_t>(step(0, static_cast<int>(items.size()) - 1))];
  }

  // Two or three points along the grid, none twice; so no chain comes back to its own start.
  std::vector<OdGePoint3d> chainPoints() {
    std::vector<OdGePoint3d> points{point(height())};
    const int count = step(2, 3);
    while (static_cast<int>(points.size()) < count) {
      OdGePoint3d next = points.back();
      (step(0, 1) ? next.x : next.y) += step(1, 3) * kGrid * (step(0, 1) ? 1 : -1);
      if (std::ranges::find(points, next) == points.end()) points.push_back(next);
    }
    return points;
  }

  static std::string text(const OdGePoint3d& point) {
    std::ostringstream out;
    out << "(" << point.x << ", " << point.y << ", " << point.z << ")";
    return out.str();
  }

  // One random edit, described in the log. False when the edit chosen has nothing to work on.
  bool edit(std::string& log) {
    const OdDbObjectIdArray ducts = idsOf<KyHVACRSysAirDuctChainEntity>();
    OdDbObjectIdArray nodes = idsOf<KyBaseNetworkLeafNodeEntity>();
    nodes.appendAll(idsOf<KyHVACRSysNetworkFanEntity>());
    switch (step(0, 7)) {
      case 0:
      case 1: {
        const auto points = chainPoints();
        log += "duct";
        for (const auto& at : points) log += " " + text(at);
        addDuct(points);
        return true;
      }
      case 2: {
        const OdGePoint3d at = point(height());
        log += "start node at " + text(at);
        addAt(network().CreateNetworkStartNode(nullptr).get(), at);
        return true;
      }
      case 3: {
        const OdGePoint3d at = point(height());
        log += "diffuser at " + text(at);
        addAt(network().CreateNetworkEndNode(nullptr).get(), at);
        return true;
      }
      case 4: {
        const OdGePoint3d at = point(height());
        log += "fan at " + text(at);
        addAt(network().CreateNetworkFanNode(nullptr).get(), at);
        return true;
      }
      case 5: {
        if (ducts.isEmpty()) return false;
        const OdDbObjectId duct = pick(ducts);
        log += "erase duct #" + std::to_string(duct.getHandle());
        erase({duct});
        return true;
      }
      case 6: {
        if (nodes.isEmpty()) return false;
        const OdDbObjectId node = pick(nodes);
        log += "erase node #" + std::to_string(node.getHandle());
        erase({node});
        return true;
      }
      default: {
        if (nodes.isEmpty()) return false;
        const OdDbObjectId node = pick(nodes);
        const OdGePoint3d at = point(height());
        log += "move node #" + std::to_string(node.getHandle()) + " to " + text(at);
        change<KyBaseEntity>(node, [&](KyBaseEntity& entity) { entity.setLocation(at); });
        return true;
      }
    }
  }

  static std::string differencesText(const DrawingDump& expected, const DrawingDump& actual) {
    std::string found;
    for (const std::string& line : differences(expected, actual)) found += line + "\n";
    return found;
  }

  // The first fault that the edits lead to, with the log of the edits; empty when there is none.
  std::string run(int count) {
    std::string log;
    for (int index = 0; index < count; ++index) {
      const DrawingDump before = dumpDrawing(database());
      if (!edit(log)) continue;
      log += "\n";
      if (std::string found = faults(); !found.empty()) return log + found;
      const DrawingDump after = dumpDrawing(database());
      KyUndo(drawing);
      if (std::string found = differencesText(before, dumpDrawing(database())); !found.empty()) {
        return log + "undo differs:\n" + found;
      }
      KyRedo(drawing);
      if (std::string found = differencesText(after, dumpDrawing(database())); !found.empty()) {
        return log + "redo differs:\n" + found;
      }
      if (std::string found = faults(); !found.empty()) return log + "after redo:\n" + found;
    }
    const std::unique_ptr<host::Drawing> copy = reopened();
    const KyDbDatabase& reread = *static_cast<KyDocument*>(*copy)->Database();
    if (std::string found = differencesText(dumpDrawing(database()), dumpDrawing(reread)); !found.empty()) {
      return log + "reopened differs:\n" + found;
    }
    return {};
  }

 private:
  std::mt19937 random_;
  std::vector<double> heights_;
};

TEST_P(RandomEditsTest, KeepsTheNetworksSound) {
  EXPECT_EQ(run(20), "");
  if (std::getenv("SHOW")) std::cerr << describeNetworks(database());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsTest, testing::Range<std::uint32_t>(1, 17));

}  // namespace
}  // namespace support
