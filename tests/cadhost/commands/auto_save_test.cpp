// The automatic save waits for the command that runs, so that no half-drawn network reaches the file.

#include <filesystem>

#include "tests/cadhost/commands/command_fixture.h"

namespace support {
namespace {

class AutoSaveAtOnce : public CommandTest {
 protected:
  AutoSaveAtOnce() : CommandTest({.settings = {.autoSave = 1, .autoSaveInterval = 0}}) {}

  // Counts the levels in the file, not those in memory, by opening a copy, so that the open
  // drawing and its path stay untouched. The test calls this three times with one name, so
  // overwrite_existing is needed.
  std::size_t levelsOnDisk() {
    const std::filesystem::path copy = dir / "copy.drawing";
    std::filesystem::copy_file(drawing.path(), copy, std::filesystem::copy_options::overwrite_existing);
    return host::Drawing(app, copy).levels().size();
  }
};

TEST_F(AutoSaveAtOnce, WaitsWhileACommandRunsOrARequestWaits) {
  std::size_t whileRunning = 0;
  std::size_t whileAsking = 0;
  addCommand(u"ADDROOF", [&](ExDbCommandContext& context) {
    // From here memory holds two levels and the file one, so a count of 1 on disk shows that no
    // save went through.
    drawing.addLevel(u"Roof", 2);
    document().AutoSaveTmp(true);
    whileRunning = levelsOnDisk();
    context.getPoint(u"Where:");
  });
  answers
      .then([&] {
        document().AutoSaveTmp(true);
        whileAsking = levelsOnDisk();
      })
      .type(u"1,2");
  EXPECT_TRUE(answers.execute(u"addroof"));
  EXPECT_EQ(whileRunning, 1u);
  EXPECT_EQ(whileAsking, 1u);
  EXPECT_EQ(levelsOnDisk(), 2u);
}

}  // namespace
}  // namespace support
