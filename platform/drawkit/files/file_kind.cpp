#include <drawkit/files/file_kind.h>

#include <base/files.h>
#include <base/text.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/drawkit/files/dxf/dxf.h"

bool drawkit::isDxfFile(const OdString& path) {
  if (!base::isValidUtf16(path)) return false;
  // Reading a pipe or a device would wait for bytes that may never come.
  std::error_code unknown;
  if (!std::filesystem::is_regular_file(base::toPath(path), unknown)) return false;
  std::string start(1 << 16, '\0');
  std::ifstream file(base::toPath(path), std::ios::binary);
  start.resize(file.read(start.data(), std::ssize(start)).gcount());
  return dxf::isDxf(start);
}
