// Seeded runs of random edits in which the networks storage, which each edit brings up to date only around what it
// changed, must hold what working out every network again gives, before and after each edit and after its undo and
// redo.

#include "tests/ductnet/network/ownership_check.h"
#include "tests/ductnet/network/random_edits.h"

namespace support {
namespace {

class FollowedOwnershipEdits : public RandomEdits {
 protected:
  // What the run did last, undo and redo included, is checked before the next edit.
  Outcome edit(std::string& log, std::string& broken) override {
    if (std::string found = ownershipDifferences(network(), database()); !found.empty()) {
      broken = "before it: " + found;
      return Outcome::Done;
    }
    const Outcome outcome = RandomEdits::edit(log, broken);
    if (std::string found = ownershipDifferences(network(), database()); broken.empty() && !found.empty()) {
      broken = found;
    }
    return outcome;
  }
};

TEST_P(FollowedOwnershipEdits, MatchWorkingEverythingOut) { EXPECT_EQ(run(40), ""); }

INSTANTIATE_TEST_SUITE_P(Seeds, FollowedOwnershipEdits, testing::Range<std::uint32_t>(1, 17));

}  // namespace
}  // namespace support
