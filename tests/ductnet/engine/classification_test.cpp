/*
 * Checks how a fitting's type, angles and duct roles follow from the ducts that meet in it. A
 * fitting is described as a list of arms, which TestFitting turns into records, and results are
 * read back by the arm's index whatever order the ducts were listed in. The large table calls
 * classifyFitting directly; the other tests run the whole calculation, which also covers the
 * taper, the coefficients and the failures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "ductnet/engine/fittings/classification.h"
#include "tests/ductnet/engine/support/test_fitting.h"

namespace {

using namespace support;
using namespace engine;

constexpr double kDegree = std::numbers::pi / 180;
constexpr Vector3 kUp = {0, 0, 1};
// Tilted 45 degrees between the y and z axes, for a section twisted against the other one.
const Vector3 kSkew = Vector3{0, 1, 1}.normalized();
const Vector3 kOn = turned(0);
const Vector3 kLeft = turned(90);
// A square with this side, about 0.177, has the area of a circle 0.2 across: both are 0.01 * pi.
const double kSideOfEqualArea = std::sqrt(std::numbers::pi) * 0.1;
const Arm kRound = {kBack};
const Arm kFlat = {kBack, 0.4, 0.2};

struct Case {
  int type;
  double degrees;
  std::vector<Arm> arms;
  // By the arm's index; left empty, the roles are not checked.
  std::vector<int> roles = {};
};

// Some rows sit close to a limit. Two equal round ducts 4 degrees out of line are still type 2,
// with the second in role 2, while at 6 degrees they become type 12, with the second in role 3.
// Rows with the same directions can also differ by flow alone: the last two have the same five
// arms, but a flow of -0.1 in one of them turns type 27 into type 0. Type 0 is a result and not a
// failure, as classifyFitting must return true for it too.
const Case kCases[] = {
    {1, 0, {kRound}},
    {2, 4, {kRound, {turned(4)}}, {1, 2}},
    {2, 0, {kFlat, {kOn, 0.2, 0.4, kLeft}}},
    {3, 0, {kFlat, {kOn, 0.2, 0.4}}},
    {4, 0, {kFlat, {kOn, 0.4, 0.2, kSkew}}},
    {5, 0, {kRound, {kOn, kSideOfEqualArea, kSideOfEqualArea}}},
    {6, 0, {kRound, {kOn, 0.3}}},
    {6, 0, {kFlat, {kOn, 0.5, 0.2}}},
    {7, 0, {kFlat, {kOn, 0.5, 0.2, kSkew}}},
    {8, 0, {kRound, {kOn, 0.4, 0.2}}},
    {9, 0, {kRound, {kOn, 0.1}}},
    {9, 0, {{.outward = kBack, .flow = 0}, {.outward = kOn, .size1 = 0.1, .flow = 0}}},
    {10, 0, {kFlat, {kOn, 0.3, 0.2, kSkew}}},
    {11, 0, {kFlat, {kOn}}},
    {12, 6, {kRound, {turned(6)}}, {1, 3}},
    {12, 90, {kFlat, {kLeft, 0.4, 0.2}}},
    {12, 45, {{kBack, 0.4, 0.2, kLeft}, {turned(45), 0.4, 0.2, turned(135)}}},
    {13, 90, {kFlat, {kLeft, 0.2, 0.4}}},
    {14, 90, {{kBack, 0.4, 0.2, kSkew}, {kLeft, 0.4, 0.2}}},
    {15, 90, {kRound, {kLeft, kSideOfEqualArea, kSideOfEqualArea}}},
    {16, 90, {kRound, {kLeft, 0.3}}},
    {17, 90, {{kBack, 0.4, 0.2, kSkew}, {kLeft, 0.5, 0.2}}},
    {18, 90, {kRound, {kLeft, 0.4, 0.2}}},
    {19, 90, {kFlat, {kLeft, 0.3, 0.2}}},
    {20, 90, {{kBack, 0.4, 0.2, kSkew}, {kLeft, 0.3, 0.2}}},
    {21, 90, {kFlat, {kLeft}}},
    {22, 0, {kRound, {kLeft}, {kUp}}, {1, 4, 4}},
    {22, 0, {kRound, {kOn}, {.outward = kLeft, .flow = -1}}, {1, 4, 1}},
    {23, 45, {kRound, {kOn}, {turned(45)}}, {1, 2, 3}},
    {23, 90, {kRound, {kOn}, {.outward = kLeft, .flow = -0.4}}, {1, 2, 3}},
    {24, 120, {kRound, {kLeft}, {turned(-30)}}, {1, 4, 4}},
    {25, 0, {kRound, {kOn}, {kLeft}, {kUp}}},
    {25, 0, {kRound, {turned(30)}, {kLeft}, {turned(-90)}}},
    {26, 75, {kRound, {kOn}, {kLeft}, {turned(-60)}}, {1, 2, 3, 3}},
    {27, 0, {kRound, {kOn}, {kLeft}, {kUp}, {-kUp}}, {1, 3, 3, 3, 3}},
    {0, 0, {kRound, {kOn}, {kLeft}, {kUp}, {.outward = -kUp, .flow = -0.1}}},
};

void check(const Case& c, std::int8_t networkType, unsigned drawnInwards, const std::vector<int>& sequence) {
  const TestFitting test(c.arms, networkType, drawnInwards, sequence);
  // A failed ASSERT leaves only this function, so the caller goes on with the other orders and
  // directions.
  ASSERT_TRUE(classifyFitting(test.fitting, test.order));
  // The case number is the distance from the start of kCases, so `c` must be a reference into that
  // table and not a copy.
  ASSERT_EQ(test.fitting.FittingType, c.type) << "case " << &c - kCases << ", directions " << drawnInwards;
  EXPECT_NEAR(test.fitting.ElbowAngle, c.degrees * kDegree, 1e-9) << c.type;
  for (std::size_t i = 0; i < c.roles.size(); ++i) EXPECT_EQ(test.duct(i).DuctFittingType, c.roles[i]) << c.type;
}

TEST(Classification, FindsEveryTypeInAnyOrderAndDirectionOfDrawing) {
  for (const Case& c : kCases) {
    std::vector<int> sequence(c.arms.size());
    std::iota(sequence.begin(), sequence.end(), 0);
    // The sorted start matters: next_permutation reports the end when it wraps round, so all
    // orders are met, 24 for four ducts. Five ducts are tried in the first order only, as the size
    // is tested before the next permutation is made.
    do {
      for (unsigned drawnInwards = 0; drawnInwards < 4; ++drawnInwards) {
        check(c, KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY, drawnInwards, sequence);
        // Extraction gets the opposite of every bit, so across the four rounds both networks see
        // each combination of the two lowest bits.
        check(c, KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN, ~drawnInwards, sequence);
      }
    } while (sequence.size() < 5 && std::ranges::next_permutation(sequence).found);
  }
}

// What a calculation gives a pair of ducts: the fitting's type, angle, taper and family, and each duct's role, angle,
// side and coefficient, by the duct's id.
std::vector<double> outcomeOf(const TestFitting& test) {
  EXPECT_EQ(test.calculate(), FTGCalculator::kDone);
  const FTGFitting& f = test.fitting;
  std::vector<double> outcome = {double(f.FittingType), f.ElbowAngle, f.TransitionAngle, double(f.FamilyID)};
  for (std::uint64_t arm = 0; arm < 2; ++arm) {
    const FTGDuct& d = test.duct(arm);
    outcome.insert(outcome.end(),
                   {double(d.DuctFittingType), d.ElbowAngle, double(d.ElbowSide), d.CValue, double(d.ASHRAEID)});
  }
  return outcome;
}

// Without flow both ducts of a pair are candidates for the common one in extraction, and neither is in supply. Then
// the wider is the common duct; of two of one area, the first by id when it is a candidate, else the second. Whatever
// the order in which the ducts were listed and the directions in which they were drawn.
TEST(Classification, APairWithoutFlowIsJudgedAlikeInAnyOrder) {
  const Arm round = {.outward = kBack, .flow = 0};
  const Arm wide = {.outward = kBack, .size1 = 0.3, .flow = 0};
  const Arm flat = {.outward = kBack, .size1 = 0.4, .size2 = 0.2, .flow = 0};
  struct Case {
    int type;
    std::vector<Arm> arms;
    int wider = -1;  // The arm that is the common duct by its size, if one is.
  };
  const Case cases[] = {
      {2, {round, {.outward = kOn, .flow = 0}}},
      {12, {round, {.outward = kLeft, .flow = 0}}},
      {12, {flat, {.outward = kLeft, .size1 = 0.4, .size2 = 0.2, .flow = 0}}},
      {12, {flat, {.outward = kLeft, .size1 = 0.2, .size2 = 0.4, .reference = kLeft, .flow = 0}}},
      {9, {wide, {.outward = kOn, .flow = 0}}, 0},
      {9, {{.outward = kBack, .flow = 0}, {.outward = kOn, .size1 = 0.3, .flow = 0}}, 1},
      {19, {wide, {.outward = kLeft, .flow = 0}}, 0},
  };
  for (const std::int8_t network :
       {KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY, KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", network " << int(network));
      const std::vector<double> listedByIds = outcomeOf(TestFitting(c.arms, network, 0, {0, 1}));
      EXPECT_EQ(listedByIds[0], c.type);
      const int common = c.wider >= 0 ? c.wider : network == KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY ? 1 : 0;
      // outcomeOf puts four values of the fitting first and then five for each arm, beginning with
      // its role. The role of arm 0 is therefore at 4 and that of arm 1 at 4 + 5 = 9.
      EXPECT_EQ(listedByIds[4 + 5 * common], kCommonDuct);
      for (unsigned drawnInwards = 0; drawnInwards < 4; ++drawnInwards) {
        for (const std::vector<int>& sequence : {std::vector<int>{0, 1}, std::vector<int>{1, 0}}) {
          // Values that do not apply are NaN, such as the taper of a round reduction, and must
          // count as equal here; a plain comparison would fail on them.
          EXPECT_THAT(outcomeOf(TestFitting(c.arms, network, drawnInwards, sequence)),
                      testing::Pointwise(testing::NanSensitiveDoubleEq(), listedByIds))
              << "listed from " << sequence[0] << ", directions " << drawnInwards;
        }
      }
    }
  }
}

TEST(Classification, MeasuresTheSteeperTaperButNotThatOfARoundReduction) {
  const auto taperOf = [](const std::vector<Arm>& arms) {
    const TestFitting test(arms);
    test.fitting.TransitionLength = 0.1;
    EXPECT_EQ(test.calculate(), FTGCalculator::kDone);
    return test.fitting.TransitionAngle;
  };
  // From 0.2 to 0.4 each side moves out by 0.1 over a length of 0.1, which is 45 degrees, and the
  // taper is measured across both sides.
  EXPECT_NEAR(taperOf({kRound, {kOn, 0.4}}), 90 * kDegree, 1e-12);
  // The second section is turned by 90 degrees, so its 0.2 faces the 0.4 of the first and its 0.15
  // the 0.2. The first pair gives 90 degrees and the second only about 28, so the steeper one
  // counts.
  EXPECT_NEAR(taperOf({kFlat, {kOn, 0.15, 0.2, kLeft}}), 90 * kDegree, 1e-12);
  EXPECT_TRUE(std::isnan(taperOf({kRound, {kOn, 0.1}})));
}

TEST(Classification, FailsOnWhatItCannotJudge) {
  EXPECT_EQ(FTGCalculator::Calculate(nullptr), FTGCalculator::kFailed);
  EXPECT_EQ(TestFitting({}).calculate(), FTGCalculator::kFailed);
  EXPECT_EQ(TestFitting({kRound, {kLeft}}, KY_DUCT_FITTING_NETWORK_TYPE_NONE).calculate(), FTGCalculator::kFailed);

  const TestFitting test({kRound, {kLeft}});
  test.order.FittingTypesID = 99;
  EXPECT_EQ(test.calculate(), FTGCalculator::kFailed);
  // The type is judged before the family is looked up, so a failed calculation can leave a fitting
  // that is partly filled in.
  EXPECT_EQ(test.fitting.FittingType, kElbow);
  // The id moves away from 99 first, so that the next failure tests the unknown shapes.
  test.order.FittingTypesID = 1;
  test.duct(0).Shape = test.duct(1).Shape = KY_LINK_SHAPE_UNKNOWN;
  EXPECT_EQ(test.calculate(), FTGCalculator::kFailed);
}

}  // namespace
