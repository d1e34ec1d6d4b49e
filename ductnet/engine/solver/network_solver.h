#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "ductnet/engine/solver/equation_order.h"
#include "ductnet/engine/solver/for_overwrite.h"
#include "ductnet/engine/solver/incidence.h"
#include "ductnet/engine/solver/link_power_law.h"
#include "ductnet/engine/solver/place_table.h"
#include "ductnet/engine/solver/skyline_matrix.h"

class ConvergenceCriteria;
class FluidCalculator;
class NSLNetwork;

// Finds the pressures and flows of a network from its nodes' demands and its start nodes' pressures, by Newton's method
// on the mass balance of every other node. Each Solve starts afresh from the elements as they are and leaves its
// results there. Owns nothing that it is given; one thread uses it at a time.
class NetworkSolver {
 public:
  enum class Status : std::int8_t {
    kConverged = 0,
    kLinkDataFailed = 1,  // A link lacks a node, a law or a shape, or its friction has no value.
    kFailed = 2,
    kIterationLimit = 3,
    kStopped = 4,
  };

  NetworkSolver(NSLNetwork& network, const ::FluidCalculator& fluid, const ConvergenceCriteria& criteria)
      : Network(&network), FluidCalculator(&fluid), Criteria(&criteria) {}

  // The first law of a type stays.
  void addLaw(LinkPowerLaw& law) { Laws.emplace(law.GetType(), &law); }

  NSLNode& node(std::size_t equation) const;

  // Without convergence the links hold the last step and the nodes' flow sums are stale.
  // Throws std::invalid_argument for an unknown flow-rate unit.
  Status Solve();

  NSLNetwork* Network;
  const ::FluidCalculator* FluidCalculator;
  const ConvergenceCriteria* Criteria;
  std::unordered_map<std::int8_t, LinkPowerLaw*> Laws;

  // Nodes are in the order of their equations, the fixed ones after the unknown; links in that of their Node0.
  std::vector<NSLNode*> UnknownNodes;
  std::vector<NSLNode*> FixedNodes;
  engine::OverwrittenVector<SolverLink> Links;
  engine::OverwrittenVector<SolverLinkSource> Sources;  // Beside Links.
  engine::Incidence NodeAdjacency;                      // From an equation number to positions in Links.
  std::vector<double> Pressures;                        // Of all nodes.
  std::vector<double> Corrections;                      // Of the unknown nodes.
  // By equation number, for the laws, which would otherwise meet the nodes far apart in memory.
  std::vector<std::int8_t> NodeTypes;
  std::vector<double> Elevations;
  std::unique_ptr<skyline::SymmetricMatrix<>> Matrix;
  std::uint64_t IterationCount = 0;

 private:
  // A pass spends some nanoseconds on an element, so it takes many to be worth a thread.
  static constexpr std::size_t kGrain = 12288;
  // Links that a serial pass takes through the laws at once, and on into the matrix, or that the set-up and the results
  // hand to the laws at once: they stay in the nearest cache from one pass over them to the next.
  static constexpr std::size_t kBlock = 256;

  // Setting up, in network_solver_setup.cpp.
  bool NumberNodes();
  void createLinks(const engine::OverwrittenVector<engine::LinkEnds>& ends);
  // The places of the links' ends and the order of the equations, from the nodes' ids and kinds in their order, which
  // it reads from the network unless given them. False when a link names no node of the network.
  bool numberEquations(engine::OverwrittenVector<engine::OrderedNode>& nodes,
                       engine::OverwrittenVector<engine::LinkEnds>& ends);
  // The node's entries in the arrays by equation.
  void takeEquation(NSLNode& node, std::uint32_t equation);
  // Whether the links are those of the last layout, given that the nodes are.
  bool refreshLinks();
  void findImposedFlows();
  void stripLeaves();
  bool CreateLinkData();
  void CreateMatrix();
  // On the calling thread: the walk may run on a worker, whose allocator would keep the memory once the solve is over.
  void reserveWalk();

  void ComputeInitialEstimate();
  Status iterate();
  // Leaves the temperatures stale where the flows have changed.
  bool Assemble(bool firstPass);
  void solveForCorrections();
  // Fills the matrix with the coefficient of every link, and the first entries of the right-hand side with minus the
  // demands and term(link's place, end, sum) of each link at the row of its end 0 (Equation0) or 1. A link from a
  // node to itself adds the term of end 0, then that of end 1.
  template <class Term>
  void assembleRows(double SolverLink::*coefficient, std::vector<double>& rightHandSide, const Term& term);
  // The same sums link by link, which on one thread reads each link once: the matrix and the right-hand side cleared,
  // then the links' terms in their order.
  void clearRows(std::vector<double>& rightHandSide);
  template <class Term>
  void assembleLinks(std::size_t begin, std::size_t end, double SolverLink::*coefficient,
                     std::vector<double>& rightHandSide, const Term& term);
  // Whether a pass over the links runs on one thread.
  bool isSerial() const;
  // Once the links have their laws: a pass then hands each law its links a run at a time.
  void findLawRuns();
  // Calls call(law, links) for each run of the links from begin to end that follow one law.
  template <class Call>
  void forEachLawRun(std::size_t begin, std::size_t end, const Call& call);
  // The laws' flows of the links from begin to end. False when a law fails for one of them.
  bool computeLawFlows(std::size_t begin, std::size_t end, bool firstPass);
  void applyCorrections(double relaxation);
  void propagateTemperatures();
  // The steps of propagateTemperatures: what each link's flow decides, with its ends and each node's inflows counted;
  // the order in which the air meets the links, into heatSteps_; the temperatures in that order.
  void prepareWalk();
  std::span<const HeatStep> orderWalk();
  void walkTemperatures(std::span<const HeatStep> steps);
  void storeLinkResults();
  // The pressures, and once converged the sums of the flows at each node.
  void storeNodeResults(bool converged);

  bool isUnknown(std::uint32_t equation) const { return equation < UnknownNodes.size(); }

  engine::PlaceTable nodePlaces_;  // From a node's id to its place in the network.
  // The order of the equations and of the links depends only on the nodes, their kinds and the links' ends. While
  // those stay, a solve keeps the order, the links' places and the matrix's layout of the solve before.
  engine::OverwrittenVector<std::uint64_t> equationIds_;  // The nodes' ids, by equation number; none without a layout.
  std::vector<std::uint32_t> equations_;                  // By place in the network.
  std::vector<std::uint32_t> linkPlaces_;                 // By place in the network: the link's place in Links.
  bool isMatrixLaidOut_ = false;
  // The order in which the network's leaves are stripped, each with the link that it is stripped of.
  struct Strip {
    std::uint32_t link;
    std::uint32_t leaf;
  };
  std::vector<Strip> strips_;
  bool areStripsLaidOut_ = false;
  std::vector<double> carried_;        // By equation number: the demands of each node and of all stripped into it.
  std::vector<double> demands_;        // By equation number.
  std::vector<double> previousFlows_;  // By link, as of the iteration before.
  std::vector<double> lawFlows_;       // By link, before the demands are imposed.
  std::vector<double> linkDensities_;  // By link, as the law left them in the elements.
  // Consecutive links that follow one law, each run by the place after its last link.
  struct LawRun {
    std::size_t end;
    const LinkPowerLaw* law;
  };
  std::vector<LawRun> lawRuns_;

  // Kept from one propagation of the temperatures to the next.
  std::vector<std::uint32_t> linksToCome_;  // By node: its inflows that the walk has yet to meet.
  std::vector<AirMix> mixes_;               // By node.
  std::vector<std::uint32_t> ready_;
  struct WalkLink {
    std::uint32_t upstream;
    std::uint32_t downstream;
    double flow;  // Its magnitude.
  };
  std::vector<WalkLink> walkLinks_;
  std::vector<HeatStep> heatSteps_;  // In the order of the walk.
  bool temperaturesStale_ = false;
};
