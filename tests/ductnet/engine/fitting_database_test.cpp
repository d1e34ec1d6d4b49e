/*
 * Looks up fitting coefficients in small SQLite tables that the tests write themselves, and
 * identifies the row found by its ID. A test first fills the table with just the columns it needs,
 * then sets the family's flags and calls a lookup procedure through a second connection to the
 * same file. Lengths and angles go in as metres and radians, while the columns hold millimetres
 * and degrees.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <gtest/gtest.h>

#include <numbers>
#include <random>
#include <string>

#include "ductnet/engine/fittings/procedures.h"
#include "tests/support/temp_dir.h"

namespace {

// Stands for a null row. It cannot clash with a real one, as SQLite numbers the inserted rows from
// 1.
constexpr std::int64_t kNothing = 0;

std::int64_t idOf(const FittingRow* row) { return row ? row->ID : kNothing; }

// A file with one family, which has only the given parameter columns.
class FittingLookup : public testing::Test {
 protected:
  // The column list is used both to create the table and to insert, so a row is written as its
  // Value followed by the columns in the same order. IDs follow the order of the rows, and the
  // family defaults to 1, the ID that SetUp gives.
  void fill(const std::string& columns, const std::string& rows) {
    file.exec("CREATE TABLE Fittings (ID INTEGER PRIMARY KEY, FittingFamilyID DEFAULT 1, Code, Description, Value, " +
              columns + "); INSERT INTO Fittings (Value, " + columns + ") VALUES " + rows);
  }

  // Declared first, so that it outlives both connections; the file must likewise come before the
  // database that opens it.
  support::TempDir folder;
  SQLite::Database file{(folder / "f").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
  FittingDatabase database{folder.wide("f")};
  FittingFamilyRow family;

  void SetUp() override { family.ID = 1; }
};

// The rule for the nearest row is easiest to state in SQL, and tables were made with that rule in mind.
TEST_F(FittingLookup, ChoosesTheRowThatSqlWould) {
  std::mt19937 random(1);
  // Coarse multiples make ties frequent, and the ties are what put the later sort keys to the
  // test. Taking the remainder of the raw generator output gives the same numbers with any
  // standard library, which a distribution would not.
  const auto step = [&](unsigned count, double size) { return static_cast<double>(random() % count) * size; };
  std::string rows;
  for (int i = 0; i < 300; ++i) {
    rows += (i ? ",(" : "(") + std::to_string(step(3, 1)) + "," + std::to_string(step(3, 45)) + "," +
            std::to_string(step(20, 0.005)) + "," + std::to_string(step(20, 0.013)) + ")";
  }
  fill("Phi, AbAc, QbQc", rows);
  family.UsePhi = family.UseAbAc = family.UseQbQc = true;

  SQLite::Statement query(file,
                          "SELECT ID FROM Fittings ORDER BY ROUND(ABS(Phi - ?), 2), ROUND(ABS(AbAc - ?), 2), "
                          "ROUND(ABS(QbQc - ?), 2), Value DESC, Phi, AbAc, QbQc, ID LIMIT 1");
  for (int i = 0; i < 500; ++i) {
    // Steps of 11.25°. At 22.5° the rows at 0° and 45° are equally far, so the choice passes to
    // the next key.
    const double phi = step(9, std::numbers::pi / 16);
    const double abAc = step(60, 0.0025);
    const double qbQc = step(300, 0.001);
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    query.reset();
    SQLite::bind(query, phi * 180 / std::numbers::pi, abAc, qbQc);
    ASSERT_TRUE(query.executeStep());
    ASSERT_EQ(idOf(FindFittingProcedure5(database, family, phi, abAc, qbQc)), query.getColumn(0).getInt64()) << i;
  }
}

TEST_F(FittingLookup, LeavesOutWhatIsNotGiven) {
  // 0.19 m is nearest to 200 and 1.9 to 2, which is row 3. Without RD rows 2 and 3 tie and the
  // larger value wins; without D the same holds for rows 3 and 4; with neither, row 1 has the
  // largest value of all.
  fill("D, RD", "(0.3, 100, 1), (0.2, 200, 1), (0.1, 200, 2), (0.15, 100, 2)");
  EXPECT_EQ(idOf(FindFittingProcedure1(database, family, 0.19, 1.9)), 3);
  EXPECT_EQ(idOf(FindFittingProcedure1(database, family, 0.19, {})), 2);
  EXPECT_EQ(idOf(FindFittingProcedure1(database, family, {}, 1.9)), 4);
  EXPECT_EQ(idOf(FindFittingProcedure1(database, family, {}, {})), 1);
  EXPECT_THROW(FindFittingProcedure6(database, family, 1, {}, {}), SQLite::Exception);
  EXPECT_THROW(database.LoadFittingFamily(1), SQLite::Exception);
}

TEST_F(FittingLookup, FollowsTheFamilysFlags) {
  fill("Theta, AsAc", "(1, 30, 0), (2, 30, 0.5), (3, 90, 0), (4, 90, 0.5)");
  // An unflagged AsAc counts as 0, so row 3 wins although row 4 has the larger value. Flagged, 0.5
  // leads to row 4, and the angle of 0.5 rad, about 28.6°, then to row 2.
  EXPECT_EQ(idOf(FindFittingProcedure9(database, family, 0.5, 0.5)), 3);
  family.UseAsAc = true;
  EXPECT_EQ(idOf(FindFittingProcedure9(database, family, 0.5, 0.5)), 4);
  family.UseTheta = true;
  EXPECT_EQ(idOf(FindFittingProcedure9(database, family, 0.5, 0.5)), 2);
}

TEST_F(FittingLookup, FindsNothingWhereAColumnIsNull) {
  fill("D, RD", "(0.3, 100, 1), (0.2, 200, NULL)");
  EXPECT_EQ(idOf(FindFittingProcedure1(database, family, 0.1, 1)), 1);
  // NULL sorts first in SQLite, so row 2 comes ahead of row 1's exact match and the answer is
  // nothing. In the lookup before, the diameter had already settled on row 1.
  EXPECT_EQ(idOf(FindFittingProcedure1(database, family, {}, 1)), kNothing);
}

TEST_F(FittingLookup, StepsAcrossARowThatHoldsOnlyToOneSide) {
  // Condition 1 holds from the row's flow upwards, condition 2 up to it. At 0.39 the nearest row,
  // 0.4, does not hold, so both procedures step down to 0.2; at 0.61 only procedure 4 steps up
  // from 0.6 to 0.8. Where there is no further row, a step finds nothing. The row at 45° and 0.3
  // must not be stepped onto.
  fill("Phi, AsAc, AbAc, QbQc, QsQc, ComparisonCondition",
       "(1, 0, 0, 0, 0.2, 0.2, 1), (1, 0, 0, 0, 0.4, 0.4, 1), (1, 0, 0, 0, 0.6, 0.6, 2), (1, 0, 0, 0, 0.8, 0.8, 2), "
       "(1, 45, 0, 0, 0.3, 0.3, 0)");
  const struct {
    double flow;
    std::int64_t branch, passage;
  } cases[] = {{0.1, kNothing, kNothing}, {0.39, 1, 1}, {0.41, 2, 2}, {0.59, 3, 3}, {0.61, 3, 4}, {0.9, 4, kNothing}};
  for (const auto& c : cases) {
    EXPECT_EQ(idOf(FindFittingProcedure3(database, family, 1, 1, 1, c.flow)), c.branch) << c.flow;
    EXPECT_EQ(idOf(FindFittingProcedure4(database, family, 1, 1, 1, c.flow)), c.passage) << c.flow;
  }
}

}  // namespace
