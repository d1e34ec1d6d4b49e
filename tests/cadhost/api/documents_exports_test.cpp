// The drawing's files, callbacks and project data, through the exported functions as a host calls them; and what
// all of them do with a null handle.

#include <base/files.h>
#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/legends.h>
#include <cadhost/api/objects.h>
#include <cadhost/api/views.h>
#include <desktop/desktop.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/drawing_test.h"

namespace {

using support::DrawingTest;

std::u16string pathText(const std::filesystem::path& path) { return base::fromPath(path); }

std::string errorText(const char16_t* error) { return base::ToUtf8String(base::textOf(error, base::kTextCapacity)); }

TEST_F(DrawingTest, SaveDBWritesACopyThatOpensWithItsLevelsAndFailsWithAReason) {
  drawing.addLevel(u"Upper", 3);
  char16_t error[base::kTextCapacity] = {};
  const std::filesystem::path copy = dir / "copy.drawing";
  ASSERT_TRUE(KySaveDB(drawing, pathText(copy).c_str(), error)) << errorText(error);
  EXPECT_GT(std::filesystem::file_size(copy), 0u);
  EXPECT_EQ(host::Drawing(app, copy).levels().size(), 2u);

  // A folder cannot be replaced by the drawing: the call fails with the core's reason and the folder stays.
  std::filesystem::create_directory(dir / "taken");
  EXPECT_FALSE(KySaveDB(drawing, pathText(dir / "taken").c_str(), error));
  EXPECT_FALSE(errorText(error).empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_FALSE(KySaveDB(nullptr, pathText(copy).c_str(), error));
}

TEST_F(DrawingTest, ExportToDXFWritesTextDxfForTheDrawingOrOneFilePerLevel) {
  drawing.addLevel(u"Upper", 3);
  char16_t error[base::kTextCapacity] = {};
  ASSERT_TRUE(KyExportToDXF(drawing, pathText(dir / "all.dxf").c_str(), DxfExportMode::WholeDrawing, error))
      << errorText(error);
  EXPECT_TRUE(base::readFile(dir / "all.dxf").find("AC1024") != std::string::npos);
  ASSERT_TRUE(KyExportToDXF(drawing, pathText(dir / "plan.dxf").c_str(), DxfExportMode::FilePerLevel, error));
  EXPECT_TRUE(std::filesystem::exists(dir / "plan-Level 1.dxf"));
  EXPECT_TRUE(std::filesystem::exists(dir / "plan-Upper.dxf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "plan.dxf"));

  // An unknown mode writes nothing and is not a failure; a folder that does not exist is a failure with a reason.
  error[0] = 0;
  for (const int mode : {0, 3, 255}) {
    EXPECT_TRUE(KyExportToDXF(drawing, pathText(dir / "odd.dxf").c_str(), static_cast<DxfExportMode>(mode), error));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "odd.dxf"));
  EXPECT_EQ(errorText(error), "");
  EXPECT_FALSE(KyExportToDXF(drawing, pathText(dir / "nowhere" / "a.dxf").c_str(), DxfExportMode::WholeDrawing, error));
  EXPECT_TRUE(errorText(error).starts_with("ExportToDXF")) << errorText(error);
  EXPECT_FALSE(KyExportToDXF(nullptr, pathText(dir / "b.dxf").c_str(), DxfExportMode::WholeDrawing, error));
}

// The drawing saves itself as soon as anything changes, to the file it was opened from.
class AutoSavingDrawing : public DrawingTest {
 protected:
  AutoSavingDrawing() : DrawingTest({.settings = {.autoSave = 1, .autoSaveInterval = 0}}) {}
};

// A save renames a new file over the old one: over a pipe or a device, that would put a file in its place.
TEST_F(AutoSavingDrawing, EveryWriterRefusesATargetThatIsNotAFileAndLeavesItAsItIs) {
  drawing.addLevel(u"Upper", 3);
  struct Writer {
    const char* name;
    // The file that the writer writes for the path that it is given.
    const char* target;
    std::function<bool(const std::filesystem::path& path, char16_t* error)> write;
  };
  const Writer writers[] = {
      {"save", "copy.drawing",
       [&](const std::filesystem::path& path, char16_t* error) {
         return KySaveDB(drawing, pathText(path).c_str(), error);
       }},
      {"export", "all.dxf",
       [&](const std::filesystem::path& path, char16_t* error) {
         return KyExportToDXF(drawing, pathText(path).c_str(), DxfExportMode::WholeDrawing, error);
       }},
      {"export by level", "plan-Upper.dxf",
       [&](const std::filesystem::path&, char16_t* error) {
         return KyExportToDXF(drawing, pathText(dir / "plan.dxf").c_str(), DxfExportMode::FilePerLevel, error);
       }},
  };
  for (const Writer& writer : writers) {
    for (const bool throughALink : {false, true}) {
      SCOPED_TRACE(std::string(writer.name) + (throughALink ? " through a link" : ""));
      const std::filesystem::path pipe = dir / (throughALink ? "pipe" : writer.target);
      const std::filesystem::path path = dir / writer.target;
      ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
      if (throughALink) std::filesystem::create_symlink(pipe, path);

      char16_t error[base::kTextCapacity] = {};
      EXPECT_FALSE(writer.write(path, error));
      EXPECT_TRUE(errorText(error).ends_with("\": it is not a file")) << errorText(error);
      EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(pipe)));
      EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(path)), throughALink);
      std::filesystem::remove(path);
      std::filesystem::remove(pipe);
    }
  }

  // The automatic save goes to the opened file, which a pipe took the place of.
  for (const bool throughALink : {false, true}) {
    SCOPED_TRACE(throughALink ? "auto-save through a link" : "auto-save");
    const std::filesystem::path pipe = throughALink ? dir / "pipe" : drawing.path();
    std::filesystem::remove(drawing.path());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    if (throughALink) std::filesystem::create_symlink(pipe, drawing.path());
    drawing.addLevel(u"Roof", 4);
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(pipe)));
    EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(drawing.path())), throughALink);
    std::filesystem::remove(pipe);
  }
}

// A reader must not wait on a pipe, and the host is told what stands at the path.
TEST_F(DrawingTest, OpenDBAndImportLayersSayWhyWhatIsNotAFileCannotBeRead) {
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "pipe", dir / "link");
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {{"folder", "it is a folder"}, {"pipe", "it is not a file"}, {"link", "it is not a file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = pathText(dir / c.name);
    const std::string named = "Cannot open \"" + base::ToUtf8String(path) + "\": " + c.reason;
    char16_t error[base::kTextCapacity] = {};
    KyDocument* other = KyCreateDocument(nullptr);
    EXPECT_FALSE(KyOpenDB(other, path.c_str(), error));
    KyDestroyDocument(other);
    EXPECT_EQ(errorText(error), "OpenDB: " + named);

    KyStartTransaction(drawing, true, true);
    EXPECT_FALSE(KyImportLayers(drawing, path.c_str(), error));
    KyEndTransaction(drawing, true, true);
    EXPECT_EQ(errorText(error), "ImportLayer: " + named);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(dir / "pipe")));
}

TEST_F(DrawingTest, ImportLayersAddsTheLayersOfAnotherDrawingInTheHostsTransaction) {
  host::Drawing other(app, dir / "other.drawing");
  const auto layer = host::newRecord<KyBaseLayerObjectDataList>();
  base::copyText(layer->data.name, u"Ceiling");
  other.create(*layer);
  other.save();
  const std::size_t layersBefore = drawing.layers().size();

  char16_t error[base::kTextCapacity] = {};
  KyStartTransaction(drawing, true, true);
  const bool imported = KyImportLayers(drawing, pathText(dir / "other.drawing").c_str(), error);
  KyEndTransaction(drawing, true, true);
  ASSERT_TRUE(imported) << errorText(error);
  bool found = false;
  for (const auto& record : drawing.layers()) found = found || base::textOf(record->data.name) == u"Ceiling";
  EXPECT_TRUE(found);
  EXPECT_EQ(drawing.layers().size(), layersBefore + 1);

  // A file that is not there adds nothing and says why.
  KyStartTransaction(drawing, true, true);
  EXPECT_FALSE(KyImportLayers(drawing, pathText(dir / "missing.drawing").c_str(), error));
  KyEndTransaction(drawing, true, true);
  EXPECT_TRUE(errorText(error).starts_with("ImportLayer")) << errorText(error);
  EXPECT_EQ(drawing.layers().size(), layersBefore + 1);
}

TEST_F(DrawingTest, TheLayersOfANewDrawingShowTheirEntitiesWhole) {
  std::size_t reserved = 0;
  for (const auto& layer : drawing.layers()) {
    reserved += layer->data.isReserved ? 1 : 0;
    EXPECT_EQ(layer->data.color >> 24, 0xFFu) << base::ToUtf8String(base::textOf(layer->data.name));
  }
  EXPECT_GE(reserved, 10u);
}

// What the document has announced through the table of callbacks.
struct Heard {
  int undoRedo = 0;
  bool hasUndo = false;
  int levels = 0;
};
Heard g_heard;

// The document keeps a copy: the host's table may go once it is set.
void listenTo(KyDocument* document) {
  KyDocumentCallbacks table;
  table.undoRedoChanged = [](bool hasUndo, bool) {
    ++g_heard.undoRedo;
    g_heard.hasUndo = hasUndo;
  };
  table.levelObjectChanged = [] { ++g_heard.levels; };
  KySetDocumentCallbacks(document, &table);
}

TEST_F(DrawingTest, SetDocumentCallbacksReplacesTheTableThatTheDocumentCalls) {
  g_heard = {};
  listenTo(drawing);
  drawing.addLevel(u"Upper", 3);
  EXPECT_GT(g_heard.undoRedo, 0);
  EXPECT_TRUE(g_heard.hasUndo);
  EXPECT_GT(g_heard.levels, 0);
  // The host's own table no longer hears anything.
  EXPECT_TRUE(drawing.takeNotices().empty());

  // An empty table silences the document.
  const KyDocumentCallbacks none;
  KySetDocumentCallbacks(drawing, &none);
  const Heard before = g_heard;
  KyUndo(drawing);
  EXPECT_EQ(g_heard.undoRedo, before.undoRedo);
  EXPECT_EQ(g_heard.levels, before.levels);
  EXPECT_EQ(drawing.levels().size(), 1u);
  listenTo(nullptr);
}

TEST_F(DrawingTest, CreateAppObjDocumentGivesTheOneProjectDocumentOfAnObjectsModule) {
  KyAppObjDocument* project = KyCreateAppObjDocument(drawing, KyZAMModuleType::BaseObjects);
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(KyCreateAppObjDocument(drawing, KyZAMModuleType::BaseObjects), project);
  // A logic module and an unknown one have no project data.
  EXPECT_EQ(KyCreateAppObjDocument(drawing, KyZAMModuleType::BaseLogic), nullptr);
  EXPECT_EQ(KyCreateAppObjDocument(drawing, static_cast<KyZAMModuleType>(77)), nullptr);

  host::Drawing empty(app);
  EXPECT_EQ(KyCreateAppObjDocument(empty, KyZAMModuleType::BaseObjects), nullptr);
  EXPECT_EQ(KyCreateAppObjDocument(nullptr, KyZAMModuleType::BaseObjects), nullptr);
}

TEST(ExportsWithoutHandle, ANullHandleGivesTheDefaultAndWritesNoText) {
  host::Application app;
  char16_t error[base::kTextCapacity] = {};
  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  EXPECT_EQ(KyCreateView(nullptr, window, 1, error), nullptr);
  EXPECT_EQ(KyCreateViewAndViewport(nullptr, window, error), nullptr);
  EXPECT_EQ(KyCreateSimpleView(nullptr, window, error), nullptr);
  EXPECT_FALSE(KyOpenDB(nullptr, u"plan.drawing", error));
  EXPECT_FALSE(KyImportLayers(nullptr, u"plan.drawing", error));
  EXPECT_FALSE(KyOpenSimpleDocument(nullptr, u"preview.drawing", error));
  EXPECT_FALSE(KySaveSimpleDocument(nullptr, u"preview.drawing", 0, 33, error));
  EXPECT_EQ(errorText(error), "");
  DesktopDestroyWindow(window);
}

}  // namespace
