#pragma once

#include <cadhost/api/host_types.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/application.h"
#include "host/drawing.h"
#include "host/script/arguments.h"
#include "host/script/legend_layout.h"
#include "host/script/project_data.h"
#include "host/script/script.h"
#include "host/windows.h"

namespace script {

struct PlayerOptions {
  std::string scriptName;                ///< For messages: the file as it was given.
  std::filesystem::path scriptFolder;    ///< Files that the script reads are found from here.
  std::filesystem::path outputFolder;    ///< Files that it writes, the drawing's too, go here.
  std::filesystem::path sampleFittings;  ///< What `fittings=sample` names.
};

/// How a script ended, as the program's exit code.
enum class Outcome : int {
  kDone = 0,
  kCalculationTrouble = 1,  ///< A blocking mistake, an unsolved network, a failed fitting or a failed calculation.
  kBadScript = 2,           ///< A line could not be read or carried out; the lines after it were not played.
};

/// Plays a script as a designer would work: one drawing, shown in a window per viewport, with commands answered from
/// the script. It stands in for the host application, and reaches the core only through its exported functions.
class Player {
 public:
  Player(PlayerOptions options, std::ostream& out);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player();

  /// Refuses a statement that no verb names before anything is played. Throws LineError.
  void check(const std::vector<Statement>& statements) const;
  /// Throws LineError for the first statement that fails; what was done until then stays done.
  Outcome play(const std::vector<Statement>& statements);
  /// The drawing, for the exported functions; null before `open` or `new`.
  KyDocument* document() const { return drawing_ ? static_cast<KyDocument*>(*drawing_) : nullptr; }

 private:
  void run(const Statement& statement);
  void readProject(const Statement& statement);

  // Drawing and files
  void open(const Statement& statement, bool fresh);
  void save(const Statement& statement);
  void exportDxf(const Statement& statement);
  void picture(const Statement& statement);
  void printLevels();

  // Levels and views
  void level(const Statement& statement);
  void renameLevel(const Statement& statement);
  void currentLevel(const Statement& statement);
  void elevation(const Statement& statement);
  void view(const Statement& statement);

  // Commands
  void draw(const Statement& statement);
  void command(const Statement& statement);
  void click(const Statement& statement);
  void undo(const Statement& statement, bool redo);
  void answerBox(const Statement& statement);

  // Calculation
  void mistakes(const Statement& statement);
  void compute(const Statement& statement);

  // Legends
  void label(const Statement& statement);
  void table(const Statement& statement);
  void legends(const Statement& statement);

  host::Drawing& drawing();
  KyView* activeView();
  std::optional<std::array<double, 3>> worldUnderMouse(KyView* view, int x, int y);
  void clickAt(double x, double y);
  /// A plan point as the command line takes it, in the active view's coordinate system.
  std::u16string typedPoint(const Point& point);
  /// Runs a command with answers queued, and fails for what a designer would take as its failure.
  void runCommand(const std::function<bool()>& start, const std::string& what);
  std::filesystem::path output(const std::string& name) const;
  std::filesystem::path input(const std::string& name) const;
  void supplyProjectIfChanged();

  PlayerOptions options_;
  std::ostream& out_;
  host::Application application_;
  std::unique_ptr<host::Drawing> drawing_;
  std::unique_ptr<host::Windows> windows_;
  std::unique_ptr<host::Answers> answers_;
  ProjectData project_;
  LegendLayout legends_;
  bool projectChanged_ = false;
  bool troubled_ = false;
  std::string clickError_;  ///< Of a click that answered a command.
};

}  // namespace script
