/*
 * Exercises the engine's basic elements one by one: the registry and its networks, the store that
 * holds nodes, the lists inside links, the size catalogue and the dry-air calculator. A
 * TestNetwork puts a ready network and fluid in the shared registry where a test needs them; the
 * storage and list tests make a bare NSLNetwork instead. Refusals are checked beside successes: a
 * taken or unknown id gives a null pointer, a size that cannot be rounded gives NaN, and an
 * unusable unit or density throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/ductnet/engine/support/test_network.h"

namespace {

using namespace support;

// The straight run already has node 1, so adding it again must give null and leave the first node
// and the count of three as they were. Destroying the registry twice in a row must do no harm, and
// a lookup afterwards finds nothing.
TEST(EngineElements, AnIdIsTakenOnceAndUntilTheRegistryGoes) {
  TestNetwork net(straightRun());
  EXPECT_EQ(net.network.AddNode(1), nullptr);
  EXPECT_TRUE(net.node(1).isStartNode());
  EXPECT_EQ(net.network.Nodes.size(), 3u);
  EXPECT_EQ(NSLElementRegistry::Instance().AddNetwork(TestNetwork::kId), nullptr);
  EXPECT_EQ(NSLNetwork::GetLinkChain(1, nullptr), nullptr);

  NSLElementRegistry::DestroyInstance();
  NSLElementRegistry::DestroyInstance();
  EXPECT_EQ(NSLElementRegistry::GetNetwork(TestNetwork::kId), nullptr);
}

// Past the first chunks and the growth of the index, with ids as the store packs them and at the ends of the range.
TEST(EngineElements, ManyElementsKeepTheirPlacesAndAreFoundById) {
  NSLNetwork network(1);
  std::vector<std::uint64_t> ids = {0, std::numeric_limits<std::uint64_t>::max()};
  // The step varies from 1 to 7, so the handles run 1, 3, 7, 8, 10, 14 and leave gaps to probe
  // later. From handle 65536 on, the shifted id no longer fits in 32 bits.
  for (std::uint64_t handle = 1; ids.size() < 70000; handle += 1 + handle % 7) ids.push_back(handle << 16 | 0xFFFF);
  std::vector<NSLNode*> added;
  for (const std::uint64_t id : ids) added.push_back(network.AddNode(id));

  ASSERT_EQ(network.Nodes.size(), ids.size());
  for (std::size_t place = 0; place < ids.size(); ++place) {
    // Compares addresses, not contents: a pointer handed out by AddNode must stay good while
    // thousands of later nodes make the store grow.
    ASSERT_EQ(&network.Nodes[place], added[place]) << place;
    ASSERT_EQ(added[place]->ID, ids[place]);
    ASSERT_EQ(added[place]->Network, &network);
    ASSERT_EQ(network.GetNode(ids[place]), added[place]) << place;
  }
  EXPECT_EQ(network.AddNode(ids[40000]), nullptr);
  // Handle 2 falls in the first gap of the sequence, between 1 and 3.
  EXPECT_EQ(network.GetNode(2 << 16 | 0xFFFF), nullptr);
  EXPECT_EQ(network.GetNode(1), nullptr);
  EXPECT_EQ(network.Nodes.end() - network.Nodes.begin(), std::ssize(ids));
  std::size_t place = 0;
  for (const NSLNode& node : std::as_const(network).Nodes) EXPECT_EQ(node.ID, ids[place++]);

  // A walk over some of the places meets each once, in order, across the chunks.
  for (const auto& [begin, end] : {std::pair<std::size_t, std::size_t>(0, ids.size()),
                                   {1, 2},
                                   {255, 70000},
                                   {12345, 54321},
                                   {ids.size(), ids.size()}}) {
    std::size_t next = begin;
    network.Nodes.forEach(begin, end, [&](std::size_t at, NSLNode& node) {
      ASSERT_EQ(at, next++);
      ASSERT_EQ(&node, added[at]);
    });
    // An assertion inside the callback leaves only that call, so the walk itself goes on. This
    // final count shows whether it stopped short or ran past the end; for an empty range it must
    // still equal the start.
    EXPECT_EQ(next, end);
  }
}

TEST(EngineElements, ALinkKeepsTheListsItIsGiven) {
  NSLNetwork network(1);
  NSLLink& link = *network.AddLink(1);
  const double kv[] = {10, 0, -5};
  NSLLink::SetExtraKvCoefficients(&link, kv, 3);
  EXPECT_EQ(std::vector(link.ExtraKvCoefficients.begin(), link.ExtraKvCoefficients.end()),
            std::vector<double>(kv, kv + 3));
  NSLLink::SetExtraKvCoefficients(&link, kv, 1);
  EXPECT_EQ(std::vector(link.ExtraKvCoefficients.begin(), link.ExtraKvCoefficients.end()), std::vector<double>{10});
  NSLLink::SetExtraKvCoefficients(&link, nullptr, 3);
  EXPECT_TRUE(link.ExtraKvCoefficients.empty());
  // Filled again first, so that the count of 0 has something to clear even though the pointer is
  // valid.
  NSLLink::SetExtraKvCoefficients(&link, kv, 2);
  NSLLink::SetExtraKvCoefficients(&link, kv, 0);
  EXPECT_TRUE(link.ExtraKvCoefficients.empty());
  NSLLink::SetExtraKvCoefficients(nullptr, kv, 3);

  // Growing one at a time, as a chain gathers its links' coefficients, and taken whole from a store record.
  NSLLink& chain = *network.AddLinkChain(1);
  std::vector<std::uint64_t> expected;
  for (std::uint64_t id = 0; id < 70; ++id) {
    chain.SubLinkIDs.push_back(id << 16 | 0xFF);
    expected.push_back(id << 16 | 0xFF);
  }
  EXPECT_EQ(std::vector(chain.SubLinkIDs.begin(), chain.SubLinkIDs.end()), expected);
  // Taken before the chain is overwritten and cleared; it must still hold all 70 ids afterwards,
  // so the two lists may not share storage.
  const engine::CompactList<std::uint64_t> copy = chain.SubLinkIDs;
  chain.SubLinkIDs = std::vector<std::uint64_t>{7, 8};
  EXPECT_EQ(chain.SubLinkIDs, (engine::CompactList<std::uint64_t>{7, 8}));
  EXPECT_EQ(std::vector(copy.begin(), copy.end()), expected);
  chain.SubLinkIDs.clear();
  EXPECT_EQ(chain.SubLinkIDs.size(), 0u);
}

TEST(EngineElements, CatalogueRoundsByModeAndStopsAtItsEnds) {
  // The sizes are given out of order, in millimetres.
  TestNetwork net(straightRun(), {250, 100, 200});
  const NSLLinkComponent& component = *NSLElementRegistry::componentOf(net.link(1));
  // The mode serves as the column index: 1 up, 2 down, 3 nearest. 225 lies halfway and goes to
  // 250. Outside the catalogue the end size wins whatever the mode, so 90 gives 100 even downwards
  // and 300 gives 250 even upwards.
  const double cases[][4] = {
      // value, up, down, nearest
      {210, 250, 200, 200}, {240, 250, 200, 250}, {200, 200, 200, 200},
      {225, 250, 200, 250}, {90, 100, 100, 100},  {300, 250, 250, 250},
  };
  for (const auto& row : cases) {
    for (std::int8_t mode = 1; mode <= 3; ++mode)
      EXPECT_EQ(component.RoundDimension(row[0], mode), row[mode]) << row[0];
  }
  EXPECT_TRUE(std::isnan(component.RoundDimension(210, KY_AIR_DUCT_ROUNDING_MODE_UNKNOWN)));
  EXPECT_TRUE(std::isnan(component.RoundDimension(base::kNotSet, KY_AIR_DUCT_ROUNDING_MODE_UP)));
  EXPECT_TRUE(std::isnan(NSLLinkComponent(1).RoundDimension(210, KY_AIR_DUCT_ROUNDING_MODE_UP)));

  // Works in metres and takes the next size up, unless the size itself is listed: 0.21 gives 0.25,
  // but 0.2 stays 0.2.
  EXPECT_EQ(component.FindDimensions(0.21, 0.05)->Dimension, 0.25);
  EXPECT_EQ(component.FindDimensions(0.2, 0)->Dimension, 0.2);
  EXPECT_EQ(component.FindDimensions(base::kNotSet, 1), nullptr);
}

TEST(EngineElements, DryAirHasConstantPropertiesAndConvertsFlowRates) {
  TestNetwork net(straightRun());
  const DryAirCalculator air(&net.fluid);
  EXPECT_EQ(air.GetDensityAt(1e5, 350), 1.2);
  EXPECT_EQ(air.GetDensityAt15C(), 1.2);
  EXPECT_EQ(air.GetDensityAt0C(), 1.293);
  EXPECT_DOUBLE_EQ(air.GetKinematicViscosityAt(1e5, 300), 1.506e-5);
  EXPECT_DOUBLE_EQ(ToMassFlowRate(2, KY_FLOWRATE_UM_KG_S, air), 2);
  EXPECT_DOUBLE_EQ(ToMassFlowRate(2, KY_FLOWRATE_UM_M3_S, air), 2.4);
  // 360 m³/h is 0.1 m³/s, times 1.2 kg/m³ makes 0.12 kg/s.
  EXPECT_DOUBLE_EQ(ToMassFlowRate(360, KY_FLOWRATE_UM_M3_H, air), 0.12);
  EXPECT_THROW(ToMassFlowRate(1, KY_FLOWRATE_UM_UNKNOWN, air), std::invalid_argument);

  // Changed after the calculator was made, which reads the fluid at the time of the call. A zero
  // density must throw, not yield an infinite viscosity.
  net.fluid.AirDensityTFC = 0;
  EXPECT_THROW(air.GetKinematicViscosityAt(1e5, 300), std::overflow_error);
}

}  // namespace
