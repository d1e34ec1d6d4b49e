#pragma once

#include <filesystem>
#include <string>

namespace support {

// A file system of a few megabytes of its own, mounted for this process alone: the process enters a user and mount
// namespace of its own, which needs no privileges where the system allows unprivileged user namespaces. Call it
// before any thread starts; the mount goes with the process.
class SmallDisk {
 public:
  // Gives the reason when the disk cannot be made.
  static std::string mount();
  static void unmount();
  static const std::filesystem::path& root();

  // Takes what room is left, so that the next write fails with ENOSPC, and gives it back.
  static void fill();
  static void free();
};

}  // namespace support
