#include <base/text.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <ductentities/nodes/fan_entity.h>
#include <gmock/gmock.h>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using Fan = KyHVACRSysNetworkFanEntity;

class Fans : public HVACRDrawing {};

TEST_F(Fans, ANewFanHasTheDefaultsAndNoResults) {
  const auto fan = make<Fan>();
  EXPECT_EQ(fan->width(), 0.5);
  EXPECT_EQ(fan->outletShape(), FanOutletShape::Rectangular);
  EXPECT_EQ(fan->efficiency(), 0.6);
  EXPECT_EQ(fan->electricMotorEfficiency(), 0.85);
  EXPECT_FALSE(fan->editElectricPower());
  EXPECT_EQ(fan->bondedPipesMaxNr(), 2u);
  EXPECT_FALSE(fan->isBondedToPipes());

  const KyRecordPtr<Fan::Record> record = recordOf(*fan);
  EXPECT_EQ(Fan::Record::SizeOf(), 1432u);
  EXPECT_FALSE(record->data.hasResults);
  EXPECT_EQ(record->data.fanShaftPower, 0.0);
}

TEST_F(Fans, AForeignRecordChangesNothingButIsSeen) {
  const auto fan = make<Fan>();
  const KyRecordPtr<Fan::Record> record = recordOf(*fan);
  record->data.width = 2.0;
  record->moduleType = KyZAMModuleType::BaseObjects;
  const std::uint32_t redraws = fan->graphicsModifiedCount();
  fan->kySetItemData(record.get());
  EXPECT_EQ(fan->width(), 0.5);
  EXPECT_EQ(fan->graphicsModifiedCount(), redraws + 1);
}

TEST_F(Fans, AFullResetClearsTheEditFlagsAndKeepsTheValues) {
  const auto fan = make<Fan>();
  const KyRecordPtr<Fan::Record> record = recordOf(*fan);
  record->data.editTotalPressure = true;
  record->data.totalPressureUser = 300;
  fan->kySetItemData(record.get());
  fan->resetProperties(KyResetPropertyCategory::All);
  EXPECT_FALSE(fan->editTotalPressure());
  EXPECT_EQ(fan->totalPressureUser(), 300);
}

TEST_F(Fans, ALegendShowsTheFlowAsNotCalculated) {
  const auto fan = make<Fan>();
  EXPECT_EQ(fan->kyGetLegendPropertyValue(LegendEntityType::Label, 1, {}, 0).second, u"-");
  EXPECT_THAT(fan->kyGetLegendPropertyValue(LegendEntityType::Label, 3, {}, 0).second.toUtf8(),
              testing::MatchesRegex("-?nan m³/h"));
}

TEST_F(Fans, AFanWithoutSizeIsTheDarkSphereInExtentsOfTheLeastSize) {
  const auto fan = make<Fan>();
  const KyRecordPtr<Fan::Record> record = recordOf(*fan);
  record->data.height = 0.0;
  fan->kySetItemData(record.get());
  EXPECT_NEAR(fan->kyGetBodyOCS().extents().maxPoint().z, KyNetElementDrawer::DEFAULT_RADIUS, 1e-9);
  OdGeExtents3d extents;
  EXPECT_EQ(fan->getGeomExtents(extents), OdResult::kOk);
  EXPECT_NEAR(extents.maxPoint().x, 0.25, 1e-9);
}

}  // namespace
