/*
 * Sizes small duct networks and checks the dimensions, wall thicknesses and velocities that
 * result. Apart from a direct check of EquivalentRectangleSide, a test turns a Blueprint into a
 * TestNetwork, sets its mode and limits, and then runs the order. Catalogues are in millimetres,
 * while the dimensions on the links are in metres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ductnet/engine/sizing/tree_sizer.h"
#include "tests/ductnet/engine/support/test_network.h"

namespace {

using namespace support;

constexpr std::int8_t kRange = KY_LINK_SIZING_CONSTRAINTS_RANGE;
constexpr std::int8_t kEqualFriction = KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP;
constexpr std::int8_t kStaticRegain = KY_AIR_DUCT_SIZING_MODE_STATIC_RECOVERY;

// A second side of 0 keeps the ducts round, and 0.2 makes them rectangular. kRange lets the sizing
// choose between each link's minimum and maximum.
Blueprint sizable(double flowRate, bool rectangular = false) {
  Blueprint plan = straightRun();
  plan.nodes[2].flowRate = flowRate;
  for (DuctPlan& duct : plan.ducts) {
    duct.constraint = kRange;
    duct.size2 = rectangular ? 0.2 : 0;
  }
  return plan;
}

std::vector<double> stepsOf50() {
  std::vector<double> sizes;
  for (int size = 100; size <= 1250; size += 50) sizes.push_back(size);
  return sizes;
}

// ASSERT_EQ returns from this helper alone, so after a failed run the calling test still goes on
// to its own checks.
void size(TestNetwork& net, std::int8_t mode) {
  net.order.SizingMode = mode;
  ASSERT_EQ(net.order.Run(), NSLCalculator::kCalculated);
}

TEST(Sizing, EqualFrictionRoundsAndThenObeysTheLimits) {
  struct Case {
    std::int8_t rounding;
    double velocityLimit, minimum, maximum, expected;
  };
  // The unrounded diameter lies between 0.25 and 0.315, nearer to 0.25. A limit of 3 m/s needs
  // 0.278 / 3 = 0.093 m², or 0.343 m across, so 0.4 even when rounding down. In the last case the
  // maximum of 0.24 wins over the velocity limit and leaves 0.2.
  const Case cases[] = {
      {KY_AIR_DUCT_ROUNDING_MODE_UP, 10, 0.1, 0.4, 0.315},     {KY_AIR_DUCT_ROUNDING_MODE_DOWN, 10, 0.1, 0.4, 0.25},
      {KY_AIR_DUCT_ROUNDING_MODE_NEAREST, 10, 0.1, 0.4, 0.25}, {KY_AIR_DUCT_ROUNDING_MODE_DOWN, 3, 0.1, 0.4, 0.4},
      {KY_AIR_DUCT_ROUNDING_MODE_DOWN, 10, 0.26, 0.4, 0.315},  {KY_AIR_DUCT_ROUNDING_MODE_UP, 3, 0.1, 0.24, 0.2},
  };
  for (const Case& c : cases) {
    TestNetwork net(sizable(1000), {100, 125, 160, 200, 250, 315, 400});
    net.order.RoundingMode = c.rounding;
    net.order.MaximumAllowedFlowVelocityEndLinks = c.velocityLimit;
    net.link(2).Dimension1Min = c.minimum;
    net.link(2).Dimension1Max = c.maximum;
    size(net, kEqualFriction);
    EXPECT_DOUBLE_EQ(net.link(2).Dimension1, c.expected);
    EXPECT_DOUBLE_EQ(net.link(2).MaterialThickness, c.expected / 250);
    EXPECT_EQ(net.chain(2).FlowVelocityLimit, c.velocityLimit);
    EXPECT_EQ(net.chain(1).FlowVelocityLimit, 10);
  }
}

TEST(Sizing, ARectangleWidensWhenItsSecondSideIsCapped) {
  TestNetwork net(sizable(3000, true), stepsOf50());
  net.link(2).Dimension2Max = 0.2;
  size(net, kEqualFriction);
  EXPECT_DOUBLE_EQ(net.link(1).Dimension1, 0.45);
  EXPECT_DOUBLE_EQ(net.link(1).Dimension2, 0.3);
  EXPECT_DOUBLE_EQ(net.link(2).Dimension1, 0.8);
  EXPECT_DOUBLE_EQ(net.link(2).Dimension2, 0.2);
  EXPECT_DOUBLE_EQ(net.link(2).MaterialThickness, 0.8 / 250);
}

TEST(Sizing, ARectangleGrowsToKeepTheVelocityLimit) {
  // Unlimited by these values, the flow gets 0.45 by 0.3 m and runs at 0.833 / 0.135 = 6.2 m/s, so
  // each limit below 6 forces a larger section. The lower bound catches a section that grows too
  // far.
  for (double limit = 2; limit < 6; limit += 0.25) {
    TestNetwork net(sizable(3000, true), stepsOf50());
    net.order.MaximumAllowedFlowVelocity = limit;
    size(net, kEqualFriction);
    EXPECT_LE(net.link(1).FlowVelocityLinkDirection, limit);
    EXPECT_GT(net.link(1).FlowVelocityLinkDirection, 0.75 * limit);
  }
}

TEST(Sizing, EquivalentSideInvertsHuebscherAndAlwaysEnds) {
  const double side = EquivalentRectangleSide(300, 300, 1e-9);
  EXPECT_NEAR(1.3 * std::pow(side * 300, 0.625) / std::pow(side + 300, 0.25), 300, 1e-6);
  EXPECT_TRUE(std::isnan(EquivalentRectangleSide(300, base::kNotSet, 1)));
  EXPECT_TRUE(std::isinf(EquivalentRectangleSide(std::numeric_limits<double>::infinity(), 300, 1)));
  // No absolute difference falls below a tolerance of -1, so the search has to end by another
  // condition and still be close to the root.
  EXPECT_NEAR(EquivalentRectangleSide(300, 300, -1), side, 1e-6);
}

TEST(Sizing, FixedDimensionsLeaveARangeAtItsMinimum) {
  Blueprint plan = sizable(100);
  // Replacing the plan drops the range that sizable() set, so 0.21 stays although it is no step of
  // a catalogue.
  plan.ducts[0] = {1, 1, 2, 10, 0.21};
  TestNetwork net(plan);
  size(net, KY_AIR_DUCT_SIZING_MODE_FIXED_DIMENSIONS);
  EXPECT_EQ(net.link(1).Dimension1, 0.21);
  EXPECT_TRUE(std::isnan(net.link(1).MaterialThickness));
  EXPECT_EQ(net.link(2).Dimension1, 0.1);
}

TEST(Sizing, ToPreviousCopiesTheSizedChainOrAtTheStartKeepsItsOwn) {
  for (const std::int8_t mode : {kEqualFriction, kStaticRegain}) {
    Blueprint plan{{startNode(1), {2}, {3}, diffuser(4, 1000)}, {{1, 1, 2, 10, 0.2}, {2, 2, 3}, {3, 3, 4}}};
    // The first duct has no chain before it to copy; the third takes the size of the second, the
    // one duct here sized from a range.
    plan.ducts[0].constraint = plan.ducts[2].constraint = KY_LINK_SIZING_CONSTRAINTS_TOPREVIOUS;
    plan.ducts[1].constraint = kRange;
    TestNetwork net(plan);
    size(net, mode);
    EXPECT_EQ(net.link(1).Dimension1, 0.2);
    EXPECT_DOUBLE_EQ(net.link(1).MaterialThickness, 0.2 / 250);
    EXPECT_GT(net.link(2).Dimension1, 0.2);
    EXPECT_LT(net.link(2).Dimension1, 0.4);
    EXPECT_EQ(net.link(3).Dimension1, net.link(2).Dimension1);
  }
}

TEST(Sizing, StaticRegainStartsAtTheLimitAndSlowsTheAir) {
  TestNetwork net(sizable(3600), stepsOf50());
  size(net, kStaticRegain);
  EXPECT_TRUE(net.order.AirDuctFullStaticRecovery);
  EXPECT_DOUBLE_EQ(net.link(1).Dimension1, 0.4);  // √0.1 m² · 1273 is 403 mm.

  const double velocity = net.chain(2).SectionVelocity;
  const double loss = 60.3 * std::pow(velocity, 1.9) * std::pow(1273 / std::sqrt(velocity), -1.25) * 5;
  EXPECT_NEAR(velocity, std::sqrt(100 - loss / 0.6), 0.5);
  EXPECT_DOUBLE_EQ(net.link(2).Dimension1, 0.45);
}

TEST(Sizing, StaticRegainSaysWhenItCannotBeReached) {
  for (const double coefficient : {50.0, base::kNotSet}) {
    TestNetwork net(sizable(3600, true), stepsOf50());
    // The callback captures nothing, so the coefficient reaches it through a static variable, set
    // anew before each run.
    static double chainCoefficient;
    chainCoefficient = coefficient;
    net.order.Callback = [](NSLCalculator*, NSLNetwork* network, void*) {
      network->LinkChains[1].LocalLossCoefficient = chainCoefficient;
    };
    size(net, kStaticRegain);
    EXPECT_FALSE(net.order.AirDuctFullStaticRecovery);
    // With a coefficient of 50, the loss 0.6 · 50 · v² would match the regain 0.6 · (100 − v²)
    // only near 1.4 m/s. The velocity stays at 5 instead, which gives 1 / 5 = 0.2 m².
    EXPECT_EQ(net.chain(2).SectionVelocity, 5);
    EXPECT_DOUBLE_EQ(net.link(2).Dimension1, 0.6);  // 1.265625 · 1087 · √0.2 is 615 mm.
    EXPECT_DOUBLE_EQ(net.link(2).Dimension2, 0.35);
  }
}

TEST(Sizing, AnEmptyCatalogueEndsWithoutAResult) {
  for (const std::int8_t mode : {kEqualFriction, kStaticRegain}) {
    TestNetwork net(sizable(1000, true), {});
    net.order.SizingMode = mode;
    // The order runs directly because size() would assert kCalculated.
    EXPECT_EQ(net.order.Run(), NSLCalculator::kNotConverged);
  }
}

}  // namespace
