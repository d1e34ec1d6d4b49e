#pragma once

// What a compute run writes back into the HVACR entities: the sized outer dimensions of the duct chains, and the
// fitting types and data of junctions, chain vertices and on-duct diffusers. Runs inside the run's transaction; the
// drawing kit's errors while opening objects pass to the caller.

#include "ductnet/compute/run_index.h"
#include "ductnet/compute/run_records.h"

class OdDbDatabase;

namespace compute {

// Each chain once, from its chain result; the results of its links do not touch it. A dimension whose sized value is
// not a finite positive length keeps its value.
void updateDuctDimensions(OdDbDatabase& database, const RunRecords& records);

// Only the fittings that the fitting-loss step computed in this run. A fitting whose type changed first loses its
// stored data, the user's settings and overrides with them.
void writeBackFittingResults(OdDbDatabase& database, const RunRecords& records, const RunIndex& index);

}  // namespace compute
