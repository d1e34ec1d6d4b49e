/*
 * Exercises the command stack, scripted input, selection sets and the conversion of typed values.
 * Each test gets a runtime that has been started and a new database from the fixture, while the
 * commands live on the test's own stack and are registered by address. Requests that get no usable
 * answer end in exceptions, so several tests check which kind arrives.
 */
#include <drawkit/database/database.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/base_io.h>
#include <drawkit/editor/command.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/editor/units_formatter.h>
#include <drawkit/geometry/angle.h>
#include <drawkit/runtime/lifecycle.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/drawkit/support/errors.h"

namespace {

// Does nothing when run and only carries its names. A lookup gives back the very object that was
// added, so it has to outlive its registration.
class NamedCommand : public OdStaticRxObject<OdEdCommand> {
 public:
  NamedCommand(OdString group, OdString name) : group_(std::move(group)), name_(std::move(name)) {}

  OdString groupName() const override { return group_; }
  OdString globalName() const override { return name_; }
  void execute(OdEdCommandContext*) override {}

 private:
  OdString group_, name_;
};

class Editor : public testing::Test {
 protected:
  Editor() {
    // The runtime must be up before the database is created.
    odInitialize();
    db = services.createDatabase();
  }
  ~Editor() override {
    // Members are destroyed only after this body has run, so without this line the database would
    // outlive the runtime.
    db = nullptr;
    odUninitialize();
  }

  OdStaticRxObject<ExHostAppServices> services;
  OdDbDatabasePtr db;
};

TEST_F(Editor, OneCommandNameMayLiveInSeveralGroups) {
  // Groups and names are compared without regard to case, so "b" with "DRAW" repeats what the
  // second command holds.
  NamedCommand first(u"A", u"Draw"), second(u"B", u"Draw"), clash(u"b", u"DRAW");
  OdEdCommandStack& stack = *odedRegCmds();
  stack.addCommand(&first);
  stack.addCommand(&second);
  EXPECT_THROW(stack.addCommand(&clash), OdError);

  const int inGroup = OdEdCommandStack::kAnyName | OdEdCommandStack::kOnlyInGroup;
  // With no group given, the command added first is found.
  EXPECT_EQ(stack.lookupCmd(u"DRAW").get(), &first);
  EXPECT_EQ(stack.lookupCmd(u"DRAW", inGroup, u"B").get(), &second);
  stack.removeCmd(&first);
  // The second command still answers to this name, but the flags keep the search from leaving
  // group A.
  EXPECT_FALSE(stack.lookupCmd(u"DRAW", inGroup, u"A"));
  // Shutting down empties the stack, on which the second command was still registered. As in the
  // destructor, the database has to go first.
  db = nullptr;
  odUninitialize();
  EXPECT_FALSE(stack.lookupCmd(u"DRAW"));
}

TEST_F(Editor, ARunNestsTakesAnyCommandAndLetsItsErrorsThrough) {
  struct Nesting : OdStaticRxObject<OdEdCommand> {
    OdString groupName() const override { return u"Test"; }
    OdString globalName() const override { return u"Nest"; }
    void execute(OdEdCommandContext* context) override {
      // The command runs itself until depth is 3. The innermost run then throws, and the keyword
      // has to pass through two outer runs, which never get to their own check.
      if (++depth < 3) odedRegCmds()->executeCommand(this, context);
      if (depth == 3) throw OdEdKeyword(1, u"Deep");
    }
    int depth = 0;
  } nesting;
  // Offers neither input nor a database, so the nested runs can rely on nothing but the command
  // itself.
  struct NoContext : OdStaticRxObject<OdEdCommandContext> {
    OdEdUserIO* userIO() override { return nullptr; }
    OdEdFunctionIO* funcIO() override { return nullptr; }
    OdRxObject* baseDatabase() override { return nullptr; }
    OdEdBaseIO* baseIO() override { return nullptr; }
    void setArbitraryData(const OdString&, OdRxObject*) override {}
    OdRxObjectPtr arbitraryData(const OdString&) const override { return nullptr; }
    void reset(OdEdBaseIO*, OdRxObject*) override {}
    OdEdCommandContextPtr cloneObject(OdEdBaseIO*, OdRxObject*) override { return this; }
  } context;

  // The handler for a cancel stands first, so it would take the keyword if that were a kind of
  // cancel.
  try {
    odedRegCmds()->executeCommand(&nesting, &context);
    ADD_FAILURE() << "the keyword was lost";
  } catch (const OdEdCancel&) {
    ADD_FAILURE() << "a keyword is no cancel";
  } catch (const OdEdKeyword& keyword) {
    EXPECT_EQ(keyword.keywordIndex(), 1);
    EXPECT_EQ(keyword.keyword(), u"Deep");
  }
  EXPECT_EQ(nesting.depth, 3);
  EXPECT_FALSE(odedRegCmds()->lookupCmd(u"Nest")) << "running a command does not add it";
  EXPECT_EQ(errorOf([&] { odedRegCmds()->executeCommand(&nesting, nullptr); }), OdResult::kInvalidInput);
}

TEST_F(Editor, TypedTextAndEmptyInputEndARequestAsACancel) {
  // Handlers are tried in order, and one for a base class also takes what derives from it.
  // OdEdCancel therefore has to come last, or the more specific answers could be reported as plain
  // cancels.
  const auto caught = [](const std::function<void()>& request) -> std::string {
    try {
      request();
    } catch (const OdEdOtherInput& typed) {
      return "typed " + typed.string().toUtf8();
    } catch (const OdEdEmptyInput&) {
      return "empty";
    } catch (const OdEdCancel&) {
      return "cancel";
    }
    return "none";
  };
  OdStaticRxObject<ExStringIO> script(u"12,5");
  // The script doesn't turn its word into a point but hands it over as typed text. That uses the
  // word up, so the next request is cancelled.
  EXPECT_EQ(caught([&] { script.getPoint({}, 0, nullptr); }), "typed 12,5");
  EXPECT_EQ(caught([&] { script.getPoint({}, 0, nullptr); }), "cancel");
  EXPECT_EQ(caught([] { throw OdEdEmptyInput(); }), "empty");
  EXPECT_EQ(OdEdCancel().code(), OdResult::kCancelled);
  EXPECT_EQ(script.getKeyState(), 0u);
  EXPECT_FALSE(script.interactive());
}

TEST_F(Editor, AScriptGivesItsWordsAndThenCancels) {
  // Blanks, tabs and line breaks separate words, and quotes keep the blanks inside them. A pair of
  // quotes gives an empty word, and a quote left open runs to the end, with its last blank.
  OdStaticRxObject<ExStringIO> script(u" zoom\t1,2\n\"two words\" \"\" \"open ");
  for (const OdString word : {u"zoom", u"1,2", u"two words", u"", u"open "}) {
    ASSERT_FALSE(script.isEof());
    EXPECT_EQ(script.getString({}, 0, nullptr), word);
  }
  EXPECT_TRUE(script.isEof());
  EXPECT_THROW(script.getString({}, 0, nullptr), OdEdCancel);
}

TEST_F(Editor, ASelectionKeepsItsOrderAndHoldsEachObjectOnce) {
  const OdDbObjectId a = db->getLayerZeroId(), b = db->getModelSpaceId(), c = db->getLayerTableId();
  const OdDbFullSubentPath partOfC({c}, {.type = 1, .index = 4});
  const OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db);
  // The second b and the null id are ignored, which leaves b, a. The part then brings in c, and
  // removing a gives b, c.
  for (const OdDbObjectId id : {b, a, b, OdDbObjectId()}) set->append(id);
  set->append(partOfC);
  set->append(partOfC);
  set->remove(a);
  EXPECT_EQ(set->objectIdArray(), (OdDbObjectIdArray{b, c}));
  EXPECT_EQ(set->subentCount(), 1u);
  set->remove(partOfC);
  // Taking away the only selected part leaves its object in the set.
  EXPECT_TRUE(set->isMember(c) && !set->isMember(partOfC));
}

TEST_F(Editor, TypedValuesConvertWhollyOrNotAtAll) {
  const OdDbUnitsFormatter formatter(*db);
  EXPECT_DOUBLE_EQ(formatter.unformatAngle(u"90"), kPi / 2);
  EXPECT_EQ(OdUnitsFormatterTool::toInt(u" -12"), -12);
  // 1e999 is beyond the range of a double and is refused rather than turned into infinity.
  for (const auto text : {u"12,34,0", u"abc", u"1e999", u""}) EXPECT_THROW(formatter.unformatLinear(text), OdError);
  // 2147483648 is one more than the largest 32-bit int, and "1-" begins with a number but does not
  // end as one.
  for (const auto text : {u"1.5", u"2147483648", u"1-"}) EXPECT_THROW(OdUnitsFormatterTool::toInt(text), OdError);
  for (const auto text : {u"257", u"1,2", u"1,2,300"}) EXPECT_THROW(formatter.unformatColor(text), OdError);
  for (const OdString text : {u"ByLayer", u"ByBlock", u"cyan", u"40", u"1,2,3"}) {
    EXPECT_EQ(formatter.formatColor(formatter.unformatColor(text)), text);
  }
}

TEST_F(Editor, TypedPointsAreInTheUserCoordinateSystem) {
  // The origin is (10, 0, 3), and the axes are turned by 90 degrees. The point (1, 2) goes 1 along
  // world y and 2 against world x, which gives (8, 1), and the heights add up to 3.5.
  db->activeViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite)->setUcs({10, 0, 3}, {0, 1, 0}, {-1, 0, 0});
  const OdDbUnitsFormatter formatter(*db);
  EXPECT_EQ(formatter.fromUCS({1, 2, 0.5}), OdGePoint3d(8, 1, 3.5));
  EXPECT_EQ(formatter.toUCS({8, 1, 3.5}), OdGePoint3d(1, 2, 0.5));
}

}  // namespace
