#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace support {

// A file system of a few megabytes, mounted on an empty folder for this process alone: the process enters a user and
// mount namespace of its own, which needs no privileges where the system allows unprivileged user namespaces. Only a
// process without threads can; the mount goes with the process.
class SmallDisk {
 public:
  // Gives the reason when the disk cannot be made.
  static std::string mount(const std::filesystem::path& folder);
  static const std::filesystem::path& root();

  // Takes what room is left but about `roomLeft` bytes, so that a write that needs more fails with ENOSPC, and gives it
  // back.
  static void fill(std::size_t roomLeft = 0);
  static void free();
};

}  // namespace support
