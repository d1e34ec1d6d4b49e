#pragma once

// The post-analysis of a compute run: the solver's records become the post-analysis inputs, the engine's analysis
// runs on them, and its results become the output records. What the drawing adds to the inputs (the start nodes'
// costs, the fans, the catalogue's materials, which nodes are numbered) is filled in by the drawing's side between
// building and saving.

#include "ductnet/compute/run_records.h"

namespace compute {

// One default network input per solver network, one node input per solver node with the solver's pressures, and,
// when `withDucts`, one duct input per solver link with its sized values. Index-parallel to the solver lists.
void buildPostAnalysisInputs(RunRecords& records, bool withDucts);

// The caller holds the engine registries. An element whose id is taken, or whose network is missing, is skipped.
void createPostAnalysisElements(const RunRecords& records);
// Analyses every network and collects the totals, the node results and the duct results (links, then chains).
void runPostAnalysis(RunRecords& records);

}  // namespace compute
