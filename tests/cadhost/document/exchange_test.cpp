/*
 * Writes drawings to DXF and reads layers from foreign DXF files. The export tests look at which
 * files appear in a folder of their own and read some of them back to compare heights. The import
 * tests write small DXF texts by hand, import them and compare the names and colours of the layers
 * that were added. Failures are compared by the text of the host error.
 */
#include <base/files.h>
#include <cadhost/document/drawing_files.h>
#include <drawkit/database/block_table.h>

#include <map>
#include <set>

#include "tests/cadhost/document/document_fixture.h"

namespace {

namespace fs = std::filesystem;
using support::hostErrorOf;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

class Exchange : public support::DocumentTest {
 protected:
  // The path is a member with an initialiser, so it is set before this body creates the folder.
  Exchange() { std::filesystem::create_directory(out); }

  // The set sorts the names, so a test may list them in alphabetical order whatever order the
  // folder gives.
  std::set<std::string> exportedFiles() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out)) names.insert(entry.path().filename().string());
    return names;
  }

  // The lowest and the highest point of what a file shows.
  std::pair<double, double> heightsIn(const std::string& name) const {
    // The file is read into a database of its own, so the heights come from what was written and
    // not from the open drawing.
    const OdDbDatabasePtr read = readDatabaseFromFile(base::fromPath(out / name));
    OdGeExtents3d extents;
    read->getModelSpaceId().openAs<OdDbBlockTableRecord>()->getGeomExtents(extents);
    return {extents.minPoint().z, extents.maxPoint().z};
  }

  static auto spans(double bottom, double top) { return Pair(DoubleNear(bottom, 1e-9), DoubleNear(top, 1e-9)); }

  // The dot in the folder's name matters: "plan" has no extension, and a search for the last dot
  // in the whole path would split at ".v2" and put the level's name into the folder part.
  const std::filesystem::path out = dir / "out.v2";
};

TEST_F(Exchange, ExportsTheWholeDrawingOrEachLevel) {
  drawing.addLevel(u"Upper", 3);
  addDuct({0, 0, 1});
  // A duct reaches 0.25 above and below its axis: the one at 1 spans 0.75 to 1.25 and this one
  // 4.75 to 5.25. The file of the whole drawing therefore spans 0.75 to 5.25.
  addDuct({0, 0, 5});

  // The value 3 is no known mode, and "none.dxf" must be missing from the list below.
  drawing.exportDxf(out / "none.dxf", static_cast<DxfExportMode>(3));
  drawing.exportDxf(out / "all.dxf");
  drawing.exportDxf(out / "plan.dxf", DxfExportMode::FilePerLevel);
  ASSERT_THAT(exportedFiles(), ElementsAre("all.dxf", "plan-Level 1.dxf", "plan-Upper.dxf"));
  EXPECT_THAT(heightsIn("all.dxf"), spans(0.75, 5.25));
  EXPECT_THAT(heightsIn("plan-Level 1.dxf"), spans(0.75, 1.25));
  EXPECT_THAT(heightsIn("plan-Upper.dxf"), spans(4.75, 5.25));

  // A missing folder is not created but reported as an error.
  EXPECT_THAT(hostErrorOf([&] { drawing.exportDxf(out / "nowhere" / "a.dxf"); }), testing::StartsWith("ExportToDXF: "));
  EXPECT_EQ(reopened()->levels().size(), 2u);
}

// Files by level go beside the path given, so it must be a place for a file: not empty (which would put them in the
// working directory) and no folder (which would put them beside it).
TEST_F(Exchange, ExportsByLevelOnlyToAPlaceForAFile) {
  const fs::path working = fs::current_path();
  // Joining with an empty name adds a separator at the end, so the folder is tried in both
  // spellings.
  for (const fs::path& path : {fs::path(), out, out / ""}) {
    for (const DxfExportMode mode : {DxfExportMode::WholeDrawing, DxfExportMode::FilePerLevel}) {
      EXPECT_THAT(hostErrorOf([&] { drawing.exportDxf(path, mode); }), testing::StartsWith("ExportToDXF: Cannot open"))
          << path;
    }
  }
  EXPECT_TRUE(exportedFiles().empty());
  // This is the name that an empty path and the first level would give together.
  EXPECT_FALSE(fs::exists(working / "-Level 1"));
  EXPECT_FALSE(fs::exists(dir / "out.v2-Level 1"));
}

TEST_F(Exchange, EveryLevelGetsItsOwnFileInsideTheFolder) {
  drawing.addLevel(u"../x", 3);
  // Slash and backslash both become an underscore, so the two names end up the same, and the later
  // level gets its handle added to keep its file apart.
  const host::Handle twin = drawing.addLevel(u"..\\x", 3);
  drawing.addLevel(u"a\nb", 3);

  drawing.exportDxf(out / "plan", DxfExportMode::FilePerLevel);
  // The order is left open because the handle is part of one name.
  EXPECT_THAT(exportedFiles(),
              UnorderedElementsAre("plan-Level 1", "plan-.._x", "plan-.._x-" + std::to_string(twin), "plan-a_b"));
}

TEST_F(Exchange, ImportsTheLayersOfAForeignFileButNotTheReservedOnes) {
  // Builds one layer record out of DXF pairs, a group code and then its value: 2 is the name, 70
  // the flags. The colour is passed as pairs too, so that a layer can have an index (62) and a
  // true colour (420).
  const auto layer = [](const std::string& name, const std::string& color) {
    return "0\nLAYER\n2\n" + name + "\n70\n0\n" + color + "\n";
  };
  // "0", "Defpoints" and the name containing KYLAYER are left out, while "Defpoints2" shows that a
  // longer name is not taken for the reserved one. Its 420 value 660510 is 10 * 65536 + 20 * 256 +
  // 30 and wins over the index 7.
  base::writeFileAtomically(dir / "architect.dxf", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n" + layer("0", "62\n3") +
                                                       layer("Walls", "62\n1") + layer("Defpoints", "62\n7") +
                                                       layer("Defpoints2", "62\n7\n420\n660510") +
                                                       layer("x_KYLAYER_y", "62\n2") +
                                                       "0\nENDTAB\n0\nENDSEC\n0\nEOF\n");
  const std::size_t before = drawing.layers().size();
  drawing.importLayers(dir / "architect.dxf");
  // The second import must add nothing, since the layers are there by then.
  drawing.importLayers(dir / "architect.dxf");

  std::vector<std::pair<std::string, KyColor>> added;
  const auto layers = drawing.layers();
  // New layers come after the existing ones, so those from the old count on are the imported ones.
  for (std::size_t i = before; i < layers.size(); ++i) {
    added.emplace_back(base::ToUtf8String(layers[i].data.name), layers[i].data.color);
  }
  EXPECT_THAT(added, ElementsAre(Pair("Walls", makeColor(255, 0, 0)), Pair("Defpoints2", makeColor(10, 20, 30))));

  // An empty file and an unreadable one fail at different steps and give different messages.
  base::writeFileAtomically(dir / "empty.dxf", "");
  base::writeFileAtomically(dir / "garbage.dxf", "garbage");
  EXPECT_EQ(hostErrorOf([&] { drawing.importLayers(dir / "empty.dxf"); }), "ImportLayer: Cad file not found!");
  EXPECT_EQ(hostErrorOf([&] { drawing.importLayers(dir / "garbage.dxf"); }), "ImportLayer: Failed to open database!");
}

TEST_F(Exchange, ImportedLayersKeepTheirTransparency) {
  // Transparency is by alpha (method 2 in the top byte), or by layer or block, which shows everything.
  struct Case {
    const char* name;
    const char* transparency;
    KyColor color;
  };
  // 33554432 is 2 in the top byte with alpha 0, and 33554560 is 128 more, so alpha 128. 16777216
  // has 1 in the top byte, which carries no alpha, and the colour stays opaque just as without any
  // entry.
  const Case cases[] = {{"Half", "33554560", makeColor(10, 20, 30, 128)},
                        {"Clear", "33554432", makeColor(10, 20, 30, 0)},
                        {"ByBlock", "16777216", makeColor(10, 20, 30)},
                        {"Plain", nullptr, makeColor(10, 20, 30)}};
  std::string tables = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (const Case& layer : cases) {
    tables += "0\nLAYER\n2\n" + std::string(layer.name) + "\n70\n0\n62\n7\n420\n660510\n";
    // The transparency is extended data: 1001 names the application and 1071 holds the number. A
    // null leaves the pairs out.
    if (layer.transparency) tables += "1001\nAcCmTransparency\n1071\n" + std::string(layer.transparency) + "\n";
  }
  base::writeFileAtomically(dir / "glass.dxf", tables + "0\nENDTAB\n0\nENDSEC\n0\nEOF\n");
  drawing.importLayers(dir / "glass.dxf");

  // Looking colours up by name makes the order and the drawing's own layers irrelevant.
  std::map<std::string, KyColor> colors;
  for (const auto& layer : drawing.layers()) colors[base::ToUtf8String(layer->data.name)] = layer->data.color;
  for (const Case& layer : cases)
    EXPECT_EQ(colors[layer.name], layer.color) << layer.name << std::hex << " " << colors[layer.name];
}

}  // namespace
