/*
 * Checks a single diffuser entity outside any room's calculation: which record fields it accepts,
 * what a reset keeps, and how its size gives the extents, the body and the elevation. Most tests
 * follow one pattern: take the record of a new diffuser, change some fields, set it back and ask
 * the entity again. The expected lengths rest on a new diffuser's dimensions of 0.5 by 0.4 and
 * depth of 0.25.
 */
#include <coreentities/ducts/net_element_drawer.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using Diffuser = KyHVACRSysAirDiffuserEntity;

class Diffusers : public HVACRDrawing {};

TEST_F(Diffusers, AShortRecordSetsTheProductAndNothingElse) {
  const auto diffuser = make<Diffuser>();
  Diffuser::LiteEditRecord record;
  diffuser->kyFillItemData(&record);
  record.data.componentKey = 7;
  diffuser->kySetItemData(&record);
  EXPECT_EQ(diffuser->appComponentKey(), 7);
  // The short record has no dimensions, so the default must survive.
  EXPECT_EQ(recordOf(*diffuser)->data.firstDimension, 0.5);
}

TEST_F(Diffusers, ARecordLeavesTheRoomAloneAndAFullResetOnlyTheShutter) {
  const auto diffuser = make<Diffuser>();
  const OdDbObjectId room = append(make<KyHVACRSysRoomEntity>());
  const KyRecordPtr<Diffuser::Record> record = recordOf(*diffuser);
  EXPECT_EQ(record->data.appRoomKey, -1);
  EXPECT_EQ(record->data.roomNetVolume, 0.0);
  EXPECT_EQ(record->data.flowRate, 0.0) << "no room, no air";
  // The handle names a real room, yet setting the record must not make the link; linkRoomId is the
  // way to do that.
  record->data.roomHandle = room.getHandle();
  record->data.editFlowRate = true;
  record->data.flowRate = 75;
  record->data.editShutterPressureDrop = true;
  record->data.shutterPressureDropUser = 15;
  diffuser->kySetItemData(record.get());
  EXPECT_TRUE(diffuser->linkedRoomId().isNull());
  EXPECT_EQ(diffuser->kyShutterPressureDrop(), 15);

  // The flags decide which value is shown. The reset drops the user's pressure drop, so the
  // calculated one returns, but keeps the user's flow of 75.
  diffuser->resetProperties(KyResetPropertyCategory::All);
  EXPECT_FALSE(diffuser->kyEditShutterPressureDrop());
  EXPECT_EQ(diffuser->kyShutterPressureDrop(), 0.0) << "nothing calculated";
  EXPECT_TRUE(diffuser->kyEditFlowRate());
  EXPECT_EQ(diffuser->kyFlowRate(), 75);
  EXPECT_EQ(diffuser->kyGetLegendPropertyValue(LegendEntityType::Label, 6, {}, 0).second, u"75.00 m³/h");
  EXPECT_EQ(diffuser->kyGetLegendPropertyValue(LegendEntityType::Label, 1, {}, 0).second, u"-");
}

TEST_F(Diffusers, TheExtentsAreACubeOfTheLargerSide) {
  const auto diffuser = make<Diffuser>();
  const KyRecordPtr<Diffuser::Record> record = recordOf(*diffuser);
  // Half of the larger side: 0.6 gives 0.3. For 0.02 that would be 0.01, but the result does not
  // fall below 0.025.
  for (const auto& [first, second, half] : {std::tuple(0.6, 0.3, 0.3), std::tuple(0.02, 0.01, 0.025)}) {
    record->data.firstDimension = first;
    record->data.secondDimension = second;
    diffuser->kySetItemData(record.get());
    OdGeExtents3d extents;
    ASSERT_EQ(diffuser->getGeomExtents(extents), OdResult::kOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo({half, half, half}));
    EXPECT_TRUE(extents.minPoint().isEqualTo({-half, -half, -half}));
  }
}

TEST_F(Diffusers, WithoutAProductTheFaceTakesTheWholeDepthAndWithoutSizeItIsTheSphere) {
  const auto diffuser = make<Diffuser>();
  // In the body's own coordinates the face starts at z = 0 and reaches the full depth of 0.25,
  // with half of each side on either side of the axis.
  const OdGeExtents3d face = diffuser->kyGetBodyOCS().extents();
  EXPECT_NEAR(face.minPoint().z, 0.0, 1e-12);
  EXPECT_NEAR(face.maxPoint().z, 0.25, 1e-12);
  EXPECT_NEAR(face.maxPoint().x, 0.25, 1e-12);
  EXPECT_NEAR(face.maxPoint().y, 0.2, 1e-12);

  const KyRecordPtr<Diffuser::Record> record = recordOf(*diffuser);
  // One side of zero is enough to count as having no size.
  record->data.firstDimension = 0.0;
  diffuser->kySetItemData(record.get());
  EXPECT_NEAR(diffuser->kyGetBodyOCS().extents().maxPoint().x, KyNetElementDrawer::DEFAULT_RADIUS, 1e-9);
}

TEST_F(Diffusers, TheElevationIsThatOfTheTopMiddleOrBottomOfTheBody) {
  const auto diffuser = make<Diffuser>();
  // The body's own z runs downwards from the placement at height 3, so its far end is at 3 - 0.25
  // = 2.75 and its middle at 2.875.
  diffuser->setPlacement({{0, 0, 3}, Diffuser::DEFAULT_AXIS, Diffuser::DEFAULT_REF_DIRECTION});
  const KyRecordPtr<Diffuser::Record> record = recordOf(*diffuser);
  for (const auto& [reference, z] :
       {std::pair(DiffuserReferenceElevation::Top, 3.0), std::pair(DiffuserReferenceElevation::Middle, 2.875),
        std::pair(DiffuserReferenceElevation::Bottom, 2.75)}) {
    record->data.referenceElevation = reference;
    diffuser->kySetItemData(record.get());
    EXPECT_NEAR(diffuser->computeEntityRelElevation(), z, 1e-12);
  }
  // The air location is the far end of the body, below the placement point.
  EXPECT_TRUE(diffuser->diffuserAirLocationLocation().isEqualTo({0, 0, 2.75}));
}

}  // namespace

namespace {

TEST_F(Diffusers, ARoundFaceHasTenSlatsAcrossItsOpeningNearItsFarEnd) {
  const auto diffuser = make<Diffuser>();
  const KyRecordPtr<Diffuser::Record> record = recordOf(*diffuser);
  record->data.shape = DiffuserGridShape::Circular;
  record->data.firstDimension = 0.5;
  diffuser->kySetItemData(record.get());
  // The slats lie between 0.9 and 0.93125 of the face's height; the face's own vertices at its ends.
  const double h = 0.25;
  // The opening has 0.85 of the face's radius of 0.25, which is 0.2125. A slat is a tenth of that
  // wide, so half a slat is 0.010625.
  const double halfStrip = 0.85 * 0.25 / 20;
  const FacetModeler::Body body = diffuser->kyGetBodyOCS();
  std::set<long> edges;
  for (const OdGePoint3d& vertex : body.vertices()) {
    // Only vertices between 0.225 and about 0.2328 belong to slats; the small margin absorbs
    // rounding.
    if (vertex.z > 0.9 * h - 1e-9 && vertex.z < 0.9 * h + h * 0.03125 + 1e-9) {
      // Each slat edge must lie a whole number of half slats from the axis; that number is then
      // collected, and the set drops repeats.
      EXPECT_NEAR(vertex.x / halfStrip, std::round(vertex.x / halfStrip), 1e-6);
      edges.insert(std::lround(vertex.x / halfStrip));
    }
  }
  // Slats a tenth of the inner radius wide, centred at -0.9 r, -0.7 r ... 0.9 r.
  std::set<long> expected;
  // A slat centred at k tenths of the radius lies 2k half slats from the axis, with its edges one
  // to each side. For k = -9 these are -19 and -17, for k = -7 they are -15 and -13, so neighbours
  // share no edge and there are 20 in all.
  for (long k = -9; k <= 9; k += 2) expected.insert({2 * k - 1, 2 * k + 1});
  EXPECT_EQ(edges, expected);
}

}  // namespace
