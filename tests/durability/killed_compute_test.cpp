// A calculation that is killed at any moment leaves a store that opens and that the next calculation fills as if
// nothing had happened, and a drawing file as it was.

#include <base/files.h>
#include <calcstore/database.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/durability/child_process.h"
#include "tests/durability/durability_settings.h"
#include "tests/durability/office.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

TEST(KilledCompute, LeavesAStoreThatTheNextCalculationUsesAndTheDrawingAsItWas) {
  const support::TempDir dir;
  support::drawOffice(dir.path());
  std::chrono::steady_clock::duration took{};
  {
    support::OfficeSession office(dir.path());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(office.compute(), ComputeResults::Done) << base::ToUtf8String(office.error);
    // The length of one undisturbed calculation sets the range of the delays below.
    took = std::chrono::steady_clock::now() - start;
  }
  const auto uninterrupted = support::storedRowCounts(dir.path());
  const std::string drawing = base::readFile(dir / "office.drawing");
  RecordProperty("compute_us", std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));

  // One generator serves the whole loop, so a seed repeats the same fractions of took, though not
  // the same delays, as took is measured in each run.
  std::mt19937 random(support::killSeed());
  const int kills = support::killCount(6);
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    {
      support::ChildProcess computing(support::programPath("durability_child"), {"compute", dir.path().string()});
      // The child says this once its office is open, so the delay counts from about the start of
      // the calculation and not of the process.
      ASSERT_EQ(computing.readLine(60s), "computing");
      // With took at 500 ms the delay lies between 0 and 600 ms, so some kills may come after the
      // calculation has finished.
      std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(
          took * std::uniform_real_distribution<double>(0.0, 1.2)(random)));
      computing.kill();
    }
    EXPECT_EQ(base::readFile(dir / "office.drawing"), drawing);
    EXPECT_NO_THROW(KyHVACREngineModelDatabase store(base::fromPath(dir.path())));
    // This throws if the integrity check fails. The counts are not compared yet, as the
    // calculation may have been cut short.
    EXPECT_NO_THROW(support::storedRowCounts(dir.path()));

    support::OfficeSession office(dir.path());
    ASSERT_EQ(office.compute(), ComputeResults::Done) << base::ToUtf8String(office.error);
    EXPECT_EQ(support::storedRowCounts(dir.path()), uninterrupted);
  }
}

}  // namespace
