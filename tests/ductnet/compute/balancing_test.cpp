// Balancing of drawn networks through the export, with diffusers that blow nothing.

#include <base/text.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "tests/ductnet/compute/compute_fixture.h"

namespace support {
namespace {

using Store = KyHVACREngineModelDatabase;

constexpr double kAirDensity = 1.2;
constexpr double kHeight = 2.5;
// In a tree the demands alone fix every flow, so a node keeps its mass to rounding, in kg/s.
constexpr double kMassTolerance = 1e-9;

class BalancingTest : public ComputeTest {
 protected:
  // Air at 16 °C in a ceiling at 22 °C, so that a rise weighs on the air.
  BalancingTest() {
    settings.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
    setTemperatures(289.15, 295.15);
  }

  // A duct from the free end, bent up by the rise at the end, and a diffuser there.
  void addLeg(OdGePoint3d from, const OdGePoint3d& to, double rise, double flow, bool towardsTheEnd) {
    std::vector<OdGePoint3d> points = {from, to};
    if (rise > 0) points.push_back(to + OdGeVector3d(0, 0, rise));
    if (!towardsTheEnd) std::ranges::reverse(points);
    addDuct(points);
    diffuserAt(to + OdGeVector3d(0, 0, rise), flow);
  }

  // A diffuser to be added with the nodes.
  void diffuserAt(const OdGePoint3d& at, double flow) { ends_.push_back({at, flow}); }

  // The start node and the diffusers, once every duct is drawn.
  void addNodes(const OdGePoint3d& start) {
    addStartNodeOf(start, NetworkType::Supply);
    for (const auto& [at, flow] : ends_) addDiffuser(at, flow);
    ends_.clear();
    setDuctComponents(kRoundDuct);
  }

  // Each network converged, and each node passes on what it is given but its own demand.
  void expectConvergedWithMassKept(std::size_t networks) {
    const auto calculators = stored<NSLCalculatorOutput>();
    ASSERT_EQ(calculators.size(), networks);
    for (const NSLCalculatorOutput& calculator : calculators) {
      EXPECT_EQ(calculator.Result, 0) << "network " << calculator.ID << " after "
                                      << calculator.ConvergenceIterationCount << " iterations";
    }
    std::map<std::uint64_t, NSLNodeInput> inputs;
    for (const NSLNodeInput& node : stored<NSLNodeInput>()) inputs[node.ID] = node;
    const auto nodes = stored<NSLNodeOutput>();
    ASSERT_EQ(nodes.size(), inputs.size());
    for (const NSLNodeOutput& node : nodes) {
      const NSLNodeInput& input = inputs.at(node.ID);
      if (input.NodeType == KY_NODE_TYPE_START_NODE) continue;
      const double demand = input.FlowRateValue * kAirDensity / 3600;
      EXPECT_NEAR(node.IncomingMassFlowRate - node.OutgoingMassFlowRate, demand, kMassTolerance)
          << "node " << node.ID << " of network " << node.NetworkID << ", demand " << input.FlowRateValue << " m³/h";
    }
  }

 private:
  std::vector<std::pair<OdGePoint3d, double>> ends_;
};

TEST_F(BalancingTest, ADeadLegFlatOrRisingAndAnIdleOutletTakeNoShutterAndNoAir) {
  const double rises[] = {0, 0.5, 4};
  for (std::size_t n = 0; n < std::size(rises); ++n) {
    const double y = 20.0 * n;
    addDuct({{0, y, kHeight}, {10, y, kHeight}});
    diffuserAt({10, y, kHeight}, 500);
    addLeg({6, y, kHeight}, {6, y + 4, kHeight}, rises[n], 0, false);
    addNodes({0, y, kHeight});
    // And an outlet on the duct that blows nothing beside one that does.
    ASSERT_TRUE(addOnDuctDiffuser(ductThrough({3, y, kHeight}), {3, y, kHeight}, 200, 0)) << faults();
  }
  ASSERT_EQ(idsOf<KyHVACRSysAirDuctChainJunctionEntity>().size(), std::size(rises)) << faults();
  ASSERT_EQ(compute(), ComputeResults::Done) << base::ToUtf8String(error);
  expectConvergedWithMassKept(std::size(rises));

  std::map<std::uint64_t, double> demands;
  for (const NSLNodeInput& node : stored<NSLNodeInput>()) demands[node.ID] = node.FlowRateValue;
  for (const NSLNodeOutput& node : stored<NSLNodeOutput>()) {
    if (demands[node.ID] == 0 && node.ShutterLossPressureDrop != 0) {
      ADD_FAILURE() << "node " << node.ID << " without flow has a shutter of " << node.ShutterLossPressureDrop << " Pa";
    }
  }
}

// Supply trees of tees, some branches rising to their diffuser and some with branches of their own; about a third of
// the diffusers blow nothing. Each tree is a network of its own, drawn in ducts of either direction.
TEST_F(BalancingTest, RandomTreesWithDiffusersWithoutFlowConvergeAndKeepTheirMass) {
  constexpr unsigned kTrees = 12;
  std::size_t tees = 0;
  for (unsigned seed = 0; seed < kTrees; ++seed) {
    std::mt19937 random(seed);
    const auto chance = [&](unsigned percent) { return random() % 100 < percent; };
    const auto flow = [&] { return chance(35) ? 0.0 : 100.0 + 50.0 * (random() % 11); };
    const auto rise = [&] { return chance(60) ? 0.0 : chance(50) ? 0.5 : 4.0; };

    const double y = 40.0 * seed;
    const int slots = 3 + int(random() % 4);
    const double length = 2.0 * (slots + 1);
    addDuct({{0, y, kHeight}, {length, y, kHeight}});
    diffuserAt({length, y, kHeight}, 100.0 + 50.0 * (random() % 11));
    for (int slot = 1; slot <= slots; ++slot) {
      if (chance(20)) continue;
      const double x = 2.0 * slot;
      const double side = chance(50) ? 1 : -1;
      const int reach = 2 + int(random() % 5);
      addLeg({x, y, kHeight}, {x, y + side * reach, kHeight}, rise(), flow(), chance(50));
      ++tees;
      for (int step = 1; step < reach; ++step) {
        if (!chance(30)) continue;
        const OdGePoint3d on(x, y + side * step, kHeight);
        addLeg(on, on + OdGeVector3d(chance(50) ? 0.8 : -0.8, 0, 0), rise(), flow(), chance(50));
        ++tees;
      }
    }
    addNodes({0, y, kHeight});
  }
  ASSERT_EQ(idsOf<KyHVACRSysAirDuctChainJunctionEntity>().size(), tees) << faults();
  ASSERT_EQ(idsOf<KyHVACRSysNetworkStartNodeEntity>().size(), kTrees);
  ASSERT_EQ(compute(), ComputeResults::Done) << base::ToUtf8String(error);
  expectConvergedWithMassKept(kTrees);
}

}  // namespace
}  // namespace support
