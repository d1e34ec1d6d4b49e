/*
 * Times picking, redrawing under a moving cross hair, and repainting ducts. The first two share
 * LineField, which maps a line's number to its place on the grid, so a pass can aim at a line
 * without opening it. Filling the drawing and setting the view come before the timed loops.
 */
#include <benchmark/benchmark.h>
#include <desktop/desktop.h>

#include <cmath>
#include <cstdint>

#include "tests/drawkit/support/scripted.h"
#include "tests/support/drawing.h"
#include "tests/support/screen.h"

namespace {

// So many short lines on a square grid of unit pitch, all in sight.
class LineField {
 public:
  // The side is rounded: 10,000 lines give 100 columns, 100,000 give 316 and a last row that is
  // only partly filled.
  explicit LineField(std::int64_t count) : side_(std::lround(std::sqrt(count))) {
    for (std::int64_t i = 0; i < count; ++i) {
      const auto line = support::lineScript(startOf(i), startOf(i) + OdGeVector3d(0.7, 0.4, 0.0));
      support::appendToModelSpace(*database_, drawkit::create<support::ScriptedEntity>(line));
    }
    screen_.zoomExtents();
  }

  OdGePoint3d startOf(std::int64_t line) const {
    return {static_cast<double>(line % side_), static_cast<double>(line / side_), 0.0};
  }
  const support::Screen& screen() const { return screen_; }

 private:
  std::int64_t side_;
  // The order of these members matters: the database is made by the kit and the screen is built on
  // the database, and they are destroyed in reverse.
  support::Kit kit_;
  OdDbDatabasePtr database_ = kit_.createDatabase();
  support::Screen screen_{*database_};
};

// A prime, so that successive steps land all over the drawing.
constexpr std::int64_t kStride = 7919;

void pick(benchmark::State& state) {
  const LineField field(state.range(0));
  std::int64_t line = 0;
  for (auto _ : state) {
    line = (line + kStride) % state.range(0);
    if (field.screen().pick(OdDbSelectionMode::kPoint, {field.startOf(line)}).empty()) {
      return state.SkipWithError("The line was not found");
    }
  }
}
BENCHMARK(pick)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void overlay(benchmark::State& state) {
  const LineField field(state.range(0));
  std::int64_t line = 0;
  // The callback captures the line number by reference, so each redraw puts the cross at the
  // current line. Its arms reach 1000 units each way, past the edges of both grid sizes.
  support::ScriptedDrawable crossHair([&](OdGiViewportDraw& draw) {
    for (const OdGeVector3d& arm : {OdGeVector3d(1000, 0, 0), OdGeVector3d(0, 1000, 0)}) {
      draw.geometry().line(field.startOf(line) - arm, field.startOf(line) + arm);
    }
  });
  field.screen().view().add(&crossHair, nullptr);

  OdGsDevice& device = field.screen().device();
  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  device.properties()->putAt(u"WindowHWND", drawkit::create<OdRxVariant>(reinterpret_cast<std::int64_t>(window)));
  device.update();
  for (auto _ : state) {
    line = (line + kStride) % state.range(0);
    // The device cannot see that the captured number changed, so it has to be told to redraw.
    device.invalidate();
    device.update();
  }
  DesktopDestroyWindow(window);
}
BENCHMARK(overlay)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// 10,000 round ducts on 20 storeys, painted anew: one storey in plan with nothing cached, or all of them shaded.
void repaint_ducts(benchmark::State& state, bool shaded) {
  support::Kit kit;
  const OdDbDatabasePtr database = kit.createDatabase();
  for (int i = 0; i < 10'000; ++i) {
    // The integer divisions come first: duct 1234 is column 14, row 11, storey 2, so it starts at
    // (42, 16.5, 8.5).
    const OdGePoint3d start(i % 20 * 3.0, i / 20 % 25 * 1.5, i / 500 * 3.0 + 2.5);
    const FacetModeler::Body duct = support::tubeBody(start, start + OdGeVector3d(2.8, 0.3, 0.0), 0.2);
    const auto entity = drawkit::create<support::ScriptedEntity>(support::bodyScript(duct, {}), duct.extents());
    support::appendToModelSpace(*database, entity);
  }
  const support::Screen screen(*database);
  if (shaded) {
    screen.showShaded({1.0, -1.0, 1.0});
  } else {
    // The two planes face each other and keep heights 0 to 3, which leaves the lowest storey's
    // ducts at 2.5 and cuts off the next ones at 5.5.
    screen.view().setClipping({}, {{{{0, 0, 0}, OdGeVector3d::kZAxis}, {{0, 0, 3}, -OdGeVector3d::kZAxis}}});
    screen.zoomExtents();
  }
  for (auto _ : state) {
    if (!shaded) screen.device().gsModel()->invalidate();
    // With the cached model kept in the shaded case, this tiny shift is all that changes between
    // two updates.
    screen.view().dolly({1e-3, 0.0, 0.0});
    screen.device().update();
  }
}
BENCHMARK_CAPTURE(repaint_ducts, storey, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaint_ducts, shaded, true)->Unit(benchmark::kMillisecond);

}  // namespace
