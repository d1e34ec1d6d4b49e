/*
 * Runs the engine steps on a tee network read from a real store, without the driver or a drawing.
 * A test writes input records, calls run() and then checks the outputs, which are both kept in
 * records and saved to the store. Calculation elements live in registries shared by the whole
 * process, and a lease held during the run empties them again. Settings may change between runs,
 * and they decide both which rows are cleared and which are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "ductnet/compute/engine_run.h"
#include "ductnet/compute/registry_lease.h"
#include "ductnet/compute/store_steps.h"
#include "ductnet/engine/network/registry.h"
#include "tests/ductnet/compute/tee_records.h"
#include "tests/support/paths.h"
#include "tests/support/temp_dir.h"

#include <base/files.h>

namespace {

using support::TeeRecords;

compute::RunSettings withSampleFittings() {
  compute::RunSettings settings;
  settings.fittingDatabasePath = base::fromPath(support::buildDir() / "share/sample_fittings.sqlite3");
  return settings;
}

// A store in a fresh directory with the tee network written into it, and the steps of one engine run.
class EngineRunTest : public testing::Test {
 protected:
  // Clears first, so writing the same ids twice does not clash. What is cleared depends on
  // settings: set networkHandle before calling this if one network is meant.
  void write(const compute::RunRecords& inputs) {
    compute::clearStore(store, settings);
    TeeRecords::save(store, inputs);
  }

  // Runs the engine steps as the driver does and saves the outputs.
  void run() {
    // Declared before the engine, so it is released after it. Once run() returns, the elements are
    // gone and only the collected records remain.
    compute::RegistryLease lease;
    compute::EngineRun engine(records, settings, store);
    // The order is fixed: elements are made from the loaded inputs, calculators work on the
    // elements, and the outputs are collected from them while the lease still holds.
    engine.loadNetworkInputs();
    engine.createCalculationElements();
    engine.runNetworkCalculators();
    engine.collectLinkOutputs();
    engine.collectNodeOutputs();
    compute::saveAll(store, records.calculatorOutputs, "calculator results");
    compute::saveAll(store, records.linkOutputs, "duct results");
    compute::saveAll(store, records.nodeOutputs, "node results");
    compute::saveAll(store, records.fittingOutputs, "fitting results");
    compute::saveAll(store, records.ductOutputs, "fitting duct results");
  }

  // The reference points into records, so it is not to be used after another run(). An unknown
  // chain throws, which fails the test instead of comparing an empty row.
  const NSLLinkOutput& chainOutput(std::uint64_t chain, std::uint64_t base = 0) const {
    for (const NSLLinkOutput& output : records.linkOutputs) {
      if (output.ID == TeeRecords::id(chain, base)) return output;
    }
    throw std::out_of_range("no such chain");
  }

  support::TempDir dir;
  // Declared after dir, so the store is closed before its directory is removed.
  KyHVACREngineModelDatabase store{dir.wide()};
  compute::RunSettings settings = withSampleFittings();
  compute::RunRecords records;
};

// Full flow of 0.3333 enters the tee and half of it, 0.1667, turns to the side; the sizes follow
// as 0.315 and 0.250.
TEST_F(EngineRunTest, SizesTheTeeNetworkAndClassifiesTheTee) {
  write(TeeRecords::make());
  run();

  ASSERT_EQ(records.calculatorOutputs.size(), 1u);
  EXPECT_EQ(records.calculatorOutputs[0].Result, NSLCalculator::kCalculated);
  EXPECT_GT(records.calculatorOutputs[0].ExecutionDateTime, 1'600'000'000);

  EXPECT_DOUBLE_EQ(chainOutput(TeeRecords::kToTee).Dim1Sized, 0.315);
  EXPECT_NEAR(chainOutput(TeeRecords::kToTee).MassFlowRateLinkDirection, 0.3333, 1e-4);
  EXPECT_DOUBLE_EQ(chainOutput(TeeRecords::kToSide).Dim1Sized, 0.250);
  EXPECT_NEAR(chainOutput(TeeRecords::kToSide).MassFlowRateLinkDirection, 0.1667, 1e-4);
  // The area of the round section, the diameter squared times a quarter of pi: 0.0625 × 0.7854 =
  // 0.0491.
  EXPECT_DOUBLE_EQ(chainOutput(TeeRecords::kToSide).CrossSectionArea, 0.25 * 0.25 * 0.7853981633974483);

  ASSERT_EQ(records.fittingOutputs.size(), 1u);
  EXPECT_EQ(records.fittingOutputs[0].FittingType, 23);
  EXPECT_EQ(records.fittingOutputs[0].Result, 1);
  EXPECT_TRUE(records.fittingOutputs[0].FittingTypeChanged);  // The drawing had no type yet.
  EXPECT_TRUE(records.fittingComputed[0]);

  // The tee's coefficients reach the links after it, and the chain sums its links.
  const NSLLinkOutput& side = chainOutput(TeeRecords::kToSide);
  EXPECT_GT(side.LocalLossCoefficient, 0);
  for (const NSLLinkOutput& output : records.linkOutputs) {
    if (output.ID == TeeRecords::link(TeeRecords::kToSide)) {
      // The side chain has a single link, so the sum over its links is that link's own value.
      EXPECT_DOUBLE_EQ(output.LocalLossCoefficient, side.LocalLossCoefficient);
    }
  }

  // Mass is kept at the tee, and the results are in the store.
  EXPECT_NEAR(chainOutput(TeeRecords::kToTee).MassFlowRateLinkDirection,
              chainOutput(TeeRecords::kToSide).MassFlowRateLinkDirection +
                  chainOutput(TeeRecords::kStraightOn).MassFlowRateLinkDirection,
              1e-9);
  std::vector<NSLLinkOutput> stored;
  store.LoadAll(stored);
  EXPECT_EQ(stored.size(), 8u);
  std::vector<FTGDuctOutput> ducts;
  store.LoadAll(ducts);
  // One row for each of the three ducts that meet at the tee.
  EXPECT_EQ(ducts.size(), 3u);
}

// Every sizing method and every balancing mode, for supply and extraction.
class EveryMode : public EngineRunTest,
                  public testing::WithParamInterface<std::tuple<std::int8_t, std::int8_t, std::int8_t>> {};

// Holds in all modes: the calculator finishes, mass is kept at the tee, and the fitting gets its
// result.
TEST_P(EveryMode, Converges) {
  const auto [direction, sizing, balancing] = GetParam();
  write(TeeRecords::make(direction, sizing, balancing));
  run();
  ASSERT_EQ(records.calculatorOutputs.size(), 1u);
  EXPECT_EQ(records.calculatorOutputs[0].Result, NSLCalculator::kCalculated);
  // Flow along the link counts as positive for supply. In extraction the air runs against it, so
  // the duct before the tee has about -0.3333 in link direction and 0.3333 in flow direction.
  const double sign = direction == KY_FLOW_DIRECTION_SUPPLY ? 1 : -1;
  const NSLLinkOutput& common = chainOutput(TeeRecords::kToTee);
  EXPECT_GT(sign * common.MassFlowRateLinkDirection, 0);
  EXPECT_DOUBLE_EQ(common.MassFlowRateFlowDirection, std::abs(common.MassFlowRateLinkDirection));
  EXPECT_NEAR(common.MassFlowRateLinkDirection,
              chainOutput(TeeRecords::kToSide).MassFlowRateLinkDirection +
                  chainOutput(TeeRecords::kStraightOn).MassFlowRateLinkDirection,
              1e-9);
  // Balancing by flow rate moves the flows to what the pressures give; the other modes keep the diffusers' flows.
  if (balancing != KY_AIR_DUCT_BALANCING_MODE_FLOWRATE) {
    EXPECT_NEAR(common.MassFlowRateFlowDirection, 0.3333, 1e-3);
  }
  EXPECT_EQ(records.fittingOutputs[0].Result, 1);
  EXPECT_GT(chainOutput(TeeRecords::kToTee).Dim1Sized, 0);
}

// Two directions, three sizing modes and three balancing modes make 18 cases.
INSTANTIATE_TEST_SUITE_P(SizingAndBalancing, EveryMode,
                         testing::Combine(testing::Values(KY_FLOW_DIRECTION_SUPPLY, KY_FLOW_DIRECTION_EXTRACTION),
                                          testing::Values(KY_AIR_DUCT_SIZING_MODE_FIXED_DIMENSIONS,
                                                          KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP,
                                                          KY_AIR_DUCT_SIZING_MODE_STATIC_RECOVERY),
                                          testing::Values(KY_AIR_DUCT_BALANCING_MODE_SHUTTER,
                                                          KY_AIR_DUCT_BALANCING_MODE_FLOWRATE,
                                                          KY_AIR_DUCT_BALANCING_MODE_NONE)));

// Three runs on the same tee: one to learn the types, one where they stay, and one where the
// fitting's type differs.
TEST_F(EngineRunTest, KeepsTheDrawingsFittingSettingsWhileTheTypeStays) {
  write(TeeRecords::make());
  run();
  // The second run sees the types it found, a manual value on the straight passage and a disabled branch.
  compute::RunRecords again = TeeRecords::make();
  // Feeding back the type just found makes the next run see no change, the condition for keeping
  // the manual value and the disabled branch.
  again.fittingInputs[0].PrevFittingType = static_cast<std::uint8_t>(records.fittingOutputs[0].FittingType);
  for (std::size_t i = 0; i < again.ductInputs.size(); ++i) {
    // Inputs and outputs are matched by position, one pair per duct of the tee.
    again.ductInputs[i].PrevDuctFittingType = static_cast<std::uint8_t>(records.ductOutputs[i].DuctFittingType);
  }
  again.ductInputs[1].IsManualOverride = true;
  again.ductInputs[1].CValue = 0.5;
  again.ductInputs[2].IsEnabled = false;
  write(again);
  run();
  EXPECT_FALSE(records.fittingOutputs[0].FittingTypeChanged);
  EXPECT_DOUBLE_EQ(chainOutput(TeeRecords::kStraightOn).LocalLossCoefficient, 0.5);
  // A disabled branch adds no loss at all, not the computed one.
  EXPECT_DOUBLE_EQ(chainOutput(TeeRecords::kToSide).LocalLossCoefficient, 0);

  // A changed type takes the computed values whatever the drawing says.
  again.fittingInputs[0].PrevFittingType = 0;
  write(again);
  run();
  EXPECT_TRUE(records.fittingOutputs[0].FittingTypeChanged);
  EXPECT_NE(chainOutput(TeeRecords::kStraightOn).LocalLossCoefficient, 0.5);
  EXPECT_GT(chainOutput(TeeRecords::kToSide).LocalLossCoefficient, 0);
}

// A missing fitting database costs only the coefficients: the network is still calculated, and the
// classification of the tee does not need the file.
TEST_F(EngineRunTest, AFittingDatabaseThatCannotBeOpenedFailsEveryFitting) {
  settings.fittingDatabasePath = dir.wide("missing.sqlite3");
  write(TeeRecords::make());
  run();
  EXPECT_EQ(records.calculatorOutputs[0].Result, NSLCalculator::kCalculated);
  ASSERT_EQ(records.fittingOutputs.size(), 1u);
  EXPECT_EQ(records.fittingOutputs[0].Result, 2);
  EXPECT_EQ(records.fittingOutputs[0].FittingType, 23);  // Classified all the same.
}

TEST_F(EngineRunTest, ANamedNetworkReadsAndComputesOnlyItsOwnRows) {
  compute::RunRecords both = TeeRecords::make();
  // The second network is the same tee with its handles moved by 0x100, drawing air out, so the
  // two can be told apart by id and by direction.
  TeeRecords::append(both, TeeRecords::make(KY_FLOW_DIRECTION_EXTRACTION, KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP,
                                            KY_AIR_DUCT_BALANCING_MODE_SHUTTER, 0x100));
  write(both);
  run();
  ASSERT_EQ(records.calculatorOutputs.size(), 2u);
  EXPECT_EQ(records.calculatorOutputs[1].Result, NSLCalculator::kCalculated);
  // Eight rows for each of the two networks.
  EXPECT_EQ(records.linkOutputs.size(), 16u);

  // As the driver does for one network: its rows and the shared ones go, and are written again.
  settings.networkHandle = TeeRecords::kStart + 0x100;
  compute::RunRecords second =
      TeeRecords::make(KY_FLOW_DIRECTION_EXTRACTION, KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP,
                       KY_AIR_DUCT_BALANCING_MODE_SHUTTER, 0x100);
  // Clearing for one network also takes the shared catalogue away, so these records must bring it
  // along.
  second.linkComponentInputs = both.linkComponentInputs;
  second.linkComponentDimensionInputs = both.linkComponentDimensionInputs;
  write(second);
  run();
  std::vector<NSLCalculatorOutput> stored;
  store.LoadAll(stored);
  EXPECT_EQ(stored.size(), 2u);  // The first network's result stays.
  EXPECT_EQ(records.calculatorOutputs.size(), 1u);
  // records is the same object as in the first run, so its 16 rows must have been replaced and not
  // added to.
  EXPECT_EQ(records.linkOutputs.size(), 8u);
  for (const NSLLinkOutput& output : records.linkOutputs) {
    EXPECT_EQ(output.NetworkID, TeeRecords::id(TeeRecords::kStart, 0x100));
  }
}

TEST_F(EngineRunTest, ElementsThatCouldNotBeMadeGiveDefaults) {
  compute::RunRecords inputs = TeeRecords::make();
  write(inputs);
  {
    compute::RegistryLease lease;
    compute::EngineRun engine(records, settings, store);
    engine.loadNetworkInputs();
    // A node of a network that is not there is skipped.
    NSLNodeInput stray = records.nodeInputs[0];
    // Added between loading and creating, so the row goes in as if it had been read from the
    // store.
    stray.NetworkID = 0x42;
    records.nodeInputs.push_back(stray);
    engine.createCalculationElements();
    // A calculator that was never made.
    records.calculatorInputs.push_back(records.calculatorInputs[0]);
    records.calculatorInputs.back().ID = 0x999;
    engine.runNetworkCalculators();
    engine.collectLinkOutputs();
    engine.collectNodeOutputs();
  }
  // An input without a calculator still gets its output row, in the place of the input, marked as
  // invalid.
  ASSERT_EQ(records.calculatorOutputs.size(), 2u);
  EXPECT_EQ(records.calculatorOutputs[1].Result, NSLCalculator::kInvalidInput);
  // The stray node was pushed last, so its output is the last one. Its pressure is NaN, meaning
  // not known, while its shutter loss is a plain 0.
  const NSLNodeOutput& missing = records.nodeOutputs.back();
  EXPECT_TRUE(std::isnan(missing.Pressure));
  EXPECT_EQ(missing.ShutterLossPressureDrop, 0);
}

TEST_F(EngineRunTest, EachRunStartsFromEmptyRegistries) {
  write(TeeRecords::make());
  run();
  EXPECT_EQ(compute::RegistryLease::count(), 0);
  // The registry outlives the test, so a network left in it would be met by the next run with the
  // same ids.
  EXPECT_EQ(NSLElementRegistry::GetNetwork(TeeRecords::id(TeeRecords::kStart)), nullptr);
  write(TeeRecords::make());
  run();  // The same ids again: nothing is left to clash with.
  EXPECT_EQ(records.calculatorOutputs[0].Result, NSLCalculator::kCalculated);
}

}  // namespace
