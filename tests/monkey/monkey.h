#pragma once

#include <cstdint>
#include <string>

namespace monkey {

/// How many seeds, from which, and how many actions each. The environment can say: MONKEY_SEEDS (how many),
/// MONKEY_SEED (the first), MONKEY_ACTIONS (per seed) and MONKEY_VERBOSE (print each action as it is done, which a
/// crash cannot swallow).
struct Run {
  std::uint32_t firstSeed = 1;
  int seeds = 4;
  int actions = 40;
  bool verbose = false;
};
Run runFromEnvironment();

/// Plays one seed on a fresh drawing and checks the drawing after each action. Empty when nothing broke; otherwise
/// the seed, the actions that led there, one a line, and what broke. The same seed plays the same actions again.
std::string playSeed(std::uint32_t seed, int actions, bool verbose);

}  // namespace monkey
