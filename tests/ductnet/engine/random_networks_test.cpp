// What must hold of any network, on many.

#include <base/parallel.h>
#include <base/scope_exit.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "tests/ductnet/engine/support/test_network.h"

namespace {

using namespace support;

// What a blocked branch may still carry when the pressures have converged, in kg/s.
constexpr double kTrickle = 2e-5;

// By id: what may not depend on how the network was entered.
using Outcome = std::map<std::uint64_t, std::vector<double>>;

void expectMassBalance(const NSLNetwork& network) {
  for (const NSLNode& node : network.Nodes) {
    // The start node is where the air enters or leaves the network, so nothing balances there.
    if (node.isStartNode()) continue;
    EXPECT_NEAR(node.IncomingMassFlowRate - node.OutgoingMassFlowRate, node.DemandMassFlowRate, kTrickle) << node.ID;
  }
}

void expectLossesAddUp(const NSLNetwork& network) {
  for (const NSLLink& link : network.Links) {
    const double losses = link.LinearLossesPressureDropLinkDirection + link.LocalizedLossesPressureDropLinkDirection +
                          link.ExtraKvPressureDropLinkDirection + link.DiffuserPressureDropLinkDirection +
                          link.ShutterLossPressureDropLinkDirection + link.ExtraLosses;
    const double flow = link.MassFlowRateLinkDirection;
    // The losses are magnitudes and oppose the flow, so they take its sign. In a link that carries
    // next to nothing the sign means little, and the losses are left out. The thermal term carries
    // its own sign and is added as it is.
    const double alongFlow = std::abs(flow) < kTrickle ? 0 : std::copysign(1.0, flow);
    const double difference = network.GetNode(link.Node0ID)->Pressure - network.GetNode(link.Node1ID)->Pressure;
    // Compared exactly, as the total must be the very difference of the node pressures; only the
    // sum of the parts gets a tolerance.
    EXPECT_EQ(link.TotalPressureDropLinkDirection, difference);
    EXPECT_NEAR(alongFlow * losses + link.ThermalGravityPressureDropLinkDirection, difference, 1e-3) << link.ID;
  }
}

Outcome run(const Blueprint& plan, std::int8_t sizingMode) {
  TestNetwork net(plan);
  net.addFittings();
  net.order.SizingMode = sizingMode;
  net.order.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
  if (net.order.Run() != NSLCalculator::kCalculated) {
    // Records the failure without returning, since FAIL() cannot be used in a function that
    // returns a value.
    ADD_FAILURE() << "The run did not converge";
    return {};
  }
  expectMassBalance(net.network);
  expectLossesAddUp(net.network);

  // Each link has the id of the node it leads to.
  Outcome outcome;
  for (const NSLLink& link : net.network.Links) {
    // A link may be drawn towards its node or away from it. Flow and end temperature are therefore
    // turned to point at the node, which makes outcomes comparable when links are drawn
    // differently.
    const bool isForward = link.Node1ID == link.ID;
    const FTGFitting* fitting = FTGElementRegistry::GetFitting(link.ID);
    outcome[link.ID] = {net.node(link.ID).Pressure,
                        isForward ? link.MassFlowRateLinkDirection : -link.MassFlowRateLinkDirection,
                        isForward ? link.Temperature1LinkDirection : link.Temperature0LinkDirection,
                        link.Dimension1,
                        link.Dimension2,
                        fitting ? fitting->FittingType : 0.0};
  }
  return outcome;
}

void expectSame(const Outcome& actual, const Outcome& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [id, values] : expected) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      ASSERT_NEAR(actual.at(id)[i], values[i], tolerance) << "value " << i << " of link " << id;
    }
  }
}

void checkRandomTrees(unsigned firstSeed, unsigned count) {
  // The seed alone settles the case: 5 to 64 as the size, supply for odd seeds, and the sizing
  // mode by the remainder of 3.
  for (unsigned seed = firstSeed; seed < firstSeed + count; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    Blueprint plan =
        randomTree(random, 5 + seed % 60, seed % 2 ? KY_FLOW_DIRECTION_SUPPLY : KY_FLOW_DIRECTION_EXTRACTION);
    for (DuctPlan& duct : plan.ducts) {
      // Leaves seeds divisible by 3 without size ranges; in the others about three ducts in four
      // get one.
      if (seed % 3 != 0 && random() % 4 != 0) duct.constraint = KY_LINK_SIZING_CONSTRAINTS_RANGE;
    }
    const auto sizingMode = static_cast<std::int8_t>(1 + seed % 3);
    const Outcome first = run(plan, sizingMode);
    // Shuffled only after the first run, so both runs solve the same tree entered in a different
    // order.
    plan.shuffle(random);
    expectSame(run(plan, sizingMode), first, 1e-6);
  }
}

TEST(RandomNetworks, ConvergeConserveAndIgnoreTheirOrder) { checkRandomTrees(0, 12); }

// Carries on where the quick test stops, with seeds 12 to 149.
TEST(SlowRandomNetworks, ConvergeConserveAndIgnoreTheirOrder) { checkRandomTrees(12, 138); }

TEST(SlowRandomNetworks, IgnoreTheThreadCount) {
  // Runs however the test ends, so that a failure does not leave later tests with a changed thread
  // count.
  const base::ScopeExit restore([] { base::setThreadCount(0); });
  std::mt19937 random(5);
  const Blueprint plan = building(random, 17000);
  base::setThreadCount(1);
  const Outcome serial = run(plan, KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP);
  base::setThreadCount(4);
  // A tolerance of 0: the threads may not alter even the last bit.
  expectSame(run(plan, KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP), serial, 0);
}

TEST(SlowRandomNetworks, NoWalkRunsOutOfStack) {
  // One unbranched line of 100000 ducts, where a walk that called itself for the next duct would
  // go just as deep.
  constexpr std::uint64_t kCount = 100000;
  Blueprint plan{.nodes = {startNode(0)}};
  for (std::uint64_t i = 1; i <= kCount; ++i) {
    plan.nodes.push_back(i < kCount ? NodePlan{i} : diffuser(i));
    plan.ducts.push_back({i, i - 1, i, 0.01});
  }
  TestNetwork net(plan);
  ASSERT_EQ(net.order.Run(), NSLCalculator::kCalculated);
  PSANetwork& analysis = net.toPostAnalysis();
  ASSERT_EQ(analysis.PostAnalyse(), PSANetwork::kDone);
  // The ducts add up to 1000 m at 0.7276 Pa per metre, and the diffuser takes a further 30 Pa.
  EXPECT_NEAR(analysis.TotalNetPressure, 727.6 + 30, 0.1);
}

}  // namespace
