// The input records that small drawings give, built with the network manager's factories as the commands do.

#include <calcstore/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <base/text.h>
#include <ductentities/records/project_records.h>
#include <ductnet/exports.h>

#include "ductnet/compute/entity_inputs.h"
#include "ductnet/compute/run_errors.h"
#include "tests/ductnet/network/hvacr_network_fixture.h"

namespace support {
namespace {

using compute::RunRecords;
using compute::RunSettings;
using testing::ElementsAre;
using testing::IsEmpty;
using Store = KyHVACREngineModelDatabase;
using Duct = KyHVACRSysAirDuctChainEntity;

// Builds the id under which the records know a drawing object or a part of it. With both sub
// numbers left at 0xFF it names the object itself, such as a chain or a start node. For a duct,
// idOf(duct, 0) names the vertex after segment 0, and idOf(duct, 0, 1) the second sub-link of that
// segment.
std::uint64_t idOf(const OdDbObjectId& id, std::uint8_t sub = 0xFF, std::uint8_t subSub = 0xFF) {
  return Store::GetID(id.getHandle(), sub, subSub);
}

// Each test draws a small network, adjusts settings if it needs to, then calls build() and
// compares the records with ids worked out from the drawing. A network carries the id of its start
// node, so idOf(start) is the key that ties most records together.
class EntityInputsTest : public HvacrNetworkTest {
 protected:
  // Balancing by shutter, so that no shutter warning stands in the way unless a test asks for it.
  RunSettings settings = [] {
    RunSettings s;
    s.balancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
    s.roundingMode = KY_AIR_DUCT_ROUNDING_MODE_UP;
    return s;
  }();
  // Pairs of caption and text, in the order they were raised. build() appends and never clears, so
  // a test that builds twice has to empty the list itself before it looks at the second run.
  std::vector<std::pair<std::u16string, std::u16string>> warnings;

  // Starts from empty records on each call, so results of two builds don't mix. An abort thrown by
  // buildEntityInputs passes through to the test, and the warnings raised before it stay in the
  // list. The callback gets views, which are copied into strings because the list outlives the
  // call.
  RunRecords build() {
    RunRecords records;
    compute::buildEntityInputs(
        database(), network(), settings, records,
        [&](std::u16string_view caption, std::u16string_view text) { warnings.emplace_back(caption, text); });
    return records;
  }

  // A start node feeding a terminal diffuser of 300 m³/h through a duct of two segments, 6 m and 4 m long.
  struct Supply {
    OdDbObjectId start, duct, diffuser;
  };
  // The duct is drawn first and the nodes are then placed exactly on its two ends, which is how
  // they come to be connected. Its three points give two segments and one inner vertex, so the
  // plain case has three nodes and two links.
  Supply drawSupply() {
    Supply s;
    s.duct = addDuct({{0, 0, 1}, {6, 0, 1}, {6, 4, 1}});
    s.start = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
    s.diffuser = addAt(network().CreateNetworkEndNode(nullptr).get(), {6, 4, 1});
    setFlow(s.diffuser, 300);
    return s;
  }

  void setFlow(const OdDbObjectId& diffuser, double cubicMetresPerHour) {
    editRecord(diffuser, [&](KyHVACRSysAirDiffuserEntity::Record& record) {
      record.data.editFlowRate = true;
      record.data.flowRate = cubicMetresPerHour;
    });
  }

  // As the diffuser's properties do: through its record.
  void editShutterDrop(const OdDbObjectId& diffuser, double pascals) {
    editRecord(diffuser, [&](KyHVACRSysAirDiffuserEntity::Record& record) {
      record.data.editShutterPressureDrop = true;
      record.data.shutterPressureDropUser = pascals;
    });
  }

  // Reads the whole record, lets the caller change some fields and hands it back while the entity
  // is open for change, so the fields that edit leaves alone return as they were read. The cast
  // relies on the entity being an air diffuser, whose item data is this Record type.
  template <class Edit>
  void editRecord(const OdDbObjectId& diffuser, const Edit& edit) {
    change<KyHVACRSysAirDiffuserEntity>(diffuser, [&](KyHVACRSysAirDiffuserEntity& entity) {
      using Record = KyHVACRSysAirDiffuserEntity::Record;
      const KyRecordPtr<Record> record(static_cast<Record*>(entity.kyGetItemData()));
      edit(*record);
      entity.kySetItemData(record.get());
    });
  }

  // Gives null when no node has the id. The result points into the records passed in, so they must
  // be kept in a variable for as long as the pointer is used.
  static const NSLNodeInput* nodeOf(const RunRecords& records, std::uint64_t id) {
    for (const NSLNodeInput& node : records.nodeInputs) {
      if (node.ID == id) return &node;
    }
    return nullptr;
  }
};

TEST_F(EntityInputsTest, ASupplyNetworkGivesItsNetworkNodesChainAndLinks) {
  const Supply s = drawSupply();
  {
    // The ids expected below hold only if both nodes really joined the duct, so this is settled
    // first, and faults() is printed if they did not.
    const auto duct = s.duct.openAs<Duct>();
    ASSERT_EQ(duct->nodeIdOnStartPoint(), s.start) << faults();
    ASSERT_EQ(duct->nodeIdOnEndPoint(), s.diffuser) << faults();
  }
  const RunRecords records = build();
  ASSERT_THAT(warnings, IsEmpty());
  const std::uint64_t net = idOf(s.start);

  ASSERT_EQ(records.networkInputs.size(), 1U);
  EXPECT_EQ(records.networkInputs[0].ID, net);
  EXPECT_EQ(records.networkInputs[0].FlowDirection, KY_FLOW_DIRECTION_SUPPLY);
  ASSERT_EQ(records.fluidInputs.size(), 1U);
  EXPECT_EQ(records.fluidInputs[0].ID, net);
  EXPECT_DOUBLE_EQ(records.fluidInputs[0].AirDensityNTP, 1.293);
  ASSERT_EQ(records.calculatorInputs.size(), 1U);
  const NSLCalculatorInput& calculator = records.calculatorInputs[0];
  EXPECT_EQ(calculator.ID, net);
  EXPECT_EQ(calculator.FluidID, net);
  EXPECT_EQ(calculator.BalancingMode, KY_AIR_DUCT_BALANCING_MODE_SHUTTER);
  EXPECT_EQ(calculator.RoundingMode, KY_AIR_DUCT_ROUNDING_MODE_UP);
  // NaN stands for a value that is not given. It compares unequal even to itself, hence isnan here
  // rather than an equality check.
  EXPECT_TRUE(std::isnan(calculator.ImposedPressureDropFlowRateBalancing));
  EXPECT_EQ(calculator.ConvergenceMaxIterationCount, 1000);

  const NSLNodeInput* start = nodeOf(records, net);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->NodeType, KY_NODE_TYPE_START_NODE);
  EXPECT_DOUBLE_EQ(start->Elevation, 1.0);
  const NSLNodeInput* end = nodeOf(records, idOf(s.diffuser));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->NodeType, KY_NODE_TYPE_END_NODE);
  EXPECT_EQ(end->NetworkID, net);
  // The expected flow is asked of the entity instead of being written as 300, so the check doesn't
  // depend on the unit in which the entity answers.
  EXPECT_DOUBLE_EQ(end->FlowRateValue, s.diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->kyFlowRate());
  EXPECT_TRUE(std::isnan(end->ShutterLossPressureDrop));  // Shutter balancing finds the drops itself.
  const NSLNodeInput* vertex = nodeOf(records, idOf(s.duct, 0));
  ASSERT_TRUE(vertex);
  EXPECT_EQ(vertex->NodeType, KY_NODE_TYPE_COMPUTATIONAL_NODE);
  // One start node, one end node and one inner vertex; a larger count would mean that some point
  // of the duct was recorded twice.
  EXPECT_EQ(records.nodeInputs.size(), 3U);

  ASSERT_EQ(records.linkChainInputs.size(), 1U);
  const NSLLinkChainInput& chain = records.linkChainInputs[0];
  EXPECT_EQ(chain.ID, idOf(s.duct));
  EXPECT_EQ(chain.NetworkID, net);
  EXPECT_EQ(chain.Node0ID, net);
  EXPECT_EQ(chain.Node1ID, idOf(s.diffuser));
  // One entry for each segment, holding the number of sub-links it is cut into. Nothing sits on
  // this duct, so both are 1 and the chain has 1 + 1 = 2 links.
  EXPECT_THAT(chain.SubSegmentsCounts, ElementsAre(1, 1));
  EXPECT_FALSE(chain.HasAirDuctChainDiffuser);
  ASSERT_EQ(records.linkInputs.size(), 2U);
  EXPECT_EQ(records.linkInputs[0].ID, idOf(s.duct, 0, 0));
  EXPECT_EQ(records.linkInputs[0].Node0ID, net);
  EXPECT_EQ(records.linkInputs[0].Node1ID, idOf(s.duct, 0));
  EXPECT_EQ(records.linkInputs[1].ID, idOf(s.duct, 1, 0));
  EXPECT_EQ(records.linkInputs[1].Node1ID, idOf(s.diffuser));
  EXPECT_NEAR(records.linkInputs[0].Length + records.linkInputs[1].Length, chain.Length, 1e-9);
  EXPECT_NEAR(chain.Length, 10.0, 0.05);  // The axis may stop short of a node's connection.
  for (const NSLLinkInput& link : records.linkInputs) {
    EXPECT_EQ(link.ChainID, chain.ID);
    EXPECT_EQ(link.Shape, chain.Shape);
    EXPECT_EQ(link.Dimension1, chain.Dimension1);
  }
}

// The diffuser sits at x = 3, halfway along the first segment, which therefore becomes two
// sub-links: the counts turn from 1, 1 into 2, 1. The cut is a node with the diffuser's own id,
// and each enabled outlet hangs from it by a link of its own.
TEST_F(EntityInputsTest, AnOnDuctDiffuserCutsItsSegmentAndFeedsItsOutlets) {
  const Supply s = drawSupply();
  const OdDbObjectId onDuct = addGuestAt(network().CreateAirDuctChainDiffuser(nullptr).get(), {3, 0, 1});
  ASSERT_TRUE(onDuct) << faults();
  const auto diffuser = onDuct.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();

  const RunRecords records = build();
  ASSERT_EQ(records.linkChainInputs.size(), 1U);
  EXPECT_THAT(records.linkChainInputs[0].SubSegmentsCounts, ElementsAre(2, 1));

  std::vector<std::uint64_t> linkIds;
  for (const NSLLinkInput& link : records.linkInputs) linkIds.push_back(link.ID);
  // The order matters, as the whole list is compared: the duct's three sub-links along its path
  // come first, then the outlets by rising number.
  std::vector<std::uint64_t> expected = {idOf(s.duct, 0, 0), idOf(s.duct, 0, 1), idOf(s.duct, 1, 0)};
  std::size_t enabled = 0;
  // Of the two possible outlets only the enabled ones are expected to give a link and an end node.
  for (std::uint8_t k = 0; k < 2; ++k) {
    if (!diffuser->diffuserEnabled(k)) continue;
    ++enabled;
    expected.push_back(idOf(onDuct, k));
    const NSLNodeInput* outlet = nodeOf(records, idOf(onDuct, k));
    ASSERT_TRUE(outlet);
    EXPECT_EQ(outlet->NodeType, KY_NODE_TYPE_END_NODE);
    EXPECT_DOUBLE_EQ(outlet->FlowRateValue, diffuser->diffuserFlowRate(k));
  }
  // Without an enabled outlet the loops over outlets and branches would check nothing and still
  // pass.
  ASSERT_GT(enabled, 0U);
  EXPECT_EQ(linkIds, expected);
  EXPECT_TRUE(records.linkChainInputs[0].HasAirDuctChainDiffuser);
  EXPECT_EQ(records.linkInputs[0].Node1ID, idOf(onDuct));
  EXPECT_EQ(records.linkInputs[1].Node0ID, idOf(onDuct));
  // The first three links belong to the duct, so the branches start at index 3. A branch has the
  // same id as the outlet node it ends in, which is why Node1ID equals its own ID; its length is
  // zero and it has no duct component.
  for (std::size_t b = 3; b < records.linkInputs.size(); ++b) {
    const NSLLinkInput& branch = records.linkInputs[b];
    EXPECT_EQ(branch.Node0ID, idOf(onDuct));
    EXPECT_EQ(branch.Node1ID, branch.ID);
    EXPECT_EQ(branch.LinkComponentID, KY_LINK_NO_COMPONENT_KEY);
    EXPECT_EQ(branch.Length, 0);
  }
  const NSLNodeInput* cut = nodeOf(records, idOf(onDuct));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->NodeType, KY_NODE_TYPE_COMPUTATIONAL_NODE);

  // Its fitting: the outlet ducts first, then the duct that comes in and the one that goes on.
  const auto fitting = std::find_if(records.fittingInputs.begin(), records.fittingInputs.end(),
                                    [&](const FTGFittingInput& f) { return f.ID == idOf(onDuct); });
  ASSERT_NE(fitting, records.fittingInputs.end());
  EXPECT_EQ(fitting->SourceType, KY_FITTING_SOURCE_TYPE_AIR_DUCT_DIFFUSER);
  std::vector<std::uint64_t> ducts;
  for (const FTGDuctInput& duct : records.ductInputs) {
    if (duct.FittingID == fitting->ID) ducts.push_back(duct.ID);
  }
  // Skips the three sub-links of the duct to keep the outlets. With both outlets enabled the
  // fitting's ducts are outlet 0, outlet 1, then sub-links (0, 0) and (0, 1). Sub-link (1, 0) is
  // left out because it doesn't touch the cut.
  std::vector<std::uint64_t> expectedDucts(expected.begin() + 3, expected.end());
  expectedDucts.push_back(idOf(s.duct, 0, 0));
  expectedDucts.push_back(idOf(s.duct, 0, 1));
  EXPECT_EQ(ducts, expectedDucts);
}

// The bend at (6, 0, 1) is the only fitting here: the nodes at the two ends of the duct give none.
TEST_F(EntityInputsTest, AnInnerVertexIsAFittingBetweenItsTwoSubLinks) {
  const Supply s = drawSupply();
  const RunRecords records = build();
  ASSERT_EQ(records.fittingTypesInputs.size(), 1U);
  EXPECT_EQ(records.fittingTypesInputs[0].ID, idOf(s.start));

  ASSERT_EQ(records.fittingInputs.size(), 1U);
  const FTGFittingInput& fitting = records.fittingInputs[0];
  EXPECT_EQ(fitting.ID, idOf(s.duct, 0));
  EXPECT_EQ(fitting.NetworkID, idOf(s.start));
  EXPECT_EQ(fitting.SourceType, KY_FITTING_SOURCE_TYPE_DUCT_CHAIN_INTERNAL_JUNCTION);
  EXPECT_EQ(fitting.NetworkType, KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY);
  EXPECT_DOUBLE_EQ(fitting.RatioCurvatureRadius, s.duct.openAs<Duct>()->getInternalJunction(0).ratioCurvatureRadius);

  ASSERT_EQ(records.ductInputs.size(), 2U);
  const FTGDuctInput& in = records.ductInputs[0];
  const FTGDuctInput& out = records.ductInputs[1];
  EXPECT_EQ(in.ID, idOf(s.duct, 0, 0));
  // Orientation is true for the sub-link that runs into the fitting and false for the one that
  // leaves it. The directions follow the duct as drawn in both cases: along X from (0, 0) to (6,
  // 0), then along Y to (6, 4).
  EXPECT_TRUE(in.Orientation);
  EXPECT_NEAR(in.DirectionX, 1, 1e-9);
  EXPECT_EQ(out.ID, idOf(s.duct, 1, 0));
  EXPECT_FALSE(out.Orientation);
  EXPECT_NEAR(out.DirectionY, 1, 1e-9);
  for (const FTGDuctInput& duct : records.ductInputs) EXPECT_EQ(duct.FittingID, fitting.ID);
}

TEST_F(EntityInputsTest, AJunctionIsAFittingOfTheSubLinksThatMeetIt) {
  addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 0, 1});
  addDuct({{0, 0, 1}, {6, 0, 1}});
  // This duct ends at x = 3 on the one drawn before it, which makes a junction there where three
  // sub-links meet.
  addDuct({{3, 4, 1}, {3, 0, 1}});
  const OdDbObjectIdArray junctions = idsOf<KyHVACRSysAirDuctChainJunctionEntity>();
  ASSERT_EQ(junctions.size(), 1U) << faults();
  const OdDbObjectId junction = junctions.front();

  const RunRecords records = build();
  ASSERT_EQ(records.fittingInputs.size(), 1U);
  EXPECT_EQ(records.fittingInputs[0].ID, idOf(junction));
  EXPECT_EQ(records.fittingInputs[0].SourceType, KY_FITTING_SOURCE_TYPE_DUCT_CHAINS_JUNCTION);
  ASSERT_EQ(records.ductInputs.size(), 3U);
  for (const FTGDuctInput& duct : records.ductInputs) {
    // Goes back from a sub-link's id to its chain: GetObjectId recovers the handle, leaving out
    // the sub numbers. The expected orientation can then be read from the drawing, whichever order
    // the ducts come in.
    const auto chain = database().getOdDbObjectId(OdDbHandle(Store::GetObjectId(duct.ID))).openAs<Duct>();
    ASSERT_TRUE(chain);
    const bool endsHere = chain->nodeIdOnEndPoint() == junction;
    EXPECT_EQ(duct.Orientation, endsHere);
    // Each chain has one segment, so the sub-link next to the junction is its only one.
    EXPECT_EQ(duct.ID, idOf(chain->objectId(), 0, 0));
    EXPECT_EQ(duct.FittingID, idOf(junction));
  }
}

TEST_F(EntityInputsTest, OnlyTheNamedNetworkGivesRecords) {
  drawSupply();
  const OdDbObjectId other = addDuct({{0, 10, 1}, {6, 10, 1}});
  const OdDbObjectId otherStart = addAt(network().CreateNetworkStartNode(nullptr).get(), {0, 10, 1});
  // With no network named in the settings, both are recorded. This shows that the shorter result
  // below comes from the handle and not from a second network that failed to form.
  const RunRecords all = build();
  ASSERT_EQ(all.networkInputs.size(), 2U);

  settings.networkHandle = otherStart.getHandle();
  const RunRecords records = build();
  ASSERT_EQ(records.networkInputs.size(), 1U);
  EXPECT_EQ(records.networkInputs[0].ID, idOf(otherStart));
  ASSERT_EQ(records.linkChainInputs.size(), 1U);
  EXPECT_EQ(records.linkChainInputs[0].ID, idOf(other));
  for (const NSLNodeInput& node : records.nodeInputs) EXPECT_EQ(node.NetworkID, idOf(otherStart));
}

TEST_F(EntityInputsTest, TheDuctCatalogueGoesWholeWhicheverNetworkIsComputed) {
  // The lists are local objects chained by plain pointers, from the dimensions up to the project
  // data, so they must all be alive when the catalogue is handed to the document.
  KyHVACRAirDuctDimensionAppObjDataList small;
  small.data.dimension = 0.1;
  small.data.thickness = 0.0005;
  KyHVACRAirDuctDimensionAppObjDataList large;
  large.data.dimension = 0.2;
  large.data.thickness = 0.0006;
  small.next = &large;
  KyHVACRAirDuctAppObjDataList round;
  round.block<KyBaseAppObjData>().key = 7;
  base::copyText(round.block<KyBaseAppObjData>().name, u"Round");
  round.block<KyBasePipeAppObjData>().sectionShape = PipeSectionShape::Circular;
  round.data.isPreInsulated = true;
  round.data.dimensions = &small;
  KyBaseAppObjDocumentDataList project;
  project.data.pipeComponents = &round;
  ASSERT_TRUE(KySetAppObjDocumentData(&document(), &project));

  drawSupply();
  settings.networkHandle = 1;  // No start node has this handle.
  const RunRecords records = build();
  EXPECT_THAT(records.networkInputs, IsEmpty());
  EXPECT_THAT(records.linkChainInputs, IsEmpty());
  EXPECT_THAT(records.linkComponentInputs, ElementsAre(NSLLinkComponentInput{7, true}));
  // Rows carry the component's key, 7, and a dimension number that counts from 1 in list order:
  // 0.1 is number 1 and 0.2, reached through next, is number 2.
  EXPECT_THAT(records.linkComponentDimensionInputs, ElementsAre(NSLLinkComponentDimensionInput{7, 1, 0.1, 0.0005},
                                                                NSLLinkComponentDimensionInput{7, 2, 0.2, 0.0006}));
}

// These settings keep the stored shutter drops instead of resetting them. If no diffuser has an
// edited one, the run warns once and is aborted.
TEST_F(EntityInputsTest, StoredShutterDropsThatNobodyEditedStopTheRun) {
  const Supply s = drawSupply();
  settings.balancingMode = KY_AIR_DUCT_BALANCING_MODE_FLOWRATE;
  settings.shutterResetOption = 2;
  EXPECT_THROW(build(), compute::UserAbortException);
  EXPECT_THAT(warnings, ElementsAre(std::pair<std::u16string, std::u16string>(u"strComputeWarningCaption",
                                                                              u"strComputeWarningShutter")));

  // One edited drop is enough, and the stored value goes to the solver.
  editShutterDrop(s.diffuser, 12.5);
  warnings.clear();
  const RunRecords records = build();
  EXPECT_THAT(warnings, IsEmpty());
  EXPECT_EQ(records.editedShutterCount, 1U);
  EXPECT_DOUBLE_EQ(nodeOf(records, idOf(s.diffuser))->ShutterLossPressureDrop, 12.5);
}

TEST_F(EntityInputsTest, ShutterBalancingResetsTheUsersDrops) {
  // Building the inputs is not a mere reading of the drawing: under shutter balancing it also
  // clears the edit flag on the diffuser, so a later build would no longer find this drop marked
  // as edited.
  const Supply s = drawSupply();
  editShutterDrop(s.diffuser, 12.5);
  const RunRecords records = build();
  EXPECT_TRUE(std::isnan(nodeOf(records, idOf(s.diffuser))->ShutterLossPressureDrop));
  EXPECT_FALSE(s.diffuser.openAs<KyHVACRSysAirDiffuserEntity>()->kyEditShutterPressureDrop());
}

// Whatever the balancing and whatever the user entered, as a blockage: a constant loss would force air through it.
TEST_F(EntityInputsTest, ADiffuserWithoutFlowTakesNoShutter) {
  const Supply s = drawSupply();
  setFlow(s.diffuser, 0);
  struct Case {
    std::uint8_t balancing, shutterReset;
  };
  for (const Case& c : {Case{KY_AIR_DUCT_BALANCING_MODE_SHUTTER, 0}, Case{KY_AIR_DUCT_BALANCING_MODE_NONE, 0},
                        Case{KY_AIR_DUCT_BALANCING_MODE_FLOWRATE, 2}}) {
    SCOPED_TRACE(int(c.balancing));
    // Entered anew on each pass, because the shutter balancing case resets the user's drop and the
    // next case would otherwise start without one.
    editShutterDrop(s.diffuser, 12.5);
    settings.balancingMode = c.balancing;
    settings.shutterResetOption = c.shutterReset;
    const RunRecords records = build();
    // The drop is still counted as edited although it isn't used. The value passed on is 0 and not
    // NaN, which is what shutter balancing gives a diffuser that has flow.
    EXPECT_EQ(records.editedShutterCount, 1U);
    EXPECT_EQ(nodeOf(records, idOf(s.diffuser))->ShutterLossPressureDrop, 0);
  }
}

TEST_F(EntityInputsTest, KeepingDimensionsOfADuctNeverSizedStopsTheRun) {
  // The duct is freshly drawn and no run has sized it, so there are no computed dimensions to
  // keep. The abort must come with its own warning, different from the shutter one.
  drawSupply();
  settings.computeResetOption = 3;
  EXPECT_THROW(build(), compute::UserAbortException);
  EXPECT_THAT(warnings, ElementsAre(std::pair<std::u16string, std::u16string>(u"strComputeWarningSkipSizingCaption",
                                                                              u"strComputeWarningSkipSizing")));
}

}  // namespace
}  // namespace support
