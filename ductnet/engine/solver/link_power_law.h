#pragma once

#include <cstdint>
#include <optional>

class LinkPowerLaw;
class NetworkSolver;
class NSLLink;
class NSLNode;

// What a law keeps for one link during a solve.
struct LinkPowerLawData {};

// A link during a solve. Everything signed runs from Node0 to Node1, which may be against the link's own direction.
// The iteration works on these records alone, since they lie side by side in memory and the elements do not.
struct SolverLink {
  NSLLink* Link = nullptr;
  LinkPowerLaw* Law = nullptr;
  NSLNode* Node0 = nullptr;  // The end with the smaller equation number.
  NSLNode* Node1 = nullptr;
  std::uint32_t Equation0 = 0;
  std::uint32_t Equation1 = 0;
  bool Reversed = false;           // Node0 is the link's Node1ID.
  bool ResistanceClamped = false;  // The link has next to no resistance, so its pressures say nothing of its flow.
  std::uint64_t OffDiagonalIndex = 0;

  // The law's flow is Conductance · RootPressureDifference, the signed root of the driving pressure difference.
  double RootPressureDifference = 0;
  double Conductance = 0;
  double FlowDerivative = 0;
  double FixedPressureDrop = 0;

  // The demands beyond the link, where they alone decide its flow: everywhere in a tree.
  std::optional<double> ImposedFlow;
  double MassFlowRate = 0;
  double Temperature0 = 0;
  double Temperature1 = 0;

  LinkPowerLawData* Data = nullptr;  // Belongs to the law, and lasts until the next solve.
};

// Turns the pressures at a link's ends into its flow. A call writes only to the link it is given, so the solver may
// call a law for many links at once.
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

  // Sets MassFlowRate and FlowDerivative. Except in the first pass, the resistance follows the previous flow.
  virtual Status ComputeFriction(SolverLink& link, bool firstPass) const = 0;

  // Sets both end temperatures, and the buoyancy, from the temperature of the air that enters. Supply networks only.
  virtual void ComputeHeatLoss(SolverLink& link, double upstreamTemperature) const = 0;

  // Sets RootPressureDifference from the pressures as they are, before each ComputeFriction.
  virtual void UpdateLink(SolverLink& link) const = 0;

  // Writes the results into the element, in the link's own direction.
  virtual void StoreResults(const SolverLink& link) const = 0;
};
