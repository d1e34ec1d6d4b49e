#pragma once

#include <cstdlib>
#include <string>

namespace support {

// The quick run of `make test` kills a dozen times; DURABILITY_KILLS asks for more, and DURABILITY_SEED for other
// moments than the fixed ones.
inline int killCount(int quick) {
  const char* asked = std::getenv("DURABILITY_KILLS");
  return asked ? std::max(1, std::atoi(asked)) : quick;
}

inline unsigned killSeed() {
  const char* asked = std::getenv("DURABILITY_SEED");
  return asked ? static_cast<unsigned>(std::strtoul(asked, nullptr, 10)) : 20261229u;
}

}  // namespace support
