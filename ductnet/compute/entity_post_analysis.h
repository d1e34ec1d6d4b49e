#pragma once

// The drawing's share of the post-analysis: what the start nodes and the fans add to its inputs, which nodes get a
// number, and the numbers written back afterwards. The kit's errors while opening objects pass to the caller.

#include "ductnet/compute/run_records.h"

class KyDbDatabase;
class OdDbDatabase;

namespace compute {

// Fills the network inputs from their start nodes (a network whose start node is not one keeps a default record),
// the fan data from the fans (the last fan of a network in node order wins), and the nodes' two flags.
void describePostAnalysisNodes(OdDbDatabase& database, RunRecords& records);

// The material of each duct from its link's product in the base catalogue; a duct of no product keeps the defaults.
// Before the inputs are saved, while they are parallel to the links.
void describePostAnalysisDucts(KyDbDatabase& database, RunRecords& records);

// Nodes and on-duct diffuser outlets take their numbers; chain vertices and a diffuser's inner node are not numbered.
void writeNodeNumbers(OdDbDatabase& database, const RunRecords& records);

}  // namespace compute
