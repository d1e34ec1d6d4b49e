// The results that the player prints from a calculation store, filled here through the store's own records.

#include <calcstore/database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "host/script/results_report.h"
#include "tests/support/temp_dir.h"

namespace {

using Store = KyHVACREngineModelDatabase;
using testing::HasSubstr;
using testing::Not;

// Ids are printed in hexadecimal, so these appear in the report as 2A, 2B and 2C.
constexpr std::uint64_t kStartNode = 0x2A;
constexpr std::uint64_t kDuct = 0x2B;
constexpr std::uint64_t kRectangularDuct = 0x2C;

// Each test first puts records into a store in its own folder, then calls report and checks both
// the counts returned and the text. No calculation runs.
class ResultsReport : public testing::Test {
 protected:
  // One supply network of 1000 m³/h with a round and a rectangular duct, as a calculation would leave it.
  void storeNetwork(std::int32_t solverResult, std::uint8_t fittingResult) {
    // The store is local, so it is gone before report reads the same folder.
    Store store(dir.wide());
    const std::uint64_t network = Store::GetID(kStartNode);
    // A failed ASSERT leaves only this method, not the test that called it.
    ASSERT_TRUE(store.Save(networkInput(KY_FLOW_DIRECTION_SUPPLY)));
    SDRNetwork name;
    name.ID = network;
    name.Name = u"Offices supply";
    ASSERT_TRUE(store.Save(name));
    NSLCalculatorOutput run;
    run.NetworkID = run.ID = network;
    run.Result = solverResult;
    run.ConvergenceIterationCount = 7;
    ASSERT_TRUE(store.Save(run));
    PSANetworkOutput duty;
    duty.ID = network;
    duty.VolumetricFlowRate = 1000;
    duty.TotalPressure = 251.4;
    duty.ElectricPower = 0.1234;
    ASSERT_TRUE(store.Save(duty));
    FTGFittingOutput fitting;
    fitting.NetworkID = network;
    // The second argument is the vertex: a failure is reported "at vertex 1 of duct chain 2B".
    fitting.ID = Store::GetID(kDuct, 1);
    fitting.Result = fittingResult;
    ASSERT_TRUE(store.Save(fitting));

    NSLLinkChainInput round;
    round.NetworkID = network;
    round.ID = Store::GetID(kDuct);
    round.SubSegmentsCounts = {0};
    round.Shape = KY_LINK_SHAPE_CIRCULAR;
    round.Length = 10;
    // The copy keeps the network and the subsegments; only id, shape and length differ.
    NSLLinkChainInput rectangular = round;
    rectangular.ID = Store::GetID(kRectangularDuct);
    rectangular.Shape = KY_LINK_SHAPE_RECTANGULAR;
    rectangular.Length = 4;
    ASSERT_TRUE(store.SaveAll(std::vector{round, rectangular}));
    // 1000 m³/h of air at 1.2 kg/m³, flowing against the direction in which the ducts were drawn.
    NSLLinkOutput roundResult;
    roundResult.NetworkID = network;
    roundResult.ID = round.ID;
    roundResult.Dim1Sized = 0.315;
    // This is -0.333 kg/s. The report turns it back into a volume, 0.333 / 1.2 * 3600 = 1000 m³/h,
    // and prints flow and velocity without the sign.
    roundResult.MassFlowRateFlowDirection = -1000 * 1.2 / 3600;
    roundResult.AverageFluidDensity = 1.2;
    roundResult.FlowVelocityFlowDirection = -3.564;
    // The report divides this by the length of the duct: 5 Pa over 10 m is 0.50 Pa/m, and over 4 m
    // it is 1.25.
    roundResult.LinearLossesPressureDropFlowDirection = 5;
    // Exactly halfway between two printed values; the table shows the even one, 8.2.
    roundResult.TotalPressureDropFlowDirection = 8.25;
    NSLLinkOutput rectangularResult = roundResult;
    rectangularResult.ID = rectangular.ID;
    rectangularResult.Dim1Sized = 0.4;
    rectangularResult.Dim2Sized = 0.25;
    ASSERT_TRUE(store.SaveAll(std::vector{roundResult, rectangularResult}));
  }

  static NSLNetworkInput networkInput(std::int8_t direction) {
    NSLNetworkInput network;
    network.ID = Store::GetID(kStartNode);
    network.FlowDirection = direction;
    return network;
  }

  script::CalculationTrouble report() {
    // Emptied first, so the text holds this report alone.
    text.str({});
    return script::printResults(dir.wide(), text);
  }

  support::TempDir dir;
  std::ostringstream text;
};

TEST_F(ResultsReport, GivesEachNetworksDutyAndATableOfItsDucts) {
  // A solver result of 0 and a fitting result of 1 count as sound; the next test gives 2 for both.
  storeNetwork(0, 1);
  const script::CalculationTrouble trouble = report();
  EXPECT_FALSE(trouble.any()) << text.str();
  EXPECT_EQ(trouble.networks, 1);
  EXPECT_THAT(text.str(), HasSubstr("supply network \"Offices supply\" from start node 2A\n"));
  EXPECT_THAT(text.str(), HasSubstr("solver: converged after 7 iterations"));
  EXPECT_THAT(text.str(), HasSubstr("flow 1000 m3/h, fan pressure 251 Pa, power 0.12 kW"));
  // Dimensions are stored in metres and printed in millimetres: 0.315 becomes Ø315, and 0.4 with
  // 0.25 becomes 400x250.
  EXPECT_THAT(text.str(), HasSubstr("2B                Ø315    10.00      1000    3.56    0.50     8.2\n"));
  EXPECT_THAT(text.str(), HasSubstr("2C             400x250     4.00      1000    3.56    1.25     8.2\n"));
  EXPECT_THAT(text.str(), Not(HasSubstr("FAILED")));
}

TEST_F(ResultsReport, SaysPlainlyWhatIsNotSound) {
  storeNetwork(2, 2);
  const script::CalculationTrouble trouble = report();
  EXPECT_TRUE(trouble.any());
  EXPECT_EQ(trouble.unsolved, 1);
  EXPECT_EQ(trouble.failedFittings, 1);
  EXPECT_THAT(text.str(), HasSubstr("solver: DID NOT CONVERGE after 7 iterations"));
  EXPECT_THAT(text.str(), HasSubstr("FITTING FAILED at vertex 1 of duct chain 2B"));
}

TEST_F(ResultsReport, ANetworkWithoutResultsIsNotSound) {
  {
    // The block ends the store's life before report reads the folder.
    Store store(dir.wide());
    ASSERT_TRUE(store.Save(networkInput(KY_FLOW_DIRECTION_EXTRACTION)));
  }
  const script::CalculationTrouble trouble = report();
  // The one network counts under both headings, since it has neither a solver run nor a fan duty.
  // It has no name record either, so the text goes straight from "network" to its start node.
  EXPECT_EQ(trouble.unsolved, 1);
  EXPECT_EQ(trouble.missingAnalysis, 1);
  EXPECT_THAT(text.str(), HasSubstr("extraction network from start node 2A"));
  EXPECT_THAT(text.str(), HasSubstr("solver: NO RESULT"));
  EXPECT_THAT(text.str(), HasSubstr("NO FAN DUTY"));
}

TEST_F(ResultsReport, AMissingStoreIsSaidAndNotMade) {
  EXPECT_TRUE(report().any());
  EXPECT_THAT(text.str(), HasSubstr("THE CALCULATION STORE IS MISSING"));
  // Asked after the report, because opening a database for reading could have created the file.
  EXPECT_FALSE(Store::Exists(dir.wide()));
}

}  // namespace
