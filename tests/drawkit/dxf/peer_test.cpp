// Checks against programs and files from outside: ezdxf, and the drawings of Debian's librecad-data.

#include <base/files.h>
#include <base/text.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/text.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "tests/drawkit/dxf/dxf_fixture.h"
#include "tests/drawkit/support/sample_entities.h"
#include "tests/support/geometry.h"
#include "tests/support/paths.h"

namespace {

namespace fs = std::filesystem;

/// Both sides follow curves with straight pieces.
constexpr double kCurveTolerance = 0.02;

// Works in both directions over the fixture's single file. Either write() fills it and describe()
// has the script report what it finds there, or runPeer("make ...") fills it and read() loads it.
// The file must therefore exist before describe() is called.
class SlowDxfPeer : public DxfTest {
 protected:
  struct Description {
    LayerBoxes boxes;
    std::vector<std::string> texts;
  };

  /// Gives the file with what the script printed.
  std::ifstream runPeer(const std::string& command) {
    // Only the paths are quoted for the shell, so a command may carry a second word, as "make R12"
    // does.
    const std::string script = support::sourceDir() / "tests/drawkit/dxf/peer.py";
    const std::string output = file().replace_extension("txt");
    const std::string line =
        "/usr/bin/python3 '" + script + "' " + command + " '" + file().string() + "' >'" + output + "'";
    // An EXPECT, because an ASSERT can't stand in a function that returns a value. After a failure
    // the stream is still returned, with whatever the script printed.
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    return std::ifstream(output);
  }

  Description describe() {
    Description found;
    std::ifstream output = runPeer("describe");
    // A name or a text runs to the end of its line, and so may hold blanks.
    for (std::string kind, name; output >> kind >> std::ws;) {
      // A line is "text" and the words, or another kind followed by six numbers and the layer's
      // name. For example, "box 0 0 0 1 2 3 pipes" gives the layer "pipes" a box from (0, 0, 0) to
      // (1, 2, 3).
      if (kind == "text") {
        std::getline(output, found.texts.emplace_back());
      } else if (OdGePoint3d low, high; output >> low.x >> low.y >> low.z >> high.x >> high.y >> high.z >> std::ws &&
                                        std::getline(output, name)) {
        // The name is the key, so a second line with the same name would replace the first box.
        found.boxes[name] = {low, high};
      }
    }
    return found;
  }
};

TEST_F(SlowDxfPeer, EzdxfFindsNoFaultAndTheSameGeometry) {
  const OdDbDatabasePtr drawing = sampleDrawing();
  write(*drawing);
  const Description found = describe();
  expectSameBoxes(found.boxes, layerBoxes(*drawing), kCurveTolerance);
  // The sample's \P paragraph break arrives as a bar, which keeps each text on one line of the
  // output.
  EXPECT_THAT(found.texts,
              testing::ElementsAre("Ø250 m^3/h 風", base::ToUtf8String(u"a" + std::u16string(200, u'é') + u"|end")));
}

// Dimensions, leaders, tables and meshes go out as what they show, and still as sound DXF.
TEST_F(SlowDxfPeer, EzdxfFindsNoFaultInEveryKindOfEntity) {
  const OdDbDatabasePtr drawing = kit.createDatabase();
  support::SampleEntities(*drawing).append();
  write(*drawing);
  const Description found = describe();
  // All the sample entities lie on layer "0". An ASSERT, since at("0") below would throw without
  // that box.
  ASSERT_EQ(found.boxes.size(), 1U);
  OdGeExtents3d ours;
  ASSERT_EQ(drawing->getModelSpaceId().openAs<OdDbBlockTableRecord>()->getGeomExtents(ours), OdResult::kOk);
  const OdGeExtents3d& theirs = found.boxes.at("0");
  EXPECT_TRUE(isNear(theirs.minPoint(), ours.minPoint(), 0.1));
  EXPECT_TRUE(isNear(theirs.maxPoint(), ours.maxPoint(), 0.1));
  EXPECT_GE(found.texts.size(), 5U);
}

// The names become what the format allows, and stay apart.
TEST_F(SlowDxfPeer, EzdxfTakesNamesWithAnyCharacters) {
  const OdDbDatabasePtr drawing = kit.createDatabase();
  const std::u16string names[] = {u"a<b>c/d\\e\"f:g;h?i*j|k=l,m`n", std::u16string(300, u'x'), u"Ж 𝄞 ", u" x\ny"};
  for (const std::u16string& name : names) {
    const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    const OdDbObjectId id = drawing->getLayerTableId().openAs<OdDbLayerTable>(OdDb::kForWrite)->add(layer);
    const OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(u"𝄞 %%c \\P {\\C1;" + name + u"}");
    text->setLayer(id);
    support::appendToModelSpace(*drawing, text);
    // Texts add nothing to the boxes, so each layer also needs a line to show up by name.
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint({1, 2, 3});
    line->setLayer(id);
    support::appendToModelSpace(*drawing, line);
  }
  write(*drawing);
  const Description found = describe();
  // Two names that fell together would share one key and leave three boxes instead of four.
  EXPECT_EQ(found.boxes.size(), std::size(names));
  EXPECT_TRUE(found.boxes.contains("Ж 𝄞"));
  EXPECT_EQ(found.texts.size(), std::size(names));
  // The text keeps the blank at its end that the layer's name lost. %%c becomes Ø, while \P and
  // {\C1; stay as typed, since a single-line text knows no such codes.
  EXPECT_EQ(found.texts.at(2), "𝄞 Ø \\P {\\C1;Ж 𝄞 }");
}

TEST_F(SlowDxfPeer, ReadsWhatEzdxfWritesInOldAndNewVersions) {
  for (const std::string version : {"R12", "R2000", "R2018"}) {
    SCOPED_TRACE(version);
    runPeer("make " + version);
    const OdDbDatabasePtr drawing = read();
    expectSameBoxes(layerBoxes(*drawing), describe().boxes, kCurveTolerance);
    EXPECT_EQ(all<OdDbText>(*drawing).at(0)->textString(), u"Воздух 20°");
    // R12 has no MTEXT, so there is only the single-line text to compare.
    if (version == "R12") continue;
    EXPECT_EQ(all<OdDbMText>(*drawing).at(0)->contents(), std::u16string(300, u'Ж') + u"\\Pend");
  }
  // Warnings pile up over the three versions, so one check covers them all. The message is
  // evaluated only on failure, when there is a first warning to show.
  EXPECT_TRUE(kit.warnings.empty()) << kit.warnings[0].toUtf8();
}

TEST_F(SlowDxfPeer, AForeignDrawingWithSeveralSheetsIsWrittenBackSound) {
  const OdDbDatabasePtr drawing = kit.readFile(u"/usr/share/librecad/library/misc/screw.dxf");
  write(*drawing);
  expectSameBoxes(describe().boxes, layerBoxes(*drawing), kCurveTolerance);
}

TEST_F(SlowDxfPeer, LoadsEveryDrawingOfLibrecad) {
  int count = 0;
  for (const fs::path& path : fs::recursive_directory_iterator("/usr/share/librecad")) {
    if (path.extension() != ".dxf") continue;
    SCOPED_TRACE(path);
    ++count;
    // Cleared for each file, so that a warning is reported under the path that caused it.
    kit.warnings.clear();
    const OdDbDatabasePtr drawing = kit.readFile(base::fromPath(path));
    ASSERT_TRUE(drawing);
    for (const auto& [layer, box] : layerBoxes(*drawing)) EXPECT_TRUE(box.isValidExtents()) << layer;
    EXPECT_TRUE(kit.warnings.empty()) << kit.warnings[0].toUtf8();
  }
  // Without this the test would also pass on a directory that holds no drawings.
  EXPECT_GT(count, 1000);
}

}  // namespace
