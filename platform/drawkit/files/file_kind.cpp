#include <drawkit/files/file_kind.h>

#include <base/files.h>
#include <base/text.h>

#include <fstream>

#include "platform/drawkit/files/dxf/dxf.h"

bool drawkit::isDxfFile(const OdString& path) {
  if (!base::isValidUtf16(path)) return false;
  std::string start(1 << 16, '\0');
  std::ifstream file(base::toPath(path), std::ios::binary);
  start.resize(file.read(start.data(), std::ssize(start)).gcount());
  return dxf::isDxf(start);
}
