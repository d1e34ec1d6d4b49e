// A tower's storey in the level view, as a host shows it in a window of 1280 by 800 pixels.

#include <cadhost/api/commands.h>
#include <cadhost/api/views.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/view.h>
#include <coreentities/records/drawing_records.h>
#include <drawkit/graphics/view.h>
#include <ductnet/command_types.h>

#include <cmath>
#include <memory>

#include "bench/tower/tower_fixture.h"
#include "host/answers.h"
#include "host/windows.h"

namespace bench {
namespace {

using support::Tower;

constexpr int kWheelNotch = 120;

// The whole storey in sight, then one notch of the wheel in and one out, in turn, each painted as the host paints.
void paint(benchmark::State& state) {
  ShownStorey shown(state.range(0), Tower::mainEnd(Tower::kSupply) + 20.0);
  int notch = kWheelNotch;
  for (auto _ : state) {
    shown.windows().wheel(shown.view(), ShownStorey::kWidth / 2, ShownStorey::kHeight / 2, notch);
    notch = -notch;
  }
  finish(state);
}
BENCHMARK(paint)->Arg(kSmallTower)->Arg(kLargeTower)->Arg(kHugeTower)->Unit(benchmark::kMillisecond);

// With the duct command waiting for its second point and object snap on, the mouse goes to and fro across the mains
// and the branches of four bays; each move is painted as the host paints it.
void mouse_move(benchmark::State& state) {
  ShownStorey shown(state.range(0), 4 * Tower::kBayWidth);
  {
    auto settings = shown.tower().drawing().settings();
    settings->data.osnapOn = true;
    shown.tower().drawing().modify(*settings);
  }
  const std::size_t storey = shown.storey();
  const double middle = (Tower::kBays / 2) * Tower::kBayWidth;
  const OdGePoint3d start = Tower::onMain(Tower::kSupply, storey, middle + Tower::kSupply.southBranchX + 1.5);
  const OdGsDCPoint from = shown.pixelOf(Tower::onMain(Tower::kExtraction, storey, middle - Tower::kBayWidth));
  const OdGsDCPoint to = shown.pixelOf(Tower::onMain(Tower::kSupply, storey, middle + 2 * Tower::kBayWidth));
  constexpr int kSteps = 64;

  std::int64_t snapped = 0;
  host::Answers answers(shown.tower().drawing());
  answers.type(shown.typed(start)).then([&] {
    int step = 0;
    const auto move = [&] {
      const int along = step < kSteps ? step : 2 * kSteps - step;
      step = (step + 1) % (2 * kSteps);
      shown.windows().mouseMove(shown.view(), from.x + (to.x - from.x) * along / kSteps,
                                from.y + (to.y - from.y) * along / kSteps);
    };
    // The first search after opening measures every entity for the spatial index.
    move();
    for (auto _ : state) {
      move();
      snapped += shown.view()->Editor().isSnapped();
    }
  });
  KyExecuteCommandObject(shown.tower().document(), KyZAMModuleType::HVACRLogic, KyHVACRCommandType::AirDuctChain, 0);
  if (snapped == 0) state.SkipWithError("No move snapped to a duct");
  state.counters["snapped"] = benchmark::Counter(static_cast<double>(snapped), benchmark::Counter::kAvgIterations);
  finish(state);
}
BENCHMARK(mouse_move)->Arg(kSmallTower)->Arg(kLargeTower)->Arg(kHugeTower)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
