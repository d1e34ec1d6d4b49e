// From a fitting's geometry to its coefficients, with the sample database. Expected values are worked out by hand from
// the correlations that the sample names.

#include <SQLiteCpp/SQLiteCpp.h>
#include <base/files.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/ductnet/engine/support/test_fitting.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;

constexpr std::int8_t kSupply = KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY;
constexpr std::int8_t kExtraction = KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN;
// Both arms keep the default size and flow.
const std::vector<Arm> kRoundElbow = {{kBack}, {turned(90)}};

Arm roundArm(engine::Vector3 outward, double diameter, double flow) {
  return {.outward = outward, .size1 = diameter, .flow = flow};
}

TEST(FittingLosses, JunctionsAndTransitionsGetTheirFamilysValueOnTheirOwnVelocity) {
  const Arm common = roundArm(kBack, 0.4, 1);
  const std::vector<Arm> tee = {common, roundArm(turned(0), 0.4, 0.8), roundArm(turned(90), 0.2, 0.2)};
  const std::vector<Arm> fork = {common, roundArm(turned(90), 0.2, 0.5), roundArm(turned(-90), 0.2, 0.5)};
  const std::vector<Arm> cross = {common, roundArm(turned(0), 0.4, 0.7), roundArm(turned(90), 0.2, 0.2),
                                  roundArm(turned(-90), 0.2, 0.1)};
  const std::vector<Arm> smallerBeyond = {common, roundArm(turned(0), 0.2, 1)};
  const std::vector<Arm> largerBeyond = {roundArm(kBack, 0.2, 1), roundArm(turned(0), 0.4, 1)};
  struct Case {
    const std::vector<Arm>& arms;
    std::int8_t network;
    // Index into the arms of the duct whose coefficient is expected; 0 is the common one.
    int arm;
    std::int64_t family;
    double value;
  };
  // The formulas give losses on the common duct's velocity, and the divisor moves them to the
  // arm's own. The tee's branch has a quarter of the area and 0.2 of the flow, so its velocity
  // ratio is 0.2 / 0.25 = 0.8, squared 0.64. In the fork it is 0.5 / 0.25 = 2, squared 4. For the
  // wider arm beyond a transition the velocity is a quarter of the narrow one's, hence the factor
  // 16.
  const Case cases[] = {
      {tee, kSupply, 2, 104, (1 + 0.64) / 0.64},
      {tee, kSupply, 1, 105, 0.4 * 0.04 / 0.64},
      {tee, kExtraction, 2, 204, (1 + 0.64 - 2 * 0.64) / 0.64},
      {tee, kExtraction, 1, 205, (1.55 * 0.2 - 0.04) / 0.64},
      {fork, kSupply, 1, 106, 5.0 / 4},
      {fork, kExtraction, 2, 206, 5.0 / 4},
      {cross, kSupply, 2, 107, (1 + 0.64) / 0.64},
      {cross, kSupply, 3, 107, (1 + 0.16) / 0.16},
      {cross, kSupply, 1, 108, 0.4 * 0.09 / 0.49},
      {cross, kExtraction, 1, 208, (1.55 * 0.3 - 0.09) / 0.49},
      // Without a length a transition counts as sudden: 0.5 (1 - r) where the air narrows, Borda's loss where it
      // widens.
      {smallerBeyond, kSupply, 1, 109, 0.5 * 0.75},
      {smallerBeyond, kExtraction, 1, 209, 0.75 * 0.75},
      {largerBeyond, kSupply, 1, 110, 0.75 * 0.75 * 16},
      {largerBeyond, kExtraction, 1, 210, 0.5 * 0.75 * 16},
  };
  for (const Case& c : cases) {
    const TestFitting test(c.arms, c.network);
    ASSERT_EQ(test.calculate(), FTGCalculator::kDone);
    EXPECT_EQ(test.duct(c.arm).ASHRAEFamilyID, c.family);
    EXPECT_NEAR(test.duct(c.arm).CValue, c.value, 1e-9) << c.family;
    // The common duct carries no coefficient of its own; the losses sit on the other arms.
    EXPECT_EQ(test.duct(0).CValue, 0);
  }
}

// A cross's passage by a family that takes the first branch's area and the other's flow over its own. Each row's value
// tells its parameters apart; whatever the order in which the cross lists its ducts and however they were drawn, the
// first branch is the one that carries more air, or of two that carry alike the larger one.
TEST(FittingLosses, ACrossPassageIsJudgedAlikeInAnyOrderOfItsDucts) {
  const TempDir folder;
  {
    // Lives in a block of its own, so that the connection is closed before the registry opens the
    // file.
    SQLite::Database file((folder / "crosses").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Family 7 names family 8 as its secondary, and that one judges the passage by AbAc and Qb2Qb1
    // alone. Family 7 has no rows itself, since only the passage is checked.
    file.exec(
        "CREATE TABLE FittingFamilies (ID, Name, FittingType, Shape, ProcedureID, IDSecondaryFittingFamily, Merging, "
        "UsePreliminaryProcedure, UsePhi, UseTheta, UseHW, UseAsAc, UseAbAc, UseQbQc, UseQb2Qb1);"
        "INSERT INTO FittingFamilies VALUES (7, 'Cross', 26, 1, 7, 8, 0, 0, 1, 0, 0, 0, 1, 1, 0),"
        "  (8, 'Cross passage', 26, 1, 8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1);"
        "CREATE TABLE Fittings (ID INTEGER PRIMARY KEY, FittingFamilyID, Code, Description, Value, Phi DEFAULT 0,"
        "  AbAc, QbQc DEFAULT 0, QsQc DEFAULT 0.7, Qb2Qb1);"
        "INSERT INTO Fittings (FittingFamilyID, Value, AbAc, Qb2Qb1) VALUES"
        "  (8, 1, 0.25, 0.5), (8, 2, 0.0625, 2), (8, 3, 0.25, 2), (8, 4, 0.0625, 0.5), (8, 5, 0.25, 1), (8, 6, 0.0625, "
        "1);");
  }
  const Arm common = roundArm(kBack, 0.4, 1);
  const Arm straight = roundArm(turned(0), 0.4, 0.7);
  struct Case {
    double flow1, flow2, value;
  };
  // With flows 0.2 and 0.1 the 200 mm branch is first: area ratio 0.25 and flow ratio 0.5, value
  // 1. Swapped, the 100 mm branch is first: 0.0625 and 0.5, value 4. Alike, the larger is first
  // with ratio 1, value 5. Taking the wrong branch first would give 2, 3 or 6.
  for (const Case& c : {Case{0.2, 0.1, 1}, Case{0.1, 0.2, 4}, Case{0.15, 0.15, 5}}) {
    const std::vector<Arm> cross = {common, straight, roundArm(turned(90), 0.2, c.flow1),
                                    roundArm(turned(-90), 0.1, c.flow2)};
    for (const std::int8_t network : {kSupply, kExtraction}) {
      // Must start in ascending order: next_permutation reports the end when it wraps round to
      // that order, so only then are all 24 orders met.
      std::vector<int> sequence = {0, 1, 2, 3};
      do {
        for (const unsigned drawnInwards : {0b0001U, 0b1010U}) {
          const TestFitting test(cross, network, drawnInwards, sequence);
          ASSERT_TRUE(FTGElementRegistry::Instance().OpenFittingDatabase(folder.wide("crosses")));
          // The same family serves both directions, so the expected value does not depend on the
          // network type.
          test.families.SupplyXJunction = test.families.ExtractionXJunction = 7;
          ASSERT_EQ(test.calculate(), FTGCalculator::kDone);
          ASSERT_EQ(test.fitting.FittingType, engine::kCross);
          EXPECT_EQ(test.duct(1).CValue, c.value) << c.flow1 << " and " << c.flow2 << " in the order " << sequence[0]
                                                  << sequence[1] << sequence[2] << sequence[3];
        }
      } while (std::ranges::next_permutation(sequence).found);
    }
  }
}

TEST(FittingLosses, ARoundElbowGoesByItsRadiusOrCountsAsAMitre) {
  // Both families must give the same figures: about 1.2 as a mitre while no radius ratio is set,
  // and about 0.21 with a ratio of 1.5.
  for (const std::int64_t family : {101, 103}) {
    const TestFitting test(kRoundElbow);
    test.families.SupplyElbow = family;
    ASSERT_EQ(test.calculate(), FTGCalculator::kDone);
    EXPECT_NEAR(test.duct(1).CValue, 1.202, 0.001);

    // Set on the fitting that was just calculated, so the second calculation must also replace the
    // earlier result.
    test.fitting.RatioCurvatureRadius = 1.5;
    ASSERT_EQ(test.calculate(), FTGCalculator::kDone);
    EXPECT_NEAR(test.duct(1).CValue, 0.21, 0.01);
    EXPECT_EQ(test.duct(1).ASHRAEFittingType, engine::kElbow);
    EXPECT_TRUE(test.duct(1).ASHRAEDescription.ends_with(u"(Rennels and Hudson)"));
  }
}

TEST(FittingLosses, ARectangularElbowKnowsOverWhichSideItBends) {
  // The sizes stay the same from call to call; only the direction vectors of the two arms differ.
  const auto coefficient = [](engine::Vector3 before, engine::Vector3 after) {
    const TestFitting test({{kBack, 0.4, 0.2, before}, {turned(90), 0.4, 0.2, after}});
    test.families.SupplyElbow = 102;
    test.fitting.RatioCurvatureRadius = 1;
    // ASSERT_EQ would not compile here, as it returns without a value and this lambda returns a
    // double.
    EXPECT_EQ(test.calculate(), FTGCalculator::kDone);
    return test.duct(1).CValue;
  };
  // In the first call the vector stays put through the bend, in the second it turns with the duct.
  // The same base value of 0.21 is then multiplied by 1.17 or by 0.85.
  EXPECT_NEAR(coefficient({0, 0, 1}, {0, 0, 1}), 0.21 * 1.17, 1e-9);
  EXPECT_NEAR(coefficient(turned(90), turned(180)), 0.21 * 0.85, 1e-9);
}

TEST(FittingLosses, AFittingThatChangesTypeKeepsItsFamily) {
  const TestFitting test(kRoundElbow);
  ASSERT_EQ(test.calculate(), FTGCalculator::kDone);
  // Narrowed only after a first calculation has settled the family. The type then becomes a
  // reducing elbow, but the value stays close to the 0.21 that the plain elbow has at this radius
  // ratio.
  test.duct(1).Dimension1 = 0.1;
  test.fitting.RatioCurvatureRadius = 1.5;
  ASSERT_EQ(test.calculate(), FTGCalculator::kDone);
  EXPECT_EQ(test.fitting.FittingType, engine::kReducingElbow);
  EXPECT_NEAR(test.duct(1).CValue, 0.24, 0.01);
}

TEST(FittingLosses, NoDatabaseOrFamilyMeansNoLossAndAFaultyDatabaseAFailure) {
  const TestFitting test(kRoundElbow);
  test.families.SupplyElbow = -1;
  EXPECT_EQ(test.calculate(), FTGCalculator::kDone);

  const TempDir folder;
  FTGElementRegistry& registry = FTGElementRegistry::Instance();
  test.families.SupplyElbow = 101;
  // Opening must report the missing file, yet a calculation without a database still counts as
  // done.
  EXPECT_FALSE(registry.OpenFittingDatabase(folder.wide("missing")));
  EXPECT_EQ(test.calculate(), FTGCalculator::kDone);

  base::writeFileAtomically(folder / "junk", std::string(4096, 'x'));
  // The result is not checked, because SQLite may open such a file without complaint and notice
  // the bad header only on the first read. The calculation is where the failure must show, and it
  // must leave the coefficient at 0.
  registry.OpenFittingDatabase(folder.wide("junk"));
  EXPECT_EQ(test.calculate(), FTGCalculator::kFailed);
  EXPECT_EQ(test.duct(1).CValue, 0);

  ASSERT_TRUE(registry.OpenFittingDatabase(sampleFittingsPath()));
  // Only the low 32 bits of the family's id count, so this means family 101.
  test.families.SupplyElbow = (std::int64_t{1} << 32) + 101;
  EXPECT_EQ(test.calculate(), FTGCalculator::kDone);
  EXPECT_EQ(test.duct(1).ASHRAEFamilyID, 101);
}

}  // namespace
