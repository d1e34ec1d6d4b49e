// Seeded runs of random edits by the network logic's own functions: after each one, the networks must be as sound as
// the invariants checker asks, one undo must give the drawing as it was before and one redo as it was after, and a
// saved drawing must open as it was.

#include "tests/ductnet/network/random_edits.h"

namespace support {
namespace {

class RandomEditsTest : public RandomEdits {};

TEST_P(RandomEditsTest, KeepsTheNetworksSound) { EXPECT_EQ(run(40), ""); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsTest, testing::Range<std::uint32_t>(1, 65));

}  // namespace
}  // namespace support
