/*
 * Runs the whole calculation on small networks and compares pressures, flows, balancing and chain
 * totals with known figures. A test builds a plan, makes a TestNetwork of it, adjusts the order or
 * the elements and calls Run, which writes its results back into the same network. The
 * parameterised tests do this for supply and extraction, using one sign to mirror the figures. The
 * later tests spoil the input and check that a result code or an exception comes back, and that no
 * pressure of a run reported as calculated is NaN or infinite.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ductnet/engine/support/test_network.h"

namespace {

using namespace support;
using enum NSLCalculator::Result;
using testing::StrEq;
using testing::ThrowsMessage;

// The expected figures come from an independent model.
constexpr double kClose = 0.01;

// The tests hold in both directions, with pressures and flows of the opposite sign.
class EngineRun : public testing::TestWithParam<std::int8_t> {
 protected:
  // Multiplies the expected pressures, velocities and flows, which are written down for supply.
  const double sign = GetParam() == KY_FLOW_DIRECTION_SUPPLY ? 1 : -1;
};

INSTANTIATE_TEST_SUITE_P(Direction, EngineRun, testing::Values(KY_FLOW_DIRECTION_SUPPLY, KY_FLOW_DIRECTION_EXTRACTION));

TEST_P(EngineRun, StraightRun) {
  TestNetwork net(straightRun(GetParam()));
  ASSERT_EQ(net.order.Run(), kCalculated);
  EXPECT_NEAR(net.node(2).Pressure, sign * -7.276, kClose);
  // Another 5 m at 0.7276 Pa per metre adds 3.638 Pa, and the diffuser 30 Pa.
  EXPECT_NEAR(net.node(3).Pressure, sign * -40.914, kClose);
  EXPECT_NEAR(net.chain(1).FlowVelocityLinkDirection, sign * 3.183, 0.001);
  // 0.1 m³/s in a 200 mm duct is 3.183 m/s, and 3.183 × 0.2 / 1.506e-5 gives 42272. The number has
  // no sign, unlike the velocity.
  EXPECT_NEAR(net.chain(1).ReynoldsNumber, 42272, 1);
  EXPECT_GT(net.order.ConvergenceIterationCount, 0);
}

TEST_P(EngineRun, TeeWithoutBalancing) {
  TestNetwork net(tee(GetParam()));
  ASSERT_EQ(net.order.Run(), kCalculated);
  EXPECT_NEAR(net.node(2).Pressure, sign * -8.699, kClose);
  EXPECT_NEAR(net.node(3).Pressure, sign * -42.337, kClose);
  EXPECT_NEAR(net.node(4).Pressure, sign * -53.251, kClose);

  PSANetwork& analysis = net.toPostAnalysis();
  ASSERT_EQ(analysis.PostAnalyse(), PSANetwork::kDone);
  // The analysis reports a positive pressure in both directions, that of the worse end, node 4.
  // Its flow is the sum of the two ends at 360 m³/h.
  EXPECT_NEAR(analysis.TotalNetPressure, 53.251, kClose);
  EXPECT_NEAR(analysis.VolumetricFlowRate, 720, 1e-9);
}

TEST_P(EngineRun, ShuttersLevelTheEndsButKeepAnImposedLoss) {
  Blueprint plan = tee(GetParam());
  {
    // Kept in a block of its own: both networks register under the same id, so the first must be
    // gone before the second is made.
    TestNetwork net(plan);
    net.order.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
    ASSERT_EQ(net.order.Run(), kCalculated);
    // The shutter makes up the gap between the ends, 53.251 - 42.337 = 10.914, and the worse end
    // needs none.
    EXPECT_NEAR(net.node(3).ShutterLossPressureDrop, 10.914, kClose);
    EXPECT_EQ(net.node(4).ShutterLossPressureDrop, 0);
    EXPECT_NEAR(net.node(3).Pressure, sign * -53.251, kClose);
  }
  TestNetwork net(plan);
  net.order.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
  net.node(3).ShutterLossPressureDrop = 5;
  ASSERT_EQ(net.order.Run(), kCalculated);
  // An imposed loss is taken as it is and not topped up to level the ends: 42.337 + 5 = 47.337.
  EXPECT_NEAR(net.node(3).Pressure, sign * -47.337, kClose);
}

// Cold air gains pressure as it falls to the outlets, past a dead leg that stays up: the dead end is then the lowest
// of all. The outlets are balanced against the worst of those that blow, which needs no shutter; as in extraction,
// where the air has no buoyancy.
TEST_P(EngineRun, ShuttersLevelTheOutletsAgainstTheWorstThatBlows) {
  Blueprint plan = {{startNode(1), {2}, diffuser(3, 360), diffuser(4, 200), diffuser(5, 0)},
                    {{1, 1, 2, 10, 0.25}, {2, 2, 3, 30, 0.25}, {3, 2, 4, 30, 0.25}, {4, 2, 5, 2}},
                    GetParam(),
                    278.15};
  // Nodes 3 and 4 move 30 m down and lose their diffuser drop, so only ducts and buoyancy tell
  // them apart. Node 5 stays up and carries no air. Ids run from 1 in order, hence the index one
  // lower.
  for (const std::uint64_t end : {3, 4}) {
    plan.nodes[end - 1].nominalDrop = 0;
    plan.nodes[end - 1].at = {0, 0, -30};
  }
  TestNetwork net(plan);
  net.order.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
  ASSERT_EQ(net.order.Run(), kCalculated);
  EXPECT_EQ(net.node(3).ShutterLossPressureDrop, 0);
  // Node 4 carries 200 m³/h against 360 through a duct of the same length, loses less on the way
  // and needs the shutter to make up for it.
  EXPECT_NEAR(net.node(4).ShutterLossPressureDrop, 4.775, kClose);
  EXPECT_NEAR(net.node(3).Pressure, net.node(4).Pressure, kClose);
}

TEST_P(EngineRun, FlowBalancingReachesTheWorstOrTheImposedPressure) {
  TestNetwork net(tee(GetParam()));
  net.order.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_FLOWRATE;
  ASSERT_EQ(net.order.Run(), kCalculated);
  // Both ends begin at 360. The nearer one takes more air until the pressures meet, and the
  // farther one gives up a little, as the shared duct now loses more.
  EXPECT_NEAR(net.node(3).FlowRateValue, sign * 409.7, 0.5);
  EXPECT_NEAR(net.node(4).FlowRateValue, sign * 355.8, 0.5);

  // The second run starts from the flows that the first one left in the nodes.
  net.order.ImposedPressureDropFlowRateBalancing = 80;
  ASSERT_EQ(net.order.Run(), kCalculated);
  for (const int end : {3, 4}) EXPECT_NEAR(net.node(end).Pressure, sign * -80, 0.1);
}

TEST(EngineCallback, IsCalledOncePerPass) {
  struct Case {
    std::int8_t sizing;
    std::int8_t balancing;
    double change;
    int calls;
  };
  // In sizing mode 3 a callback that keeps changing a coefficient is called ten times, while one
  // that changes nothing is called once. Modes 1 and 2 make one call even when the coefficient
  // changes.
  for (const Case& c : {Case{1, 3, 0.1, 1}, {2, 1, 0.1, 1}, {3, 3, 0, 1}, {3, 3, 0.1, 10}, {1, 2, 0, 1 + 300}}) {
    Blueprint plan = tee();
    plan.nodes[2].flowRate = 0;  // A blockage never reaches the target, so flow balancing takes all its passes.
    TestNetwork net(plan);
    // Serves as the callback's user data: the change goes in and the count comes out, so the
    // lambda needs no capture.
    Case seen = {0, 0, c.change, 0};
    net.order.SizingMode = c.sizing;
    net.order.BalancingMode = c.balancing;
    net.order.UserData = &seen;
    net.order.Callback = [](NSLCalculator*, NSLNetwork* network, void* data) {
      ++static_cast<Case*>(data)->calls;
      network->LinkChains[0].LocalLossCoefficient += static_cast<Case*>(data)->change;
    };
    EXPECT_EQ(net.order.Run(), kCalculated);
    EXPECT_EQ(seen.calls, c.calls);
  }
}

TEST(EngineChains, AddUpTheirLinks) {
  Blueprint plan = straightRun();
  plan.supplyTemperature = 303;
  // Node 2 also draws air, so link 1 carries 720 m³/h and link 2 only 360. This shows which link
  // the chain takes its flow from.
  plan.nodes[1].flowRate = 360;
  plan.ducts[0].kv = plan.ducts[1].kv = 50000;
  plan.ducts[1].conductivity = 0.04;
  TestNetwork net(plan);
  // Chain 1 takes over both links and reaches to node 3, which leaves chain 2 with no links at
  // all.
  net.chain(1).SubLinkIDs = {1, 2};
  net.chain(1).Node1ID = net.chain(2).Node0ID = 3;
  net.chain(2).SubLinkIDs.clear();
  net.chain(2).Node1ID = net.network.AddNode(4)->ID;
  // No link reaches node 4. As a start node it does not keep the run from converging, as a lone
  // ordinary node would.
  net.node(4).NodeType = KY_NODE_TYPE_START_NODE;
  ASSERT_EQ(net.order.Run(), kCalculated);

  const NSLLink& chain = net.chain(1);
  EXPECT_EQ(chain.Length, 15);
  // The flow of the first link: 720 m³/h is 0.2 m³/s, times 1.2 kg/m³.
  EXPECT_NEAR(chain.MassFlowRateLinkDirection, 0.24, 1e-12);
  EXPECT_EQ(chain.ReynoldsNumber, net.link(1).ReynoldsNumber);
  EXPECT_NEAR(chain.TotalPressureDropLinkDirection, -net.node(3).Pressure, 1e-9);
  // Elements in series add up as 1 / kv², so two equal ones give kv / √2.
  EXPECT_NEAR(chain.EquivalentExtraKvCoefficient, 50000 / std::sqrt(2), 1e-6);
  EXPECT_EQ(chain.Temperature0LinkDirection, 303);
  EXPECT_EQ(chain.Temperature1LinkDirection, net.link(2).Temperature1LinkDirection);
  EXPECT_EQ(net.chain(2).MassFlowRateLinkDirection, 0);
}

TEST(EngineBadInput, GetsItsResultCode) {
  struct Case {
    std::string what;
    NSLCalculator::Result result;
    // Applied to a fresh tee, so that a case contains one fault and nothing left over from the
    // case before.
    std::function<void(TestNetwork&)> spoil;
  };
  // Broken references, loops and unknown modes count as invalid input. A link that lacks a law, a
  // shape or a usable roughness makes the calculation fail, and a node that cannot be reached or a
  // negative limit keeps it from converging.
  const Case cases[] = {
      {"no network", kInvalidInput, [](auto& n) { n.order.NetworkID = 99; }},
      {"no fluid", kInvalidInput, [](auto& n) { n.order.FluidID = 99; }},
      {"water", kInvalidInput, [](auto& n) { n.fluid.Type = KY_FLUID_TYPE_WATER; }},
      {"no start", kInvalidInput, [](auto& n) { n.node(1).NodeType = KY_NODE_TYPE_UNKNOWN; }},
      {"link's node", kInvalidInput, [](auto& n) { n.link(2).Node1ID = 99; }},
      {"chain's node", kInvalidInput, [](auto& n) { n.chain(2).Node1ID = 99; }},
      {"chain's link", kInvalidInput, [](auto& n) { n.chain(2).SubLinkIDs.push_back(99); }},
      {"loop", kInvalidInput, [](auto& n) { n.chain(3).Node1ID = n.link(3).Node1ID = 1; }},
      {"constraint", kInvalidInput, [](auto& n) { n.chain(2).SizingConstraint = 0; }},
      {"sizing mode", kInvalidInput, [](auto& n) { n.order.SizingMode = 4; }},
      {"no law", kFailed, [](auto& n) { n.link(2).PowerlawID = 0; }},
      {"no shape", kFailed, [](auto& n) { n.link(2).Shape = 0; }},
      {"no friction factor", kFailed, [](auto& n) { n.link(2).Roughness = -1; }},
      {"lone node", kNotConverged, [](auto& n) { n.network.AddNode(9); }},
      {"negative limit", kNotConverged, [](auto& n) { n.order.ConvergenceMaxIterationCount = -1; }},
  };
  for (const Case& c : cases) {
    TestNetwork net(tee());
    c.spoil(net);
    EXPECT_EQ(net.order.Run(), c.result) << c.what;
  }
}

TEST(EngineBadInput, ThrowsWhereTheCallerExpectsIt) {
  {
    // A start node without ducts gives no result code but an exception, and even its text is fixed
    // here.
    TestNetwork net({.nodes = {startNode(1)}});
    EXPECT_THAT([&] { net.order.Run(); }, ThrowsMessage<std::out_of_range>(StrEq("invalid unordered_map<K, T> key")));
  }
  // In a diffuser's nominal flow, or in a node's demand.
  for (std::int8_t NSLNode::*unit : {&NSLNode::DiffuserNominalFlowRateUM, &NSLNode::FlowRateUM}) {
    TestNetwork net(tee());
    for (NSLNode& node : net.network.Nodes) node.*unit = KY_FLOWRATE_UM_UNKNOWN;
    EXPECT_THAT([&] { net.order.Run(); },
                ThrowsMessage<std::invalid_argument>(StrEq("Invalid unit of measurement provided: outputUM")));
  }
}

// Gathers pointers into the given network, valid only while it lives. The pointers of an inner
// list are overwritten together.
std::vector<std::vector<double*>> inputsOf(TestNetwork& net) {
  std::vector<std::vector<double*>> inputs;
  for (double* input :
       {&net.fluid.AirDensityTFC, &net.fluid.AirDensityNTP, &net.fluid.DynamicViscosityTFC,
        &net.network.SupplyTemperature, &net.node(1).Pressure, &net.node(2).Elevation, &net.node(3).FlowRateValue,
        &net.node(3).DiffuserNominalFlowRateValue, &net.node(3).DiffuserNominalPressureDrop,
        &net.order.MaximumAllowedFlowVelocity, &net.order.ReferenceUnitLinearLossesPressureDrop,
        &net.order.ConvergenceMagnitureError, &net.order.FixedAccelerationRatio}) {
    inputs.push_back({input});
  }
  for (const auto field : {&NSLLink::Length, &NSLLink::Roughness, &NSLLink::Dimension1Min, &NSLLink::Dimension1Max,
                           &NSLLink::Dimension2Max, &NSLLink::LocalLossCoefficient, &NSLLink::ExtraLosses,
                           &NSLLink::OutgoingAirTemperature}) {
    // A link and its chain both hold the field. Spoiling them together keeps a good value in one
    // from standing in for the bad value in the other.
    inputs.push_back({&(net.link(2).*field), &(net.chain(2).*field)});
  }
  return inputs;
}

TEST(EngineBadInput, NeverHangsOrPassesOffNaNAsAResult) {
  Blueprint plan = tee();
  // Size ranges bring the minimum and maximum dimensions into play, which would otherwise be
  // spoiled to no effect.
  for (DuctPlan& duct : plan.ducts) duct.constraint = KY_LINK_SIZING_CONSTRAINTS_RANGE;
  plan.ducts[1].size2 = 0.2;

  for (const double bad : {base::kNotSet, 0.0, std::numeric_limits<double>::infinity()}) {
    for (std::int8_t mode = 1; mode <= 3; ++mode) {
      // The number of inputs is known only once a network exists, so the loop ends from within. A
      // new network for each input keeps one bad value from adding to another.
      for (std::size_t i = 0;; ++i) {
        TestNetwork net(plan);
        const auto inputs = inputsOf(net);
        if (i == inputs.size()) break;
        for (double* input : inputs[i]) *input = bad;
        net.order.SizingMode = mode;
        net.order.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
        // Keeps a run that cannot converge short.
        net.order.ConvergenceMaxIterationCount = 100;
        // Any other result code is an acceptable answer to a bad value; only a run that claims
        // success must have finite pressures.
        if (net.order.Run() != kCalculated) continue;
        for (const NSLNode& node : net.network.Nodes) EXPECT_TRUE(std::isfinite(node.Pressure)) << bad << " in " << i;
      }
    }
  }
}

}  // namespace
