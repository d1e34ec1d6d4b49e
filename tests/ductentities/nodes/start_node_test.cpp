/*
 * Tests the start node of a duct network through its item record, its DWG output and its getters.
 * Values go in with kySetItemData, but the user values do not come back in the record, so the
 * first two tests write the node to a filer and compare the bytes. The later tests cover the link
 * to a pipe chain, the values and legend texts of a node without a project, and the body built
 * when the side is zero.
 */
#include <coreentities/ducts/net_element_drawer.h>
#include <ductentities/nodes/start_node_entity.h>
#include <gmock/gmock.h>

#include <cmath>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using StartNode = KyHVACRSysNetworkStartNodeEntity;

class StartNodes : public HVACRDrawing {};

TEST_F(StartNodes, TheFifthUserValueIsSetByItsValueAndNoRecordCarriesThem) {
  const auto node = make<StartNode>();
  const KyRecordPtr<StartNode::Record> record = recordOf(*node);
  record->data.userValue5 = 0.0;
  record->data.userValueSet5 = true;
  record->data.userValue3 = 6.0;
  record->data.userValueSet3 = true;
  node->kySetItemData(record.get());

  const KyRecordPtr<StartNode::Record> filled = recordOf(*node);
  EXPECT_EQ(filled->data.userValue3, 0.0) << "the pairs go out as zeros";
  EXPECT_FALSE(filled->data.userValueSet3);

  // What the node took is seen only in its file.
  OdDbDwgFiler zeroed;
  node->dwgOutFields(&zeroed);
  // The record read back holds the third pair as zero and unset, so a plain read and write of the
  // record loses the user values.
  node->kySetItemData(filled.get());
  OdDbDwgFiler cleared;
  node->dwgOutFields(&cleared);
  EXPECT_NE(zeroed.data(), cleared.data()) << "writing the record back clears them";

  record->data.userValue5 = std::nan("");
  record->data.userValueSet5 = false;
  node->kySetItemData(record.get());
  OdDbDwgFiler withNaN;
  node->dwgOutFields(&withNaN);
  // Only this byte differs between the two writes; the third pair is still 6.0 and set in both.
  // Equal bytes therefore show that the flag has no say once the fifth value is NaN.
  record->data.userValueSet5 = true;
  node->kySetItemData(record.get());
  OdDbDwgFiler withFlag;
  node->dwgOutFields(&withFlag);
  EXPECT_EQ(withNaN.data(), withFlag.data()) << "a NaN counts as set, whatever the byte";
}

TEST_F(StartNodes, AFullResetClearsTheUserFlagsAndNoOtherDoes) {
  const auto node = make<StartNode>();
  const KyRecordPtr<StartNode::Record> record = recordOf(*node);
  record->data.userValue1 = 3.0;
  record->data.userValueSet1 = true;
  node->kySetItemData(record.get());
  OdDbDwgFiler set;
  node->dwgOutFields(&set);

  node->resetProperties(KyResetPropertyCategory::SizingLimits);
  OdDbDwgFiler afterPartial;
  node->dwgOutFields(&afterPartial);
  EXPECT_EQ(afterPartial.data(), set.data());

  node->resetProperties(KyResetPropertyCategory::All);
  OdDbDwgFiler afterFull;
  node->dwgOutFields(&afterFull);
  EXPECT_NE(afterFull.data(), set.data());
  // The record still holds 3.0, so this builds the state expected after a full reset: flag
  // lowered, value kept. Had the reset zeroed the value, the bytes would differ.
  record->data.userValueSet1 = false;
  node->kySetItemData(record.get());
  OdDbDwgFiler unset;
  node->dwgOutFields(&unset);
  EXPECT_EQ(afterFull.data(), unset.data()) << "the value stays";
}

TEST_F(StartNodes, UnlinkingGivesTheOutletTheRoundSectionOfItsSideAndKeepsItsEnd) {
  const auto node = make<StartNode>();
  EXPECT_EQ(node->outletSectionFirstDimension(), 0.1875);
  const OdDbObjectId chain = append(make<StartNode>());
  node->setSide(0.4);
  node->setLinkedPipeChain(chain, false);
  node->setOutletSectionData(PipeSectionShape::Rectangular, 0.3, 0.2);
  node->setLinkedPipeChain({}, true);
  EXPECT_TRUE(node->linkedPipeChainId().isNull());
  // The true passed with the empty id is ignored: the end stays as the earlier link set it.
  EXPECT_FALSE(node->linkedOnFirstPipeChainPoint());
  EXPECT_EQ(node->outletSectionShape(), PipeSectionShape::Circular);
  // The side of 0.4 gives 0.15, a ratio of 0.375; the initial 0.1875 is that ratio of 0.5.
  EXPECT_DOUBLE_EQ(node->outletSectionFirstDimension(), 0.15);
  EXPECT_EQ(node->outletSectionSecondDimension(), 0.0);
}

TEST_F(StartNodes, WithoutAProjectTheNetworkValuesAreNoneAndTheLegendNamesTheNetwork) {
  const auto node = make<StartNode>();
  const KyRecordPtr<StartNode::Record> record = recordOf(*node);
  record->block<KyBaseNetworkElementEntityData>().networkType = NetworkType::Supply;
  base::copyText(record->block<KyBaseNetworkElementEntityData>().networkName, u"Office supply");
  node->kySetItemData(record.get());

  // The record supplied only the type and the name. The other values fall back: disabled, no
  // sizing mode, NaN for the velocity limit and zero working time.
  EXPECT_FALSE(node->isEnabled());
  EXPECT_EQ(node->sizingMode(), AirDuctSizingMode::None);
  EXPECT_TRUE(std::isnan(node->flowVelocityMaxEndLinks()));
  EXPECT_EQ(node->workingTime(), 0.0);

  // Name first, then value.
  EXPECT_EQ(node->kyGetLegendPropertyValue(LegendEntityType::Label, 1, {}, 0).second, u"strNetworkSupply");
  EXPECT_EQ(node->kyGetLegendPropertyValue(LegendEntityType::Label, 2, {}, 0),
            KyLegendProperty(u"strLegendComponent[21]Property[2]LabelName", u"Office supply"));
  EXPECT_EQ(node->kyGetLegendPropertyValue(LegendEntityType::Table, 3, {}, 0).second, u"-1");
  EXPECT_EQ(StartNode::kyGetLegendPropertyPreview(LegendEntityType::Table, 3),
            KyLegendProperty(u"strLegendComponent[21]Property[3]TableName",
                             u"strLegendComponent[21]Property[3]LabelPreview"));
}

TEST_F(StartNodes, ANodeWithoutSideIsTheSphere) {
  const auto node = make<StartNode>();
  node->setSide(0.0);
  const FacetModeler::Body body = node->kyGetBodyOCS();
  EXPECT_NEAR(body.extents().maxPoint().x, KyNetElementDrawer::DEFAULT_RADIUS, 1e-9);
  EXPECT_NEAR(body.extents().minPoint().z, -KyNetElementDrawer::DEFAULT_RADIUS, 1e-9);
}

}  // namespace
