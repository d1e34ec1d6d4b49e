#pragma once

#include <cstdint>

class FluidCalculator;
class NetworkSolver;
class NSLCalculator;
class NSLNetwork;
class NSLNode;

enum class NSLAirDuctSizingStatus : std::int8_t {
  Ok = 0,
  NoStartNode = 1,
  InvalidSizingData = 2,  // An unknown constraint or sizing mode, or chains that close a loop.
  SolverLinkDataFailed = 3,
  SolverFailed = 4,
  SolverNotConverged = 5,
  SolverStopped = 6,
  SolverError = 7,
};

// The two sizing stages of one run. The network's NodeLinkChains must be up to date.
class AirDuctSizingCalculator {
 public:
  AirDuctSizingCalculator(NetworkSolver& solver, NSLCalculator& calculator, NSLNetwork& network,
                          const FluidCalculator& fluid)
      : solver_(solver), calculator_(calculator), network_(network), fluid_(fluid) {}

  // Finds the start node and gives every chain dimensions with which the network can first be solved.
  // Throws std::out_of_range for a start node without chains.
  NSLAirDuctSizingStatus InitDucts();

  // Sizes the chains for the flows they hold, has the fitting losses recomputed, and solves.
  NSLAirDuctSizingStatus SizeDucts();

 private:
  void sizeByStaticRegain();

  NetworkSolver& solver_;
  NSLCalculator& calculator_;
  NSLNetwork& network_;
  const FluidCalculator& fluid_;
  const NSLNode* startNode_ = nullptr;
};
