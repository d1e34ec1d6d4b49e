// Calculating a drawing and laying out its legends through a script, as the program does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/script_fixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// A supply network on one level: a fan in its main, a branch, two diffusers in one room.
constexpr const char* kNetwork = R"(
duct-product 1 "Spiral duct" shape=round sizes=0.1,0.125,0.16,0.2,0.25,0.315 thickness=0.0006 roughness=0.00015 min=0.1 max=0.315
diffuser-product 1 "Swirl 250" shape=round size=0.25 flow=300 drop=25
room-type 1 Office supply=600 extraction=0
project surrounding-temperature=295.15 supply-temperature=289.15 supply=on supply-sizing=constant-pressure-drop
project supply-friction=1 supply-velocity=6 supply-end-velocity=4 mass-increase=1 pressure-drop-increase=1
project supply-fittings=101,104,106,107,109,110
new t.drawing
elevation 2.5
draw chain component=1 constraint=range 0,0 10,0 confirm
draw chain component=1 constraint=range 6,0 6,-4 confirm
draw start-node network=supply 0,0
draw fan outlet=0.25 efficiency=0.6 motor-efficiency=0.9 2,0
draw diffuser component=1 10,0 6,-4 confirm
draw room room-type=1 -1,-6 12,-6 12,2 -1,2 confirm
)";

using Calculating = support::ScriptTest;

// The text is checked as well as the outcome, so that a calculation which ran but had trouble with
// its fittings does not pass.
TEST_F(Calculating, PrintsEachNetworkFromTheStoreWithTheSampleFittings) {
  ASSERT_EQ(play(std::string(kNetwork) + "compute fittings=sample\n"), script::Outcome::kDone) << error << output.str();
  const std::string printed = output.str();
  EXPECT_THAT(printed, HasSubstr("supply network \"Network\" from start node"));
  EXPECT_THAT(printed, HasSubstr("    solver: converged after"));
  // The two diffusers of 300 m³/h each add up to the 600 that the fan has to move.
  EXPECT_THAT(printed, HasSubstr("    flow 600 m3/h, fan pressure"));
  EXPECT_THAT(printed, HasSubstr("size mm length m flow m3/h"));
  EXPECT_THAT(printed, Not(HasSubstr("FITTING FAILED")));
  EXPECT_THAT(printed, Not(HasSubstr("without a fitting database")));
  // The store lies in the script's own folder, next to the drawing.
  EXPECT_TRUE(std::filesystem::exists(dir / "DAVUDAvevi.sqlite3"));
}

// The network is drawn before Roof is added, so Roof has nothing to label or list. It shows that
// labels and tables keep to the level of their elements.
TEST_F(Calculating, LabelsEachDuctAndListsTheDiffusersOnEveryLevel) {
  const std::string script = std::string(kNetwork) + R"(
level Roof height=3
compute fittings=sample
label chain size,flow
label diffuser flow box=circle size=0.6 color=FFC000 names=yes
table Diffusers diffuser diffuser-type,network-kind,flow height=0.25
legends
export-dxf t.dxf
)";
  ASSERT_EQ(play(script), script::Outcome::kDone) << error << output.str();
  // The fan cuts the main, the branch makes a junction: four ducts, and two diffusers.
  EXPECT_THAT(output.str(), HasSubstr("legends on level \"Level 1\": 6 labels, 1 table\n"));
  EXPECT_THAT(output.str(), HasSubstr("legends on level \"Roof\": 0 labels, 0 tables\n"));
  // Each level has a DXF file of its own, named after the file asked for and the level: t.dxf
  // becomes "t-Level 1.dxf" and "t-Roof.dxf".
  const std::string plan = fileText("t-Level 1.dxf");
  // Each a text of its own in the file: the table's title and cells, and the labels' lines.
  for (const char* text : {"Diffusers", "Swirl 250", "Supply", "Flow : 300.00 m³/h", "250 mm", "600.00 m³/h"}) {
    // In a DXF file a line with group code 1 comes before the line with the text. Looking for the
    // code and both line ends lets only a whole text match, so "Supply" within a longer one does
    // not count. The diffuser label has names=yes and reads "Flow : 300.00 m³/h"; the duct label
    // has not, and its flow is the bare "600.00 m³/h".
    EXPECT_NE(plan.find(std::string("\r\n  1\r\n") + text + "\r\n"), std::string::npos) << text;
  }
  EXPECT_EQ(fileText("t-Roof.dxf").find("Swirl 250"), std::string::npos);
}

TEST_F(Calculating, RefusesLegendsThatItCannotLayOut) {
  // A trailing comma asks for a second property with an empty name. In the last table case "chain"
  // begins a second kind that has no properties.
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {"legends", "t.duct:9: there is nothing to lay out: give a \"label\" or a \"table\" first"},
      {"label duct size", "t.duct:9: legends know no \"duct\"; they know chain, junction, start-node,"},
      {"label chain width", "t.duct:9: a chain has no property \"width\"; it has duct-type, nodes, description,"},
      {"label chain size,", "t.duct:9: a chain has no property \"\""},
      {"label chain size color=red", "t.duct:9: color= must be six hexadecimal digits, RRGGBB, not \"red\""},
      {"label chain size box=star", "t.duct:9: box= must be one of none, square, circle"},
      {"table Diffusers diffuser", "t.duct:9: a table needs its title, then kinds of element, each with properties"},
      {"table Diffusers diffuser flow chain", "t.duct:9: a table needs its title"},
      {"picture plan a.png size=8x8", "t.duct:9: size= must be WIDTHxHEIGHT in whole pixels, 16 to 8000"},
  };
  // Eight lines, five of them blank, so the line under test is the ninth, as in the expected
  // "t.duct:9". A line added or taken away here changes every expected error.
  const std::string start =
      "project supply=on\ndiffuser-product 1 Swirl shape=round size=0.25 flow=300 drop=25\n"
      "\n\n\n\n\nnew t.drawing\n";
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(play(start + line + "\n"), script::Outcome::kBadScript) << line;
    // Only the beginning is compared, so the lists of known kinds and properties may go on after
    // it.
    EXPECT_THAT(error, StartsWith(expected)) << line;
  }
}

}  // namespace
