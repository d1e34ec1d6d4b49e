/*
 * Feeds DXF made in memory to the kit and checks the drawing, the warnings or the error that comes
 * out. The small cases spell group codes and values in turn with bars between them, and dxf() adds
 * the ending and turns the bars into line breaks. Two tests start from the sample drawing as the
 * kit writes it, and then cut it short or replace some of its values.
 */
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/entities/hatch.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mtext.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "tests/drawkit/dxf/dxf_fixture.h"
#include "tests/drawkit/support/errors.h"
#include "tests/support/geometry.h"

namespace {

using testing::HasSubstr;

/// A file from lines that are written with bars between them.
std::string dxf(const std::string& entities, const std::string& sectionsBefore = {}) {
  // Both arguments must end with a bar if they aren't empty, or their last value would run into
  // the next code. The replacement comes last and covers the sections too, so no value can hold a
  // bar of its own.
  std::string text = sectionsBefore + "0|SECTION|2|ENTITIES|" + entities + "0|ENDSEC|0|EOF";
  std::ranges::replace(text, '|', '\n');
  return text;
}

// Leaves its bars in place for dxf() to replace.
std::string section(const std::string& name, const std::string& groups) {
  return "0|SECTION|2|" + name + "|" + groups + "0|ENDSEC|";
}

using DxfReading = DxfTest;

TEST_F(DxfReading, LeavesOutWhatItCannotUseAndSaysSo) {
  // Only the last line reaches model space: 67|1 puts the other one in paper space, and the
  // solids, the circle with radius nan and the insert of a missing block are dropped. The last
  // line also shows that blanks and a plus sign around a number are accepted.
  const OdDbDatabasePtr drawing =
      read(dxf("0|3DSOLID|1|x|0|3DSOLID|0|CIRCLE|40|nan|0|INSERT|2|missing|0|LINE|67|1|11|9|"
               "999|a comment|0|LINE|8|undeclared|11| +2.5e0 |"));
  ASSERT_EQ(all<OdDbEntity>(*drawing).size(), 1u);
  EXPECT_EQ(all<OdDbLine>(*drawing).at(0)->endPoint(), OdGePoint3d(2.5, 0, 0));
  EXPECT_EQ(all<OdDbLine>(*drawing).at(0)->layer(), u"undeclared");
  EXPECT_THAT(kit.warnings.at(0).toUtf8(), HasSubstr("2 3DSOLID, 1 unusable CIRCLE, 1 unusable INSERT"));
}

TEST_F(DxfReading, DecodesTextByVersionAndCodePage) {
  // The second byte of ソ in code page 932 is 5C, a backslash, so bytes have to become characters
  // before escapes are looked for. A lead byte without its partner gives U+FFFD. From AC1021 on
  // the text is UTF-8 whatever the code page says, and "^ " stands for a caret, "^J" for a line
  // break.
  const struct {
    std::string version, codePage, bytes;
    OdString text;
  } cases[] = {
      {"AC1009", "", "\xE9\x80", u"é€"},
      {"AC1009", "dos850", "\x82", u"é"},
      {"AC1015", "ANSI_932", "\x95\x97\x83\x5C", u"風ソ"},
      {"AC1015", "ANSI_932", "a\x95", u"a\uFFFD"},
      {"AC1015", "ANSI_99999", "\xE9 \\U+0416 \\M+19597", u"é Ж 風"},
      {"AC1021", "ANSI_1251", "é a^ b^Jc", u"é a^b\nc"},
  };
  for (const auto& c : cases) {
    const std::string header = section("HEADER", "9|$ACADVER|1|" + c.version + "|9|$DWGCODEPAGE|3|" + c.codePage + "|");
    const OdDbDatabasePtr drawing = read(dxf("0|TEXT|1|" + c.bytes + "|", header));
    EXPECT_EQ(all<OdDbText>(*drawing).at(0)->textString(), c.text) << c.codePage;
  }
}

TEST_F(DxfReading, JoinsHatchEdgesInAnyOrderAndNeverFillsAnUnknownPattern) {
  const OdDbDatabasePtr drawing =
      read(dxf("0|HATCH|2|BRICK|70|0|91|1|92|1|93|4|72|1|10|0|20|0|11|2|21|0|72|1|10|2|20|2|11|0|21|2|"
               "72|1|10|0|20|0|11|0|21|2|72|2|10|2|20|1|40|1|50|270|51|90|73|0|97|0|75|0|78|0|98|1|10|9|20|9|"));
  const OdDbHatchPtr hatch = all<OdDbHatch>(*drawing).at(0);
  EXPECT_FALSE(hatch->isSolidFill());
  const OdDbHatch::Loop& loop = hatch->loops().at(0);
  // The file lists the bottom, the top, the left side and then the arc on the right. Joined, they
  // run (0, 0), (2, 0), (3, 1), (2, 2), (0, 2), with the half circle split in two at (3, 1) and
  // the left side taken backwards.
  ASSERT_EQ(loop.size(), 5u);
  EXPECT_TRUE(isNear(loop[2].point, {3, 1}));
  EXPECT_GT(loop[1].bulge, 0);
  EXPECT_TRUE(isNear(loop[4].point, {0, 2}));
}

TEST_F(DxfReading, ShowsAnnotationsThroughTheirBlockOrTheirPoints) {
  const OdDbDatabasePtr drawing = read(dxf(
      "0|DIMENSION|2|*D1|70|36|0|ACAD_TABLE|2|*D1|10|5|11|1|0|DIMENSION|70|32|50|90|10|-1|13|0|14|4|24|3|"
      "0|MULTILEADER|8|leader|300|CONTEXT_DATA{|41|0.5|304|note|12|8|302|LEADER{|10|5|20|5|11|1|40|2|304|LEADER_LINE{|"
      "10|1|20|1|305|}|303|}|301|}|",
      section("BLOCKS", "0|BLOCK|2|*D1|0|LINE|11|1|0|ENDBLK|")));
  // The leader's line starts at (1, 1), and its landing runs from (5, 5) for a length of 2 along
  // x, to (7, 5).
  EXPECT_EQ(layerBoxes(*drawing).at("leader"), OdGeExtents3d({1, 1, 0}, {7, 5, 0}));
  EXPECT_EQ(all<OdDbMText>(*drawing).at(0)->contents(), u"note");
  // Index 1 is the table. The dimension that names a block comes first, as a reference to that
  // block.
  EXPECT_EQ(all<OdDbBlockReference>(*drawing).at(1)->position(), OdGePoint3d(5, 0, 0));
  // The points (0, 0) and (4, 3) are 5 apart, but the dimension is turned by 90 degrees and so
  // measures only the height, 3.
  EXPECT_NEAR(all<OdDbDimension>(*drawing).at(0)->measurement(), 3, 1e-12);
}

TEST_F(DxfReading, BlocksThatContainThemselvesAndHugeArraysDoNoHarm) {
  const OdDbDatabasePtr drawing =
      read(dxf("0|INSERT|2|a|0|INSERT|2|a|70|30000|71|30000|44|1|45|1|",
               section("BLOCKS", "0|BLOCK|2|a|0|INSERT|2|b|0|ENDBLK|0|BLOCK|2|b|0|LINE|11|1|0|INSERT|2|A|0|ENDBLK|")));
  EXPECT_EQ(layerBoxes(*drawing).at("0"), OdGeExtents3d({0, 0, 0}, {1, 0, 0}));
  // One is the insert of "A" inside b, which closes the circle because names ignore case. The
  // other is the array of 30000 by 30000, or 900 million copies.
  EXPECT_THAT(kit.warnings.at(0).toUtf8(), HasSubstr("2 unusable INSERT"));
}

TEST_F(DxfReading, RefusesTruncatedBrokenAndBinaryFiles) {
  const std::string whole = write(*sampleDrawing());
  // Each cut loses at least four bytes, so the closing EOF is never whole.
  for (std::size_t size = 20; size < whole.size() - 3; size += whole.size() / 20) {
    EXPECT_EQ(errorOf([&] { read(whole.substr(0, size)); }), OdResult::kDamagedFile) << size;
  }
  // The extra line stands where a group code is due and is no number.
  EXPECT_EQ(errorOf([&] { read(dxf("0|LINE|a line too many|10|1|")); }), OdResult::kDamagedFile);
  EXPECT_EQ(errorOf([&] { read("Any Binary DXF\r\n\x1A"); }), OdResult::kUnsupportedFormat);
  // Text that isn't recognised as DXF gives no drawing rather than an error.
  EXPECT_FALSE(read("0\nsomething else\n"));
}

using SlowDxfReading = DxfTest;

TEST_F(SlowDxfReading, WildValuesGiveAnErrorOrADrawingButNoCrash) {
  const std::string whole = write(*sampleDrawing());
  const std::string wild[] = {"", "0", "-1", "2147483647", "-2147483648", "1e308", "1e-308", "x", "ENDSEC", "VERTEX"};
  // The fixed seed repeats the same damage on each run, as long as the written sample stays the
  // same.
  std::mt19937 random(1);
  for (int round = 0; round < 300; ++round) {
    std::string damaged;
    bool isValue = false;
    for (std::size_t start = 0, end; (end = whole.find('\n', start)) != std::string::npos; start = end + 1) {
      // Lines alternate between code and value, and only about one value in 40 is replaced. The
      // codes stay intact, so the damage gets past the pairing of lines. ENDSEC or VERTEX after a
      // code 0 also upsets the structure.
      damaged += isValue && random() % 40 == 0 ? wild[random() % std::size(wild)] : whole.substr(start, end - start);
      damaged += '\n';
      isValue = !isValue;
    }
    // Either outcome is accepted, so the result is ignored. Taking the boxes makes the damaged
    // geometry get used as well.
    errorOf([&] {
      if (const OdDbDatabasePtr drawing = read(damaged)) layerBoxes(*drawing);
    });
  }
}

}  // namespace
