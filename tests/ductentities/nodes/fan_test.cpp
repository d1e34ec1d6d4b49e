/*
 * Exercises a fan first on its own and then with two ducts joined to it. The first group edits the
 * fan through records and looks at defaults, reset, legend text and extents. The second group
 * builds a small network, in which the component records give the ducts their sections and the fan
 * turns its links into junction offsets and stubs. The order matters there: project data first,
 * then the fan, then the chains that refer to it by id.
 */
#include <base/text.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <ductentities/nodes/fan_entity.h>
#include <gmock/gmock.h>

#include "tests/coreentities/support/test_entities.h"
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
  // The record's size in bytes is pinned, so a field that is added, removed or resized and shifts
  // the layout shows up here.
  EXPECT_EQ(Fan::Record::SizeOf(), 1432u);
  EXPECT_FALSE(record->data.hasResults);
  EXPECT_EQ(record->data.fanShaftPower, 0.0);
}

TEST_F(Fans, AForeignRecordChangesNothingButIsSeen) {
  const auto fan = make<Fan>();
  const KyRecordPtr<Fan::Record> record = recordOf(*fan);
  record->data.width = 2.0;
  record->moduleType = KyZAMModuleType::BaseObjects;
  // The count is taken just before the call, so the difference of one belongs to kySetItemData
  // alone: the record's width of 2.0 is refused, yet the graphics are still marked as modified.
  const std::uint32_t redraws = fan->graphicsModifiedCount();
  fan->kySetItemData(record.get());
  record->moduleType = KyZAMModuleType::HVACRObjects;  // so that its module frees it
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
  // Only the flag goes. The user's 300 stays stored, so setting the flag again would find the old
  // value.
  EXPECT_EQ(fan->totalPressureUser(), 300);
}

TEST_F(Fans, ALegendShowsTheFlowAsNotCalculated) {
  const auto fan = make<Fan>();
  EXPECT_EQ(fan->kyGetLegendPropertyValue(LegendEntityType::Label, 1, {}, 0).second, u"-");
  // The flow is NaN until there are results. Whether a NaN prints with a minus sign depends on the
  // C library, so the pattern takes both forms.
  EXPECT_THAT(fan->kyGetLegendPropertyValue(LegendEntityType::Label, 3, {}, 0).second.toUtf8(),
              testing::MatchesRegex("-?nan m³/h"));
}

TEST_F(Fans, AFanWithoutSizeIsTheDarkSphereInExtentsOfTheLeastSize) {
  const auto fan = make<Fan>();
  const KyRecordPtr<Fan::Record> record = recordOf(*fan);
  // One zero dimension is enough to make the body fall back to the sphere; width and depth keep
  // their defaults.
  record->data.height = 0.0;
  fan->kySetItemData(record.get());
  EXPECT_NEAR(fan->kyGetBodyOCS().extents().maxPoint().z, KyNetElementDrawer::DEFAULT_RADIUS, 1e-9);
  OdGeExtents3d extents;
  EXPECT_EQ(fan->getGeomExtents(extents), OdResult::kOk);
  EXPECT_NEAR(extents.maxPoint().x, 0.25, 1e-9);
}

}  // namespace

namespace {

/// A fan 1 m wide, 0.5 deep and high at the origin, with a rectangular duct leaving it along +X and a round one along
/// -X.
class FanInANetwork : public Fans {
 protected:
  static constexpr std::int64_t kRound = 1;
  static constexpr std::int64_t kRectangular = 2;

  // Puts two duct components into the project before any chain names their keys, then adds the
  // fan, then the chains. The fan has to be in the drawing first because addChain links through
  // fanId.
  FanInANetwork() {
    TestComponent::Record round;
    round.block<KyBaseAppObjData>().key = kRound;
    round.block<KyBasePipeAppObjData>().sectionShape = PipeSectionShape::Circular;
    round.block<KyBasePipeAppObjData>().firstDimension = 0.2;
    TestComponent::Record rectangular;
    rectangular.block<KyBaseAppObjData>().key = kRectangular;
    rectangular.block<KyBasePipeAppObjData>().sectionShape = PipeSectionShape::Rectangular;
    rectangular.block<KyBasePipeAppObjData>().firstDimension = 0.3;
    rectangular.block<KyBasePipeAppObjData>().secondDimension = 0.2;
    // The list starts at round and ends at rectangular. Both records are locals, so these links
    // hold only until the constructor returns.
    round.next = &rectangular;
    KyBaseAppObjDocumentDataList project;
    project.data.pipeComponents = &round;
    db->kyCreateAppObjDocument(KyZAMModuleType::BaseObjects)->kySetItemData(&project);

    const auto fan = make<Fan>();
    const KyRecordPtr<Fan::Record> record = recordOf(*fan);
    record->data.width = 1.0;
    fan->kySetItemData(record.get());
    fanId = append(fan);
    east = addChain(kRectangular, {0, 0, 0}, {3, 0, 0});
    west = addChain(kRound, {0, 0, 0}, {-3, 0, 0});
  }

  /// Starting at the fan.
  OdDbObjectId addChain(std::int64_t component, const OdGePoint3d& from, const OdGePoint3d& to) {
    const auto chain = make<TestChain>();
    chain->setAppComponentKey(component);
    const OdGeVector3d direction = to - from;
    for (const OdGePoint3d& point : {from, to}) {
      // Both points get the same axis, the direction from start to end, so a chain to {-3, 0, 0}
      // has its axis along -X.
      chain->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(db, {point, direction, OdGeVector3d::kZAxis}));
    }
    chain->setNodeIdOnStartPoint(fanId);
    const OdDbObjectId id = append(chain);
    const Axis2Placement3D end = chain->getPointAt(0).absolutePlacement();
    // The link is made from both sides: the chain already names the fan as its start node, and
    // here the fan learns the chain's id and end placement. The last argument, true, goes with the
    // chain's first point.
    EXPECT_TRUE(writable<Fan>(fanId)->addLink(id, {end, id, true}));
    return id;
  }

  OdDbObjectId fanId, east, west;
};

TEST_F(FanInANetwork, AChainIsCutBackToTheFaceThatItLeavesBy) {
  const auto fan = read<Fan>(fanId);
  // Both ducts leave along X, where the fan is 1 m wide, so each is cut back by half of that, 0.5.
  EXPECT_NEAR(fan->computePipeChainJunctionOffsetFor(east, KyThresholds::zero_CmTol), 0.5, 1e-9);
  EXPECT_NEAR(fan->computePipeChainJunctionOffsetFor(west, KyThresholds::zero_CmTol), 0.5, 1e-9);
  EXPECT_EQ(fan->computePipeChainJunctionOffsetFor(fanId, KyThresholds::zero_CmTol), 0.0) << "not linked";
}

TEST_F(FanInANetwork, TheStubsTakeTheShapesOfTheChainsAndTheFanSignElsewhere) {
  const FacetModeler::Body body = read<Fan>(fanId)->kyGetBodyOCS();
  // The fan's own X runs along the world's here: the box stub on +X is square, the cylinder on -X round.
  auto verticesBeyond = [&](double x) {
    // The sign of x picks the side: a positive limit counts vertices to the right of it, a
    // negative one those to the left.
    return std::ranges::count_if(body.vertices(), [x](const OdGePoint3d& p) { return x > 0 ? p.x > x : p.x < x; });
  };
  // The fan's faces lie at 0.5 and -0.5, so a limit of 0.47 takes in just the outer end of a stub.
  // A box has 4 corners there, while a faceted circle has more than 8.
  EXPECT_EQ(verticesBeyond(0.47), 4) << "the outer face of a box stub";
  EXPECT_GT(verticesBeyond(-0.47), 8) << "the outer face of a cylinder";
  EXPECT_TRUE(body.isClosed());
}

}  // namespace
