#pragma once

#include <base/export.h>
#include <drawkit/runtime/string.h>

namespace drawkit {

/// Whether the file begins as a text DXF file does. False for one that cannot be read, and for a
/// path that names no regular file (a pipe, a device), which is left unread.
DUCT_API bool isDxfFile(const OdString& path);

}  // namespace drawkit
