// Measuring lengths and areas with "Utilities", as a host's command line and mouse do it.

#include <cadhost/utilities/measure_trackers.h>
#include <cadhost/utilities/utilities_command.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/graphics/recording.h>
#include <gmock/gmock.h>

#include <functional>

#include "tests/cadhost/utilities/utilities_fixture.h"

namespace support {
namespace {

using testing::HasSubstr;

// A suffix that a C formatter would take for conversions of its own.
constexpr char16_t kSuffix[] = u" m%s%n%ls";

// Sets up the dimension style before a tool runs: two decimals, the suffix and a length factor of
// 1. The expected texts follow from these, so 5 units read "5.00 m%s%n%ls".
class Measuring : public UtilitiesTest {
 protected:
  Measuring() {
    OdDbObjectId styleId = KyBaseUtilitiesCommand::DimensionStyleId(&database());
    // A drawing in which the tools have no style of their own falls back on the standard one.
    if (styleId.isNull()) styleId = database().getDimStyleStandardId();
    const auto style = styleId.openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
    OdDbDimVariables variables = style->variables();
    variables.dimdec = 2;
    variables.dimpost = kSuffix;
    variables.dimlfac = 1.0;
    style->setVariables(variables);
  }

  // Runs `look` on the tracker of the tool while it waits for the next answer.
  template <class Tracker>
  void whileWaiting(const std::function<void(const Tracker&)>& look) {
    // The look is queued among the typed answers and runs later, inside execute, so it is captured
    // by copy. What a test's lambda captures by reference must live until execute returns.
    answers->then([this, look] {
      const auto* tracker = dynamic_cast<const Tracker*>(editor().currentTracker());
      ASSERT_NE(tracker, nullptr);
      look(*tracker);
    });
  }

  // All the text that the drawable draws in the level view, one piece a line.
  std::u16string textOf(const OdGiDrawable& drawable) const {
    // The recording is made for the viewport of the level view, so it holds what that view would
    // show.
    OdGiRecordingSetup setup;
    setup.viewportId = levelView()->viewportId().stub();
    std::u16string text;
    for (const auto& piece : odgiRecord(drawable, setup).all<drawkit::recorded::Text>()) text += piece.text + u"\n";
    return text;
  }
};

std::string utf8(const std::u16string& text) { return base::ToUtf8String(text); }

TEST_F(Measuring, ASegmentShowsItsLengthAnglesAndExtentsWithTheStylesSuffixAsItStands) {
  // Angles keep their sign, extents do not. From (0, 0) to (3, 4) the length is 5 and the angle
  // atan2(4, 3) = 53.13 degrees; to (-1, 0) the angle is 180 and X reads 1.00; to (0, -1) the
  // angle is -90 and Y reads 1.00.
  const struct {
    const char16_t* end;
    const char* length;
    const char* inPlan;
    const char* x;
    const char* y;
  } cases[] = {
      {u"3,4", "5.00 m%s%n%ls", "53.13", "3.00 m%s%n%ls", "4.00 m%s%n%ls"},
      {u"-1,0", "1.00 m%s%n%ls", "180.00", "1.00 m%s%n%ls", "0.00 m%s%n%ls"},
      {u"0,-1", "1.00 m%s%n%ls", "-90.00", "0.00 m%s%n%ls", "1.00 m%s%n%ls"},
  };
  answers->type(u"Length");
  // The loop merely queues answers. c has to stay a reference into cases, because the looks read
  // it during execute, after the loop is over.
  for (const auto& c : cases) {
    answers->type(u"0,0").type(c.end);
    whileWaiting<MeasureLenghtsTracker>([&](const MeasureLenghtsTracker& tracker) {
      ASSERT_FALSE(tracker.finished().empty());
      const std::string text = utf8(tracker.finished().back()->measureText().c_str());
      EXPECT_THAT(text, HasSubstr(c.length));
      EXPECT_THAT(text, HasSubstr(std::string(c.inPlan) + "\u00B0 in plan, 0.00\u00B0 up"));
      EXPECT_THAT(text, HasSubstr(std::string("X ") + c.x + "  Y " + c.y + "  Z 0.00 m%s%n%ls"));
    });
  }
  whileWaiting<MeasureLenghtsTracker>([&](const MeasureLenghtsTracker& tracker) {
    EXPECT_EQ(tracker.finished().size(), 3u) << "all stay shown until the tool ends";
    const std::string drawn = utf8(textOf(tracker.drawable()));
    EXPECT_THAT(drawn, HasSubstr("5.00 m%s%n%ls"));
    EXPECT_THAT(drawn, HasSubstr("-90.00"));
  });
  answers->execute(u"Utilities");
  // Shows that each queued step was used up. A look that was never reached would otherwise leave
  // its checks undone without a failure.
  EXPECT_EQ(answers->pending(), 0u);
  EXPECT_EQ(answers->texts().back(), u"") << "the prompt line is cleared";
  EXPECT_EQ(editor().currentTracker(), nullptr);
}

TEST_F(Measuring, TheEndOfASegmentFollowsTheCursor) {
  const double z = levelElevation();
  answers->type(u"Length").type(u"1,1");
  whileWaiting<MeasureLenghtsTracker>([&](const MeasureLenghtsTracker& tracker) {
    ASSERT_NE(tracker.current(), nullptr);
    EXPECT_THAT(utf8(textOf(tracker.drawable())), HasSubstr("0.00 m%s%n%ls")) << "drawn before the cursor moves";
    // Moving the cursor inside the look updates the very tracker being looked at: from (1, 1) to
    // (1, 3) makes 2.00.
    moveTo({1, 3, z});
    EXPECT_TRUE(tracker.current()->endPoint().isEqualTo({1, 3, z}, OdGeTol(0.01)));
    EXPECT_THAT(utf8(textOf(tracker.drawable())), HasSubstr("2.00 m%s%n%ls"));
  });
  answers->execute(u"Utilities");
}

TEST_F(Measuring, AnAreaIsLabelledFromTwoVerticesAndACancelClearsIt) {
  const double z = levelElevation();
  answers->type(u"Area").type(u"0,0");
  whileWaiting<MeasureAreaTracker>([&](const MeasureAreaTracker& tracker) {
    moveTo({3, 3, z});
    EXPECT_TRUE(tracker.labelLines().empty()) << "one vertex: only the line to the cursor";
  });
  answers->type(u"4,0");
  whileWaiting<MeasureAreaTracker>([&](const MeasureAreaTracker& tracker) {
    // The cursor counts as the third corner: half of 4 times 3 is 6, and 4 + 3 + 5 is 12. The
    // perimeter takes the suffix of the style, the area has its own unit.
    moveTo({4, 3, z});
    ASSERT_EQ(tracker.labelLines().size(), 2u);
    EXPECT_EQ(utf8(tracker.labelLines()[0].c_str()), "Area 6.00 m\u00B2");
    EXPECT_EQ(utf8(tracker.labelLines()[1].c_str()), "Perimeter 12.00 m%s%n%ls");
    EXPECT_THAT(utf8(textOf(tracker.drawable())), HasSubstr("Perimeter 12.00 m%s%n%ls"));
  });
  // Clears the vertices but keeps the tool running, so the square below can be typed into the same
  // tracker.
  answers->type(u"KYCANCEL");
  whileWaiting<MeasureAreaTracker>([&](const MeasureAreaTracker& tracker) {
    EXPECT_FALSE(tracker.hasVertices()) << "the first cancel clears the polygon";
    EXPECT_TRUE(tracker.labelLines().empty());
  });
  answers->type(u"0,0").type(u"2,0").type(u"2,2").type(u"0,2");
  whileWaiting<MeasureAreaTracker>([&](const MeasureAreaTracker& tracker) {
    // The cursor is on the second corner of a 2 by 2 square. Counted as a fifth corner it would
    // bring the area down to 2.00.
    moveTo({2, 0, z});
    ASSERT_EQ(tracker.labelLines().size(), 2u) << "the cursor on a vertex adds nothing";
    EXPECT_EQ(utf8(tracker.labelLines()[0].c_str()), "Area 4.00 m\u00B2");
    // The closing edge from (1, 3) to (0, 0) cuts the top edge at y = 2, where x is 2/3, so both
    // label lines go.
    moveTo({1, 3, z});
    EXPECT_TRUE(tracker.labelLines().empty()) << "a polygon that crosses itself has no area";
  });
  answers->execute(u"Utilities");
  EXPECT_EQ(answers->pending(), 0u) << "the second cancel ends the tool";
  EXPECT_EQ(editor().currentTracker(), nullptr);
}

TEST_F(Measuring, MeasuringChangesNothingInTheDrawing) {
  addLine({0, 0, 0}, {1, 0, 0});
  drawing.takeNotices();
  answers->type(u"Length").type(u"0,0").type(u"3,4");
  answers->execute(u"Utilities");
  answers->type(u"Area").type(u"0,0").type(u"3,4").type(u"0,4");
  answers->execute(u"Utilities");
  // No entity was left behind by either tool. The undo then tells whether they left a step: if
  // they had, it would be taken back first and the line would remain.
  EXPECT_EQ(entities().size(), 1u);
  KyUndo(drawing);
  EXPECT_TRUE(entities().isEmpty()) << "the only undo step is the line's own";
}

}  // namespace
}  // namespace support
