/*
 * Checks the parallel loops for complete visits, repeatable sums, exceptions and reuse of threads.
 * The thread count is set through a global call, so each test sets the count it needs before its
 * first loop.
 */
#include <base/parallel.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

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
  // Floating-point addition depends on grouping, so exact equality requires that the terms are
  // grouped alike for 1 and 7 threads.
  EXPECT_EQ(sumWith(1), sumWith(7));
}

TEST(Parallel, AnExceptionReachesTheCaller) {
  setThreadCount(4);
  const auto failOften = [](std::size_t i) {
    if (i % 10 == 9) throw std::range_error("body");
  };
  EXPECT_THROW(parallelFor(1000, failOften, 1), std::range_error);
}

TEST(Parallel, AShortRangeStaysOnTheCallingThread) {
  setThreadCount(4);
  const std::thread::id caller = std::this_thread::get_id();
  // The set has no lock, which is sound only while the loop stays on one thread, as the test
  // expects.
  std::set<std::thread::id> seen;
  parallelFor(
      100, [&](std::size_t) { seen.insert(std::this_thread::get_id()); }, 100);
  EXPECT_EQ(seen, std::set{caller});
}

// Counts the threads that ever took part in a loop: a thread meets its own copy of this the first time.
std::atomic<int> threadsSeen = 0;
struct FirstVisit {
  FirstVisit() { ++threadsSeen; }
};
thread_local FirstVisit firstVisit;

TEST(Parallel, WorkersStayForTheNextLoopAndOutliveAnException) {
  setThreadCount(4);
  const auto visit = [](std::size_t) {
    // Naming the thread-local object makes a thread construct its copy, which raises the counter
    // once per thread.
    [[maybe_unused]] const FirstVisit& touched = firstVisit;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  };
  const auto fail = [](std::size_t) -> void { throw std::range_error("body"); };
  // One loop may end before every worker has joined, so short loops repeat until all four threads
  // were seen, at most 1000 times.
  for (int warmUp = 0; warmUp < 1000 && threadsSeen < 4; ++warmUp) parallelFor(64, visit, 1);
  ASSERT_EQ(threadsSeen, 4) << "the caller and three workers";
  for (int loop = 0; loop < 20; ++loop) {
    if (loop == 10) {
      EXPECT_THROW(parallelFor(64, fail, 1), std::range_error);
    }
    parallelFor(64, visit, 1);
  }
  EXPECT_EQ(threadsSeen, 4) << "a loop started threads of its own";
}

}  // namespace
}  // namespace base
