/*
 * Turns the build's two directory macros into paths, and makes the picture folder when first
 * needed.
 */
#include "tests/support/paths.h"

namespace support {

std::filesystem::path sourceDir() { return SOURCE_DIR; }
std::filesystem::path buildDir() { return BUILD_DIR; }

std::filesystem::path picturePath(std::string_view name) {
  const std::filesystem::path folder = buildDir() / "pictures";
  std::filesystem::create_directories(folder);
  // concat keeps dots: "a.b" becomes "a.b.png".
  return (folder / name).concat(".png");
}

}  // namespace support
