#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class LinkPowerLaw;
class NetworkSolver;
class NSLLink;
class NSLNode;

// A link during a solve: what every pass of the iteration reads, in one cache line. Everything signed runs from the
// end of Equation0 to that of Equation1, which may be against the link's own direction. The iteration works on these
// records, which lie side by side in memory, and seldom on the elements, which do not.
struct alignas(64) SolverLink {
  std::uint32_t Equation0 = 0;  // The smaller of the two ends' equation numbers.
  std::uint32_t Equation1 = 0;
  std::uint64_t OffDiagonalIndex = 0;

  // The law's flow is Conductance · RootPressureDifference, the signed root of the driving pressure difference.
  double RootPressureDifference = 0;
  double Conductance = 0;
  double FlowDerivative = 0;
  double MassFlowRate = 0;

  // The demands beyond the link, where they alone decide its flow: everywhere in a tree.
  double ImposedFlow = 0;
  bool HasImposedFlow = false;
  bool ResistanceClamped = false;  // The link has next to no resistance, so its pressures say nothing of its flow.
  bool Reversed = false;           // Equation0 is that of the link's Node1ID.
};
static_assert(sizeof(SolverLink) == 64);

// What a link's record leaves out, kept beside it in the same order.
struct SolverLinkSource {
  NSLLink* Link = nullptr;
  LinkPowerLaw* Law = nullptr;
  NSLNode* Node0 = nullptr;  // The end of Equation0.
  NSLNode* Node1 = nullptr;
};

// The air that has reached a node as the temperatures are followed through the network: its flow and the flow times
// its temperature, both summed over the links that bring it.
struct AirMix {
  double Flow = 0;
  double FlowTimesTemperature = 0;
};

// A link met in that walk: the air enters it with the mix of the node From, and unless To is kNoMix it adds to the mix
// of the node To what it carries out.
struct HeatStep {
  static constexpr std::uint32_t kNoMix = ~std::uint32_t{0};
  std::uint32_t Link = 0;  // Its place in the solver's links.
  std::uint32_t From = 0;
  std::uint32_t To = kNoMix;
  double Flow = 0;  // Its magnitude.
};

// The base of what a law keeps for each link during a solve.
struct LinkPowerLawData {};

// Turns the pressures at a link's ends into its flow. A call writes only to the link it is given and to what the law
// keeps for it, so the solver may call a law for many links at once.
class LinkPowerLaw {
 public:
  enum class Status : std::int8_t { kOk = 0, kUnknownShape = 2, kUnknownThermalShape = 3, kFrictionFailed = 4 };

  virtual ~LinkPowerLaw() = default;

  virtual std::int8_t GetType() const = 0;

  // At the start of every solve.
  virtual void SetSolver(const NetworkSolver* solver) = 0;
  virtual Status CreateLinkData(SolverLink& link) = 0;

  // Sets the Conductance for the linear estimate.
  virtual Status InitLink(SolverLink& link) const = 0;

  // CreateLinkData and then InitLink for each of consecutive links of the solver that follow this law, in one call.
  // False when one of them fails; the others are set up all the same.
  virtual bool CreateLinkData(std::span<SolverLink> links);

  // Sets MassFlowRate and FlowDerivative. Except in the first pass, the resistance follows the previous flow.
  virtual Status ComputeFriction(SolverLink& link, bool firstPass) const = 0;

  // The heat that links lose, in three steps for supply networks, each for every link. Only the second follows the
  // air from link to link; the other two take links that lie side by side and may run for many of them at once.
  // First what the flow and the Reynolds number alone decide.
  virtual void PrepareHeatLoss(std::span<SolverLink> links) const = 0;

  // Then the end temperatures of the links of steps, in their order, each from the mix of air that enters it: without
  // air, from the temperature that its upstream end has. When finish is set, each link is also finished at once.
  virtual void ComputeHeatLoss(std::span<const HeatStep> steps, std::span<AirMix> mixes, bool finish) const = 0;

  // Last the heat given up and the buoyancy, from the end temperatures.
  virtual void FinishHeatLoss(std::span<SolverLink> links) const = 0;

  // Sets RootPressureDifference from the pressures as they are, before each ComputeFriction.
  virtual void UpdateLink(SolverLink& link) const = 0;

  // UpdateLink, then ComputeFriction, for each of consecutive links of the solver that follow this law: a law that
  // does it in one call spares a pass two calls per link. Every link is computed, also after one fails; gives the
  // status of the first that failed.
  virtual Status ComputeFlows(std::span<SolverLink> links, bool firstPass) const;

  // Writes the results into the element, in the link's own direction.
  virtual void StoreResults(const SolverLink& link) const = 0;

  // StoreResults for each of consecutive links of the solver that follow this law, in one call.
  virtual void StoreResults(std::span<const SolverLink> links) const;
};

inline LinkPowerLaw::Status LinkPowerLaw::ComputeFlows(std::span<SolverLink> links, bool firstPass) const {
  Status status = Status::kOk;
  for (SolverLink& link : links) {
    UpdateLink(link);
    const Status computed = ComputeFriction(link, firstPass);
    if (status == Status::kOk) status = computed;
  }
  return status;
}

inline bool LinkPowerLaw::CreateLinkData(std::span<SolverLink> links) {
  bool isReady = true;
  for (SolverLink& link : links) {
    if (CreateLinkData(link) != Status::kOk || InitLink(link) != Status::kOk) isReady = false;
  }
  return isReady;
}

inline void LinkPowerLaw::StoreResults(std::span<const SolverLink> links) const {
  for (const SolverLink& link : links) StoreResults(link);
}
