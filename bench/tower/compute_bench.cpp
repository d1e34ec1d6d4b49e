// The whole calculation of a tower through KyCompute: sizing, fitting losses and shutter balancing, the store and the
// write-back into the drawing.

#include <base/text.h>
#include <ductnet/exports.h>

#include "bench/tower/tower_fixture.h"

namespace bench {
namespace {

// Each run starts from the drawing as the last one left it, as a designer's second calculation does; the first one is
// made before the timing, so that every timed run writes back the same sizes. The engine runs loops on several
// threads: "process_ms" gives the CPU time of all of them.
void compute(benchmark::State& state) {
  OpenTower tower(state.range(0));
  const KyHVACRSysComputeSettings settings = support::Tower::computeSettings();
  char16_t error[base::kTextCapacity] = {};
  const auto run = [&] { return KyCompute(tower.document(), settings, error); };
  if (run() != ComputeResults::Done) return state.SkipWithError(base::ToUtf8String(base::textOf(error)).c_str());
  const ProcessTime threads(state);
  for (auto _ : state) {
    if (run() != ComputeResults::Done) {
      state.SkipWithError(base::ToUtf8String(base::textOf(error)).c_str());
      break;
    }
  }
  finish(state);
}
BENCHMARK(compute)->Arg(kSmallTower)->Arg(kLargeTower)->Arg(kHugeTower)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
