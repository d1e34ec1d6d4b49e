#pragma once

#include <drawkit/files/stream.h>

namespace drawkit {

/// Opens a file through the application's system services, or the default ones when it gave none.
OdStreamBufPtr openForReading(const OdString& path);

}  // namespace drawkit
