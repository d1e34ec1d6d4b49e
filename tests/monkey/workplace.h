#pragma once

#include <cadhost/api/host_types.h>
#include <drawkit/geometry/point.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/application.h"
#include "host/drawing.h"
#include "host/script/project_data.h"
#include "host/windows.h"
#include "tests/support/temp_dir.h"

class KyView;

namespace monkey {

/// Points fall on the first steps of a grid of this spacing, so that elements often meet.
constexpr double kGrid = 2.0;
constexpr int kGridSteps = 5;

/// What the monkey works on during one seed: a fresh drawing with a few levels and catalogue data, shown in a window
/// per viewport and answered from a list, as a host does. It also checks what must hold between two actions.
class Workplace {
 public:
  explicit Workplace(std::uint32_t seed);
  Workplace(const Workplace&) = delete;
  Workplace& operator=(const Workplace&) = delete;
  ~Workplace();

  host::Application& app() { return app_; }
  host::Drawing& drawing() { return *drawing_; }
  host::Windows& windows() { return *windows_; }
  host::Answers& answers() { return *answers_; }
  KyDocument* document() const { return *drawing_; }
  const support::TempDir& dir() const { return dir_; }

  // Random choices, all from the seed.

  int step(int from, int to);
  bool chance(int percent) { return step(1, 100) <= percent; }
  /// Not from an empty list.
  template <class Value>
  const Value& pick(const std::vector<Value>& values) {
    return values[static_cast<std::size_t>(step(0, static_cast<int>(values.size()) - 1))];
  }
  /// A coordinate of the grid.
  double coordinate() { return kGrid * step(0, kGridSteps); }
  /// "x,y" on the grid, as the command line takes it.
  std::u16string typedPoint();
  /// A point of the drawing as the command line of the active view takes it, "x,y,z" in its coordinate system.
  std::u16string typed(const OdGePoint3d& point) const;

  // What the drawing holds, through the exported functions.

  std::vector<host::Handle> entities(std::uint16_t itemType) const;
  /// Every HVACR element, of any kind.
  std::vector<host::Handle> elements() const;
  /// The vertices of the ducts, or the middles of their segments, where other elements take them.
  std::vector<OdGePoint3d> ductPoints(bool middles) const;
  /// From the bottom up.
  std::vector<host::Handle> levels() const;
  /// The view that takes clicks, or null.
  KyView* activeView() const;
  /// A view that is shown, or null when there is none.
  KyView* anyView();

  // The mouse, as a person moves it: at a point of the grid on the view's working plane.

  void moveTo(KyView* view, double x, double y);
  void clickAt(KyView* view, double x, double y);

  /// Saves the drawing, closes it with its windows and opens the file again, as a host does on the next day. Gives a
  /// line for each object that reads back otherwise; empty when it reads back whole.
  std::string reopen();

  /// One line for each rule that is broken between two actions; empty for a sound drawing. Run it with no command
  /// waiting.
  std::string faults() const;

 private:
  void open();

  std::mt19937 random_;
  support::TempDir dir_;
  std::filesystem::path path_;
  host::Application app_;
  script::ProjectData project_;
  std::unique_ptr<host::Drawing> drawing_;
  std::unique_ptr<host::Windows> windows_;
  std::unique_ptr<host::Answers> answers_;
};

}  // namespace monkey
