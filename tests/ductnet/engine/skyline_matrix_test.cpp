#include "ductnet/engine/solver/skyline_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::array<std::uint32_t, 2>>;
using Dense = std::vector<std::vector<double>>;

TEST(Skyline, SolvesSystemsWithGapsAndFillInTheProfile) {
  std::mt19937 random(1);
  for (const std::uint32_t size : {0, 1, 2, 7, 40}) {
    std::vector<std::uint32_t> heights(size);
    for (std::uint32_t i = 1; i < size; ++i) heights[i] = random() % (i + 1);
    skyline::SymmetricMatrix<> matrix(heights);

    // The right-hand side is the matrix times 1, 2, 3, ...
    std::vector<double> x(size);
    for (std::uint32_t i = 0; i < size; ++i) {
      x[i] += (matrix.Values[i] = 200) * (i + 1.0);
      for (std::uint32_t j = i - heights[i]; j < i; ++j) {
        const double entry = matrix.Values[matrix.position(i, j)] = -static_cast<double>(random() % 3);
        x[i] += entry * (j + 1.0);
        x[j] += entry * (i + 1.0);
      }
    }
    matrix.Solve(x);
    for (std::uint32_t i = 0; i < size; ++i) EXPECT_NEAR(x[i], i + 1.0, 1e-10);
  }
}

// LDLᵀ of the whole lower triangle, zeros and all, each sum in ascending columns; a is left as D and L.
void solveDense(Dense& a, std::vector<double>& x) {
  const std::size_t size = x.size();
  std::vector<double> work(size);
  for (std::size_t i = 0; i < size; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      double scaled = a[i][j];
      for (std::size_t k = 0; k < j; ++k) scaled -= work[k] * a[j][k];
      work[j] = a[i][j] = scaled;
      if (scaled == 0) continue;
      a[i][j] = scaled / a[j][j];
      a[i][i] -= scaled * a[i][j];
    }
    for (std::size_t j = 0; j < i; ++j) x[i] -= a[i][j] * x[j];
  }
  for (std::size_t i = 0; i < size; ++i) x[i] /= a[i][i];
  for (std::size_t i = size; i-- > 0;) {
    for (std::size_t j = 0; j < i; ++j) x[j] -= a[i][j] * x[i];
  }
}

// A graph's weighted Laplacian, made definite by its diagonal, solved both ways.
void expectSolvedAsDense(std::uint32_t size, const Entries& entries, std::mt19937& random) {
  skyline::SymmetricMatrix<> matrix(size, entries);
  Dense dense(size, std::vector<double>(size));
  std::vector<double> x(size);
  for (std::uint32_t i = 0; i < size; ++i) {
    x[i] = static_cast<double>(random() % 1000) / 7 - 60;
    matrix.Values[i] = dense[i][i] = 1 + static_cast<double>(random() % 100) / 3;
  }
  for (const auto [column, row] : entries) {
    const double weight = static_cast<double>(1 + random() % 50) / 9;
    matrix.Values[matrix.position(row, column)] -= weight;
    dense[row][column] -= weight;
    matrix.Values[row] += weight;
    matrix.Values[column] += weight;
    dense[row][row] += weight;
    dense[column][column] += weight;
  }
  std::vector<double> expected = x;
  std::vector<double> stepwise = x;
  skyline::SymmetricMatrix<> factorised = matrix;
  matrix.Solve(x);
  solveDense(dense, expected);
  EXPECT_EQ(x, expected);
  factorised.Factorize();
  factorised.ForwardSubstitution(stepwise);
  factorised.BackSubstitution(stepwise);
  EXPECT_EQ(stepwise, expected);

  // The factor, bit for bit, and no fill outside the rows' entries.
  for (std::uint32_t i = 0; i < size; ++i) {
    EXPECT_EQ(matrix.Values[i], dense[i][i]) << i;
    std::uint32_t at = matrix.RowOffsets[i];
    for (std::uint32_t j = 0; j < i; ++j) {
      if (at < matrix.RowOffsets[i + 1] && matrix.Columns[at] == j) {
        EXPECT_EQ(matrix.Values[size + at++], dense[i][j]) << i << ", " << j;
      } else {
        EXPECT_EQ(dense[i][j], 0) << i << ", " << j;
      }
    }
  }
}

// The rows below a tree's node hold its children; loops fill in, and their rows take products from the rows above.
TEST(Skyline, SumsAsTheWholeTriangleWouldBitForBit) {
  std::mt19937 random(3);
  for (const std::uint32_t size : {1, 2, 3, 12, 60, 150}) {
    for (const std::uint32_t loops : {0u, 1u, 4u, size}) {
      Entries entries;
      for (std::uint32_t child = 0; child + 1 < size; ++child) {
        const std::uint32_t parent = child + 1 + random() % std::min<std::uint32_t>(size - child - 1, 4);
        entries.push_back({child, parent});
      }
      for (std::uint32_t e = 0; e < loops && size > 2; ++e) {
        const std::uint32_t row = 2 + random() % (size - 2);
        entries.push_back({static_cast<std::uint32_t>(random() % row), row});
      }
      SCOPED_TRACE(std::to_string(size) + " rows, " + std::to_string(loops) + " loops");
      expectSolvedAsDense(size, entries, random);
    }
  }
  Entries everyPair;
  for (std::uint32_t row = 0; row < 30; ++row) {
    for (std::uint32_t column = 0; column < row; ++column) everyPair.push_back({column, row});
  }
  expectSolvedAsDense(30, everyPair, random);
}

// Rows 0 to 2 are a chain whose first pivot is zero; rows 3 to 5 a loop that it does not reach.
TEST(Skyline, AZeroPivotSpoilsTheRowsThatItReachesAndNoOthers) {
  skyline::SymmetricMatrix<> matrix(6, Entries{{0, 1}, {1, 2}, {3, 4}, {4, 5}, {3, 5}});
  std::ranges::fill(matrix.Values, -1.0);
  matrix.Values[0] = 0;
  for (const std::uint32_t row : {1, 2, 3, 4, 5}) matrix.Values[row] = 3;
  std::vector<double> x{1, 1, 1, 1, 1, 1};
  matrix.Solve(x);

  // Row 1's pivot is infinite, and row 2 takes the product of row 1's infinite factor and its own zero in column 0.
  EXPECT_TRUE(std::isinf(matrix.Values[1]));
  EXPECT_TRUE(std::isnan(matrix.Values[2]));
  for (const std::uint32_t row : {0, 1, 2}) EXPECT_TRUE(std::isnan(x[row])) << row;
  for (const std::uint32_t row : {3, 4, 5}) EXPECT_EQ(x[row], 1) << row;
}

TEST(Skyline, RefusesALayoutWhosePositionsPassItsIndex) {
  std::vector<std::uint16_t> heights(400);
  for (std::uint16_t row = 0; row < heights.size(); ++row) heights[row] = row;
  EXPECT_THROW(skyline::SymmetricMatrix<std::uint16_t>{heights}, std::length_error);
  heights.resize(360);
  EXPECT_EQ(skyline::SymmetricMatrix<std::uint16_t>(heights).Values.size(), 360u * 361 / 2);
}

}  // namespace
