#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ductnet/engine/fittings/registry.h"
#include "ductnet/engine/network/fluid_calculator.h"
#include "ductnet/engine/network/registry.h"
#include "ductnet/engine/post_analysis/registry.h"
#include "ductnet/engine/solver/air_duct_power_law.h"
#include "ductnet/engine/solver/convergence.h"
#include "ductnet/engine/solver/network_solver.h"
#include "tests/ductnet/engine/support/blueprint.h"

namespace support {

// Empties the three registries when it goes.
struct RegistryScope {
  ~RegistryScope();
};

std::u16string sampleFittingsPath();

// With the tolerances that a compute run uses.
FTGCalculator& addFittingCalculator(std::uint64_t fittingId, std::uint64_t fittingTypesId);
FTGFittingTypes& addSampleFamilies(std::uint64_t id);

// A blueprint in the registries, as a compute run would put it there; one at a time. The air has 1.2 kg/m³, ducts a
// roughness of 0.15 mm and a range of 100 to 1250 mm. The order keeps dimensions, rounds to nearest and does not
// balance.
class TestNetwork {
 public:
  static constexpr std::uint64_t kId = 7;

  // The catalogue is in millimetres. Each wall is a 250th of its size thick.
  explicit TestNetwork(Blueprint plan, const std::vector<double>& catalogue = {100, 125, 160, 200, 250, 315, 400, 500,
                                                                               630, 800, 1000, 1250});

  NSLNode& node(std::uint64_t id) const { return *network.GetNode(id); }
  NSLLink& link(std::uint64_t id) const { return *network.GetLink(id); }
  NSLLink& chain(std::uint64_t id) const { return *NSLNetwork::GetLinkChain(id, &network); }

  // Makes a fitting of every inner node, and a callback that takes their losses from the sample database.
  void addFittings();

  // Copies the results to a post-analysis network.
  PSANetwork& toPostAnalysis() const;

  NSLFluid& fluid;
  NSLNetwork& network;
  NSLCalculator& order;

 private:
  void addNode(const NodePlan& plan);
  void addDuct(const DuctPlan& plan);
  void updateFittingLosses();

  RegistryScope scope_;
  Blueprint plan_;
  std::vector<FTGFitting*> fittings_;
};

// The solver alone, which also takes networks that a run refuses.
struct TestSolver {
  explicit TestSolver(TestNetwork& net) : air(&net.fluid), solver(net.network, air, criteria) { solver.addLaw(law); }

  DryAirCalculator air;
  MaxMagnitudePressureCorrectionConvergenceCriteria criteria;
  AirDuctPowerLaw law;
  NetworkSolver solver;
};

}  // namespace support
