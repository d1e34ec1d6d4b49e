/*
 * Tests the driver that takes a calculation from the drawing to the store and back, with a drawing
 * kept in memory and a real store in a temporary directory. TeeDrawing hands over the input
 * records, notes each call it gets and takes the sizes back, which then go into the next run. The
 * fixture keeps drawing, store and settings across calls of run(), so a test can calculate, change
 * one thing and calculate again. The error paths are judged by three things: the returned result,
 * the message, and whether the drawing's sizes are as before.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <base/files.h>
#include <base/text.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ductnet/compute/compute_driver.h"
#include "ductnet/compute/run_errors.h"
#include "ductnet/compute/write_back_rules.h"
#include "tests/ductnet/compute/tee_records.h"
#include "tests/support/paths.h"
#include "tests/support/temp_dir.h"

namespace {

using compute::RunResult;
using support::TeeRecords;
using testing::ElementsAre;
using testing::HasSubstr;

// What a duct result says, without its NaN columns, which never compare equal.
using DuctResult = std::tuple<std::uint64_t, std::uint64_t, double, double>;
// Keeps the order of the rows and the exact doubles, so two lists are equal only if nothing was
// recalculated differently or moved.
std::vector<DuctResult> results(const std::vector<NSLLinkOutput>& rows) {
  std::vector<DuctResult> out;
  for (const NSLLinkOutput& row : rows) {
    out.emplace_back(row.NetworkID, row.ID, row.Dim1Sized, row.MassFlowRateLinkDirection);
  }
  return out;
}

// A drawing of tee networks: it keeps each chain's dimension as the write-back leaves it, undoes the run's changes
// when the run is not committed, and can be told to fail at one step.
class TeeDrawing : public compute::DrawingSide {
 public:
  // Each entry is an offset added to the handles of the tee, so 0 and 0x100 give two networks
  // whose ids do not clash.
  std::vector<std::uint64_t> bases{0};  // One tee network per entry.
  std::map<std::uint64_t, double> dimensions;
  std::vector<std::string> calls;
  // The name of the step that throws, as it is passed to step().
  std::string failAt;
  bool abortInputs = false;

  void beginRun() override {
    calls.push_back("begin");
    // The copy is taken before any step runs, so an undo also removes sizes that the run added.
    before_ = dimensions;
  }
  void endRun(bool commit) override {
    calls.push_back(commit ? "commit" : "undo");
    if (!commit) dimensions = before_;
  }
  void resetProperties(std::int8_t) override { step("reset"); }
  void buildNetworkInputs(compute::RunRecords& records, const compute::RunSettings& settings) override {
    step("inputs");
    if (abortInputs) throw compute::UserAbortException();
    for (const std::uint64_t base : bases) {
      // A run for one network gets only that network's rows. With the handle kStart + 0x100, the
      // entry 0 is skipped.
      if (settings.namesOneNetwork() && settings.networkHandle != TeeRecords::kStart + base) continue;
      compute::RunRecords tee =
          TeeRecords::make(KY_FLOW_DIRECTION_SUPPLY, KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP,
                           KY_AIR_DUCT_BALANCING_MODE_SHUTTER, base);
      // The drawing's current sizes go in, as a chain's section dimension does.
      for (NSLLinkChainInput& chain : tee.linkChainInputs) {
        // Asks with contains() first, since operator[] alone would add a size of 0 for a chain not
        // yet calculated.
        if (dimensions.contains(chain.ID)) chain.Dimension1 = dimensions[chain.ID];
      }
      for (NSLLinkInput& link : tee.linkInputs) {
        // A link has no size of its own in the drawing and takes that of its chain.
        if (dimensions.contains(link.ChainID)) link.Dimension1 = dimensions[link.ChainID];
      }
      TeeRecords::append(records, tee);
    }
    // The catalogue is shared, and written whole.
    const compute::RunRecords first = TeeRecords::make();
    // Assigned after the loop and not added per network, so two networks still give one catalogue,
    // and a run that matches no network gives it as well.
    records.linkComponentInputs = first.linkComponentInputs;
    records.linkComponentDimensionInputs = first.linkComponentDimensionInputs;
  }
  void writeBackResults(const compute::RunRecords& records, const compute::RunIndex&) override {
    step("write back");
    for (const NSLLinkOutput& output : records.linkOutputs) {
      // The outputs hold links and chains. Sizes are kept per chain, so the link rows are passed
      // over.
      if (!KyHVACREngineModelDatabase::IsAggregateElement(output.ID)) continue;
      // Where no outer dimension can be given, the chain keeps the size it had.
      if (const auto outer = compute::outerDimension(output.Dim1Sized, output.MaterialThickness, 0)) {
        dimensions[output.ID] = *outer;
      }
    }
  }
  bool hasDuctCatalogue() const override { return true; }
  void describePostAnalysis(compute::RunRecords& records) override {
    step("describe");
    for (std::size_t i = 0; i < records.postNetworkInputs.size(); ++i) {
      // The two lists are matched by position, so they must have the same networks in the same
      // order.
      records.postNetworkInputs[i].ID = records.networkInputs[i].ID;
      records.postNetworkInputs[i].FlowDirection = records.networkInputs[i].FlowDirection;
    }
    // Marks all nodes for numbering, which lets the test expect a count above zero.
    for (PSANodeInput& node : records.postNodeInputs) node.ShouldBeNumbered = true;
  }
  void writeNodeNumbers(const compute::RunRecords& records) override {
    step("numbers");
    numbered = 0;
    for (const PSANodeOutput& node : records.postNodeOutputs) numbered += node.NodeNumber > 0;
  }
  void buildReportData(compute::RunRecords& records, const compute::RunSettings&) override {
    step("report");
    // One level, one room and one row per network: the counts that the first test looks for in the
    // store.
    records.levels.push_back({KyHVACREngineModelDatabase::GetID(0x5), u"Ground floor"});
    records.rooms.push_back({0xFFFF, u"Unassigned"});
    for (const NSLNetworkInput& network : records.networkInputs) records.networks.push_back({network.ID, u"Supply"});
  }

  int numbered = 0;

 private:
  // Notes the call before throwing, so a failing step still shows in calls, followed by the
  // "undo". The begin and end of a run do not pass through here and cannot be made to fail.
  void step(const std::string& name) {
    calls.push_back(name);
    if (name == failAt) throw std::runtime_error("the " + name + " failed");
  }

  std::map<std::uint64_t, double> before_;
};

class ComputeDriver : public testing::Test {
 protected:
  compute::RunSettings settings = [] {
    compute::RunSettings s;
    s.fittingDatabasePath = base::fromPath(support::buildDir() / "share/sample_fittings.sqlite3");
    return s;
  }();

  RunResult run() {
    // Only the message is cleared. The calls pile up over several runs, which is why later tests
    // look at the last one.
    error.clear();
    return compute::runCompute(drawing, dir.wide(), settings, error);
  }

  template <class Record>
  std::vector<Record> stored() const {
    // Opens the store anew for each read, so the rows come from what the run left on disk.
    KyHVACREngineModelDatabase store(dir.wide());
    std::vector<Record> rows;
    store.LoadAll(rows);
    return rows;
  }

  support::TempDir dir;
  TeeDrawing drawing;
  std::u16string error;
};

TEST_F(ComputeDriver, SizesTheDrawingAndStoresEveryStep) {
  ASSERT_EQ(run(), RunResult::Done) << base::ToUtf8String(error);
  EXPECT_THAT(drawing.calls,
              ElementsAre("begin", "reset", "inputs", "write back", "describe", "numbers", "report", "commit"));
  // The duct before the tee carries both diffusers' air and the side duct one share, hence 315 mm
  // against 250 mm. The 2 mm of tolerance leave room for the wall thickness that goes into the
  // outer dimension.
  EXPECT_NEAR(drawing.dimensions[TeeRecords::id(TeeRecords::kToTee)], 0.315, 0.002);
  EXPECT_NEAR(drawing.dimensions[TeeRecords::id(TeeRecords::kToSide)], 0.250, 0.002);
  EXPECT_GT(drawing.numbered, 0);

  EXPECT_EQ(stored<NSLCalculatorOutput>().size(), 1u);
  EXPECT_EQ(stored<FTGFittingOutput>().size(), 1u);
  EXPECT_EQ(stored<PSANetworkOutput>().size(), 1u);
  EXPECT_EQ(stored<PSADuctOutput>().size(), 8u);  // Four links, then four chains.
  EXPECT_EQ(stored<PSANodeOutput>().size(), 5u);
  EXPECT_EQ(stored<SDRLevel>().size(), 1u);
  EXPECT_EQ(stored<SDRNetwork>().size(), 1u);
}

// The first run's outer sizes are the second run's input. If the wall were added again each time,
// the maps would differ.
TEST_F(ComputeDriver, ComputingAgainDoesNotMakeADuctGrow) {
  ASSERT_EQ(run(), RunResult::Done);
  const std::map<std::uint64_t, double> first = drawing.dimensions;
  ASSERT_EQ(run(), RunResult::Done) << base::ToUtf8String(error);
  EXPECT_EQ(drawing.dimensions, first);
}

TEST_F(ComputeDriver, AWarningStopsTheRunBeforeTheStoreIsTouched) {
  ASSERT_EQ(run(), RunResult::Done);
  const auto rows = results(stored<NSLLinkOutput>());
  // The abort comes while the inputs are gathered, after the reset. The driver must therefore not
  // clear old rows before that step is through.
  drawing.abortInputs = true;
  EXPECT_EQ(run(), RunResult::Stopped);
  // A stop is no failure, so there is no message to show.
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(drawing.calls.back(), "undo");
  EXPECT_EQ(results(stored<NSLLinkOutput>()), rows);
}

TEST_F(ComputeDriver, AFailureUndoesTheDrawingAndSaysWhy) {
  for (const char* step : {"reset", "write back", "numbers", "report"}) {
    SCOPED_TRACE(step);
    // Chain 1 is not part of the tee. A failure at "numbers" or "report" comes after the
    // write-back has added the tee's chains, so the undo must bring the map back to this one
    // entry.
    drawing.dimensions = {{1, 0.5}};
    drawing.failAt = step;
    EXPECT_EQ(run(), RunResult::Error);
    EXPECT_EQ(base::ToUtf8String(error), std::string("Compute: the ") + step + " failed");
    EXPECT_EQ(drawing.calls.back(), "undo");
    EXPECT_EQ(drawing.dimensions, (std::map<std::uint64_t, double>{{1, 0.5}}));
  }
}

TEST_F(ComputeDriver, AGarbageStoreGivesAnErrorAndLeavesTheDrawingAlone) {
  std::ofstream(dir / "DAVUDAvevi.sqlite3") << "this is not a calculation store, only some text that is long enough";
  EXPECT_EQ(run(), RunResult::Error);
  EXPECT_THAT(base::ToUtf8String(error), HasSubstr("Compute: "));
  // "Compute: " is 9 characters long, so more than 9 means that a reason follows it.
  EXPECT_GT(error.size(), 9u);
  // Not even "begin" was noted, so the store has to be opened before the drawing is touched.
  EXPECT_TRUE(drawing.calls.empty());
}

TEST_F(ComputeDriver, ALockedStoreGivesAnErrorAndUndoesTheDrawing) {
  // This run creates the store file, as the second connection below opens an existing one and does
  // not make it.
  ASSERT_EQ(run(), RunResult::Done);
  drawing.dimensions = {{1, 0.5}};
  SQLite::Database other((dir / "DAVUDAvevi.sqlite3").string(), SQLite::OPEN_READWRITE);
  // The exclusive transaction keeps the driver's own connection from writing until the rollback at
  // the end.
  other.exec("BEGIN EXCLUSIVE");
  EXPECT_EQ(run(), RunResult::Error);
  EXPECT_THAT(base::ToUtf8String(error), HasSubstr("Compute: "));
  EXPECT_GT(error.size(), 9u);
  EXPECT_EQ(drawing.dimensions, (std::map<std::uint64_t, double>{{1, 0.5}}));
  other.exec("ROLLBACK");
}

TEST_F(ComputeDriver, ComputingOneNetworkLeavesTheOthersRowsAlone) {
  drawing.bases = {0, 0x100};
  ASSERT_EQ(run(), RunResult::Done) << base::ToUtf8String(error);
  ASSERT_EQ(stored<NSLCalculatorOutput>().size(), 2u);
  const auto firstNetworkRows = [this] {
    std::vector<NSLLinkOutput> rows;
    for (const NSLLinkOutput& row : stored<NSLLinkOutput>()) {
      if (row.NetworkID == TeeRecords::id(TeeRecords::kStart)) rows.push_back(row);
    }
    return results(rows);
  };
  const auto before = firstNetworkRows();
  // Four links and four chains.
  ASSERT_EQ(before.size(), 8u);

  // The setting takes the plain handle, while the stored rows carry the id made from it.
  settings.networkHandle = TeeRecords::kStart + 0x100;
  ASSERT_EQ(run(), RunResult::Done) << base::ToUtf8String(error);
  EXPECT_EQ(firstNetworkRows(), before);
  // Still two: the second network's row was replaced, not added beside the old one.
  EXPECT_EQ(stored<NSLCalculatorOutput>().size(), 2u);
  EXPECT_EQ(stored<PSANetworkOutput>().size(), 2u);
}

// Option 2 becomes -1 and is not passed through as it is. Options without a category of their own,
// such as 3 and 9, fall back to 0 like the first.
TEST(ComputeReset, CategoryOfEachOption) {
  EXPECT_EQ(compute::resetCategory(0), 0);
  EXPECT_EQ(compute::resetCategory(1), 1);
  EXPECT_EQ(compute::resetCategory(2), -1);
  EXPECT_EQ(compute::resetCategory(3), 0);
  EXPECT_EQ(compute::resetCategory(9), 0);
}

}  // namespace
