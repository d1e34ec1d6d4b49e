// Calculations of drawings through the export, as a host runs them.

#include <SQLiteCpp/Database.h>
#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/modules/logic_document.h>
#include <coreentities/entities/network_node_entity.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/start_node_entity.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/ductnet/compute/compute_fixture.h"

namespace support {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Store = KyHVACREngineModelDatabase;
using Duct = KyHVACRSysAirDuctChainEntity;

constexpr double kAirDensity = 1.2;
// What the drawing's outer size has over the sized diameter: 0.315 is drawn as 0.3156.
constexpr double kWall = 0.0006;
// From m³/h to kg/s: 1000 m³/h is 1000 × 1.2 / 3600 = 0.333 kg/s.
double massFlowOf(double cubicMetresPerHour) { return cubicMetresPerHour * kAirDensity / 3600; }

std::string textOf(const std::u16string& text) { return base::ToUtf8String(text); }

class ComputeExportTest : public ComputeTest {
 protected:
  // What the store says of every duct chain of a network: its id, sized diameter and mass flow.
  std::vector<std::tuple<std::uint64_t, double, double>> chainRows(const OdDbObjectId& start) const {
    std::vector<std::tuple<std::uint64_t, double, double>> rows;
    for (const NSLLinkOutput& row : stored<NSLLinkOutput>()) {
      // The store keeps the rows of several networks side by side, and those of single links
      // beside those of whole chains. Only the aggregate rows of the given network are wanted.
      if (row.NetworkID == Store::GetID(start.getHandle()) && Store::IsAggregateElement(row.ID)) {
        rows.emplace_back(row.ID, row.Dim1Sized, row.MassFlowRateFlowDirection);
      }
    }
    return rows;
  }
};

TEST_F(ComputeExportTest, TheReferenceNetworkIsSizedWrittenBackAndUndone) {
  drawNetwork();
  ASSERT_THAT(mistakes(), IsEmpty()) << faults();
  const OdDbObjectId toTee = ductThrough({4, 0, 2.5});
  const OdDbObjectId straightOn = ductThrough({8, 0, 2.5});
  const OdDbObjectId toSide = ductThrough({6, 2, 2.5});
  // The ducts are found by a point on them, so this has to hold before any of the ids is opened
  // below.
  ASSERT_TRUE(toTee && straightOn && toSide) << faults();
  ASSERT_EQ(idsOf<KyHVACRSysAirDuctChainJunctionEntity>().size(), 1u) << faults();
  const OdDbObjectId tee = idsOf<KyHVACRSysAirDuctChainJunctionEntity>().front();
  // Taken before the first run, as the state a single undo has to bring back.
  const std::vector<std::string> before = drawingState();

  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  EXPECT_TRUE(error.empty());
  const NSLLinkOutput trunk = chainResult(toTee);
  EXPECT_NEAR(trunk.Dim1Sized, 0.315, 1e-9);
  // The trunk carries the air of both branches, 500 + 500 m³/h, and so gets the larger size.
  EXPECT_NEAR(trunk.MassFlowRateFlowDirection, massFlowOf(1000), 1e-4);
  for (const OdDbObjectId& branch : {straightOn, toSide}) {
    const NSLLinkOutput result = chainResult(branch);
    EXPECT_NEAR(result.Dim1Sized, 0.250, 1e-9);
    EXPECT_NEAR(result.MassFlowRateFlowDirection, massFlowOf(500), 1e-4);
  }
  const auto fittings = stored<FTGFittingOutput>();
  const auto teeResult = std::ranges::find(fittings, Store::GetID(tee.getHandle()), &FTGFittingOutput::ID);
  // The iterator is read on the next line, so a missing row has to end the test here.
  ASSERT_NE(teeResult, fittings.end());
  EXPECT_EQ(teeResult->FittingType, 23);

  // The drawing has the outer sizes and the tee's type. A round duct has no second size, nor has what takes its
  // section.
  EXPECT_NEAR(toTee.openAs<Duct>()->sectionFirstDimension(), 0.315 + kWall, 1e-9);
  EXPECT_NEAR(toSide.openAs<Duct>()->sectionFirstDimension(), 0.250 + kWall, 1e-9);
  for (const OdDbObjectId& duct : {toTee, straightOn, toSide}) {
    EXPECT_EQ(duct.openAs<Duct>()->sectionSecondDimension(), 0) << std::uint64_t(duct.getHandle());
  }
  const auto start = idsOf<KyHVACRSysNetworkStartNodeEntity>().front().openAs<KyHVACRSysNetworkStartNodeEntity>();
  EXPECT_NEAR(start->outletSectionFirstDimension(), 0.315 + kWall, 1e-9);
  EXPECT_EQ(start->outletSectionSecondDimension(), 0);
  EXPECT_EQ(int(tee.openAs<KyHVACRSysAirDuctChainJunctionEntity>()->fittingType()), 23);
  // Every node has a number of its own.
  std::set<std::int32_t> numbers;
  for (const OdDbObjectId& node : idsOf<KyBaseNetworkNodeEntity>()) {
    const std::int32_t number = node.openAs<KyBaseNetworkNodeEntity>()->getNodeNumber();
    // Zero is a valid number and a negative one is not. The set drops repeated numbers, so its
    // size equals the count of nodes only if no two share one.
    EXPECT_GE(number, 0) << std::uint64_t(node.getHandle());
    numbers.insert(number);
  }
  EXPECT_EQ(numbers.size(), idsOf<KyBaseNetworkNodeEntity>().size());

  // One undo takes back the whole run: sizes, fitting type and node numbers together.
  KyUndo(&document());
  EXPECT_EQ(drawingState(), before);

  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  const std::vector<std::string> once = drawingState();
  const auto rows = chainRows(idsOf<KyHVACRSysNetworkStartNodeEntity>().front());
  // This run starts from a drawing that already has the results of the one before. It must change
  // neither the drawing nor the rows, or results would drift with each calculation.
  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  EXPECT_EQ(drawingState(), once);
  EXPECT_EQ(chainRows(idsOf<KyHVACRSysNetworkStartNodeEntity>().front()), rows);
}

TEST_F(ComputeExportTest, WithoutAFittingDatabaseTheFittingsFailButAreStillClassified) {
  drawNetwork();
  // Points the settings at a file that does not exist in the test's directory.
  base::copyText(settings.FittingDatabasePath, base::fromPath(dir / "no such fittings.sqlite3"));
  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  const auto fittings = stored<FTGFittingOutput>();
  ASSERT_FALSE(fittings.empty());
  // The failure shows in each fitting's own result, while the run as a whole still ends as Done.
  for (const FTGFittingOutput& fitting : fittings) EXPECT_EQ(fitting.Result, 2) << fitting.ID;
  const OdDbObjectId tee = idsOf<KyHVACRSysAirDuctChainJunctionEntity>().front();
  // The type of the tee and the size of the duct do not depend on the fitting database, so they
  // are written as usual.
  EXPECT_EQ(int(tee.openAs<KyHVACRSysAirDuctChainJunctionEntity>()->fittingType()), 23);
  EXPECT_NEAR(chainResult(ductThrough({4, 0, 2.5})).Dim1Sized, 0.315, 1e-9);
}

TEST_F(ComputeExportTest, EverySizingMethodAndBalancingModeRunsForBothKindsOfNetwork) {
  const Network supply = drawNetwork(0, NetworkType::Supply);
  const Network extraction = drawNetwork(20, NetworkType::Return);
  ASSERT_THAT(mistakes(), IsEmpty()) << faults();
  // Nine runs over one drawing with no undo in between, so each begins with what the last one
  // wrote.
  for (const AirDuctSizingMode sizing : {AirDuctSizingMode::ConstantPressureDrop, AirDuctSizingMode::StaticRecovery,
                                         AirDuctSizingMode::FixedDimensions}) {
    setSizingMode(sizing);
    for (const std::uint8_t balancing :
         {KY_AIR_DUCT_BALANCING_MODE_SHUTTER, KY_AIR_DUCT_BALANCING_MODE_FLOWRATE, KY_AIR_DUCT_BALANCING_MODE_NONE}) {
      SCOPED_TRACE(testing::Message() << "sizing " << int(sizing) << ", balancing " << int(balancing));
      settings.BalancingMode = balancing;
      ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
      const auto calculators = stored<NSLCalculatorOutput>();
      // One calculator per network, so both the supply and the extraction network were solved.
      ASSERT_EQ(calculators.size(), 2u);
      for (const NSLCalculatorOutput& calculator : calculators) EXPECT_EQ(calculator.Result, 0);
      for (const Network& network : {supply, extraction}) {
        const auto rows = chainRows(network.start);
        ASSERT_EQ(rows.size(), 4u);
        // Balancing by flow rate lets the flows follow the network's resistances.
        const double least = balancing == KY_AIR_DUCT_BALANCING_MODE_FLOWRATE ? massFlowOf(50) : massFlowOf(499);
        for (const auto& [id, diameter, flow] : rows) {
          EXPECT_GT(diameter, 0.09) << id;
          EXPECT_GT(flow, least) << id;
        }
      }
      const auto nodes = stored<NSLNodeInput>();
      const auto flowOf = [&](const OdDbObjectId& diffuser) {
        return std::ranges::find(nodes, Store::GetID(diffuser.getHandle()), &NSLNodeInput::ID)->FlowRateValue;
      };
      EXPECT_DOUBLE_EQ(flowOf(supply.toSide), 500);
      // The demand of an extraction diffuser is stored with a minus sign. The chain flows checked
      // above are positive for both kinds, as they are given along the flow.
      EXPECT_DOUBLE_EQ(flowOf(extraction.toSide), -500);
    }
  }
}

TEST_F(ComputeExportTest, ComputingOneNetworkLeavesTheOthersRowsAlone) {
  const Network first = drawNetwork(0);
  const Network second = drawNetwork(20);
  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  // Kept from a run over both networks, to compare with after the second one is computed alone.
  const auto firstRows = chainRows(first.start);
  ASSERT_EQ(firstRows.size(), 4u);
  ASSERT_EQ(countOf("SDRNetworks"), 2);

  // A new size for the second network only.
  change<KyHVACRSysAirDiffuserEntity>(second.toSide, [](KyHVACRSysAirDiffuserEntity& diffuser) {
    using Record = KyHVACRSysAirDiffuserEntity::Record;
    // The record is fetched, changed and set back on the entity; the new flow goes in together
    // with the flag that marks it as edited.
    const KyRecordPtr<Record> record(static_cast<Record*>(diffuser.kyGetItemData()));
    record->data.editFlowRate = true;
    record->data.flowRate = 1500;
    diffuser.kySetItemData(record.get());
  });
  // Limits the run to one network, where the run before took both.
  settings.NetworkHandle = second.start.getHandle();
  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  // Compared without a tolerance: the rows must be the very same, not merely close.
  EXPECT_EQ(chainRows(first.start), firstRows);
  EXPECT_EQ(chainRows(second.start).size(), 4u);
  // The second network is drawn 20 further along Y, so its side duct passes (6,22) where the first
  // one's passes (6,2). 1500 m³/h is 0.5 kg/s.
  EXPECT_NEAR(chainResult(ductThrough({6, 22, 2.5})).MassFlowRateFlowDirection, massFlowOf(1500), 1e-4);
  // The recomputed network replaces its old rows. Had they been added, there would be three.
  EXPECT_EQ(countOf("SDRNetworks"), 2);
  EXPECT_EQ(countOf("NSLCalculatorsResults"), 2);
  EXPECT_EQ(countOf("SDRLevels"), std::int64_t(database().kyGetSortedLevelIds().size()));
}

TEST_F(ComputeExportTest, BothWarningsStopTheRunAndLeaveTheDrawingAsItWas) {
  const Network n = drawNetwork();
  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  // An edited shutter drop, which balancing by shutter resets before the chains are read.
  change<KyHVACRSysAirDiffuserEntity>(n.toSide, [](KyHVACRSysAirDiffuserEntity& diffuser) {
    using Record = KyHVACRSysAirDiffuserEntity::Record;
    const KyRecordPtr<Record> record(static_cast<Record*>(diffuser.kyGetItemData()));
    record->data.editShutterPressureDrop = true;
    record->data.shutterPressureDropUser = 12.5;
    diffuser.kySetItemData(record.get());
  });
  drawNetwork(20);  // Never computed.
  // Empties the list of boxes shown so far, so that the one counted below belongs to the run under
  // test.
  app.takeMessageBoxes();
  // Includes the edited drop and the second network, and is compared again once both cases are
  // over.
  const std::vector<std::string> before = drawingState();
  const auto rows = chainRows(n.start);

  struct Case {
    const char* name;
    std::uint8_t balancing, shutterReset, computeReset;
    std::u16string caption, text;
  };
  // Each case is set up so that only its own warning comes up: the first balances by flow rate,
  // the second by shutter with another reset option.
  for (const Case& c : {Case{"shutter", KY_AIR_DUCT_BALANCING_MODE_FLOWRATE, 2, 0, u"strComputeWarningCaption",
                             u"strComputeWarningShutter"},
                        Case{"keep dimensions", KY_AIR_DUCT_BALANCING_MODE_SHUTTER, 0, 3,
                             u"strComputeWarningSkipSizingCaption", u"strComputeWarningSkipSizing"}}) {
    SCOPED_TRACE(c.name);
    settings.BalancingMode = c.balancing;
    settings.ShutterResetOption = c.shutterReset;
    settings.ComputeResetOption = c.computeReset;
    if (c.shutterReset == 2) {  // No edited drop at all, for this warning.
      change<KyHVACRSysAirDiffuserEntity>(n.toSide, [](auto& d) { d.kyResetUserShutterPressureDrop(); });
    }
    // Taken after the reset above, which changes the drawing in the first case; the state from
    // before the loop would not match there.
    const std::vector<std::string> state = drawingState();
    // A stopped run is not a failed one: it has its own result and leaves the error text empty.
    EXPECT_EQ(compute(), ComputeResults::Stopped);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(drawingState(), state);
    // The rows of the earlier calculation survive as well, so the drawing and the store still
    // agree.
    EXPECT_EQ(chainRows(n.start), rows);
    const auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, app.text(c.caption));
    EXPECT_EQ(boxes[0].text, app.text(c.text));
    // Brings the edited drop back for the second case. It works only because the stopped run left
    // no undo step of its own; otherwise this would undo that step, and the last check would fail.
    if (c.shutterReset == 2) KyUndo(&document());
  }
  EXPECT_EQ(drawingState(), before);
}

TEST_F(ComputeExportTest, AStoreThatCannotBeUsedGivesAnErrorAndLeavesTheDrawing) {
  drawNetwork();
  const std::vector<std::string> before = drawingState();
  const std::filesystem::path file = base::toPath(storeDirectory()) / "DAVUDAvevi.sqlite3";
  std::filesystem::remove(file);
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the run opens the file.
  std::ofstream(file) << "this is not a calculation store, only some text that is long enough to be read";
  EXPECT_EQ(compute(), ComputeResults::Error);
  EXPECT_THAT(textOf(error), StartsWith("Compute: "));
  // The prefix has 9 characters, so a longer text means that a reason follows it.
  EXPECT_GT(error.size(), 9u);
  EXPECT_EQ(drawingState(), before);

  // With the file gone, the next run makes a new store and succeeds.
  std::filesystem::remove(file);
  ASSERT_EQ(compute(), ComputeResults::Done) << textOf(error);
  // Returns the drawing to the state taken at the start, which the locked run is compared with
  // below.
  KyUndo(&document());
  SQLite::Database other(file.string(), SQLite::OPEN_READWRITE);
  // A second connection holds the write lock until the rollback, so the run finds a sound store
  // that it cannot write to.
  other.exec("BEGIN EXCLUSIVE");
  EXPECT_EQ(compute(), ComputeResults::Error);
  EXPECT_THAT(textOf(error), StartsWith("Compute: "));
  EXPECT_GT(error.size(), 9u);
  EXPECT_EQ(drawingState(), before);
  // Gives up the lock before the connection and the fixture are taken down.
  other.exec("ROLLBACK");
}

TEST_F(ComputeExportTest, ADocumentThatCannotBeComputedIsRefused) {
  char16_t buffer[256] = {};
  EXPECT_EQ(KyCompute(nullptr, settings, buffer), ComputeResults::Error);
  EXPECT_THAT(textOf(std::u16string(base::textOf(buffer))), StartsWith("Compute: "));
  // Without a buffer there is nowhere to put the text, and the call still has to return its error.
  EXPECT_EQ(KyCompute(nullptr, settings, nullptr), ComputeResults::Error);

  // The document stays open but has no networks any more. Their owner is now this pointer, which
  // hands them back at the end of the test.
  std::unique_ptr<KyLogicDocument> networks =
      document().kyDelLogicDocument(document().kyGetLogicDocumentById(KyZAMModuleType::HVACRLogic));
  ASSERT_TRUE(networks);
  EXPECT_EQ(compute(), ComputeResults::Error);
  EXPECT_THAT(textOf(error), StartsWith("Compute: "));
  // The other exports have no error text and answer a document without networks with null or
  // false.
  EXPECT_EQ(KyGetNetworkMistakes(&document()), nullptr);
  KyHVACRSysTrackingData tracking{};
  EXPECT_FALSE(KyGetTrackingData(&document(), tracking));
  document().kyAddLogicDocument(std::move(networks));
}

TEST_F(ComputeExportTest, AChainTooLongToNumberEndsTheRunWithAText) {
  std::vector<OdGePoint3d> zigzag;
  // The points alternate between y = 0 and y = 0.5, so no two neighbouring segments are in line
  // and each point is a real bend.
  for (int i = 0; i <= 255; ++i) zigzag.emplace_back(0.5 * i, (i % 2) * 0.5, 2.5);  // 255 segments.
  addDuct(zigzag);
  addStartNodeOf(zigzag.front(), NetworkType::Supply);
  addDiffuser(zigzag.back(), 500);
  setDuctComponents(kRoundDuct);
  const std::vector<std::string> before = drawingState();
  EXPECT_EQ(compute(), ComputeResults::Error);
  // The text names the number of segments, so a user can tell which limit was met.
  EXPECT_THAT(textOf(error), HasSubstr("255 segments"));
  EXPECT_EQ(drawingState(), before);
}

TEST_F(ComputeExportTest, ALoopOrAFreeEndNeitherHangsNorCrashes) {
  addDuct({{0, 0, 2.5}, {10, 0, 2.5}});
  addStartNodeOf({0, 0, 2.5}, NetworkType::Supply);
  // Runs from (3,0) over y = 4 back to (7,0), so between x = 3 and x = 7 the air has two ways, and
  // the demands alone no longer fix the flows.
  addDuct({{3, 0, 2.5}, {3, 4, 2.5}, {7, 4, 2.5}, {7, 0, 2.5}});  // Both ends on the first: a loop.
  addDiffuser({10, 0, 2.5}, 500);
  // Begins at the start node and ends at (0,-5) without a diffuser.
  addDuct({{0, 0, 2.5}, {0, -5, 2.5}});  // Ends nowhere.
  setDuctComponents(kRoundDuct);
  const ComputeResults result = compute();
  // Either result will do, since the point is that the call returns at all; an error must only
  // come with its text.
  EXPECT_TRUE(result == ComputeResults::Done || result == ComputeResults::Error) << int(result);
  if (result == ComputeResults::Error) {
    EXPECT_THAT(textOf(error), StartsWith("Compute: "));
  }
}

}  // namespace
}  // namespace support
