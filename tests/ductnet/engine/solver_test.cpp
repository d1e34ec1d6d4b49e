/*
 * Solves small air networks and compares pressures, flows and temperatures with textbook formulas,
 * or with a second run that has to give the same numbers. A Blueprint becomes a TestNetwork, a
 * TestSolver works on it, and the results are read back from the network's links and nodes. Tests
 * that need one solve use solve(); those that reuse a solver, or look at its matrix, links or law,
 * hold a TestSolver of their own. Links find their insulation through the shared
 * NSLElementRegistry, so a flag set there acts on each link with that component.
 */
#include <base/parallel.h>
#include <base/scope_exit.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/ductnet/engine/support/test_network.h"

namespace {

using namespace support;
using Status = NetworkSolver::Status;

// The solver lives for this one call, so a second call on the same network starts without the
// first one's equations. The results stay in the network.
Status solve(TestNetwork& net) { return TestSolver(net).solver.Solve(); }

// Start 0, then ducts 1 to count in a row, the last to a diffuser.
Blueprint row(std::uint64_t count, DuctPlan duct, double flowRate = 360) {
  // The default 360 m³/h is 0.1 m³/s, or 0.12 kg/s at 1.2 kg/m³, a figure that many expectations
  // below rest on. Air enters at 313.15 K, 20 K above the room. The duct is a template whose id
  // and ends are overwritten for each place in the row.
  Blueprint plan{.nodes = {startNode(0)}, .supplyTemperature = 313.15};
  for (std::uint64_t i = 1; i <= count; ++i) {
    plan.nodes.push_back(i < count ? NodePlan{i} : diffuser(i, flowRate));
    duct.id = duct.to = i;
    duct.from = i - 1;
    plan.ducts.push_back(duct);
  }
  return plan;
}

// Bare means that no insulation thickness is set; the conductivity alone lets the duct lose heat.
// The zero ids are placeholders that row() fills in.
const DuctPlan kBareDuct{.id = 0, .from = 0, .to = 0, .length = 2, .conductivity = 0.04};

TEST(Convergence, NeedsEveryCorrectionSmallAndANumber) {
  using enum ConvergenceCriteria::Verdict;
  const MaxMagnitudePressureCorrectionConvergenceCriteria criteria;
  EXPECT_EQ(criteria.Check({}, 1), kConverged);
  // Small corrections count as converged even past the iteration limit, so smallness is tested
  // before the limit.
  EXPECT_EQ(criteria.Check({1e-4, -1e-5}, 2000), kConverged);
  EXPECT_EQ(criteria.Check({0, -1e-3}, 1000), kGoOn);
  // A NaN between zeros has to block convergence. A plain search for the largest magnitude could
  // skip it, as each comparison with NaN is false.
  EXPECT_EQ(criteria.Check({0, base::kNotSet, 0}, 1), kGoOn);
  EXPECT_EQ(criteria.Check({1}, 1001), kLimitPassed);
}

// Iterates x = 1/√f to the fixed point of Colebrook's equation, so f · x² is 1 when the two agree,
// and the tolerance is relative: 0.05 %. A diameter of 1 makes the absolute roughness equal the
// relative one.
TEST(Friction, AgreesWithTheColebrookEquation) {
  for (double reynolds = 2300; reynolds < 1e8; reynolds *= 1.7) {
    for (const double roughness : {0.0, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 5e-2}) {
      double x = 7;
      for (int i = 0; i < 100; ++i) x = -2 * std::log10(roughness / 3.7 + 2.51 * x / reynolds);
      EXPECT_NEAR(*engine::turbulentFrictionFactor(reynolds, roughness, 1) * x * x, 1, 5e-4) << reynolds;
    }
  }
}

// Çengel and Cimbala, Fluid Mechanics, example 8-4.
TEST(Friction, LosesTheTextbooksTwentyMetresOfAir) {
  // Blueprint flows are per hour, hence 0.35 m³/s times 3600. The fluid and roughness are set
  // before solve(), which reads them.
  TestNetwork net(row(1, {0, 0, 0, 150, 0.2673}, 0.35 * 3600));
  net.fluid.AirDensityTFC = 1.145;
  net.fluid.DynamicViscosityTFC = 1.895e-5;
  net.link(1).Roughness = 0;
  ASSERT_EQ(solve(net), Status::kConverged);
  // Dividing the pressure by density and gravity turns it into metres of air, the unit of the
  // textbook's answer.
  EXPECT_NEAR(net.link(1).LinearLossesPressureDropLinkDirection / (1.145 * 9.80665), 20, 0.2);
}

// 3.6 m³/h is 0.001 m³/s, or 0.51 m/s in a 0.05 m duct. That gives a Reynolds number near 1690,
// below the 2300 where the turbulent test starts.
TEST(Friction, LaminarFlowFollowsHagenPoiseuille) {
  TestNetwork net(row(1, {0, 0, 0, 100, 0.05}, 3.6));
  ASSERT_EQ(solve(net), Status::kConverged);
  const double expected = 128 * 1.8072e-5 * 100 * 0.001 / (std::numbers::pi * std::pow(0.05, 4));
  EXPECT_NEAR(net.link(1).LinearLossesPressureDropLinkDirection, expected, 1e-3);
}

TEST(Solver, ReportsEachKindOfLossOfARectangularDuct) {
  TestNetwork net(row(1, {.id = 0, .from = 0, .to = 0, .size1 = 0.25, .size2 = 0.1, .lossCoefficient = 2}));
  NSLLink& link = net.link(1);
  link.ExtraLocalLossCoefficient = 0.5;
  // Zero and negative coefficients have to be ignored: the equivalent stays 36000, and the loss is
  // 1e5 · (360 / 36000)² = 10 Pa.
  link.ExtraKvCoefficients = {36000, 0, -5};
  ASSERT_EQ(solve(net), Status::kConverged);

  // 0.1 m³/s through 0.25 · 0.1 m² is 4 m/s, and 0.6 is half the air's density. The Reynolds
  // number uses the hydraulic diameter, four times the area over the perimeter: 0.1 / 0.7.
  const double velocityPressure = 0.6 * 4 * 4;
  EXPECT_NEAR(link.ReynoldsNumber, 4 * (0.1 / 0.7) / 1.506e-5, 1e-6);
  EXPECT_NEAR(link.LocalizedLossesPressureDropLinkDirection, 2 * velocityPressure, 1e-3);
  EXPECT_NEAR(link.ExtraLocalizedLossesPressureDropLinkDirection, 0.5 * velocityPressure, 1e-3);
  EXPECT_NEAR(link.ExtraKvPressureDropLinkDirection, 1e5 * std::pow(360.0 / 36000, 2), 1e-3);
  EXPECT_NEAR(link.EquivalentExtraKvCoefficient, 36000, 1e-6);
  EXPECT_NEAR(net.node(1).DiffuserPressureDrop, 30, 1e-3);
}

TEST(Solver, TakesAnInnerNodesDemandOnce) {
  Blueprint plan = tee();
  // The inner node now takes 0.12 kg/s itself, besides the 0.24 that goes on to the branches.
  // Counting it twice would bring in 0.48 instead of 0.36.
  plan.nodes[1].flowRate = 360;
  TestNetwork net(plan);
  ASSERT_EQ(solve(net), Status::kConverged);
  EXPECT_NEAR(net.node(2).IncomingMassFlowRate, 0.36, 1e-12);
  EXPECT_NEAR(net.node(2).OutgoingMassFlowRate, 0.24, 1e-12);
  const double friction = *engine::turbulentFrictionFactor(net.link(1).ReynoldsNumber, 0.00015, 0.25);
  // Darcy-Weisbach with 40 as the length over the diameter. The start is at zero pressure, so the
  // node lies below it by the friction alone.
  EXPECT_NEAR(-net.node(2).Pressure, friction * 40 * 0.6 * std::pow(net.link(1).FlowVelocityLinkDirection, 2), 1e-3);
}

TEST(Solver, SharesTheFlowRoundALoopAndMixesItsTemperatures) {
  Blueprint plan = straightRun();
  plan.supplyTemperature = 313.15;
  // Duct 3 lies beside duct 1 but points the other way, so its half of the 0.12 kg/s comes out
  // negative.
  plan.ducts.push_back({.id = 3, .from = 2, .to = 1, .conductivity = 0.04});
  TestNetwork net(plan);
  ASSERT_EQ(solve(net), Status::kConverged);
  EXPECT_NEAR(net.link(1).MassFlowRateLinkDirection, 0.06, 1e-5);
  EXPECT_NEAR(net.link(3).MassFlowRateLinkDirection, -0.06, 1e-5);
  // Air runs against duct 3, so its first end is the outlet and holds the cooled temperature.
  // Equal flows meet at node 2, which makes the mixture the plain mean.
  EXPECT_LT(net.link(3).Temperature0LinkDirection, 310);
  EXPECT_NEAR(net.link(2).Temperature0LinkDirection, (313.15 + net.link(3).Temperature0LinkDirection) / 2, 1e-3);
}

// The extra 100 Pa belong to a duct that ends in a closed node. Without flow this loss has to
// vanish, or node 4 would settle 100 Pa away from node 2.
TEST(Solver, AToolLosesNothingInABlockedBranch) {
  Blueprint plan = tee();
  plan.nodes[3] = {4, KY_NODE_TYPE_END_NODE};
  plan.ducts[2].extraLosses = 100;
  TestNetwork net(plan);
  ASSERT_EQ(solve(net), Status::kConverged);
  EXPECT_NEAR(net.node(4).Pressure, net.node(2).Pressure, 1e-3);
}

// Warm air in a 30 m riser gains about 22.6 Pa, so pressure rises along the flow. The extra loss
// still has to follow the direction of the flow, not that of the pressure difference, and take its
// 5 Pa.
TEST(Solver, AToolStillLosesWhereBuoyancyDrivesTheAir) {
  const auto pressureAbove = [](double extraLosses) {
    Blueprint plan = row(2, {0, 0, 0, 30, 0.4});
    plan.nodes[1].at.z = plan.nodes[2].at.z = 30;
    plan.ducts[0].extraLosses = extraLosses;
    TestNetwork net(plan);
    EXPECT_EQ(solve(net), Status::kConverged);
    const double lift = (273.15 / 313.15 - 273.15 / 293.15) * 1.293 * 9.80665 * 30;
    EXPECT_NEAR(net.link(1).ThermalGravityPressureDropLinkDirection, lift, 1e-9);
    return net.node(1).Pressure;
  };
  EXPECT_GT(pressureAbove(5), 0);
  EXPECT_NEAR(pressureAbove(0) - pressureAbove(5), 5, 1e-3);
}

TEST(Solver, BuoyancyTakesTheDownstreamTemperature) {
  Blueprint plan = row(1, {.id = 0, .from = 0, .to = 0, .length = 20, .conductivity = 0.04});
  plan.nodes[1].at.z = 20;
  TestNetwork net(plan);
  ASSERT_EQ(solve(net), Status::kConverged);
  // The buoyancy uses the mean of the inlet and outlet temperatures. Requiring it to be below 311
  // makes sure that the duct cools enough to tell this from using the inlet alone.
  const double inside = (313.15 + net.link(1).Temperature1LinkDirection) / 2;
  EXPECT_LT(inside, 311);
  EXPECT_NEAR(net.link(1).ThermalGravityPressureDropLinkDirection,
              (273.15 / inside - 273.15 / 293.15) * 1.293 * 9.80665 * 20, 1e-6);
}

TEST(Solver, AirCoolsExponentiallyAlongManyLinks) {
  TestNetwork net(row(40, kBareDuct));
  ASSERT_EQ(solve(net), Status::kConverged);
  // The film coefficient inside the duct, from the Reynolds number 42272.2 of 3.18 m/s in a 0.2 m
  // duct. A fixed resistance of 0.2 follows in series, and the air then nears the room's
  // temperature exponentially over 40 · 2 = 80 m.
  const double inner = (std::pow(42272.2, 0.75) - 180) * 0.039 * 0.025 / 0.2;
  const double transmittance = 1 / (1 / inner + 0.2);
  const double outlet = 293.15 + 20 * std::exp(-transmittance * std::numbers::pi * 0.2 * 80 / (0.12 * 1000));
  EXPECT_NEAR(net.link(40).ThermalTransmittance, transmittance, 1e-4);
  EXPECT_EQ(net.link(1).Temperature0LinkDirection, 313.15);
  EXPECT_NEAR(net.link(40).Temperature1LinkDirection, outlet, 0.01);

  // The losses of the separate links have to add up to the heat that the stream gives off between
  // its two ends.
  double heat = 0;
  for (const NSLLink& link : net.network.Links) heat += link.ThermalPowerLoss;
  EXPECT_NEAR(heat, 0.12 * 1000 * (313.15 - outlet), 1);
}

TEST(Solver, AirInAVeryLongDuctEndsAtTheRoomsTemperature) {
  TestNetwork net(row(1, {.id = 0, .from = 0, .to = 0, .length = 300, .conductivity = 0.04}));
  ASSERT_EQ(solve(net), Status::kConverged);
  // The exponential alone would leave about 0.06 K after 300 m, yet the outlet has to equal the
  // room's temperature exactly. The loss is then the whole 0.12 · 1000 · 20 = 2400 W.
  EXPECT_EQ(net.link(1).Temperature1LinkDirection, kRoomTemperature);
  EXPECT_NEAR(net.link(1).ThermalPowerLoss, 0.12 * 1000 * 20, 1e-6);
}

TEST(Solver, InsulationOrAPreInsulatedWallHoldsTheHeatIn) {
  TestNetwork net(row(1, kBareDuct));
  const auto resistance = [&] {
    EXPECT_EQ(solve(net), Status::kConverged);
    return 1 / net.link(1).ThermalTransmittance;
  };
  const double bare = resistance();
  net.link(1).InsulationThickness = 0.04;
  net.link(1).MaterialThickness = 0.02;
  // The layer adds its thickness over the conductivity: 0.04 / 0.04 = 1. Once the component is
  // pre-insulated, the wall counts in its place, 0.02 / 0.04 = 0.5; the two don't add up.
  EXPECT_NEAR(resistance() - bare, 1, 1e-9);
  NSLElementRegistry::Instance().GetLinkComponent(TestNetwork::kId)->IsPreInsulated = true;
  EXPECT_NEAR(resistance() - bare, 0.5, 1e-9);
}

// Neighbouring links mostly share a component; each still takes the insulation of its own.
TEST(Solver, TakesEachLinksInsulationFromItsOwnComponent) {
  TestNetwork net(row(6, kBareDuct));
  constexpr std::uint64_t kPreInsulated = TestNetwork::kId + 1;
  NSLElementRegistry::Instance().AddLinkComponent(kPreInsulated)->IsPreInsulated = true;
  const std::uint64_t components[] = {
      KY_LINK_NO_COMPONENT_KEY, kPreInsulated, TestNetwork::kId, kPreInsulated, kPreInsulated, TestNetwork::kId + 2};
  for (std::uint64_t id = 1; id <= 6; ++id) {
    net.link(id).LinkComponentID = components[id - 1];
    net.link(id).InsulationThickness = 0.04;
    net.link(id).MaterialThickness = 0.02;
  }
  ASSERT_EQ(solve(net), Status::kConverged);
  // The same flow in the same duct: only the layer tells the links apart.
  const double bare = 1 / net.link(1).ThermalTransmittance;
  // Link 1 has no component and link 6 names one that this test doesn't register, so both go
  // without a layer. Links 2, 4 and 5 count their wall, and link 3 its insulation.
  const double layers[] = {0, 0.5, 1, 0.5, 0.5, 0};
  for (std::uint64_t id = 1; id <= 6; ++id) {
    EXPECT_NEAR(1 / net.link(id).ThermalTransmittance - bare, layers[id - 1], 1e-9) << id;
  }
}

// The solver hands its links to the law in runs; one link at a time must come to the same.
TEST(Solver, SetsUpAndStoresALinkAloneAsInARunOfLinks) {
  std::mt19937 random(4);
  TestNetwork net(randomTree(random, 60, KY_FLOW_DIRECTION_SUPPLY));
  TestSolver test(net);
  ASSERT_EQ(test.solver.Solve(), Status::kConverged);
  auto& links = test.solver.Links;
  // ResistanceClamped is multiplied by 1.0 to give the list one type, double.
  const auto results = [&] {
    std::vector<double> values;
    for (const SolverLink& link : links) values.insert(values.end(), {link.Conductance, 1.0 * link.ResistanceClamped});
    for (const NSLLink& link : net.network.Links) {
      values.insert(values.end(), {link.MassFlowRateLinkDirection, link.FlowVelocityLinkDirection,
                                   link.LinearLossesPressureDropLinkDirection, link.DiffuserPressureDropLinkDirection,
                                   link.ExtraKvPressureDropLinkDirection, link.EquivalentExtraKvCoefficient,
                                   link.ShutterLossPressureDropLinkDirection, link.Temperature1LinkDirection,
                                   link.ThermalGravityPressureDropLinkDirection, link.ThermalTransmittance});
    }
    return values;
  };
  // Wipes the stored values between the two ways, so that a result one of them fails to write
  // shows as a difference instead of surviving from before.
  const auto clear = [&] {
    for (SolverLink& link : links) link.Conductance = 0;
    for (NSLLink& link : net.network.Links) {
      link.MassFlowRateLinkDirection = link.FlowVelocityLinkDirection = link.LinearLossesPressureDropLinkDirection =
          link.DiffuserPressureDropLinkDirection = link.ExtraKvPressureDropLinkDirection =
              link.EquivalentExtraKvCoefficient = link.ShutterLossPressureDropLinkDirection =
                  link.Temperature1LinkDirection = link.ThermalGravityPressureDropLinkDirection =
                      link.ThermalTransmittance = base::kNotSet;
    }
  };

  clear();
  ASSERT_TRUE(test.law.CreateLinkData(links));
  test.law.StoreResults(links);
  const std::vector<double> inRuns = results();
  clear();
  // For a single link, CreateLinkData and InitLink are two calls; the call for the whole run above
  // has to cover both.
  for (SolverLink& link : links) {
    ASSERT_EQ(test.law.CreateLinkData(link), LinkPowerLaw::Status::kOk);
    ASSERT_EQ(test.law.InitLink(link), LinkPowerLaw::Status::kOk);
  }
  for (const SolverLink& link : links) test.law.StoreResults(link);
  const std::vector<double> alone = results();
  ASSERT_EQ(alone.size(), inRuns.size());
  for (std::size_t i = 0; i < alone.size(); ++i) {
    // The match has to be exact. NaN never equals itself, so a value that neither way sets needs
    // the second condition.
    EXPECT_TRUE(alone[i] == inRuns[i] || (std::isnan(alone[i]) && std::isnan(inRuns[i]))) << i;
  }
}

TEST(Solver, LeavesLinksInTheirOwnDirectionWithoutConvergence) {
  TestNetwork net(row(2, kBareDuct));
  TestSolver test(net);
  // Even with a limit of 0 one iteration runs, and it is enough to leave flows and temperatures in
  // the links.
  test.criteria.MaximumIterations = 0;
  EXPECT_EQ(test.solver.Solve(), Status::kIterationLimit);
  EXPECT_EQ(test.solver.IterationCount, 1u);
  EXPECT_GT(net.link(1).MassFlowRateLinkDirection, 0);
  EXPECT_EQ(net.link(1).Temperature0LinkDirection, 313.15);
}

TEST(Solver, NeedsNoUnknownNodeButFinitePressures) {
  // Both nodes are starts with given pressures, so no equation remains to be solved. A NaN among
  // those pressures still has to stop the solver instead of passing as converged.
  TestNetwork net({{startNode(1), startNode(2)}, {{1, 1, 2}}});
  EXPECT_EQ(solve(net), Status::kConverged);
  net.node(2).Pressure = base::kNotSet;
  EXPECT_EQ(solve(net), Status::kStopped);
}

// Ids as the store packs them lie far apart and share their low bits.
TEST(Solver, FindsEachEndByItsIdAndRefusesAnIdOfNoNode) {
  Blueprint plan = row(300, kBareDuct);
  // Only the upper 32 bits differ, so a lookup that used the low bits alone would put all nodes in
  // one place. Duct ids stay unpacked, which is why link(150) still works.
  const auto packed = [](std::uint64_t id) { return (id << 32) | 5; };
  for (NodePlan& node : plan.nodes) node.id = packed(node.id);
  for (DuctPlan& duct : plan.ducts) std::tie(duct.from, duct.to) = std::pair(packed(duct.from), packed(duct.to));
  TestNetwork net(plan);
  ASSERT_EQ(solve(net), Status::kConverged);
  EXPECT_NEAR(net.link(1).MassFlowRateLinkDirection, 0.12, 1e-12);
  EXPECT_LT(net.node(packed(300)).Pressure, net.node(packed(299)).Pressure);

  net.link(150).Node1ID = packed(150) + 1;
  EXPECT_EQ(solve(net), Status::kLinkDataFailed);
  // Without equations, each node's number is its place, not the equation of the solve before.
  for (std::size_t place = 0; place < net.network.Nodes.size(); ++place) {
    EXPECT_EQ(net.network.Nodes[place].EquationIndex, static_cast<std::int64_t>(place));
  }
}

// A solver keeps the order of its equations from one solve to the next while the network's layout stays.
TEST(Solver, SolvesANetworkChangedSinceItsLastSolveAsANewSolverWould) {
  std::mt19937 random(3);
  const Blueprint plan = randomTree(random, 40, KY_FLOW_DIRECTION_SUPPLY);
  const auto results = [](const TestNetwork& net) {
    std::vector<double> values;
    for (const NSLNode& node : net.network.Nodes) values.push_back(node.Pressure);
    for (const NSLLink& link : net.network.Links) {
      values.insert(values.end(), {link.MassFlowRateLinkDirection, link.Temperature0LinkDirection,
                                   link.Temperature1LinkDirection, link.ThermalGravityPressureDropLinkDirection});
    }
    return values;
  };
  // The changes range from a new flow rate, which leaves the layout alone, to moved ends, another
  // kind of node and an end that names no node.
  const std::function<void(TestNetwork&)> changes[] = {
      [](TestNetwork& net) { net.node(40).FlowRateValue = net.node(40).FlowRateValue * 2 + 100; },
      [](TestNetwork& net) { std::swap(net.link(7).Node0ID, net.link(7).Node1ID); },
      [](TestNetwork& net) { net.link(7).Node0ID = 0; },
      [](TestNetwork& net) { net.node(5).NodeType = KY_NODE_TYPE_START_NODE; },
      [](TestNetwork& net) { net.link(12).Node1ID = 3000; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(testing::Message() << "change " << i);
    TestNetwork net(plan);
    TestSolver solvedBefore(net);
    ASSERT_EQ(solvedBefore.solver.Solve(), Status::kConverged);
    changes[i](net);
    const Status status = solvedBefore.solver.Solve();
    // The copy has to be taken here, because the new solver below writes its results into the same
    // network.
    const std::vector<double> reused = results(net);
    EXPECT_EQ(TestSolver(net).solver.Solve(), status);
    EXPECT_EQ(results(net), reused);
    // And back to the network as it was, now that the solver has laid out the changed one.
    if (status == Status::kLinkDataFailed) net.link(12).Node1ID = 12;
    EXPECT_EQ(solvedBefore.solver.Solve(), Status::kConverged);
  }
}

TEST(Solver, KeepsTheProfileNarrowWhateverTheOrderOfNodes) {
  std::mt19937 random(2);
  Blueprint plan = building(random, 3000);
  // Shuffling takes away any helpful order of the nodes, so a narrow matrix has to come from the
  // solver's own numbering. Values holds the diagonal as well, leaving fewer than four further
  // entries per node.
  plan.shuffle(random);
  TestNetwork net(plan);
  TestSolver test(net);
  ASSERT_EQ(test.solver.Solve(), Status::kConverged);
  EXPECT_LT(test.solver.Matrix->Values.size(), 5 * plan.nodes.size());
}

// The walk meets a duct from a node back to itself from that node alone, once. A trickle flows in it, and the air
// beyond the node cools as it would without it.
TEST(Solver, FollowsTheAirPastADuctBackToItsOwnNode) {
  const auto temperatures = [](bool withLoop) {
    Blueprint plan = row(4, kBareDuct);
    if (withLoop) plan.ducts.push_back({.id = 100, .from = 2, .to = 2, .conductivity = 0.04});
    TestNetwork net(plan);
    EXPECT_EQ(solve(net), Status::kConverged);
    if (withLoop) {
      // The trickle is so slow that it has cooled to the room's temperature at both ends.
      EXPECT_EQ(net.link(100).Temperature0LinkDirection, kRoomTemperature);
      EXPECT_EQ(net.link(100).Temperature1LinkDirection, kRoomTemperature);
    }
    std::vector<double> values;
    for (std::uint64_t id = 1; id <= 4; ++id) {
      values.insert(values.end(), {net.link(id).Temperature0LinkDirection, net.link(id).Temperature1LinkDirection});
    }
    return values;
  };
  const std::vector<double> plain = temperatures(false);
  const std::vector<double> looped = temperatures(true);
  ASSERT_EQ(looped.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_NEAR(looped[i], plain[i], 1e-5) << "end " << i;
  }
  // Guards the comparison above: if the air hardly cooled, equal temperatures would prove little.
  // Over these 8 m it loses about 2.8 K.
  EXPECT_LT(plain.back(), plain.front() - 2);
}

// The air-duct law under another type, so that links may follow either of two laws.
class OtherAirDuctLaw : public LinkPowerLaw {
 public:
  // Links choose their law through PowerlawID, so this number has to differ from the type of the
  // law that TestSolver brings along.
  static constexpr std::int8_t kType = 2;
  std::int8_t GetType() const override { return kType; }
  // The inner law does all the work and needs the solver itself; setting it on the wrapper alone
  // would leave air_ without one.
  void SetSolver(const NetworkSolver* solver) override { air_.SetSolver(solver); }
  Status CreateLinkData(SolverLink& link) override { return air_.CreateLinkData(link); }
  Status InitLink(SolverLink& link) const override { return air_.InitLink(link); }
  Status ComputeFriction(SolverLink& link, bool firstPass) const override {
    return air_.ComputeFriction(link, firstPass);
  }
  void PrepareHeatLoss(std::span<SolverLink> links) const override { air_.PrepareHeatLoss(links); }
  void ComputeHeatLoss(std::span<const HeatStep> steps, std::span<AirMix> mixes, bool finish) const override {
    air_.ComputeHeatLoss(steps, mixes, finish);
  }
  void FinishHeatLoss(std::span<SolverLink> links) const override { air_.FinishHeatLoss(links); }
  void UpdateLink(SolverLink& link) const override { air_.UpdateLink(link); }
  Status ComputeFlows(std::span<SolverLink> links, bool firstPass) const override {
    return air_.ComputeFlows(links, firstPass);
  }
  void StoreResults(const SolverLink& link) const override { air_.StoreResults(link); }

 private:
  // An instance of its own, so the two laws share no state, while equal code makes equal results
  // possible.
  AirDuctPowerLaw air_;
};

// Each law takes its own links, in runs, while the air goes from the links of one to those of the other.
TEST(Solver, FollowsTheAirThroughTheLinksOfSeveralLaws) {
  const auto results = [](const Blueprint& plan, bool twoLaws) {
    TestNetwork net(plan);
    TestSolver test(net);
    OtherAirDuctLaw other;
    // The second law is registered in both cases, so the links' PowerlawID is the one difference
    // between the runs.
    test.solver.addLaw(other);
    if (twoLaws) {
      // With each third link under the other law, air passes between the laws again and again, and
      // neither can finish its heat losses without the other's outlets.
      for (std::size_t i = 0; i < net.network.Links.size(); i += 3) net.network.Links[i].PowerlawID = other.kType;
    }
    EXPECT_EQ(test.solver.Solve(), Status::kConverged);
    std::vector<double> values;
    for (const NSLNode& node : net.network.Nodes) values.push_back(node.Pressure);
    for (const NSLLink& link : net.network.Links) {
      values.insert(values.end(),
                    {link.MassFlowRateLinkDirection, link.Temperature0LinkDirection, link.Temperature1LinkDirection,
                     link.ThermalPowerLoss, link.ThermalGravityPressureDropLinkDirection});
    }
    return values;
  };

  std::mt19937 random(4);
  Blueprint looped = randomTree(random, 60, KY_FLOW_DIRECTION_SUPPLY);
  // Two extra ducts close loops in the tree, so the air also mixes where links of different laws
  // meet. Ids from 1000 up stay clear of the tree's own.
  for (const auto& [from, to] : {std::pair(10, 30), std::pair(25, 50)}) {
    looped.ducts.push_back({.id = 1000 + looped.ducts.size(),
                            .from = looped.nodes[from].id,
                            .to = looped.nodes[to].id,
                            .conductivity = 0.04});
  }
  EXPECT_EQ(results(looped, true), results(looped, false));

  // Large enough for the threads to share the passes over the links.
  const base::ScopeExit restore([] { base::setThreadCount(0); });
  // The guard is declared before the count changes, so the default comes back however the test
  // ends.
  base::setThreadCount(4);
  const Blueprint large = building(random, 13000);
  // Equality is exact here too, so neither the split into laws nor the sharing among four threads
  // may change the order in which values are summed.
  EXPECT_EQ(results(large, true), results(large, false));
}

}  // namespace
