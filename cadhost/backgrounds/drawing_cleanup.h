#pragma once

#include <drawkit/runtime/string.h>

/// Readies the copy of a background drawing: flattens it onto z = 0, purges what nothing uses and writes it back over
/// itself as a drawing file, also when it was a DXF file. False, with the file as it was, when the kit reads no
/// drawing from it. Errors of the kit pass on as OdError.
namespace cadhost {

bool cleanBackgroundDrawing(const OdString& path);

}  // namespace cadhost
