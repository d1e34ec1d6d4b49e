// Playing scripts through the exported functions, as the program does.

#include <cadhost/api/documents.h>
#include <coreentities/records/app_object_records.h>
#include <ductentities/records/project_records.h>
#include <ductentities/records/room_records.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "host/records.h"
#include "host/script/player.h"
#include "tests/host/script_fixture.h"

namespace {

using testing::HasSubstr;

constexpr const char* kProject = R"(
duct-product 1 "Spiral duct" shape=round sizes=0.1,0.125,0.16,0.2,0.25,0.315 thickness=0.0006 roughness=0.00015
duct-product 2 "Sheet duct" shape=rectangular sizes=0.2,0.3,0.4,0.5 thickness=0.0008 roughness=0.00015 size=0.4x0.2
diffuser-product 1 "Swirl 250" shape=round size=0.25 flow=300 drop=25
room-type 1 Office supply=1200 extraction=1100
project surrounding-temperature=295.15 supply-temperature=289.15 supply=on supply-sizing=constant-pressure-drop
)";

using Playing = support::ScriptTest;

TEST_F(Playing, MakesLevelsAndWritesTheDrawingItsDxfFilesAndPictures) {
  const script::Outcome outcome = play(R"(
new plan.drawing
level "First floor" height=3.2
rename-level "First floor" "Roof"
current-level Roof
elevation 0.5 level=Roof
save
save copies/copy.drawing
export-dxf plan.dxf
picture plan plan.png
picture 3d building.png from=north-west
)");
  ASSERT_EQ(outcome, script::Outcome::kDone) << error << output.str();
  // The added level starts at 3.00 m, on top of the one that a new drawing already has.
  EXPECT_THAT(output.str(), HasSubstr("level \"First floor\" from 3.00 m, 3.20 m high: added\n"));
  EXPECT_THAT(output.str(), HasSubstr("renamed level \"First floor\" to \"Roof\"\n"));
  EXPECT_THAT(output.str(), HasSubstr("current level \"Roof\""));
  for (const char* name : {"plan.drawing", "copies/copy.drawing", "plan.png", "building.png"}) {
    EXPECT_GT(std::filesystem::file_size(dir / name), 0u) << name;
  }
  // Counts one file for each of the two levels. The iterator does not go down into "copies", so
  // only the script's own folder counts.
  int dxfFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    dxfFiles += entry.path().extension() == ".dxf";
  EXPECT_EQ(dxfFiles, 2);
  // The file has the level's new name, as the export comes after the renaming.
  EXPECT_TRUE(std::filesystem::exists(dir / "plan-Roof.dxf"));

  // Opened again, the drawing has both levels.
  ASSERT_EQ(play("open plan.drawing"), script::Outcome::kDone) << error;
  // The level's name, height and current state were set before the save, so all of them must come
  // back from the file.
  EXPECT_THAT(output.str(), HasSubstr("opened plan.drawing"));
  EXPECT_THAT(output.str(), HasSubstr("  level \"Roof\" from 3.00 m, 3.20 m high, current\n"));
}

// What the drawing holds of the script's catalogues, rooms and project values.
std::string projectOf(KyDocument* document) {
  // Builds one line of text, so that a single comparison covers everything. The order is fixed by
  // the code: ducts, rooms, diffusers, project values. When a document is not of the expected
  // type, the text says so in place of its values.
  std::string text;
  const host::Record<> base(KyGetAppObjDocumentData(document, KyZAMModuleType::BaseObjects));
  // The cast gives a pointer into the record that `base` holds, so `base` must stay alive while
  // the catalogue is read.
  const auto* catalogue = KyBaseAppObjDocumentDataList::cast(base.get());
  if (!catalogue) return "no base document";
  for (const auto* duct : recordsOf<KyHVACRAirDuctAppObjDataList>(catalogue->data.pipeComponents)) {
    const KyBasePipeAppObjData& pipe = duct->block<KyBasePipeAppObjData>();
    text += "duct " + std::to_string(duct->block<KyBaseAppObjData>().key) + " shape " +
            std::to_string(int(pipe.sectionShape)) + " sizes";
    for (const auto* size : recordsOf<KyHVACRAirDuctDimensionAppObjDataList>(duct->data.dimensions)) {
      // to_string writes six decimals, so 0.125000 is cut to 0.125. Five characters suit values
      // below 10 with three decimals.
      text += " " + std::to_string(size->data.dimension).substr(0, 5);
    }
    text += " range " + std::to_string(pipe.minFirstDimension).substr(0, 5) + "-" +
            std::to_string(pipe.maxFirstDimension).substr(0, 5) + "; ";
  }
  for (const auto* room : recordsOf<KyHVACRSysRoomAppObjDataList>(catalogue->data.rooms)) {
    text += "room " + std::to_string(room->block<KyBaseAppObjData>().key) + " supply " +
            std::to_string(int(room->data.supplyAirFlowRated)) + "; ";
  }
  // Ducts and rooms are kept by the module of the base objects, diffusers and project values by
  // that of the networks, hence a second document.
  const host::Record<> networks(KyGetAppObjDocumentData(document, KyZAMModuleType::HVACRObjects));
  const auto* project = KyHVACRSysAppObjDocumentDataList::cast(networks.get());
  if (!project) return text + "no project document";
  for (const auto* diffuser : recordsOf<KyHVACRAirDiffuserAppObjDataList>(project->data.airDiffuserComponents)) {
    text += "diffuser flow " + std::to_string(int(diffuser->data.nominalFlowRate)) + "; ";
  }
  // Six characters keep two decimals of a temperature in kelvin: 289.150000 becomes 289.15.
  text += "supply " + std::to_string(project->data.supplyTemperature).substr(0, 6) + " K sizing " +
          std::to_string(int(project->data.supplySizingMode));
  return text;
}

TEST_F(Playing, HandsTheCataloguesAndProjectValuesToTheDrawing) {
  // The script gives no min= or max=, so each range runs from the smallest size to the largest:
  // 0.100-0.315 and 0.200-0.500.
  constexpr const char* kHeld =
      "duct 1 shape 1 sizes 0.100 0.125 0.160 0.200 0.250 0.315 range 0.100-0.315; "
      "duct 2 shape 2 sizes 0.200 0.300 0.400 0.500 range 0.200-0.500; room 1 supply 1200; ";
  // Given before a new drawing, and changed once it is open.
  ASSERT_EQ(play(std::string(kProject) + "new plan.drawing\nroom-type 2 Meeting supply=600\nmistakes\n"),
            script::Outcome::kDone)
      << error;
  EXPECT_THAT(output.str(), HasSubstr("no mistakes"));
  // Room 2 was given after `new`, so finding it here shows that later changes reach the open
  // drawing.
  EXPECT_EQ(projectOf(player->document()),
            std::string(kHeld) + "room 2 supply 600; diffuser flow 300; supply 289.15 K sizing 2");
  // Given before an existing drawing opens.
  ASSERT_EQ(play(std::string(kProject) + "open plan.drawing\n"), script::Outcome::kDone) << error;
  // Room 2 is not expected here: only the first script gave it, and the drawing holds the
  // catalogues of the script that opened it.
  EXPECT_EQ(projectOf(player->document()), std::string(kHeld) + "diffuser flow 300; supply 289.15 K sizing 2");
}

TEST_F(Playing, SaysTheFileLineAndReasonOfABadLineAndPlaysNoFurther) {
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {"new a.drawing\nlevel Roof height=3\nfly away", "t.duct:3: \"fly\" is not something a script can do"},
      {"level Roof height=3", "t.duct:1: there is no drawing yet: \"open\" or \"new\" one first"},
      {"new a.drawing\nlevel Roof", "t.duct:2: a new level needs its height="},
      {"new a.drawing\nlevel Roof height=-3", "t.duct:2: height= must be more than 0"},
      {"new a.drawing\n\nlevel Roof height=3,5", "t.duct:3: height= must be a number, not \"3,5\""},
      {"new a.drawing\nnew b.drawing", "t.duct:2: a script works on one drawing, and it is open already"},
      {"new a.drawing\ncurrent-level Attic", "t.duct:2: the drawing has no level \"Attic\"; it has \""},
      {"new a.drawing\nundo", "t.duct:2: there is nothing left to undo after 0 steps"},
      {"new a.drawing\npicture side a.png", "t.duct:2: the view must be one of plan, 3d, not \"side\""},
      {"duct-product 1 Duct shape=oval sizes=0.1 thickness=0.001 roughness=0.0001",
       "t.duct:1: shape= must be one of round, rectangular, not \"oval\""},
      {"duct-product 1 Duct shape=round thickness=0.001 roughness=0.0001", "t.duct:1: sizes= is missing"},
      {"project supply-fittings=101,104", "t.duct:1: supply-fittings= takes six fitting families"},
      {"project supply-temperature=289 supply-temperature=290", "t.duct:1: supply-temperature= is given twice"},
      {"project supply-sizing=fast", "t.duct:1: supply-sizing= must be one of fixed, constant-pressure-drop"},
      {"project supply=on\nnew a.drawing", "t.duct:2: the project needs at least one diffuser product"},
      {"new a.drawing\ndraw duct 0,0", "t.duct:2: cannot draw \"duct\"; it can draw start-node, chain,"},
      {"new a.drawing\ndraw fan flow=3 2,0", "t.duct:2: \"draw fan\" takes no flow=; it takes outlet,"},
      {"new a.drawing\ndraw fan outlet=0.4x 2,0", "t.duct:2: outlet= must be a number, not \"\""},
      {"new a.drawing\ndraw fan 2,0 outlet=0.4", "t.duct:2: outlet= must come before the answers"},
      {"new a.drawing\ndraw chain 0,0 click", "t.duct:2: \"click\" needs the point to click"},
      {"new a.drawing\ncompute fittings=missing.sqlite3", "t.duct:2: there is no fitting database"},
      {"new a.drawing\nclick 1e9,0", "t.duct:2: click 1e+09,0: 1e+09,0 is outside the active view"},
  };
  for (const auto& [text, expected] : cases) {
    // Each play starts with no drawing open. Otherwise a second "new a.drawing" in this loop would
    // be refused because one is open already.
    EXPECT_EQ(play(text), script::Outcome::kBadScript) << text;
    // Only the beginning is compared; the full message may go on, for instance with the names that
    // would be allowed.
    EXPECT_THAT(error, testing::StartsWith(expected)) << text;
  }
  // A verb that nothing names is refused before the first line is played.
  play("new early.drawing\nfly");
  // Both lines must have been looked at before `new` ran, or its file would be there.
  EXPECT_FALSE(std::filesystem::exists(dir / "early.drawing"));
}

TEST_F(Playing, RunsCommandLinesAndTakesBackTheirSteps) {
  const script::Outcome outcome = play(R"(
new plan.drawing
level "First floor" height=3
command ZOOM Extents
click 2,2
undo
redo
)");
  ASSERT_EQ(outcome, script::Outcome::kDone) << error << output.str();
  // Zooming changes the view and no element, and the player has to say so instead of reporting a
  // failure.
  EXPECT_THAT(output.str(), HasSubstr("command ZOOM: no element added or removed"));
  // Without a number, undo and redo each move by one step.
  EXPECT_THAT(output.str(), HasSubstr("undid 1 step"));
  EXPECT_THAT(output.str(), HasSubstr("redid 1 step"));
}

TEST_F(Playing, DrawsDuctsWithRisersAndSaysWhatTheCommandRefused) {
  const std::string project = std::string(kProject) + R"(
new plan.drawing
level "First floor" height=3
elevation 2.5
)";
  // The elevation is given again after the riser, so that the second duct starts at the height of
  // the first one's run.
  ASSERT_EQ(play(project + "draw chain component=2 constraint=range 10,2 4,2 up 5.5\n"
                           "elevation 2.5\ndraw chain component=1 7,2 7,-3 confirm\n"),
            script::Outcome::kDone)
      << error;
  EXPECT_THAT(output.str(), HasSubstr("draw chain: +1 duct chain\n"));
  // The second duct starts at 7,2, in the middle of the run from 10,2 to 4,2, and cuts it in two.
  // One chain becomes three, which is +2, with one junction where they meet.
  EXPECT_THAT(output.str(), HasSubstr("draw chain: +2 duct chains, +1 junction\n"));

  EXPECT_EQ(play(project + "draw chain component=1 0,0 0,0.001 confirm\n"), script::Outcome::kBadScript);
  EXPECT_THAT(error, testing::StartsWith("t.duct:11: draw chain was refused: The segment is too short"));
  // confirm ends the chain, so the point after it is the one answer left over.
  EXPECT_EQ(play(project + "draw chain component=1 0,0 5,0 confirm 5,5\n"), script::Outcome::kBadScript);
  EXPECT_THAT(error, testing::StartsWith("t.duct:11: draw chain ended with 1 of its answers unused (it last said"));
}

}  // namespace
