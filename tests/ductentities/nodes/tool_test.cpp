/*
 * Tests the duct tool, which is either a material fitting or a carrier of extra losses, depending
 * on isIncludedInMaterialCount. The tool() helper fills a record with values for both kinds and
 * writes it to a new entity, so a test can see which half was kept. Other tests follow the chain
 * of losses out of the entity, push its count past the limits of one signed byte in the record and
 * in the file, and measure the body and its extents.
 */
#include <base/text.h>
#include <coreentities/ducts/net_element_drawer.h>
#include <ductentities/nodes/tool_entity.h>
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using Tool = KyHVACRSysAirDuctChainToolEntity;
using LossRecord = KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList;

class Tools : public HVACRDrawing {
 protected:
  /// A tool of both kinds' values, of the kind asked for.
  OdSmartPtr<Tool> tool(bool isMaterial, std::vector<double> losses) {
    const auto made = make<Tool>();
    const KyRecordPtr<Tool::Record> record = recordOf(*made);
    record->data.isIncludedInMaterialCount = isMaterial;
    record->data.fittingIsUserArchive = true;
    record->data.fitting.familyID = 7;
    record->data.fitting.fittingID = 8;
    record->data.fitting.fittingType = 2;
    base::copyText(record->data.fitting.code, u"CR3-1");
    record->data.fitting.value = 0.8;
    record->data.extraKv = 40;
    record->data.extraLosses = 3;
    record->data.lenghtCorrection = 0.5;
    record->data.extraLocalLossCoefficient = 0.1;
    KyChainBuilder chain;
    for (const double value : losses) chain.add(LossRecord::AllocStructure())->data.fitting.value = value;
    record->data.extraLocalLosses = chain.release();
    made->kySetItemData(record.get());
    return made;
  }
};

TEST_F(Tools, AMaterialToolIsOneFittingAndCarriesNoExtras) {
  const auto material = tool(true, {0.2});
  EXPECT_EQ(material->localLossCoefficient(), 0.8);
  // The sum is the fitting's 0.8 alone; the 0.2 from the loss chain and the 0.1 coefficient are
  // dropped.
  EXPECT_EQ(material->extraLocalLossSumCoefficient(), 0.8);
  EXPECT_EQ(material->fittingID(), 8);
  EXPECT_EQ(material->fittingCode(), u"CR3-1");
  for (const double extra : {material->extraLocalLossCoefficient(), material->extraKv(), material->extraLosses(),
                             material->lenghtCorrection()}) {
    EXPECT_EQ(extra, 0.0);
  }
}

TEST_F(Tools, AnyOtherToolCarriesItsExtrasAndNoFitting) {
  const auto carrier = tool(false, {0.2, 0.3});
  // 0.2 + 0.3 from the chain; neither the single coefficient of 0.1 nor the fitting's 0.8 is
  // added.
  EXPECT_DOUBLE_EQ(carrier->extraLocalLossSumCoefficient(), 0.5);
  EXPECT_EQ(carrier->localLossCoefficient(), 0.0);
  EXPECT_EQ(carrier->fittingFamilyID(), 0);
  EXPECT_EQ(carrier->fittingType(), 0);
  EXPECT_EQ(carrier->fittingCode(), u"");
  EXPECT_TRUE(carrier->fittingIsUserArchive());
  EXPECT_EQ(carrier->extraKv(), 40);
  EXPECT_EQ(carrier->lenghtCorrection(), 0.5);

  const auto fresh = make<Tool>();
  // Unset extras are NaN on a new tool, unlike the 0.0 that a material tool reports.
  EXPECT_TRUE(std::isnan(fresh->extraKv()));
  EXPECT_TRUE(std::isnan(fresh->extraLosses()));
  EXPECT_TRUE(std::isnan(fresh->lenghtCorrection()));
  EXPECT_EQ(fresh->extraLocalLossSumCoefficient(), 0.0);
}

TEST_F(Tools, TheLossesGoOutInOrderNumberedFromZero) {
  const auto carrier = tool(false, {0.2, 0.3, 0.4});
  ASSERT_EQ(carrier->extraLocalLosses().size(), 3u);
  EXPECT_EQ(carrier->extraLocalLosses()[2].value, 0.4);
  const KyRecordPtr<Tool::Record> record = recordOf(*carrier);
  std::vector<std::pair<std::uint64_t, double>> children;
  for (const LossRecord* loss : recordsOf<LossRecord>(record->data.extraLocalLosses))
    children.emplace_back(loss->objectHandle, loss->data.fitting.value);
  EXPECT_THAT(children, testing::ElementsAre(std::pair(0u, 0.2), std::pair(1u, 0.3), std::pair(2u, 0.4)));
}

TEST_F(Tools, MoreLossesThanCanBeFiledAreRefusedWithNothingChanged) {
  const auto carrier = tool(false, {0.2});
  // 127 is the most that a signed byte can count, and the file stores the count in one.
  EXPECT_THROW(tool(false, std::vector<double>(128, 0.1)), OdError);
  const KyRecordPtr<Tool::Record> record = recordOf(*carrier);
  KyChainBuilder chain;
  for (int i = 0; i < 128; ++i) chain.add(LossRecord::AllocStructure());
  // The record owns the chain it came with, so that chain is freed before the pointer is
  // overwritten.
  KyList::Free(record->data.extraLocalLosses);
  record->data.extraLocalLosses = chain.release();
  record->data.depth = 3.0;
  EXPECT_THROW(carrier->kySetItemData(record.get()), OdError);
  EXPECT_EQ(carrier->extraLocalLosses().size(), 1u);
  // Depth 3.0 was in the same record, so the count has to be checked before the depth is taken.
  EXPECT_EQ(carrier->depth(), 1.0);
  EXPECT_EQ(tool(false, std::vector<double>(127, 0.1))->extraLocalLosses().size(), 127u);
}

TEST_F(Tools, AFileWithANegativeLossCountIsRefused) {
  const auto carrier = tool(false, {0.2, 0.3});
  OdDbDwgFiler writer;
  carrier->dwgOutFields(&writer);
  OdDbFiledData data = writer.takeData();
  // The count is the one byte that comes before the two losses.
  OdDbDwgFiler lossWriter;
  // Writing the same fields again yields their length in bytes. The constant in fourth place only
  // fills its width, but the texts must be the real ones, since their length counts.
  for (const auto& loss : carrier->extraLocalLosses())
    lossWriter.write(loss.isUserArchive, loss.familyID, loss.fittingID, std::int8_t(0), loss.code, loss.description,
                     loss.value);
  // The losses end the file, so the count sits just before them; the assertion on 2 stops the test
  // if the layout has moved.
  const std::size_t countAt = data.bytes.size() - lossWriter.data().bytes.size() - 1;
  ASSERT_EQ(data.bytes[countAt], 2);
  data.bytes[countAt] = static_cast<char>(-1);
  OdDbDwgFiler reader(OdDbDwgFiler::kFileFiler, data);
  const auto fresh = make<Tool>();
  EXPECT_THROW(fresh->dwgInFields(&reader), OdError);
  EXPECT_EQ(fresh->depth(), Tool::DEFAULT_DEPTH) << "nothing of its own is taken";
  // The carrier filed 40 here, so NaN shows that values stored ahead of the bad count were not
  // kept.
  EXPECT_TRUE(std::isnan(fresh->extraKv()));
}

TEST_F(Tools, TheExtentsHoldATiltedToolWhole) {
  const auto onSlope = tool(false, {});
  const OdGeVector3d slope = OdGeVector3d(1, 0, 1).normal();
  onSlope->setHostPipeDimensions(PipeSectionShape::Rectangular, 0.4, 0.2);
  onSlope->setPlacement({{0, 0, 0}, slope, OdGeVector3d::kYAxis});
  OdGeExtents3d extents;
  ASSERT_EQ(onSlope->getGeomExtents(extents), OdResult::kOk);
  // Depth 1 along the slope, 0.4 across it: the box's corners reach out to (0.5 + 0.2) / sqrt 2 both ways.
  const double reach = (0.5 + 0.1) / std::numbers::sqrt2;
  EXPECT_NEAR(extents.maxPoint().x, reach, 1e-9);
  EXPECT_NEAR(extents.maxPoint().z, reach, 1e-9);
  EXPECT_NEAR(extents.minPoint().z, -reach, 1e-9);
  EXPECT_NEAR(extents.maxPoint().y, 0.2, 1e-9);
}

TEST_F(Tools, ARectangularHostWithoutSecondDimensionGivesTheSphere) {
  const auto flat = make<Tool>();
  flat->setHostPipeDimensions(PipeSectionShape::Rectangular, 0.4, 0.0);
  EXPECT_NEAR(flat->kyGetBodyOCS().extents().maxPoint().z, KyNetElementDrawer::DEFAULT_RADIUS, 1e-9);
  flat->setHostPipeDimensions(PipeSectionShape::Circular, 0.4, 0.0);
  // A circle needs no second dimension: the reach is 0.4 / 2 plus one KyThresholds::Cm.
  EXPECT_NEAR(flat->kyGetBodyOCS().extents().maxPoint().x, 0.2 + KyThresholds::Cm, 1e-3);
}

}  // namespace
