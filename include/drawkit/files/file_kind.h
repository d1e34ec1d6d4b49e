#pragma once

#include <base/export.h>
#include <drawkit/runtime/string.h>

namespace drawkit {

/// Whether the file begins as a text DXF file does. False for one that cannot be read.
DUCT_API bool isDxfFile(const OdString& path);

}  // namespace drawkit
