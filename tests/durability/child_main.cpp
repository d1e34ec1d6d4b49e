// What the durability tests kill: a program that saves a drawing again and again, or calculates one, and says on its
// output how far it has come.
//
//   durability_child lines FILE COUNT   a drawing of COUNT lines, written with the drawing kit
//   durability_child save-loop FILE N   opens the drawing, then adds the level "Saved <n>" and saves, for n = N, N
//   + 1... durability_child compute FOLDER     opens the office drawing of the folder and calculates it

#include <base/files.h>
#include <base/text.h>
#include <drawkit/entities/lines.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "host/application.h"
#include "host/drawing.h"
#include "tests/durability/office.h"
#include "tests/support/drawing.h"

namespace {

constexpr int kMostSaves = 100'000;

void say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void writeLines(const std::filesystem::path& file, int count) {
  support::Kit kit;
  const OdDbDatabasePtr database = kit.createDatabase();
  for (int i = 0; i < count; ++i) {
    const auto line = OdDbLine::createObject();
    line->setStartPoint({static_cast<double>(i % 100), static_cast<double>(i / 100), 0.0});
    line->setEndPoint({static_cast<double>(i % 100) + 0.5, static_cast<double>(i / 100) + 0.5, 0.0});
    support::appendToModelSpace(*database, line);
  }
  support::saveDrawing(*database, OdString(base::fromPath(file)));
}

// Each line "saved <n> <microseconds>" follows a save that has returned.
void saveAgainAndAgain(const std::filesystem::path& file, int first) {
  host::Application application;
  host::Drawing drawing(application, file);
  say("opened");
  for (int n = first; n < first + kMostSaves; ++n) {
    drawing.addLevel(base::ToWideString("Saved " + std::to_string(n)), 3.0);
    const auto start = std::chrono::steady_clock::now();
    drawing.save();
    const auto took = std::chrono::steady_clock::now() - start;
    say("saved " + std::to_string(n) + " " +
        std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
  }
}

void computeOffice(const std::filesystem::path& folder) {
  support::OfficeSession office(folder);
  say("computing");
  const ComputeResults result = office.compute();
  say("result " + std::to_string(static_cast<int>(result)));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "lines" && argc == 4) {
      writeLines(argv[2], std::stoi(argv[3]));
    } else if (mode == "save-loop" && argc == 4) {
      saveAgainAndAgain(argv[2], std::stoi(argv[3]));
    } else if (mode == "compute" && argc == 3) {
      computeOffice(argv[2]);
    } else {
      std::cerr << "usage: durability_child lines FILE COUNT | save-loop FILE N | compute FOLDER\n";
      return 2;
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "durability_child: " << error.what() << "\n";
    return 1;
  }
}
