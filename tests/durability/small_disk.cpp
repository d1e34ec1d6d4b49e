/*
 * Makes a write run out of room on demand, in one of two ways that mount settles. It records the
 * folder and tries to put a tmpfs on it, and a flag set only on success tells fill, free and
 * fullMessage whether to work with a filler file or with a limit on file sizes. mount must come
 * first, since folder and flag are shared by the whole process.
 */
#include "tests/durability/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <vector>

namespace support {
namespace {

constexpr const char* kSize = "size=16m";

std::filesystem::path& mountPoint() {
  static std::filesystem::path point;
  return point;
}

bool& mounted() {
  static bool isMounted = false;
  return isMounted;
}

std::filesystem::path filler() { return mountPoint() / "filler"; }

void limitFileSizes(rlim_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit moves, so free can raise it again: its RLIM_INFINITY comes out as the hard
  // limit.
  limit.rlim_cur = std::min(bytes, limit.rlim_max);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

bool writeTo(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  // Closing flushes the buffer, so an error of the write itself may show only here.
  out.close();
  return !out.fail();
}

std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::string SmallDisk::mount(const std::filesystem::path& folder) {
  mountPoint() = folder;
  // Without its own file system a write beyond the size limit must fail, not end the process.
  std::signal(SIGXFSZ, SIG_IGN);
  // Read before unshare, because the new namespace shows overflow ids until the maps are written.
  const uid_t user = ::getuid();
  const gid_t group = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return failure("unshare of a user and mount namespace");
  // The files keep their owner inside the namespace.
  if (!writeTo("/proc/self/setgroups", "deny") ||
      !writeTo("/proc/self/uid_map", std::to_string(user) + " " + std::to_string(user) + " 1") ||
      !writeTo("/proc/self/gid_map", std::to_string(group) + " " + std::to_string(group) + " 1")) {
    return failure("mapping the user into the namespace");
  }
  if (::mount("durability", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kSize) != 0)
    return failure("mount of a tmpfs");
  mounted() = true;
  return {};
}

const std::filesystem::path& SmallDisk::root() { return mountPoint(); }

void SmallDisk::fill(std::size_t roomLeft) {
  if (!mounted()) return limitFileSizes(roomLeft);
  const int file = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return;
  const std::vector<char> block(1 << 16, 'f');
  for (std::size_t size = block.size(); size > 0;) {
    if (::write(file, block.data(), size) < 0) size /= 2;  // The last pages one by one, up to the last byte.
  }
  // The filler is cut by roomLeft bytes, or to nothing when it is no longer than that.
  if (const off_t full = ::lseek(file, 0, SEEK_END); roomLeft > 0 && full > 0) {
    ::ftruncate(file, full > static_cast<off_t>(roomLeft) ? full - static_cast<off_t>(roomLeft) : 0);
  }
  ::close(file);
}

void SmallDisk::free() {
  if (!mounted()) return limitFileSizes(RLIM_INFINITY);
  ::unlink(filler().c_str());
}

std::string SmallDisk::fullMessage() { return std::strerror(mounted() ? ENOSPC : EFBIG); }

}  // namespace support
