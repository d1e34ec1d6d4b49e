#pragma once

#include <string>
#include <vector>

class KyDbDatabase;

namespace support {

// What must hold of the HVACR elements beyond the base rules; one line for each broken rule.
// - A diffuser's room and the room's diffuser links name each other, slot by slot.
// - A fan joins at most two ducts.
// - A start node or blockage on a duct takes the duct's section at its outlet.
std::vector<std::string> hvacrFaults(const KyDbDatabase& database);

}  // namespace support
