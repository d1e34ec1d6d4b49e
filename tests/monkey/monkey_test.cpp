// A seeded monkey: random commands, answers, clicks, keys, undos, view and level changes through the exported
// functions, with the networks' invariants checked after each action. A few seeds run here; MONKEY_SEEDS=1000 runs
// more, and MONKEY_SEED=n with MONKEY_SEEDS=1 replays one.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/monkey/monkey.h"

namespace {

TEST(Monkey, LeavesTheDrawingSoundAfterEveryAction) {
  const monkey::Run run = monkey::runFromEnvironment();
  for (int index = 0; index < run.seeds; ++index) {
    const std::uint32_t seed = run.firstSeed + static_cast<std::uint32_t>(index);
    if (run.verbose) std::fprintf(stderr, "seed %u\n", seed);
    const std::string report = monkey::playSeed(seed, run.actions, run.verbose);
    EXPECT_TRUE(report.empty()) << report << "Replay it with MONKEY_SEED=" << seed << " MONKEY_SEEDS=1";
  }
}

}  // namespace
