#pragma once

#include <string>

class KyHVACRSysNetworkManager;
class KyDbDatabase;

namespace support {

// What the networks storage holds after the edits so far, against what working out every network again gives: each
// owner's elements in their order, and each entity's owner. Empty when they agree. The storage is left worked out.
std::string ownershipDifferences(const KyHVACRSysNetworkManager& network, const KyDbDatabase& database);

}  // namespace support
