/*
 * Tests the SQL views, which join inputs, results and descriptions from several tables into one
 * row. The fixture saves a small calculated network whose records are filled from seeds far apart,
 * so a column taken from the wrong table shows as a wrong value. Each test then adds or removes
 * the few rows that it is about. The chain view is read through the store, the other three by SQL
 * on the fixture's connection.
 */
#include <gmock/gmock.h>

#include "tests/calcstore/store_fixture.h"

namespace {

using testing::ElementsAre;

constexpr std::uint64_t kNetwork = Store::GetID(1);
constexpr std::uint64_t kChain = Store::GetID(2);
constexpr std::uint64_t kFanNode = Store::GetID(3);
constexpr std::uint64_t kDiffuser = Store::GetID(4);
constexpr std::uint64_t kOtherChain = Store::GetID(5);
constexpr std::uint64_t kGround = 10;
constexpr std::uint64_t kFirst = 11;
constexpr std::uint64_t kComponent = 20;

// One calculated chain of two segments, rising from the ground floor to a diffuser on the first.
class StoreViewsTest : public StoreTest {
 protected:
  // The base has opened the store and the seeded members below are made by the time this body
  // runs, so it can change and save them.
  StoreViewsTest() {
    store.Save(NSLNetworkInput{kNetwork, KY_FLOW_DIRECTION_EXTRACTION, 20.0});
    store.SaveAll(std::vector<SDRLevel>{{kGround, u"Ground"}, {kFirst, u"First"}});
    store.SaveAll(std::vector<NSLNodeInput>{{.NetworkID = kNetwork, .ID = kFanNode, .Elevation = 0.5},
                                            {.NetworkID = kNetwork, .ID = kDiffuser, .Elevation = 5.5}});
    store.SaveAll(std::vector<PSANodeOutput>{{.NetworkID = kNetwork, .ID = kFanNode, .NodeNumber = 1},
                                             {.NetworkID = kNetwork, .ID = kDiffuser, .NodeNumber = 2}});
    component.ID = kComponent;
    store.Save(component);
    // The other duct starts on the first floor. A segment joined to the wrong duct would therefore
    // show "First" as its lower level.
    store.SaveAll(std::vector<SDRDuct>{{kNetwork, kChain, false, kComponent, kGround, kFirst},
                                       {kNetwork, kOtherChain, false, kComponent, kFirst, kFirst}});

    saveDuct(chain, kChain);
    // The segments get the ids 0x200FF and 0x201FF, while the chain itself is 0x2FFFF.
    for (const std::uint8_t segment : {0, 1}) {
      NSLLinkInput link;
      link.ChainID = kChain;
      saveDuct(link, Store::EditID(kChain, segment));
    }
  }

  // The shared results are saved again under each new id, so the chain and its segments have rows
  // with equal values and different keys.
  template <class Input>
  void saveDuct(Input& input, std::uint64_t id) {
    input.NetworkID = solved.NetworkID = analysed.NetworkID = kNetwork;
    input.ID = solved.ID = analysed.ID = id;
    input.Node0ID = kFanNode;
    input.Node1ID = kDiffuser;
    store.Save(input);
    store.Save(solved);
    store.Save(analysed);
  }

  // The seed grows by one with each member, so starting points this far apart keep the numbers of
  // the four records from meeting.
  SDRDuctComponent component = distinctRecord<SDRDuctComponent>(0);
  NSLLinkChainInput chain = distinctRecord<NSLLinkChainInput>(30);
  NSLLinkOutput solved = distinctRecord<NSLLinkOutput>(60);
  PSADuctOutput analysed = distinctRecord<PSADuctOutput>(100);
};

TEST_F(StoreViewsTest, TheChainViewTakesEachValueFromItsOwnTable) {
  DuctChainView view;
  view.NetworkID = kNetwork;
  view.ID = kChain;
  ASSERT_TRUE(store.LoadDuctChainView(view));

  EXPECT_EQ(view.ChainID, kChain);
  EXPECT_EQ(view.NetworkType, KY_FLOW_DIRECTION_EXTRACTION);
  EXPECT_EQ(view.SubSegmentsCounts, chain.SubSegmentsCounts);
  EXPECT_EQ(view.Description, component.Description);
  EXPECT_EQ(view.LocalLossCoefficient, chain.LocalLossCoefficient);
  // Input and result both have a LocalLossCoefficient, and the view gives the calculated one the
  // name with Sum.
  EXPECT_EQ(view.LocalLossCoefficientSum, solved.LocalLossCoefficient);
  EXPECT_EQ(view.FanPosition, analysed.FanPosition);
  EXPECT_EQ(std::tie(view.Node0Number, view.Node0LevelName, view.Node0Elevation), std::tuple(1, u"Ground", 0.5));
  EXPECT_EQ(std::tie(view.Node1Number, view.Node1LevelName, view.Node1Elevation), std::tuple(2, u"First", 5.5));

  // Both end levels are needed: without the row of one, the view has no row for the chain and the
  // load fails.
  file.exec("DELETE FROM SDRLevels WHERE Name = 'First'");
  EXPECT_FALSE(store.LoadDuctChainView(view));
}

TEST_F(StoreViewsTest, SegmentsCarryTheDataOfTheirOwnChain) {
  // SDRDucts has no rows for segments, so the level name can only come by way of the chain.
  EXPECT_THAT(query("SELECT printf('%x ', ID) || Node0LevelName FROM DuctSegmentsView ORDER BY ID"),
              ElementsAre("200ff Ground", "201ff Ground"));
}

TEST_F(StoreViewsTest, ADiffuserIsReportedWithItsRoomAndBalancedShutter) {
  constexpr std::uint64_t kRoom = 30;
  store.Save(SDRRoom{kRoom, u"Office"});
  store.Save(SDRDiffuserComponent{});
  store.Save(SDRDiffuser{.NetworkID = kNetwork, .ID = kDiffuser, .LevelID = kFirst, .RoomID = kRoom});
  store.Save(NSLNodeOutput{.NetworkID = kNetwork, .ID = kDiffuser, .ShutterLossPressureDrop = 12.5});

  // The first loss is the node's input, which was left unset and is NULL; 12.5 comes from the
  // calculated node.
  EXPECT_THAT(query("SELECT printf('%s %s %s %s', LevelName, RoomName, quote(ShutterLossPressureDrop), "
                    "BalancedShutterLossPressureDrop) FROM DiffusersView"),
              ElementsAre("First Office NULL 12.5"));
}

TEST_F(StoreViewsTest, ANetworkIsReportedOnlyWithAFan) {
  store.Save(SDRNetwork{kNetwork, u"Kitchen"});
  store.Save(PSANetworkInput{.ID = kNetwork});
  store.Save(PSANetworkOutput{.ID = kNetwork, .Result = 1});
  store.Save(NSLCalculatorOutput{.NetworkID = kNetwork, .Result = 7});
  // Everything but the fan is in place, and still the view is empty.
  EXPECT_EQ(countRows("NetworksView"), 0);

  store.Save(SDRFan{kNetwork, kFanNode, u"Roof fan"});
  // The 7 is the calculator's result; the 1 saved with the network's output must not appear.
  EXPECT_THAT(query("SELECT printf('%s, %s, %d', Name, FanDescription, CalculationResult) FROM NetworksView"),
              ElementsAre("Kitchen, Roof fan, 7"));
}

}  // namespace
