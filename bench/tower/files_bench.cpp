// Opening and saving a tower's drawing through the exported functions.

#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/documents.h>

#include "bench/tower/tower_fixture.h"

namespace bench {
namespace {

// KyOpenDB alone: making and destroying the document do not count.
void open(benchmark::State& state) {
  const std::filesystem::path& file = towerFile(state.range(0));
  const support::TempDir dir;
  const std::u16string path = dir.wide("tower.drawing");
  std::filesystem::copy_file(file, dir / "tower.drawing");
  for (auto _ : state) {
    state.PauseTiming();
    {
      host::Drawing drawing(application());
      char16_t error[base::kTextCapacity] = {};
      state.ResumeTiming();
      const bool opened = KyOpenDB(drawing, path.c_str(), error);
      state.PauseTiming();
      if (!opened) {
        state.SkipWithError(base::ToUtf8String(base::textOf(error)).c_str());
        break;
      }
    }
    state.ResumeTiming();
  }
  finish(state);
}
BENCHMARK(open)->Arg(kSmallTower)->Arg(kLargeTower)->Arg(kHugeTower)->Unit(benchmark::kMillisecond);

// Over the same file each time, as a designer who saves now and then.
void save(benchmark::State& state) {
  OpenTower tower(state.range(0));
  const std::u16string path = tower.dir().wide("saved.drawing");
  char16_t error[base::kTextCapacity] = {};
  for (auto _ : state) {
    if (!KySaveDB(tower.document(), path.c_str(), error)) {
      state.SkipWithError(base::ToUtf8String(base::textOf(error)).c_str());
      break;
    }
  }
  finish(state);
}
BENCHMARK(save)->Arg(kSmallTower)->Arg(kLargeTower)->Arg(kHugeTower)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
