#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace support {

// A disk that the tests can fill. Where the system allows unprivileged user namespaces it is a file system of a few
// megabytes, mounted on an empty folder for this process alone, in a user and mount namespace of its own (only a
// process without threads can enter one; the mount goes with the process), and a write that needs more room than is
// left fails with ENOSPC. Elsewhere the folder stays on its own disk, and filling it limits the size of the files
// that the process may write instead, so that a write beyond the room left fails with EFBIG.
class SmallDisk {
 public:
  // Gives the reason when no file system of its own could be mounted, in which case the size limit serves.
  static std::string mount(const std::filesystem::path& folder);
  static const std::filesystem::path& root();

  // Takes what room is left but about `roomLeft` bytes, and gives it back.
  static void fill(std::size_t roomLeft = 0);
  static void free();
  // What the system says of a write that finds the disk full: "No space left on device" or "File too large".
  static std::string fullMessage();
};

}  // namespace support
