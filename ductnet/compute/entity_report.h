#pragma once

// The system-description records of a compute run: what the reports join to the results. The building's levels and
// rooms and both catalogues go whole; networks, fans, ducts, diffusers, plenums and local losses only for the networks
// of the run. The drawing kit's errors while opening objects pass to the caller.

#include <string>

#include "ductnet/compute/run_records.h"
#include "ductnet/compute/run_settings.h"

class KyBaseNetworkManager;
class KyDbDatabase;

namespace compute {

// Levels bottom to top, then the unassigned room that diffusers without a room refer to, then the rooms.
void describeLevelsAndRooms(KyDbDatabase& database, const std::u16string& unassignedRoomName, RunRecords& records);

// The duct products, when both project documents are there, and the diffuser products of the HVACR one.
void describeComponents(KyDbDatabase& database, RunRecords& records);

// Networks, fans, ducts, diffusers (a disabled outlet of an on-duct diffuser too) and plenums of the run's networks.
void describeNetworkElements(KyDbDatabase& database, const KyBaseNetworkManager& network, const RunSettings& settings,
                             RunRecords& records);

// The local losses of the run's ducts: the tables that tools carry, the fittings the run computed, tools counted in
// the material and plenum branches. Needs the chain layouts of the inputs and the fitting results.
void describeLocalLosses(KyDbDatabase& database, RunRecords& records);

}  // namespace compute
