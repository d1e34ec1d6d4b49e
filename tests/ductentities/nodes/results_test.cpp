/*
 * Checks how the fan, plenum and diffuser entities pick up calculation results from a store in the
 * drawing's folder. The fixture's helpers save rows under an ID made from the node's handle, and
 * the tests then read the entity's item record and legend text. Rows have to be saved before the
 * record is taken, because the record is filled from what the store holds at that moment. The rows
 * share one network ID, which ties a node's row to the flow direction of its network.
 */
#include <calcstore/codes.h>
#include <calcstore/database.h>
#include <coreentities/database/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <gmock/gmock.h>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;
using Store = KyHVACREngineModelDatabase;

/// A fan, a plenum and a diffuser in no network, with a store beside the drawing.
class Results : public HVACRDrawing {
 protected:
  // The path gives the database a working directory inside the temporary folder, which is where
  // the helpers and the entities meet in the same store.
  Results() { db->kySetFileNamePath(folder.wide("nodes.dwg")); }

  /// The rows of the last calculation for the node, in a supply network.
  void storeNode(const OdDbObjectId& node) {
    Store store(db->kyWorkingDirectory());
    NSLNetworkInput network;
    network.ID = kNetwork;
    network.FlowDirection = KY_FLOW_DIRECTION_SUPPLY;
    NSLNodeOutput solved;
    solved.NetworkID = kNetwork;
    solved.ID = Store::GetID(node.getHandle());
    solved.Pressure = 80;
    solved.ShutterLossPressureDrop = 6;
    solved.IncomingMassFlowRate = 1.2;
    solved.OutgoingMassFlowRate = 0.3;
    solved.AverageFluidDensity = 1.2;
    // A failed assertion leaves only this helper, so the calling test runs on with its own checks.
    ASSERT_TRUE(store.Save(network) && store.Save(solved));
  }

  void storeAnalysis(const OdDbObjectId& node) {
    Store store(db->kyWorkingDirectory());
    PSANodeOutput analysis;
    analysis.NetworkID = kNetwork;
    analysis.ID = Store::GetID(node.getHandle());
    analysis.TotalPressureDrop = 95;
    ASSERT_TRUE(store.Save(analysis));
  }

  static inline const std::uint64_t kNetwork = Store::GetID(0);
  TempDir folder;
  OdDbObjectId fan = append(make<KyHVACRSysNetworkFanEntity>());
  OdDbObjectId plenum = append(make<KyHVACRSysNetworkPlenumEntity>());
  OdDbObjectId diffuser = append(make<KyHVACRSysAirDiffuserEntity>());
};

TEST_F(Results, APlenumShowsTheAirThatEntersItOnSupply) {
  EXPECT_FALSE(recordOf(*read<KyHVACRSysNetworkPlenumEntity>(plenum))->data.hasResults);
  storeNode(plenum);
  const auto node = read<KyHVACRSysNetworkPlenumEntity>(plenum);
  const auto record = recordOf(*node);
  EXPECT_TRUE(record->data.hasResults);
  EXPECT_EQ(record->data.massFlowRate, 1.2);
  EXPECT_EQ(record->data.averageFluidDensity, 1.2);
  // 1.2 kg/s at 1.2 kg/m³ is 1 m³/s, or 3600 m³/h; the outgoing 0.3 would have given 900.
  EXPECT_EQ(node->kyGetLegendPropertyValue(LegendEntityType::Label, 5, {}, 0).second, u"3600.00 m³/h");
}

TEST_F(Results, AFanShowsTheFiguresOfItsNetwork) {
  {
    Store store(db->kyWorkingDirectory());
    PSANetworkOutput network;
    network.ID = kNetwork;
    network.VolumetricFlowRate = 2.5;
    network.FanShaftPower = 900;
    ASSERT_TRUE(store.Save(network));
  }
  const auto record = recordOf(*read<KyHVACRSysNetworkFanEntity>(fan));
  EXPECT_TRUE(record->data.hasResults);
  EXPECT_EQ(record->data.volumetricFlowRate, 2.5);
  EXPECT_EQ(record->data.fanShaftPower, 900);
  storeNode(fan);
  // The legend follows the node's own row, 1.2 / 1.2 = 1 m³/s, and not the network's 2.5, which
  // would read 9000.
  EXPECT_EQ(read<KyHVACRSysNetworkFanEntity>(fan)->kyGetLegendPropertyValue(LegendEntityType::Label, 3, {}, 0).second,
            u"3600.00 m³/h");
}

TEST_F(Results, ADiffuserReportsResultsOnlyWhenBothCalculationsLeftThem) {
  storeNode(diffuser);
  const auto node = read<KyHVACRSysAirDiffuserEntity>(diffuser);
  EXPECT_EQ(node->kyShutterPressureDrop(), 6) << "the calculated one, as the user has set none";
  EXPECT_FALSE(recordOf(*node)->data.hasResults);
  EXPECT_EQ(recordOf(*node)->data.pressure, 0.0);

  storeAnalysis(diffuser);
  // The node opened before the second save is used again, so results are looked up per record and
  // not kept from the time of opening.
  const auto record = recordOf(*node);
  EXPECT_TRUE(record->data.hasResults);
  EXPECT_EQ(record->data.pressure, 80);
  EXPECT_EQ(record->data.shutterLossPressureDrop, 6);
  EXPECT_EQ(record->data.totalPressureDrop, 95);
  EXPECT_EQ(record->data.averageFluidDensity, 1.2);
}

}  // namespace
