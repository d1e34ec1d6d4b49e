// On a full disk a save fails with a clear error and leaves the old drawing, and a calculation fails as a calculation
// error and leaves a store that the next calculation uses once there is room.

#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/documents.h>
#include <calcstore/database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/drawing.h"
#include "tests/durability/full_disk.h"
#include "tests/durability/office.h"
#include "tests/durability/small_disk.h"

namespace {

using support::SmallDisk;
using testing::HasSubstr;
using testing::StartsWith;

class FullDisk : public testing::Test {
 protected:
  void SetUp() override {
    // A machine that forbids unprivileged user namespaces gives no disk of its own; the size limit stands in.
    if (const std::string problem = support::smallDiskProblem(); !problem.empty()) {
      RecordProperty("small_disk", "a size limit on files, as no disk could be mounted: " + problem);
    }
    folder = SmallDisk::root() / testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directory(folder);
  }
  void TearDown() override {
    if (folder.empty()) return;
    SmallDisk::free();
    std::filesystem::remove_all(folder);
  }

  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  }
  static std::string saveError(KyDocument* document, const std::filesystem::path& file) {
    char16_t error[base::kTextCapacity] = {};
    if (KySaveDB(document, base::fromPath(file).c_str(), error)) return {};
    return base::ToUtf8String(base::textOf(error));
  }

  std::filesystem::path folder;
};

TEST_F(FullDisk, ASaveFailsSayingSoAndLeavesTheOldDrawingAndNothingBesideIt) {
  host::Application application;
  const std::filesystem::path file = folder / "plan.drawing";
  {
    host::Drawing drawing(application, file);
    drawing.addLevel(u"Before", 3.0);
    drawing.save();
    const std::string saved = base::readFile(file);

    drawing.addLevel(u"After", 3.0);
    SmallDisk::fill();
    const std::string error = saveError(drawing, file);
    EXPECT_THAT(error, HasSubstr(SmallDisk::fullMessage()));
    EXPECT_THAT(error, HasSubstr("plan.drawing"));
    EXPECT_EQ(base::readFile(file), saved);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"plan.drawing"});

    SmallDisk::free();
    EXPECT_EQ(saveError(drawing, file), "");
  }
  host::Drawing reopened(application, file);
  EXPECT_EQ(reopened.levels().size(), 3u);
}

TEST_F(FullDisk, ANewDrawingThatCannotBeWrittenIsNotOpenedAndLeavesNoFile) {
  host::Application application;
  SmallDisk::fill();
  host::Drawing drawing(application);
  char16_t error[base::kTextCapacity] = {};
  EXPECT_FALSE(KyOpenDB(drawing, base::fromPath(folder / "new.drawing").c_str(), error));
  EXPECT_THAT(base::ToUtf8String(base::textOf(error)), HasSubstr(SmallDisk::fullMessage()));
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{});
}

TEST_F(FullDisk, ACalculationFailsAsAComputeErrorAndTheStoreServesTheNextOne) {
  support::drawOffice(folder);
  const std::string drawing = base::readFile(folder / "office.drawing");
  support::OfficeSession office(folder);
  ASSERT_EQ(office.compute(), ComputeResults::Done) << base::ToUtf8String(office.error);
  const auto uninterrupted = support::storedRowCounts(folder);

  // The office's store takes 300 KiB, its empty schema 172 KiB. With the store there, the calculation runs out of room
  // as it clears it; a new store finds no room for its schema, or room for the schema but not for clearing it.
  struct Case {
    bool storeExists;
    std::size_t roomLeft;
  };
  for (const Case& next :
       {Case{true, 0}, Case{true, 128 << 10}, Case{false, 0}, Case{false, 128 << 10}, Case{false, 192 << 10}}) {
    SCOPED_TRACE((next.storeExists ? "the store is there, room left " : "the store is to be made, room left ") +
                 std::to_string(next.roomLeft));
    if (!next.storeExists) std::filesystem::remove(folder / "DAVUDAvevi.sqlite3");
    SmallDisk::fill(next.roomLeft);
    EXPECT_EQ(office.compute(), ComputeResults::Error);
    EXPECT_THAT(base::ToUtf8String(office.error), StartsWith("Compute: "));

    SmallDisk::free();
    ASSERT_EQ(office.compute(), ComputeResults::Done) << base::ToUtf8String(office.error);
    EXPECT_EQ(support::storedRowCounts(folder), uninterrupted);
  }
  EXPECT_EQ(base::readFile(folder / "office.drawing"), drawing);
}

}  // namespace
