/*
 * Checks the analysis that turns solved node pressures into fan duty, leakage, quantities, costs
 * and numbering. The fixture writes the pressures and flows by hand, so no solver run is involved
 * and the expected figures can be worked out on paper. A test alters some inputs, has the network
 * analysed and reads the results from the same nodes, ducts, chains and network. Some tests
 * analyse twice, so a second pass must replace what the first one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tests/ductnet/engine/support/test_network.h"

namespace {

using namespace engine;
using std::numbers::pi;

// Start 1 (0 Pa), fan 2 (-10), node 3 (-30), diffuser 4 (-100, of which 40 in the diffuser). Ducts 1 to 3 are 10 m of
// 400 × 250 with a wall of 1 mm and carry 0.5 m³/s, which makes 15 Pa of velocity pressure.
class PostAnalysis : public testing::Test {
 protected:
  PostAnalysis() {
    net.FlowDirection = KY_FLOW_DIRECTION_SUPPLY;
    for (const double pressure : {0, -10, -30, -100}) {
      // The id is taken from the count before the node is added, so the nodes get 1 to 4.
      PSANode& added = *net.AddNode(net.Nodes.size() + 1);
      added.Pressure = pressure;
      added.ShouldBeNumbered = true;
    }
    node(1).NodeType = KY_NODE_TYPE_START_NODE;
    node(2).IsAFan = true;
    node(4).NodeType = KY_NODE_TYPE_END_NODE;
    node(4).DiffuserPressureDrop = 40;
    for (int id = 1; id <= 3; ++id) addDuct(id, id, id + 1);
  }

  void addDuct(std::uint64_t id, std::uint64_t from, std::uint64_t to) {
    PSADuct& added = *net.AddDuct(id);
    added.Node0ID = from;
    added.Node1ID = to;
    added.Shape = PSA_SHAPE_RECTANGULAR;
    added.Dimension1 = 0.4;
    added.Dimension2 = 0.25;
    added.Length = 10;
    added.MaterialThickness = 0.001;
    added.MaterialDensity = 7800;
    added.AverageFluidDensity = 1.2;
    // 0.6 kg/s at 1.2 kg/m³ is 0.5 m³/s; through 0.1 m² that makes 5 m/s, and 1.2 × 5² / 2 = 15
    // Pa.
    added.MassFlowRate = 0.6;
  }

  PSANode& node(std::uint64_t id) { return *net.GetNode(id); }
  PSADuct& duct(std::uint64_t id) { return *net.GetDuct(id); }
  // A failed assertion leaves only this function; the test that called it goes on.
  void analyse() { ASSERT_EQ(net.PostAnalyse(), PSANetwork::kDone); }

  // Comes before the network, which is taken from the registry while the members are being
  // initialised.
  support::RegistryScope scope;
  PSANetwork& net = *PSAElementRegistry::Instance().AddNetwork(1);
};

TEST_F(PostAnalysis, TheFanLiftsThePressuresBehindIt) {
  net.AirLeakageCoefficient = 0.027;
  analyse();
  EXPECT_EQ(duct(1).FanPosition, kBeforeFan);
  EXPECT_EQ(node(2).FanPosition, kAtFan);
  EXPECT_EQ(duct(3).FanPosition, kAfterFan);
  EXPECT_EQ(node(2).TotalPressure, -10);
  // The fan supplies the 100 Pa that the worst end needs: -30 + 100 = 70. Node 4 comes to 0 and
  // keeps the 40 Pa that its diffuser uses up, while the fan's own node stays at its inlet
  // pressure.
  EXPECT_EQ(node(3).TotalPressure, 70);
  EXPECT_EQ(node(4).TotalPressure, 40);
  EXPECT_EQ(node(4).TotalPressureDrop, 100);
  EXPECT_NEAR(duct(2).StaticPressure, 90 - 15, 1e-9);

  // The inner surface of a duct is 13 m², and 3.6 turns l/s into m³/h. The pressure is the mean
  // static one: duct 2 falls from 75 to 55, giving 65, and duct 3 from 55 to 25, giving 40.
  const auto leakageAt = [](double pressure) { return 0.027 * std::pow(pressure, 0.65) * 13 * 3.6; };
  EXPECT_NEAR(net.TotalVolumetricLeakageAirflowRate, leakageAt(65) + leakageAt(40), 1e-9);
  // Duct 1 lies before the fan with static pressures of -15 and -25, so air leaks in at a mean of
  // 20 Pa and counts as negative.
  EXPECT_NEAR(net.TotalVolumetricEarningsAirflowRate, -leakageAt(20), 1e-9);
}

TEST_F(PostAnalysis, QuantitiesAreThoseOfTheSolids) {
  net.MassIncreaseCoefficient = 1.1;
  duct(1).InsulationThickness = duct(2).InsulationThickness = 0.03;
  duct(2).Shape = PSA_SHAPE_CIRCULAR;
  duct(3).IsPreInsulated = true;
  analyse();

  // The 1 mm wall adds 2 mm to a side, and 30 mm of insulation adds another 60: 0.4, 0.402, 0.462.
  // The mass coefficient raises the mass, not the volume.
  const double wall = (0.402 * 0.252 - 0.4 * 0.25) * 10;
  EXPECT_NEAR(duct(1).MaterialExternalSurface, 2 * (0.402 + 0.252) * 10, 1e-12);
  EXPECT_NEAR(duct(1).MaterialMass, wall * 7800 * 1.1, 1e-9);
  EXPECT_NEAR(duct(1).InsulationExternalSurface, 2 * (0.462 + 0.312) * 10, 1e-12);
  EXPECT_NEAR(duct(1).InsulationVolume, (0.462 * 0.312 - 0.402 * 0.252) * 10, 1e-12);
  EXPECT_NEAR(duct(2).MaterialVolume, pi / 4 * (0.402 * 0.402 - 0.4 * 0.4) * 10, 1e-12);
  EXPECT_NEAR(duct(2).InsulationVolume, pi / 4 * (0.462 * 0.462 - 0.402 * 0.402) * 10, 1e-12);
  // A pre-insulated duct reports the volume of its own wall as insulation, though no thickness is
  // given.
  EXPECT_NEAR(duct(3).InsulationVolume, wall, 1e-12);
  EXPECT_NEAR(net.TotalMaterialInternalSurface, 13 + 4 * pi + 13, 1e-12);
}

TEST_F(PostAnalysis, FanDutyAndCostsTakeGivenValuesBeforeComputedOnes) {
  net.PressureDropIncreaseCoefficient = 1.2;
  net.ExtraPressureDrop = 80;
  net.FanEfficiency = 0.5;
  net.FanElectricMotorEfficiency = 0.8;
  net.FanOutletShape = PSA_SHAPE_RECTANGULAR;
  net.FanOutletDimension1 = 0.25;
  net.FanOutletDimension2 = 0.2;
  net.WorkingTime = 2000;
  net.ElectricEnergyCost = 0.2;
  net.InstalledElectricPowerCost = 40;
  analyse();
  EXPECT_NEAR(net.VolumetricFlowRate, 1800, 1e-9);
  // The pressure is 100 × 1.2 + 80 = 200 Pa. With 0.5 m³/s that is 100 W of useful power, and
  // dividing by 0.5 × 0.8 gives 250 W.
  EXPECT_NEAR(net.ElectricPower, 0.25, 1e-12);
  // 0.5 m³/s through an outlet of 0.05 m² is 10 m/s, or 60 Pa of velocity pressure.
  EXPECT_NEAR(net.FanStaticPressure, 200 - 60, 1e-9);
  // 0.25 kW × 2000 h × 0.2 is 100 for the energy, and 0.25 × 40 adds 10 for the installed power.
  EXPECT_NEAR(net.AnnualOperatingCost, 110, 1e-9);
  EXPECT_TRUE(std::isnan(net.AnnualAmortizationCost));

  // Given values now take over: 1 m³/s leaves the same outlet at 20 m/s, or 240 Pa, and the shaft
  // takes 2 × 0.8 = 1.6.
  net.FanVolumetricFlowRate = 3600;
  net.FanTotalPressure = 500;
  net.FanElectricPower = 2;
  net.DuctCost = 10;
  net.OtherInitialCost = 300;
  net.SystemLifetime = 20;
  analyse();
  EXPECT_NEAR(net.FanStaticPressure, 500 - 240, 1e-9);
  EXPECT_NEAR(net.FanShaftPower, 1.6, 1e-12);
  EXPECT_NEAR(net.AnnualAmortizationCost, (10 * 3 * 13.08 + 2 * 300) / 20, 1e-9);
}

TEST_F(PostAnalysis, NumbersNodesDepthFirstAndLinksAlongTheFlow) {
  net.AddNode(5)->ShouldBeNumbered = true;
  // Drawn towards node 2, while the air flows away from it to node 5; the flow's end must follow
  // the air.
  addDuct(4, 5, 2);
  node(3).ShouldBeNumbered = false;
  PSADuct& chain = *net.AddDuctChain(1);
  // Listed against the flow on purpose: the chain must still start at node 2 and end at node 4.
  chain.SubLinkIDs = {3, 2};
  analyse();

  // Node 3 is passed over without using up a number, and the branch through it is finished before
  // node 5 gets its turn.
  const int numbers[] = {0, 1, kNoNumber, 2, 3};
  for (int id = 1; id <= 5; ++id) EXPECT_EQ(node(id).NodeNumber, numbers[id - 1]);
  EXPECT_EQ(duct(4).FlowEndNodeID, 5u);
  EXPECT_EQ(duct(2).LinkNumber, 1);
  EXPECT_EQ(duct(3).LinkNumber, 2);
  EXPECT_EQ(chain.FlowStartNodeID, 2u);
  EXPECT_EQ(chain.FlowEndNodeID, 4u);
  EXPECT_EQ(chain.Length, 20);
  EXPECT_NEAR(chain.AverageStaticPressure, (75 + 25) / 2.0, 1e-9);
}

// Supply pressures fall away from the fan and extraction pressures rise towards it: either way the end node that is
// hardest to serve is the one furthest from 0, and it alone sizes the fan.
TEST_F(PostAnalysis, TheEndNodeHardestToServeGivesTheNetPressure) {
  net.AddNode(5)->NodeType = KY_NODE_TYPE_END_NODE;
  node(5).Pressure = -40;
  addDuct(4, 3, 5);
  for (const std::int8_t direction : {KY_FLOW_DIRECTION_SUPPLY, KY_FLOW_DIRECTION_EXTRACTION}) {
    net.FlowDirection = direction;
    analyse();
    EXPECT_EQ(net.TotalNetPressure, 100) << int{direction};
    // Turns the supply pressures into extraction ones for the second round, where the worst end
    // stands at +100.
    for (PSANode& each : net.Nodes) each.Pressure = -each.Pressure;
  }
}

TEST_F(PostAnalysis, EndsOnALoopAndPassesOverUnknownIds) {
  // Closes a loop through nodes 2, 3 and 4, so the walk ends only if it does not enter a node
  // again.
  addDuct(4, 4, 2);
  addDuct(5, 3, 99);
  net.AddDuctChain(1)->SubLinkIDs = {1, 99};
  analyse();
  EXPECT_EQ(node(2).Depth, 1u);
  EXPECT_EQ(node(4).NodeNumber, 3);
  // Duct 5 leads to a node that does not exist and adds nothing to the sum.
  EXPECT_NEAR(net.TotalMaterialInternalSurface, 4 * 13, 1e-9);
  EXPECT_EQ(duct(5).FanPosition, kNotReached);
  // One unknown link is enough to leave the whole chain without a length, although duct 1 is
  // known.
  EXPECT_EQ(net.GetDuctChain(1)->Length, 0);
}

TEST_F(PostAnalysis, NeedsAStartNodeWithDucts) {
  node(1).NodeType = KY_NODE_TYPE_UNKNOWN;
  // Without a start node there is a result code to return; a start node that no duct touches
  // throws instead.
  EXPECT_EQ(net.PostAnalyse(), PSANetwork::kNoStartNode);
  net.AddNode(5)->NodeType = KY_NODE_TYPE_START_NODE;
  EXPECT_THROW(net.PostAnalyse(), std::out_of_range);
}

}  // namespace
