// The full-disk tests run on a small disk of their own, which the process mounts before anything starts a thread.

#include <gtest/gtest.h>

#include "tests/durability/full_disk.h"
#include "tests/durability/small_disk.h"

namespace support {

std::string& smallDiskProblem() {
  static std::string problem;
  return problem;
}

}  // namespace support

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  support::smallDiskProblem() = support::SmallDisk::mount();
  const int result = RUN_ALL_TESTS();
  support::SmallDisk::unmount();
  return result;
}
