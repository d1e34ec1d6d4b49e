// What every exported function that takes a path does with one that is not valid UTF-16: such a path names no file,
// and converted anyway it would name another, the file of the same name with U+FFFD in place of the lone surrogate.

#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/legends.h>
#include <calcstore/api.h>
#include <ductnet/exports.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "tests/support/drawing_test.h"

namespace {

namespace fs = std::filesystem;
using support::DrawingTest;

// Everything under a folder, with the size and time of each file.
std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> contentsOf(const fs::path& folder) {
  std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    contents[entry.path()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
  }
  return contents;
}

struct PathUse {
  const char* name;
  // What the error text begins with.
  const char* prefix;
  std::function<bool(const char16_t* path, char16_t* error)> use;
};

TEST_F(DrawingTest, APathThatIsNotValidUtf16IsRefusedWithAReasonAndTouchesNoFile) {
  KySimpleDocument* preview = KyCreateSimpleDocument(nullptr);
  ASSERT_TRUE(KyOpenSimpleDocument(preview, u"", nullptr));
  KyDocument* fresh = KyCreateDocument(nullptr);

  const PathUse uses[] = {
      {"open", "OpenDB: ", [&](const char16_t* path, char16_t* error) { return KyOpenDB(fresh, path, error); }},
      {"save", "SaveDB: ", [&](const char16_t* path, char16_t* error) { return KySaveDB(drawing, path, error); }},
      {"export", "ExportToDXF: ",
       [&](const char16_t* path, char16_t* error) {
         return KyExportToDXF(drawing, path, DxfExportMode::WholeDrawing, error);
       }},
      {"export by level", "ExportToDXF: ",
       [&](const char16_t* path, char16_t* error) {
         return KyExportToDXF(drawing, path, DxfExportMode::FilePerLevel, error);
       }},
      {"import layers", "ImportLayer: ",
       [&](const char16_t* path, char16_t* error) {
         KyStartTransaction(drawing, true, true);
         const bool imported = KyImportLayers(drawing, path, error);
         KyEndTransaction(drawing, true, true);
         return imported;
       }},
      {"open preview", "OpenDB: ",
       [&](const char16_t* path, char16_t* error) {
         KySimpleDocument* other = KyCreateSimpleDocument(nullptr);
         const bool opened = KyOpenSimpleDocument(other, path, error);
         KyDestroySimpleDocument(other);
         return opened;
       }},
      {"save preview", "SimpleDocument SaveDB: ",
       [&](const char16_t* path, char16_t* error) { return KySaveSimpleDocument(preview, path, 0, 33, error); }},
      {"store folder", "The path ",
       [&](const char16_t* path, char16_t* error) { return KyCheckSQLiteDB(path, error); }},
      {"fitting database", "Compute: ",
       [&](const char16_t* path, char16_t* error) {
         KyHVACRSysComputeSettings settings;
         settings.BalancingMode = 1;
         settings.RoundingMode = 1;
         base::copyText(settings.FittingDatabasePath, path);
         return KyCompute(drawing, settings, error) == ComputeResults::Done;
       }},
  };

  // The files that the paths would have become: a drawing to read or replace, and a folder for the store.
  drawing.save();
  for (const char* name : {"plan\xEF\xBF\xBD.drawing", "plan\xEF\xBF\xBD-Level 1.drawing"}) {
    fs::copy_file(dir / "plan.drawing", dir / name);
  }
  fs::create_directory(dir / "plan\xEF\xBF\xBD");
  const auto before = contentsOf(dir.path());

  const std::u16string folder = base::fromPath(dir.path());
  for (const std::u16string& path : {folder + u"/plan\xD800.drawing", folder + u"/plan\xDFFF.drawing",
                                     folder + u"/plan\xDBFF", folder + u"/plan\xDC00\xD800.drawing"}) {
    for (const PathUse& use : uses) {
      SCOPED_TRACE(use.name);
      char16_t error[base::kTextCapacity] = {};
      EXPECT_FALSE(use.use(path.c_str(), error));
      const std::u16string_view text = base::textOf(error, base::kTextCapacity);
      EXPECT_TRUE(base::ToUtf8String(text).starts_with(use.prefix)) << base::ToUtf8String(text);
      EXPECT_NE(text.find(u"not valid UTF-16"), text.npos) << base::ToUtf8String(text);
      // The host gets a text that it can show.
      EXPECT_TRUE(base::isValidUtf16(text));
      EXPECT_EQ(contentsOf(dir.path()), before);
    }
  }

  // The refused document opens a drawing all the same.
  EXPECT_TRUE(KyOpenDB(fresh, (folder + u"/other.drawing").c_str(), nullptr));
  KyDestroyDocument(fresh);
  KyDestroySimpleDocument(preview);
}

}  // namespace
