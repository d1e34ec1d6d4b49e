/*
 * Checks how a duct end cap takes its data and sizes its outlet and extents. The caps are edited
 * through a record, through the section setter or by linking and unlinking a chain, and then read
 * back through getters, body and extents.
 */
#include <coreentities/ducts/net_element_drawer.h>
#include <ductentities/nodes/blockage_entity.h>
#include <gmock/gmock.h>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using Blockage = KyHVACRSysAirDuctChainBlockageEntity;

class Blockages : public HVACRDrawing {};

TEST_F(Blockages, ARecordSetsOnlyTheDepth) {
  const auto cap = make<Blockage>();
  const KyRecordPtr<Blockage::Record> record = recordOf(*cap);
  EXPECT_EQ(record->data.sectionShape, PipeSectionShape::Rectangular);
  record->data.sectionShape = PipeSectionShape::Circular;
  record->data.sectionFirstExternalDimension = 0.9;
  record->data.depth = 0.05;
  // Of the three edited fields only the depth gets through; the section stays rectangular with a
  // first dimension of 0.75.
  cap->kySetItemData(record.get());
  EXPECT_EQ(cap->depth(), 0.05);
  EXPECT_EQ(cap->sectionShape(), PipeSectionShape::Rectangular);
  EXPECT_EQ(cap->sectionFirstExternalDimension(), 0.75);
}

TEST_F(Blockages, UnlinkingGivesTheOutletARoundSectionOfTheSmallerSide) {
  const OdDbObjectId chain = append(make<Blockage>());
  struct Case {
    KyPipeSection section;
    double outlet;
  };
  // The outlet is 0.375 of the smaller side: 0.4 gives 0.15, and a circle of 0.5, which has no
  // second side, gives 0.1875.
  for (const Case& c :
       {Case{{PipeSectionShape::Rectangular, 0.6, 0.4}, 0.15}, Case{{PipeSectionShape::Circular, 0.5, 0.0}, 0.1875}}) {
    const auto cap = make<Blockage>();
    cap->setSectionData(c.section.shape, c.section.first, c.section.second);
    cap->setLinkedPipeChain(chain, true);
    cap->setLinkedPipeChain({}, false);
    EXPECT_TRUE(cap->linkedOnFirstPipeChainPoint());
    EXPECT_EQ(cap->outletSectionShape(), PipeSectionShape::Circular);
    EXPECT_DOUBLE_EQ(cap->outletSectionFirstDimension(), c.outlet);
  }
}

TEST_F(Blockages, SenselessSizesGiveTheSphereAndSmallCapsTheLeastExtents) {
  const auto cap = make<Blockage>();
  cap->setSectionData(PipeSectionShape::Rectangular, 0.4, 0.0);
  EXPECT_NEAR(cap->kyGetBodyOCS().extents().maxPoint().x, KyNetElementDrawer::DEFAULT_RADIUS, 1e-9);

  cap->setSectionData(PipeSectionShape::Circular, 0.02, 0.0);
  cap->setLocation({1, 1, 1});
  OdGeExtents3d extents;
  ASSERT_EQ(cap->getGeomExtents(extents), OdResult::kOk);
  // A cap of 0.02 still gets extents of 0.05 a side, so 0.025 each way from its location at 1.
  EXPECT_TRUE(extents.maxPoint().isEqualTo({1.025, 1.025, 1.025}));
  EXPECT_TRUE(extents.minPoint().isEqualTo({0.975, 0.975, 0.975}));
}

}  // namespace
