/*
 * Draws texts, dimensions, leaders and tables into a Trace and checks the pieces of text and the
 * chains of points that come out. Expected positions are worked out from widths measured on the
 * drawn text itself, so they don't depend on the font. Many tests change an entity and trace it
 * again, since a Trace shows the state at the time it was made.
 */
#include <gmock/gmock.h>

#include "tests/drawkit/entities/trace.h"
#include "tests/drawkit/support/sample_entities.h"
#include "tests/support/geometry.h"

namespace {

using support::make;
using testing::ElementsAre;
using testing::IsEmpty;

class Annotations : public testing::Test {
 protected:
  // Has to be declared before db, whose initializer uses it. Members are also destroyed in
  // reverse, so the database goes before the kit.
  support::Kit kit;
  OdDbDatabasePtr db = kit.createDatabase();
};

double widthOf(const drawkit::TextLine& line) { return odgiMeasureText(line.text, line.style).advance; }

// A width of 0 leaves the lines unbroken, so the text shows its natural size.
OdDbMTextPtr paragraphs(const OdString& contents, double width = 0) {
  return make<OdDbMText>([&](OdDbMText& text) {
    text.setContents(contents);
    text.setWidth(width);
  });
}

TEST_F(Annotations, TextIsPlacedByItsModes) {
  const auto text = make<OdDbText>([](OdDbText& line) {
    line.setTextString(u"Duct");
    line.setHeight(2);
    line.setPosition({1, 1, 0});
    line.setAlignmentPoint({10, 1, 0});
  });
  // Every call changes the same text, so both modes are set each time and nothing carries over
  // from the call before.
  const auto placed = [&](OdDb::TextHorzMode horizontal, OdDb::TextVertMode vertical) {
    text->setHorizontalMode(horizontal);
    text->setVerticalMode(vertical);
    return Trace(*text).texts.at(0);
  };
  const double width = widthOf(placed(OdDb::kTextLeft, OdDb::kTextBase));
  // Only this placement starts from the position at x = 1. The others below use the alignment
  // point at x = 10.
  EXPECT_TRUE(isNear(placed(OdDb::kTextLeft, OdDb::kTextBase).position, {1, 1, 0}));
  // The top of a text 2 high is held at y = 1, so its baseline lies at -1. Held by the middle, in
  // the next check, it lies at 0.
  EXPECT_TRUE(isNear(placed(OdDb::kTextRight, OdDb::kTextTop).position, {10 - width, -1, 0}));
  EXPECT_TRUE(isNear(placed(OdDb::kTextCenter, OdDb::kTextVertMid).position, {10 - width / 2, 0, 0}));
  EXPECT_GT(placed(OdDb::kTextCenter, OdDb::kTextBottom).position.y, 1);
  // Both modes stretch the text between the position and the alignment point, from 1 to 10. The
  // last check shows that fitting leaves the height alone.
  EXPECT_NEAR(widthOf(placed(OdDb::kTextAlign, OdDb::kTextBase)), 9, 1e-9);
  EXPECT_NEAR(widthOf(placed(OdDb::kTextFit, OdDb::kTextBase)), 9, 1e-9);
  EXPECT_EQ(placed(OdDb::kTextFit, OdDb::kTextBase).style.height, 2);
}

TEST_F(Annotations, StretchedTextWidensAndLeans) {
  const auto text = make<OdDbText>([](OdDbText& line) {
    line.setTextString(u"Duct");
    line.setRotation(0.7);
    line.setOblique(0.2);
  });
  const OdGeMatrix3d stretch = OdGeMatrix3d::scaling({3, 1, 1});
  // Traced before the text changes, so that stretching the drawn result can be compared with
  // stretching the text. Uneven scaling turns the slanted letters into a different slant, which
  // the text must express through its own properties.
  Trace expected(*text);
  expected.transformBy(stretch);
  ASSERT_EQ(text->transformBy(stretch), OdResult::kOk);
  // Compared both ways, so that neither trace may have something the other lacks.
  EXPECT_LT(expected.strayFrom(Trace(*text)), 1e-9);
  EXPECT_LT(Trace(*text).strayFrom(expected), 1e-9);
}

TEST_F(Annotations, InlineCodesAreReadWhateverTheInput) {
  // A change of format starts a new piece, which is why "bold" stands apart from what follows.
  // Codes with bad values, stray braces and a backslash at the end vanish without taking letters
  // along, while an incomplete \U+ or %% stays as typed. Text passed through literal() comes out
  // unchanged, codes included.
  const std::pair<OdString, std::vector<std::u16string>> cases[] = {
      {u"a\\Pb\nc", {u"a", u"b", u"c"}},
      {u"\\A1;\\pxqc;{\\fArial|b1;bold} 5%%d \\U+00D8", {u"bold", u" 5\u00B0 \u00D8"}},
      {u"1\\S1/2;\"", {u"1", u"1", u"2", u"\""}},
      {u"}}{{\\Hx;a\\H-1;b\\", {u"a", u"b"}},
      {u"\\U+12 %%", {u"\\U+12 %%"}},
      {OdDbMText::literal(u"C:\\Plans\\U+0041 {1} 5%%d"), {u"C:\\Plans\\U+0041 {1} 5%%d"}},
  };
  for (const auto& [contents, words] : cases)
    EXPECT_EQ(Trace(*paragraphs(contents)).words(), words) << contents.toUtf8();
}

TEST_F(Annotations, AStackWithABlankTopIsASubscript) {
  const auto lines = Trace(*paragraphs(u"F\\H0.5x;\\S ^L1")).texts;
  // The blank top yields no piece of its own, so there are two and not three.
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[1].text, u"L1");
  EXPECT_EQ(lines[1].style.height, 0.5);
  EXPECT_NEAR(lines[1].position.x, widthOf(lines[0]), 1e-9);
  EXPECT_LT(lines[1].position.y, lines[0].position.y);
}

TEST_F(Annotations, LinesBreakAtBlanksAndHangFromTheAttachment) {
  // A little more than "one two" needs, so a third word has to move to the next line.
  const double limit = paragraphs(u"one two")->actualSize().x + 0.01;
  const OdDbMTextPtr text = paragraphs(u"one two three\\~four", limit);
  text->setAttachment(OdDb::kBottomRight);
  const Trace trace(*text);
  ASSERT_THAT(trace.words(), ElementsAre(u"one two ", u"three\u00A0four"));
  // The line ends at x = 0 without its trailing blank, so it starts at minus the natural width of
  // "one two", which is 0.01 - limit. The last baseline lies at the attachment, and this one is a
  // line spacing of 5/3 above it.
  EXPECT_TRUE(isNear(trace.texts[0].position, {0.01 - limit, 5.0 / 3, 0}));
  EXPECT_TRUE(isNear(trace.texts[1].position, {-widthOf(trace.texts[1]), 0, 0}));
}

TEST_F(Annotations, ADimensionReadsItsMeasurementInItsStyle) {
  const OdDbDimStyleTableRecordPtr style = db->getDimStyleStandardId().openObject(OdDb::kForWrite);
  OdDbDimVariables variables;
  // A scale of 0 counts as 1 here, so the text height below stays at 0.25.
  variables.dimscale = 0;
  variables.dimtxt = 0.25;
  variables.dimlfac = 1000;
  variables.dimpost = u" %d mm";
  style->setVariables(variables);

  const auto dimension = OdDbAlignedDimension::createObject();
  dimension->setDatabaseDefaults(db);
  // All its points still coincide, so there is nothing to draw.
  EXPECT_THAT(Trace(*dimension).chains, IsEmpty());
  // Taken after the style was changed. The dimension is never added to the database, so working on
  // it must leave the stamp alone, as the last check confirms.
  const auto stamp = db->changeStamp();

  dimension->setXLine1Point({3, 4, 0});
  dimension->setDimLinePoint({0, 1, 0});
  dimension->setDimdec(1);
  dimension->recomputeDimBlock(true);
  const drawkit::TextLine text = Trace(*dimension).texts.at(0);
  // The points (0, 0) and (3, 4) are 5 apart, times 1000, with the single decimal set on the
  // dimension itself. The suffix is added as it stands, so its %d is not treated as a format.
  EXPECT_EQ(text.text, u"5000.0 %d mm");
  EXPECT_EQ(text.style.height, 0.25);
  EXPECT_TRUE(isNear(text.direction, {0.6, 0.8, 0}));
  dimension->setDimensionText(u"L = <>");
  EXPECT_EQ(dimension->displayedText(), u"L = 5000.0 %d mm");
  EXPECT_EQ(db->changeStamp(), stamp);
}

TEST_F(Annotations, TheArcPointChoosesTheAngle) {
  const auto corner = OdDb3PointAngularDimension::createObject();
  corner->setXLine1Point({1, 0, 0});
  corner->setXLine2Point({1, 1, 0});
  const auto crossing = OdDb2LineAngularDimension::createObject();
  crossing->setXLine1End({1, 0, 0});
  crossing->setXLine2End({1, 1, 0});

  // The lines leave the origin at 0 and 45 degrees. Three points give either the 45 degrees
  // between them or the remaining 315, while two crossing lines make four sectors of 45 and 135 in
  // turn. So (-2, -1), in the sector opposite the first, gives 315 and 45. The tiny offsets test
  // both sides of the first line.
  const struct {
    OdGePoint3d arcPoint;
    double corner;
    double crossing;
  } cases[] = {{{2, 1e-5, 0}, 45, 45}, {{0, 2, 0}, 315, 135}, {{-2, -1, 0}, 315, 45}, {{2, -1e-5, 0}, 315, 135}};
  for (const auto& test : cases) {
    corner->setArcPoint(test.arcPoint);
    crossing->setArcPoint(test.arcPoint);
    EXPECT_NEAR(toDegrees(corner->measurement()), test.corner, 1e-9);
    EXPECT_NEAR(toDegrees(crossing->measurement()), test.crossing, 1e-9);
  }
  EXPECT_EQ(crossing->displayedText(), u"135.00\u00B0");
}

TEST_F(Annotations, ALeaderStopsAtItsBox) {
  // Without a dogleg and with an empty block for an arrow, the leader adds nothing but its line.
  const auto style = make<OdDbMLeaderStyle>([&](OdDbMLeaderStyle& plain) {
    plain.setEnableDogleg(false);
    plain.setArrowSymbolId(support::addBlock(*db, u"_None", {}));
  });
  const auto leader = OdDbMLeader::createObject();
  leader->setMLeaderStyle(support::addToDictionary(db->getMLeaderStyleDictionaryId(), u"Plain", style));
  leader->setBlockContentId(support::addLabelBlock(*db, u"Box", 1));
  leader->setBlockPosition({5, 0, 0});
  EXPECT_THAT(Trace(*leader).words(), ElementsAre(u"Default"));
  // Counted while the leader is hidden, so that any chain beyond this number belongs to the
  // leader.
  const std::size_t contentParts = Trace(*leader).chains.size();

  leader->setLeaderVisible(true);
  ASSERT_EQ(Trace(*leader).chains.size(), contentParts + 1);
  const Trace::Loop line = Trace(*leader).chains.back();
  EXPECT_TRUE(isNear(line.front(), {0, 0, 0}));
  // The box is centred on x = 5 and its near side is at 4, where the line has to stop.
  EXPECT_TRUE(isNear(line.back(), {4, 0, 0}));

  // This point lies inside the box, so no line is left to draw.
  leader->setLeaderPoint({5.5, 0, 0});
  EXPECT_EQ(Trace(*leader).chains.size(), contentParts);
}

TEST_F(Annotations, ATableHoldsItsTextsAndHidesItsGridOnRequest) {
  const auto style = OdDbTableStyle::createObject();
  const auto table = OdDbTable::createObject();
  table->setTableStyle(support::addToDictionary(db->getTableStyleDictionaryId(), u"Grid", style));
  table->setRows({{OdDb::kTitleRow, {u"A title wider than all the columns"}},
                  {OdDb::kHeaderRow, {u"a"}},
                  {OdDb::kDataRow, {u"1", u"two\nlines", u"3"}}});
  OdGeExtents3d extents;
  table->getGeomExtents(extents);
  // The table hangs from its top left corner at the origin, so its height runs towards negative y.
  EXPECT_TRUE(isNear(extents.minPoint(), {0, -table->height(), 0}));
  EXPECT_TRUE(isNear(extents.maxPoint(), {table->width(), 0, 0}));
  // The title is wider than the columns need, so it sets the width of the whole table, with one
  // margin on each side.
  EXPECT_NEAR(table->width(), widthOf(Trace(*table).texts.at(0)) + 2 * style->horzCellMargin(), 1e-9);

  // The table refers to its style by id, so changes made here show the next time it is traced.
  for (const auto type : {OdDb::kTitleRow, OdDb::kHeaderRow, OdDb::kDataRow}) {
    style->setRowStyle(type, {.visibleGridLines = 0});
  }
  // With the grid gone, the only chains left are those that come with the texts, one for each.
  EXPECT_EQ(Trace(*table).chains.size(), Trace(*table).texts.size());
}

}  // namespace
