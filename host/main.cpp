// ducthost: plays a script of what a designer does, standing in for the host application.

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "host/script/player.h"
#include "host/script/script.h"

namespace {

// Shown as the program's help. The exit numbers at its end are those of script::Outcome, which
// main returns as they are, so the two must agree.
constexpr const char* kDescription = R"(Plays SCRIPT, a plain-text file of what a designer does, one statement a line:

  new FILE | open FILE              a new drawing, or the drawing in the file
  level NAME height=H               adds a level on top, or sets its height
  rename-level OLD NEW, current-level NAME, elevation Z [level=NAME], view plan|3d
  duct-product, diffuser-product, room-type, project ...   catalogues and project values
  draw KIND [field=value ...] ANSWER ...                    a placement command, answered
  command LINE                      a command line, as it is typed
  click X,Y, answer-box yes|no, undo [N], redo [N]
  mistakes                          lists the networks' mistakes
  compute [fittings=FILE|sample] [balancing=shutter|flow|none] [rounding=up|down|nearest]
  label KIND PROPERTIES, table TITLE KIND PROPERTIES ..., legends   labels and tables on every level
  save [FILE], export-dxf FILE, picture plan|3d FILE [from=SIDE] [size=WxH]

Lengths are in m, flows in m3/h, pressures in Pa, temperatures in K; points are x,y[,z]. Text after # is a comment.
Files that the script writes, its drawing included, go to the output folder; files it reads are found beside it.
docs/script.md describes every statement.

Exit status: 0 done; 1 a blocking mistake, a network that did not converge, a failed fitting or calculation;
2 a line that could not be read or carried out (its file, line and reason are printed).)";

// Beside the program, in the build's folders or as installed.
std::filesystem::path sampleFittings() {
  // With an error code, a failed read_symlink gives an empty path instead of throwing, and the
  // folder becomes a relative "share".
  std::error_code error;
  // The first parent_path drops the program's name, the second its folder: /opt/duct/bin/ducthost
  // gives /opt/duct/share.
  const std::filesystem::path share =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "share";
  const std::filesystem::path installed = share / "ductcore" / "sample_fittings.sqlite3";
  // The installed file wins. The other path is returned unchecked, so it may name no file.
  return std::filesystem::exists(installed) ? installed : share / "sample_fittings.sqlite3";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(kDescription, "ducthost");
  std::filesystem::path scriptPath;
  std::filesystem::path outputFolder = ".";
  app.add_option("SCRIPT", scriptPath, "the script to play")->required();
  app.add_option("--out", outputFolder, "where the drawing and the files it writes go (default: here)");
  app.get_formatter()->column_width(20);
  // This macro returns from main by itself, after a request for help as well as after a bad
  // argument.
  CLI11_PARSE(app, argc, argv);

  try {
    // The whole script is read before the player exists, so an exception here leaves nothing
    // played.
    const std::vector<script::Statement> statements = script::readScript(scriptPath);
    // The second field is the script's own folder: plans/a.txt gives "plans", and a bare a.txt
    // gives an empty path.
    script::Player player({scriptPath.string(), scriptPath.parent_path(), outputFolder, sampleFittings()}, std::cout);
    const script::Outcome outcome = player.play(statements);
    std::cout.flush();
    return static_cast<int>(outcome);
  } catch (const script::LineError& error) {
    // Flushed first, so that the results so far come before the error when both streams share a
    // terminal.
    std::cout.flush();
    std::cerr << error.what() << "\n";
    return static_cast<int>(script::Outcome::kBadScript);
  } catch (const std::exception& error) {
    std::cout.flush();
    // Unlike a LineError, which brings its own file and line, these messages need the program's
    // name in front.
    std::cerr << "ducthost: " << error.what() << "\n";
    return static_cast<int>(script::Outcome::kBadScript);
  }
}
