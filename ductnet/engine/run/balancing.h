#pragma once

#include "ductnet/engine/solver/network_solver.h"

class NSLCalculator;

// The end node that is hardest to serve: of lowest pressure in supply, of highest in extraction, of those that are
// given air (of all when none is). Null without end nodes, or for an unknown flow direction.
const NSLNode* FindReferenceEndNode(const NSLNetwork& network);

namespace engine {

// Balances a solved network as the order asks, and returns how the last solve ended. Flow-rate balancing also reports
// convergence when it gives up with the end pressures still apart.
NetworkSolver::Status balance(NSLCalculator& order, NetworkSolver& solver);

}  // namespace engine
