#pragma once

#include <calcstore/database.h>
#include <calcstore/solver_records.h>

#include <cstdint>
#include <vector>

namespace compute {

// The member links of a chain, from its start: each segment's sub-links, or the segment itself when it has none.
inline std::vector<std::uint64_t> memberLinkIds(const NSLLinkChainInput& chain) {
  std::vector<std::uint64_t> ids;
  for (std::size_t segment = 0; segment < chain.SubSegmentsCounts.size(); ++segment) {
    const auto s = static_cast<std::uint8_t>(segment);
    const std::uint8_t count = chain.SubSegmentsCounts[segment];
    if (count == 0) ids.push_back(KyHVACREngineModelDatabase::EditID(chain.ID, s));
    for (std::uint8_t j = 0; j < count; ++j) ids.push_back(KyHVACREngineModelDatabase::EditID(chain.ID, s, j));
  }
  return ids;
}

}  // namespace compute
