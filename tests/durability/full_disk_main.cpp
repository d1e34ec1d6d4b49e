// The full-disk tests run on a small disk of their own. Only a process without threads can mount one, and a sanitizer
// may have started a thread before main, so the tests run in a child, which has only the thread that forked it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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
  char folder[] = "/tmp/durability-disk-XXXXXX";
  if (!::mkdtemp(folder)) {
    std::perror("mkdtemp");
    return 1;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    support::smallDiskProblem() = support::SmallDisk::mount(folder);
    return RUN_ALL_TESTS();
  }
  int status = 0;
  const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
  // The disk went with the child, and left the folder empty.
  ::rmdir(folder);
  if (!waited) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
