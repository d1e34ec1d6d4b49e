// A save that is killed at any moment leaves the drawing of the last save that completed, and what it left beside the
// file goes with the next save.

#include <base/files.h>
#include <base/text.h>
#include <cadhost/document/document.h>
#include <coreentities/records/drawing_records.h>
#include <drawkit/database/block_table.h>
#include <drawkit/entities/lines.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/application.h"
#include "host/drawing.h"
#include "tests/durability/child_process.h"
#include "tests/durability/durability_settings.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr int kLines = 3000;
constexpr std::string_view kSavedPrefix = "Saved ";

std::vector<std::string> temporaryFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename());
  }
  return names;
}

// "saved <n> <microseconds>"
struct SaveReport {
  int number = 0;
  long microseconds = 0;
};
SaveReport reportOf(const std::string& line) {
  SaveReport report;
  if (std::sscanf(line.c_str(), "saved %d %ld", &report.number, &report.microseconds) != 2) {
    ADD_FAILURE() << "The child said: " << line;
  }
  return report;
}

// What the drawing holds when the core opens it: the numbers of its "Saved <n>" levels, in their order, and its lines.
struct Content {
  std::vector<int> saved;
  int lines = 0;
};
Content contentOf(host::Application& application, const std::filesystem::path& file) {
  host::Drawing drawing(application, file);
  Content content;
  for (const KyBaseLevelObjectDataList* level : drawing.levels()) {
    const std::string name = base::ToUtf8String(base::textOf(level->data.name));
    if (name.starts_with(kSavedPrefix)) content.saved.push_back(std::stoi(name.substr(kSavedPrefix.size())));
  }
  const KyDocument* document = drawing;
  const OdDbBlockTableRecordPtr modelSpace = document->Database()->getModelSpaceId().safeOpenObject();
  for (auto it = modelSpace->newIterator(); !it.done(); it.step()) {
    if (OdDbLine::cast(it.open())) ++content.lines;
  }
  return content;
}

std::vector<int> oneTo(int last) {
  std::vector<int> numbers(last);
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

TEST(KilledSave, LeavesTheLastCompletedDrawingAndNoPileOfTemporaryFiles) {
  const support::TempDir dir;
  const std::filesystem::path file = dir / "plan.drawing";
  const std::filesystem::path child = support::programPath("durability_child");
  ASSERT_EQ(support::ChildProcess(child, {"lines", file.string(), std::to_string(kLines)}).wait(), 0);
  host::Application application;

  std::mt19937 random(support::killSeed());
  int lastSaved = 0;
  long longestSave = 0;
  const int kills = support::killCount(12);
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    support::ChildProcess saving(child, {"save-loop", file.string(), std::to_string(lastSaved + 1)});
    ASSERT_EQ(saving.readLine(60s), "opened");
    const std::optional<std::string> first = saving.readLine(60s);
    ASSERT_TRUE(first);
    const SaveReport report = reportOf(*first);
    longestSave = std::max(longestSave, report.microseconds);
    // Saves follow one another, so a moment within two of them falls anywhere in a save.
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, 2 * report.microseconds)(random)));
    saving.kill();
    int reported = report.number;
    for (const std::string& line : saving.readToEnd()) reported = reportOf(line).number;

    const Content content = contentOf(application, file);
    ASSERT_FALSE(content.saved.empty());
    // The save that was killed may have completed without saying so.
    EXPECT_TRUE(content.saved.back() == reported || content.saved.back() == reported + 1)
        << "holds " << content.saved.back() << " after saving " << reported;
    EXPECT_EQ(content.saved, oneTo(content.saved.back()));
    EXPECT_EQ(content.lines, kLines);
    EXPECT_LE(temporaryFiles(dir.path()).size(), 1u);
    lastSaved = content.saved.back();
  }
  RecordProperty("longest_save_us", std::to_string(longestSave));

  host::Drawing(application, file).save();
  EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
}

}  // namespace
