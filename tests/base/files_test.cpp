/*
 * Exercises reading, path conversion and atomic replacement of files on a real file system, with
 * each test in its own temporary directory. Besides the content, the tests often check which
 * entries remain in the directory, because a failed or killed write could leave temporary files
 * behind.
 */
#include <base/files.h>
#include <base/text.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"

namespace base {
namespace {

TEST(Files, AWriteFollowsALinkAndTakesEitherSeparator) {
  const support::TempDir dir;
  // The backslash must act as a separator here; the next lines find the same file through an
  // ordinary path.
  writeFileAtomically(toPath(dir.wide() + u"\\plän"), "old");
  std::filesystem::create_symlink(dir / "plän", dir / "link");
  writeFileAtomically(dir / "link", "new");
  EXPECT_EQ(readFile(dir / "plän"), "new");
  EXPECT_THROW(readFile(dir / "missing"), std::system_error);
}

// The rename would put a regular file in place of a pipe or a device, whether it is named or linked to.
TEST(Files, AWriteLeavesWhatIsNotARegularFileAsItIs) {
  const support::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "pipe", dir / "link");
  std::filesystem::create_directory(dir / "folder");
  for (const char* name : {"pipe", "link", "folder"}) {
    SCOPED_TRACE(name);
    try {
      writeFileAtomically(dir / name, "new");
      ADD_FAILURE() << "written";
    } catch (const std::system_error& error) {
      // A folder has its own error code, while the pipe and the link to it share invalid_argument.
      EXPECT_EQ(error.code(), std::string(name) == "folder" ? std::errc::is_a_directory : std::errc::invalid_argument);
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(dir / "pipe")));
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(dir / "link")));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  // Only the pipe, the link and the folder remain, so the refused writes left no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST(Files, APathThatIsNotValidUtf16IsRefusedAndNamesNoOtherFile) {
  EXPECT_EQ(toPath(u"plan\U0001D11E.drawing"), "plan\U0001D11E.drawing");
  // The four cases are a high surrogate before an ordinary character, a low one alone, a pair in
  // the wrong order, and a high one at the end.
  for (const std::u16string lone : {u"plan\xD800.drawing", u"plan\xDFFF.drawing", u"plan\xDC00\xD800", u"plan\xDBFF"}) {
    try {
      toPath(lone);
      ADD_FAILURE() << "converted";
    } catch (const InvalidPath& error) {
      EXPECT_EQ(error.code(), std::errc::illegal_byte_sequence);
      EXPECT_STREQ(error.what(), ("The path \"" + ToUtf8String(lone) + "\" is not valid UTF-16").c_str());
    }
  }
}

TEST(Files, AWriteThatRunsOutOfSpaceLeavesTheOldFileAndNothingElse) {
  const support::TempDir dir;
  writeFileAtomically(dir / "drawing", "old");

  rlimit original;
  getrlimit(RLIMIT_FSIZE, &original);
  // Only the soft limit drops to 100 bytes. Keeping the hard limit lets the process raise the soft
  // one again afterwards.
  const rlimit tight{100, original.rlim_max};
  // By default this signal ends the process when a write passes the limit; ignored, it lets the
  // write fail with an error that can be thrown.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  EXPECT_THROW(writeFileAtomically(dir / "drawing", std::string(1000, 'x')), std::system_error);
  setrlimit(RLIMIT_FSIZE, &original);

  EXPECT_EQ(readFile(dir / "drawing"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A killed save leaves its temporary file unlocked; one being written is locked by its writer.
TEST(Files, AWriteRemovesWhatKilledWritesOfTheSameFileLeftAndNothingElse) {
  const support::TempDir dir;
  writeFileAtomically(dir / "drawing", "old");
  const std::set<std::string> kept = {"drawing",           "drawing.tmp",   "drawing.12x.tmp",
                                      "drawing.7.tmp.bak", "other.123.tmp", "drawing.42.tmp"};
  // Of these, only drawing.123.tmp and drawing.99999999.tmp are missing from the kept set: they
  // have the target's name, then digits alone, then .tmp, and no lock. A name such as
  // drawing.12x.tmp does not fit the form and must survive.
  for (const char* name : {"drawing.123.tmp", "drawing.99999999.tmp", "drawing.tmp", "drawing.12x.tmp",
                           "drawing.7.tmp.bak", "other.123.tmp", "drawing.42.tmp"}) {
    writeFileAtomically(dir / name, "left");
  }
  const int writing = ::open((dir / "drawing.42.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writing, 0);
  // A flock belongs to the open file description, so this lock also stands against a descriptor
  // that the same process opens later. It plays the part of another writer still at work.
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);

  writeFileAtomically(dir / "drawing", "new");
  EXPECT_EQ(namesIn(dir.path()), kept);
  EXPECT_EQ(readFile(dir / "drawing"), "new");
  EXPECT_EQ(readFile(dir / "drawing.42.tmp"), "left");
  ::close(writing);
}

}  // namespace
}  // namespace base
