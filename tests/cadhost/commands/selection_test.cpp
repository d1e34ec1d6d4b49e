// Interactive selection, with typed points picking in a view of the active viewport.

#include <drawkit/database/entity.h>
#include <drawkit/database/layer_table.h>

#include "tests/cadhost/commands/command_fixture.h"
#include "tests/support/screen.h"

namespace support {
namespace {

// The fixture draws three lines at x = 1, 2 and 3 and knows them by index 0 to 2. An expected
// result such as "0 2 " lists those indexes in the order in which they were selected, with a space
// after each. The view shows 20 units around x = 5, so the lines and the typed points lie in it.
class SelectionTest : public CommandTest {
 protected:
  SelectionTest() : screen(*document().Database()) {
    screen.showPlan({5.0, 0.5, 0.0}, 20.0);
    for (double x : {1.0, 2.0, 3.0}) lines.push_back(addLine(x));
  }

  // Runs a command that selects with `options` and `keywords`, and gives how it ended and what it selected.
  Outcome select(OdEd::Options options = 0, std::u16string keywords = {}) {
    // This value stays if the command never starts, so a selection that did not run cannot pass
    // for an empty one.
    Outcome outcome{u"not run"};
    // Every call registers its own name, SEL1, then SEL2, because the lambda holds references to
    // the locals of this call and must not be run again by a later one.
    addCommand(u"SEL" + base::format(u"%d", ++run_), [&](ExDbCommandContext& context) {
      outcome = outcomeOf([&] {
        const OdDbSelectionSetPtr selection = context.select({}, options, nullptr, keywords);
        std::u16string found;
        for (const auto& entry : *selection) found += base::format(u"%d ", indexOf(entry.id));
        return found;
      });
    });
    // The counter was raised when the command was added, so the first call adds SEL1 and runs
    // "sel1".
    answers.execute(u"sel" + base::format(u"%d", run_));
    return outcome;
  }

  // An id that is none of the lines gives 3, the size of the list, and so shows up in the compared
  // text.
  int indexOf(const OdDbObjectId& id) const { return static_cast<int>(std::ranges::find(lines, id) - lines.begin()); }
  bool isHighlighted(int line) const { return lines[line].openAs<OdDbEntity>()->isHighlighted(); }

  Screen screen;
  std::vector<OdDbObjectId> lines;

 private:
  int run_ = 0;
};

TEST_F(SelectionTest, PicksAddUntilEnter) {
  answers.type(u"1,0.5").type(u"3,0.5").type(u"1,0.5").type(u"9,9").type(u"");
  EXPECT_EQ(select(), Outcome{u"0 2 "});
  EXPECT_TRUE(answers.said(u"Select objects:"));
  EXPECT_TRUE(answers.said(u"1 found"));
  // A pick that adds nothing starts a box.
  EXPECT_TRUE(answers.said(u"Specify the opposite corner:"));
  // The highlight of a picked line must be gone once the command has ended.
  EXPECT_FALSE(isHighlighted(0));
}

TEST_F(SelectionTest, ABoxSelectsWhatItHolds) {
  // The box runs from x = 0 to 2.5 and from y = -1 to 2, so the line at x = 3 stays out.
  answers.type(u"0,-1").type(u"2.5,2").type(u"");
  EXPECT_EQ(select(), Outcome{u"0 1 "});
}

TEST_F(SelectionTest, KeywordsChangeTheMode) {
  // The answers are given in order, and an empty one is Enter.
  struct Case {
    std::vector<std::u16string> typed;
    std::u16string selected;
  };
  const std::vector<Case> cases = {
      {{u"ALL", u""}, u"0 1 2 "},
      {{u"L", u""}, u"2 "},
      {{u"A", u"R", u"2,0.5", u""}, u"0 2 "},
      {{u"A", u"R", u"2,0.5", u"Ad", u"2,0.5", u""}, u"0 2 1 "},
      {{u"Si", u"2,0.5"}, u"1 "},
      {{u"W", u"0,-1", u"2.5,2", u""}, u"0 1 "},
      {{u"C", u"1.5,0.2", u"2.5,0.8", u""}, u"1 "},
      {{u"F", u"0.5,0.5", u"1.5,0.6", u"2.5,0.5", u"U", u"", u""}, u"0 "},
      {{u"CP", u"1.5,0.2", u"2.5,0.2", u"2.5,0.8", u"1.5,0.8", u"", u""}, u"1 "},
      {{u"P", u""}, u"1 "},
      // Text at a corner is passed over as at a pick.
      {{u"W", u"x", u"ALL", u""}, u"0 1 2 "},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(base::ToUtf8String(each.typed.front()));
    for (const auto& text : each.typed) answers.type(text);
    EXPECT_EQ(select(), Outcome{each.selected});
    // An answer left over would be read by the next case, so each one must use up exactly what it
    // typed.
    EXPECT_EQ(answers.pending(), 0u);
  }
}

TEST_F(SelectionTest, APolygonThatWouldCrossItselfIsRefused) {
  // From (4,-1), the corners (0,2) and (0,3) would both draw an edge across the first one, which
  // runs from (0,-1) to (4,2): the first at x = 2, the second near x = 2.29. The two Enters end
  // the polygon and then the selection.
  for (const auto* text : {u"WP", u"0,-1", u"4,2", u"4,-1", u"0,2", u"0,3", u"", u""}) answers.type(text);
  const Outcome outcome = select();
  EXPECT_TRUE(answers.said(u"The polygon must not cross itself."));
  EXPECT_EQ(answers.pending(), 0u) << outcome;
}

TEST_F(SelectionTest, EnterWithNothingSelected) {
  // Without options an Enter on an empty selection asks again, which is why "ALL" is still read.
  // The two options below end the command instead, one with an empty set and one with an outcome
  // of its own.
  answers.type(u"").type(u"ALL").type(u"");
  EXPECT_EQ(select(), Outcome{u"0 1 2 "});
  answers.type(u"");
  EXPECT_EQ(select(OdEd::kSelectAllowEmpty), Outcome{u""});
  answers.type(u"");
  EXPECT_EQ(select(OdEd::kThrowEmptyInput), Outcome{u"empty"});
}

TEST_F(SelectionTest, ACallersKeywordEndsTheSelectionAndLeavesNothingHighlighted) {
  // "D" is enough to give the caller's keyword "Done".
  answers.type(u"1,0.5").type(u"D");
  EXPECT_EQ(select(0, u"Done"), Outcome{u"keyword Done 0"});
  EXPECT_FALSE(isHighlighted(0));
  // "W" would start a window by default. With kThrowOtherInput it goes back to the caller as text.
  answers.type(u"1,0.5").type(u"W");
  EXPECT_EQ(select(OdEd::kThrowOtherInput, u"Done"), Outcome{u"text W"});
  EXPECT_FALSE(isHighlighted(0));
}

TEST_F(SelectionTest, TheWorkingSelectionIsTakenWithoutAsking) {
  const OdDbSelectionSetPtr picked = OdDbSelectionSet::createObject(document().Database());
  picked->append(lines[1]);
  // The set is handed over before the command runs, so no answer is typed for the first selection.
  controller().SetWorkingSSet(picked, false);
  EXPECT_EQ(select(), Outcome{u"1 "});
  EXPECT_FALSE(answers.said(u"Select objects:"));
  EXPECT_EQ(dynamic_cast<ExDbCommandContext&>(*controller().cmdCtx()).pickfirst(), nullptr) << "it is taken once";
  answers.type(u"");
  EXPECT_EQ(select(OdEd::kSelectIgnorePickfirst | OdEd::kSelectAllowEmpty), Outcome{u""});
}

TEST_F(SelectionTest, LockedLayersAreCountedAndLeftOut) {
  const auto layer = OdDbLayerTableRecord::createObject();
  layer->setName(u"Locked");
  layer->setIsLocked(true);
  const OdDbObjectId locked =
      document().Database()->getLayerTableId().openAs<OdDbLayerTable>(OdDb::kForWrite)->add(layer);
  // All three lines move to the locked layer, so "ALL" finds three and keeps none. The selection
  // is then empty, and without kSelectAllowEmpty the Enter would ask again.
  for (int line = 0; line < 3; ++line) lines[line].openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(locked);
  answers.type(u"ALL").type(u"");
  EXPECT_EQ(select(OdEd::kSelectAllowEmpty), Outcome{u""});
  EXPECT_TRUE(answers.said(u"3 were on a locked layer."));
}

}  // namespace
}  // namespace support
