#include <base/files.h>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "tests/support/temp_dir.h"

namespace base {
namespace {

TEST(Files, AWriteFollowsALinkAndTakesEitherSeparator) {
  const support::TempDir dir;
  writeFileAtomically(toPath(dir.wide() + u"\\plän"), "old");
  std::filesystem::create_symlink(dir / "plän", dir / "link");
  writeFileAtomically(dir / "link", "new");
  EXPECT_EQ(readFile(dir / "plän"), "new");
  EXPECT_THROW(readFile(dir / "missing"), std::system_error);
}

TEST(Files, AWriteThatRunsOutOfSpaceLeavesTheOldFileAndNothingElse) {
  const support::TempDir dir;
  writeFileAtomically(dir / "drawing", "old");

  rlimit original;
  getrlimit(RLIMIT_FSIZE, &original);
  const rlimit tight{100, original.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  EXPECT_THROW(writeFileAtomically(dir / "drawing", std::string(1000, 'x')), std::system_error);
  setrlimit(RLIMIT_FSIZE, &original);

  EXPECT_EQ(readFile(dir / "drawing"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace base
