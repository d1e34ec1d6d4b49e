/*
 * Ties a uniquely named directory under the system's temporary one to an object's lifetime.
 */
#include "tests/support/temp_dir.h"

#include <base/files.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace support {

TempDir::TempDir() {
  std::string name = std::filesystem::temp_directory_path() / "ductcore-XXXXXX";
  // mkdtemp writes the final name over the X's in place, so name is the real path afterwards.
  if (!::mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  path_ = name;
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failed removal without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string TempDir::wide(std::string_view name) const {
  return base::fromPath(name.empty() ? path_ : path_ / name);
}

}  // namespace support
