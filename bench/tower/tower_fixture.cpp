#include "bench/tower/tower_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <base/format.h>
#include <base/text.h>
#include <cadhost/api/objects.h>
#include <cadhost/api/views.h>
#include <cadhost/views/view.h>
#include <coreentities/records/drawing_records.h>
#include <drawkit/graphics/view.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {
namespace {

// Runs ducttower and waits for it; its report goes to /dev/null.
void buildTowerFile(std::size_t elements, const std::filesystem::path& path) {
  const std::string program = TOWER_PROGRAM;
  std::string count = std::to_string(elements);
  std::string target = path.string();
  std::vector<char*> arguments{const_cast<char*>(program.c_str()), count.data(), target.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("ducttower could not build the tower of " + count + " elements");
  }
}

}  // namespace

host::Application& application() {
  static host::Application application;
  return application;
}

const std::filesystem::path& towerFile(std::size_t elements) {
  static std::map<std::size_t, std::filesystem::path> files;
  const auto found = files.find(elements);
  if (found != files.end()) return found->second;
  const std::string name = "tower-" + std::to_string(elements) + ".drawing";
  // A folder kept across runs, so that a tower is built once for all of them: a tower of 100,000 takes half a minute.
  const char* kept = std::getenv("DUCT_TOWER_FILES");
  if (kept && *kept) {
    const std::filesystem::path path = std::filesystem::path(kept) / name;
    if (!std::filesystem::exists(path)) {
      // Built beside it and renamed, so that a run that stops halfway leaves no tower that is half there.
      const std::filesystem::path building = std::filesystem::path(kept) / (name + ".building");
      std::filesystem::remove(building);
      buildTowerFile(elements, building);
      std::filesystem::rename(building, path);
    }
    return files[elements] = path;
  }
  static support::TempDir folder;
  const std::filesystem::path path = folder / name;
  buildTowerFile(elements, path);
  return files[elements] = path;
}

OpenTower::OpenTower(std::size_t elements) {
  const std::filesystem::path& file = towerFile(elements);
  const std::filesystem::path copy = dir_ / file.filename().string();
  std::filesystem::copy_file(file, copy);
  drawing_ = std::make_unique<host::Drawing>(application(), copy);
  support::Tower::setProject(*drawing_);
}

std::size_t OpenTower::workOnMiddleStorey() {
  const auto levels = drawing_->levels();
  const std::size_t storey = levels.size() / 2;
  KySetDocumentCurrentLevelId(*drawing_, levels[storey].objectHandle);
  return storey;
}

std::u16string ShownStorey::typed(const OdGePoint3d& point) const {
  // The working plane of a level view is level, with its axes along the world's.
  const OdGeVector3d relative = point - view_->UcsPlane().origin();
  return base::format(u"%.6f,%.6f,%.6f", relative.x, relative.y, relative.z);
}

ShownStorey::ShownStorey(std::size_t elements, double width) : tower_(elements) {
  // The level view alone: a 3D view would hold the graphics of the whole tower, which none of these measure.
  windows_ = std::make_unique<host::Windows>(tower_.drawing(), kWidth, kHeight, ViewType::Level);
  storey_ = tower_.workOnMiddleStorey();
  // As a designer who draws supply branches sets it: the working plane in the ceiling void, at the supply main.
  tower_.drawing().modify<KyBaseLevelObjectDataList>(tower_.drawing().currentLevel(), [](auto& level) {
    level.data.ucsOriginZOffset = support::Tower::kSupply.height;
  });
  view_ = windows_->view(ViewType::Level);
  KySetDocumentActiveViewportId(tower_.document(), tower_.drawing().viewport(ViewType::Level));
  using support::Tower;
  const OdGePoint3d center = Tower::onMain(Tower::kSupply, storey_, Tower::mainEnd(Tower::kSupply) / 2);
  view_->gsView()->setView(center + OdGeVector3d::kZAxis, center, OdGeVector3d::kYAxis, width,
                           width * kHeight / kWidth);
  windows_->pumpMessages();
  KyViewOnPaint(view_);
}

ShownStorey::~ShownStorey() { windows_.reset(); }

OdGsDCPoint ShownStorey::pixelOf(const OdGePoint3d& point) const {
  const OdGePoint3d pixel = view_->gsView()->worldToDeviceMatrix() * point;
  return {static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
}

namespace {

double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

ProcessTime::ProcessTime(benchmark::State& state) : state_(state), start_(processSeconds()) {}

ProcessTime::~ProcessTime() {
  state_.counters["process_ms"] =
      benchmark::Counter((processSeconds() - start_) * 1e3, benchmark::Counter::kAvgIterations);
}

void finish(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const std::vector<host::MessageBox> boxes = application().takeMessageBoxes();
  application().takeDebugOutput();
  if (!boxes.empty()) state.SkipWithError(("The core showed: " + base::ToUtf8String(boxes.front().text)).c_str());
}

std::size_t elementsOf(const host::Drawing& drawing) { return support::Tower::hvacrEntityCount(drawing); }

}  // namespace bench
