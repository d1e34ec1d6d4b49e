#pragma once

// The report records of a compute run that describe the building rather than a network: its levels, bottom to top,
// and its rooms, after the unassigned room that diffusers without a room refer to.

#include <string>

#include "ductnet/compute/run_records.h"

class KyDbDatabase;

namespace compute {

void describeLevelsAndRooms(KyDbDatabase& database, const std::u16string& unassignedRoomName, RunRecords& records);

}  // namespace compute
