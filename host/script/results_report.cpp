/*
 * Reads a finished calculation back from the store in a folder and prints it network by network,
 * counting what makes it unsound. printResults opens the store and passes one CalculationTrouble
 * through printNetwork for each network, which prints the solver runs, the fan duty, the failed
 * fittings and then the ducts. A part with no result is reported in the text and does not stop the
 * rest.
 */
#include "host/script/results_report.h"

#include <base/text.h>
#include <calcstore/database.h>
#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "host/script/mistakes_report.h"

namespace script {

namespace {

using Store = KyHVACREngineModelDatabase;

constexpr double kSecondsPerHour = 3600.0;
constexpr std::uint8_t kFittingFailed = 2;

// Only 0 counts as solved in printNetwork; a number not listed here is shown as it is.
std::string solverOutcome(std::int32_t result) {
  switch (result) {
    case 0: return "converged";
    case 1: return "FAILED: a duct has no friction law, no shape or no friction factor";
    case 2: return "DID NOT CONVERGE";
    case 3: return "INVALID INPUT: no fluid or start node, an unknown constraint or sizing mode, or a closed loop";
    default: return fmt::format("ended with the unknown result {}", result);
  }
}

// Where a fitting is: a node of its own, or a vertex of a duct chain.
std::string fittingPlace(std::uint64_t id) {
  const std::string handle = handleText(Store::GetObjectId(id));
  const std::uint8_t vertex = Store::GetSubId(id);
  // The id carries both the object and a vertex number; kWhole in the second place marks the
  // object itself.
  return vertex == Store::kWhole ? "at " + handle : fmt::format("at vertex {} of duct chain {}", vertex, handle);
}

std::string sizeText(const NSLLinkOutput& duct, std::int8_t shape) {
  // NaN stands for a duct without a size and must be caught before the formatting. Sizes are
  // stored in metres: 0.6 by 0.3 prints as 600x300, a round 0.25 as Ø250.
  if (std::isnan(duct.Dim1Sized)) return "-";
  if (shape == KY_LINK_SHAPE_RECTANGULAR)
    return fmt::format("{:.0f}x{:.0f}", duct.Dim1Sized * 1e3, duct.Dim2Sized * 1e3);
  return fmt::format("Ø{:.0f}", duct.Dim1Sized * 1e3);
}

void printDucts(const Store& store, std::uint64_t network, std::ostream& out) {
  std::vector<NSLLinkChainInput> chains;
  store.LoadAllOfNetwork(chains, network);
  out << fmt::format("    {:<10} {:>11} {:>8} {:>9} {:>7} {:>7} {:>7}\n", "duct", "size mm", "length m", "flow m3/h",
                     "v m/s", "R Pa/m", "dp Pa");
  for (const NSLLinkChainInput& chain : chains) {
    // NetworkID and ID tell Load which result to fetch, so they are set first.
    NSLLinkOutput duct;
    duct.NetworkID = network;
    duct.ID = chain.ID;
    const std::string name = handleText(Store::GetObjectId(chain.ID));
    if (!store.Load(duct)) {
      out << fmt::format("    {:<10} has no result\n", name);
      continue;
    }
    // Mass flow over density gives m3/s: 0.12 kg/s at 1.2 kg/m3 is 0.1, printed as 360 m3/h. The
    // sign tells the direction and is dropped.
    const double flow = std::abs(duct.MassFlowRateFlowDirection) / duct.AverageFluidDensity * kSecondsPerHour;
    // A chain of length 0 shows 0 instead of a division by zero.
    const double friction = chain.Length > 0 ? duct.LinearLossesPressureDropFlowDirection / chain.Length : 0.0;
    out << fmt::format("    {:<10} {:>11} {:>8.2f} {:>9.0f} {:>7.2f} {:>7.2f} {:>7.1f}\n", name,
                       sizeText(duct, chain.Shape), chain.Length, flow, std::abs(duct.FlowVelocityFlowDirection),
                       friction, duct.TotalPressureDropFlowDirection);
  }
}

void printNetwork(const Store& store, const NSLNetworkInput& network, CalculationTrouble& trouble, std::ostream& out) {
  SDRNetwork named;
  named.ID = network.ID;
  store.Load(named);
  const std::string kind = network.FlowDirection == KY_FLOW_DIRECTION_EXTRACTION ? "extraction" : "supply";
  const std::string name = named.Name.empty() ? "" : " \"" + base::ToUtf8String(named.Name) + "\"";
  out << fmt::format("  {} network{} from start node {}\n", kind, name, handleText(Store::GetObjectId(network.ID)));

  std::vector<NSLCalculatorOutput> runs;
  store.LoadAllOfNetwork(runs, network.ID);
  // A network with no run at all starts as unsolved, and one failed run among several is enough to
  // make it so. It adds 1 to unsolved however many runs failed.
  bool solved = !runs.empty();
  for (const NSLCalculatorOutput& run : runs) {
    out << fmt::format("    solver: {} after {} iterations\n", solverOutcome(run.Result),
                       run.ConvergenceIterationCount);
    solved = solved && run.Result == 0;
  }
  if (runs.empty()) out << "    solver: NO RESULT\n";
  if (!solved) ++trouble.unsolved;

  PSANetworkOutput duty;
  duty.ID = network.ID;
  if (store.Load(duty)) {
    out << fmt::format("    flow {:.0f} m3/h, fan pressure {:.0f} Pa, power {:.2f} kW\n", duty.VolumetricFlowRate,
                       duty.TotalPressure, duty.ElectricPower);
  } else {
    out << "    NO FAN DUTY: the network has no post-analysis result\n";
    ++trouble.missingAnalysis;
  }

  std::vector<FTGFittingOutput> fittings;
  store.LoadAllOfNetwork(fittings, network.ID);
  for (const FTGFittingOutput& fitting : fittings) {
    if (fitting.Result != kFittingFailed) continue;
    out << "    FITTING FAILED " << fittingPlace(fitting.ID) << ": no loss could be found for it\n";
    ++trouble.failedFittings;
  }
  printDucts(store, network.ID, out);
}

}  // namespace

CalculationTrouble printResults(const std::u16string& directory, std::ostream& out) {
  CalculationTrouble trouble;
  if (!Store::Exists(directory)) {
    out << "  THE CALCULATION STORE IS MISSING\n";
    // Counted, so that the caller can tell a missing store from a drawing with no network, which
    // adds nothing to the counts.
    ++trouble.missingAnalysis;
    return trouble;
  }
  const Store store(directory);
  std::vector<NSLNetworkInput> networks;
  store.LoadAll(networks);
  trouble.networks = static_cast<int>(networks.size());
  if (networks.empty()) out << "  the drawing has no network to calculate\n";
  for (const NSLNetworkInput& network : networks) printNetwork(store, network, trouble, out);
  return trouble;
}

}  // namespace script
