#include <benchmark/benchmark.h>

#include <optional>
#include <random>

#include "tests/ductnet/engine/support/test_network.h"

namespace {

support::Blueprint shuffledBuilding(const benchmark::State& state) {
  std::mt19937 random(1);
  support::Blueprint plan = support::building(random, static_cast<int>(state.range(0)));
  plan.shuffle(random);
  return plan;
}

// One solve of a supply network with heat loss.
void engine_solve(benchmark::State& state) {
  support::TestNetwork net(shuffledBuilding(state));
  support::TestSolver test(net);
  for (auto _ : state) {
    if (test.solver.Solve() != NetworkSolver::Status::kConverged) return state.SkipWithError("Not converged");
  }
  state.counters["newton_steps"] = static_cast<double>(test.solver.IterationCount);
  state.counters["matrix_entries"] = static_cast<double>(test.solver.Matrix->Values.size());
}
BENCHMARK(engine_solve)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same by a new solver each time, which orders the equations and lays out the matrix first: what a run's first
// solve costs, where engine_solve shows the later ones.
void engine_solve_anew(benchmark::State& state) {
  support::TestNetwork net(shuffledBuilding(state));
  for (auto _ : state) {
    support::TestSolver test(net);
    if (test.solver.Solve() != NetworkSolver::Status::kConverged) return state.SkipWithError("Not converged");
  }
}
BENCHMARK(engine_solve_anew)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Sizing, fitting losses from a database that is not yet read, and shutter balancing.
void engine_run(benchmark::State& state) {
  const support::Blueprint plan = shuffledBuilding(state);
  std::optional<support::TestNetwork> net;
  for (auto _ : state) {
    state.PauseTiming();
    net.emplace(plan).addFittings();
    net->order.SizingMode = KY_AIR_DUCT_SIZING_MODE_COSTANT_PRESSURE_DROP;
    net->order.BalancingMode = KY_AIR_DUCT_BALANCING_MODE_SHUTTER;
    state.ResumeTiming();
    if (net->order.Run() != NSLCalculator::kCalculated) return state.SkipWithError("Not calculated");
  }
}
BENCHMARK(engine_run)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
