#pragma once

#include <string>

namespace support {

// Why the small disk could not be mounted, or empty.
std::string& smallDiskProblem();

}  // namespace support
