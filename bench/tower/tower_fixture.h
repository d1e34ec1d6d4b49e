#pragma once

#include <benchmark/benchmark.h>
#include <drawkit/geometry/point.h>
#include <drawkit/graphics/view.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "host/application.h"
#include "host/drawing.h"
#include "host/windows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tower.h"

namespace bench {

/// The sizes that every tower benchmark runs at, as its argument.
inline constexpr std::int64_t kSmallTower = 1'000;
inline constexpr std::int64_t kLargeTower = 10'000;
inline constexpr std::int64_t kHugeTower = 100'000;

/// The core, started once for the whole run, as a host starts it.
host::Application& application();

/// The saved drawing of a tower of about that many elements. The first call for a size has the tower built and
/// saved by a child process of this program, so that neither the time nor the memory of building counts here. When
/// the environment variable DUCT_TOWER_FILES names a folder, the tower is taken from it as `tower-ELEMENTS.drawing`,
/// and built there first when it is not there yet, so that several runs share one build; otherwise it is built in a
/// temporary folder for this run alone.
const std::filesystem::path& towerFile(std::size_t elements);

/// A tower's drawing opened from its file in a directory of its own, with the project data set as a host sets it
/// after each open.
class OpenTower {
 public:
  explicit OpenTower(std::size_t elements);

  host::Drawing& drawing() { return *drawing_; }
  KyDocument* document() const { return *drawing_; }
  const support::TempDir& dir() const { return dir_; }

  /// Makes the storey in the middle of the stack current, as a designer does to work on it, and gives its number.
  std::size_t workOnMiddleStorey();

 private:
  support::TempDir dir_;
  std::unique_ptr<host::Drawing> drawing_;
};

/// The middle storey of an open tower in its level view, the only window, 1280 by 800 pixels, looking down on `width`
/// metres of the corridor's middle, with its working plane at the height of the supply main. It is the active view.
class ShownStorey {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;

  ShownStorey(std::size_t elements, double width);
  ShownStorey(const ShownStorey&) = delete;
  ShownStorey& operator=(const ShownStorey&) = delete;
  ~ShownStorey();

  OpenTower& tower() { return tower_; }
  host::Windows& windows() { return *windows_; }
  KyView* view() const { return view_; }
  std::size_t storey() const { return storey_; }
  /// A point as it is typed at a prompt: in the working plane of the view, which lies on the storey.
  std::u16string typed(const OdGePoint3d& point) const;
  /// The pixel that shows a world point.
  OdGsDCPoint pixelOf(const OdGePoint3d& point) const;

 private:
  OpenTower tower_;
  std::size_t storey_ = 0;
  std::unique_ptr<host::Windows> windows_;
  KyView* view_ = nullptr;
};

/// The CPU time of all the process's threads while it lives, per iteration, as the counter "process_ms". The table's
/// CPU time is only the benchmark thread's.
class ProcessTime {
 public:
  explicit ProcessTime(benchmark::State& state);
  ProcessTime(const ProcessTime&) = delete;
  ProcessTime& operator=(const ProcessTime&) = delete;
  ~ProcessTime();

 private:
  benchmark::State& state_;
  double start_;
};

/// Ends a benchmark run: adds the process's peak resident memory so far, in MB, as the counter "peak_MB", and fails
/// the run when the core has shown a message box, which no benchmarked step should.
void finish(benchmark::State& state);

/// The number of HVACR entities in the drawing, to check that a step and its undo leave the tower as it was.
std::size_t elementsOf(const host::Drawing& drawing);

}  // namespace bench
