#include <base/parallel.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace base {
namespace {

TEST(Parallel, NestedLoopsVisitEveryIndexOnce) {
  setThreadCount(4);
  std::vector<int> visits(40 * 50);
  const auto visitRow = [&](std::size_t row) {
    parallelFor(
        50, [&](std::size_t i) { ++visits[row * 50 + i]; }, 3);
  };
  parallelFor(40, visitRow, 1);
  EXPECT_EQ(visits, std::vector<int>(visits.size(), 1));
}

TEST(Parallel, ASumIsTheSameForAnyThreadCount) {
  const auto sumWith = [](unsigned threads) {
    setThreadCount(threads);
    const auto term = [](std::size_t i) { return 1.0 / (i + 1); };
    return parallelReduce(100'000, 0.0, term, std::plus<>());
  };
  EXPECT_NEAR(sumWith(1), 12.0901, 1e-4);
  EXPECT_EQ(sumWith(1), sumWith(7));
}

TEST(Parallel, AnExceptionReachesTheCaller) {
  setThreadCount(4);
  const auto failOften = [](std::size_t i) {
    if (i % 10 == 9) throw std::range_error("body");
  };
  EXPECT_THROW(parallelFor(1000, failOften, 1), std::range_error);
}

}  // namespace
}  // namespace base
