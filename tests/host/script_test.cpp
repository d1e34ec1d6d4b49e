// Reading scripts: words, texts, fields and comments, and the place of each fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/script/arguments.h"
#include "host/script/script.h"

namespace {

using script::parseScript;

// Each word as "text", "[quoted]" or "name=value".
std::vector<std::string> shown(const script::Statement& statement) {
  // The verb goes first and bare, so "new office.drawing" gives "new" and "office.drawing", the
  // form the cases below compare against.
  std::vector<std::string> words{statement.verb};
  for (const script::Word& word : statement.words) {
    // The field test comes before the quote test, so the quotes around a field's value leave no
    // trace: name="Open # plan" shows as name=Open # plan, while a quoted word alone gets
    // brackets.
    words.push_back(word.isField() ? word.name + "=" + word.text : word.quoted ? "[" + word.text + "]" : word.text);
  }
  return words;
}

TEST(ScriptText, SplitsWordsTextsAndFields) {
  // The cases fix what the reader changes and what it keeps. Verbs and field names come back in
  // lower case, while "Office" stays as written. A "#" inside quotes is text, an empty pair of
  // quotes is still a word, and a field splits at its first "=", so x="a=b" has the value a=b.
  const struct {
    std::string line;
    std::vector<std::string> words;
  } cases[] = {
      {"new office.drawing", {"new", "office.drawing"}},
      {"  LEVEL \"Ground floor\"\theight=3.5  ", {"level", "[Ground floor]", "height=3.5"}},
      {"room-type 1 Office Name=\"Open # plan\" # not this", {"room-type", "1", "Office", "name=Open # plan"}},
      {"draw chain 0,0 10,0,2.5 confirm", {"draw", "chain", "0,0", "10,0,2.5", "confirm"}},
      {"project supply-fittings=101,104,106,107,109,110", {"project", "supply-fittings=101,104,106,107,109,110"}},
      {"draw room \"\" x=\"a=b\"", {"draw", "room", "[]", "x=a=b"}},
  };
  for (const auto& [line, words] : cases) {
    const auto statements = parseScript(line, "a.duct");
    // A fatal check, because the next line takes the first statement and must not do so on an
    // empty result.
    ASSERT_EQ(statements.size(), 1u) << line;
    EXPECT_EQ(shown(statements[0]), words) << line;
  }
}

TEST(ScriptText, KeepsLineNumbersAndTheRestAsWritten) {
  const auto statements =
      parseScript("# a plan\n\n   \ncommand Utilities  MoveEntities \"a b\" 0,0 # moved\nsave\n", "a.duct");
  ASSERT_EQ(statements.size(), 2u);
  EXPECT_EQ(statements[0].line, 4);
  // The rest keeps its double space and its quotes, and loses only the trailing comment with the
  // space before it.
  EXPECT_EQ(statements[0].rest, "Utilities  MoveEntities \"a b\" 0,0");
  EXPECT_EQ(statements[1].line, 5);
  EXPECT_EQ(statements[1].rest, "");
}

TEST(ScriptText, SaysWhereALineIsWrong) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"new a\nlevel \"Ground", "a.duct:2: a text in double quotes is not closed"},
      {"\n\nproject =3", "a.duct:3: a value is given without a name before its \"=\""},
      {"height=3 level", "a.duct:1: a line must begin with what to do"},
      {"\"new\" a", "a.duct:1: a line must begin with what to do"},
  };
  for (const auto& [text, error] : cases) {
    try {
      parseScript(text, "a.duct");
      // Reached only when nothing was thrown; it is not fatal, so the remaining cases still run.
      ADD_FAILURE() << text;
    } catch (const script::LineError& fault) {
      EXPECT_EQ(fault.what(), error);
    }
  }
}

TEST(ScriptValues, ReadsNumbersPointsAndChoicesOrSaysWhy) {
  EXPECT_EQ(script::readNumber("2.5", "x"), 2.5);
  const script::Point point = script::readPoint("1,-2.5,3", "the point");
  EXPECT_EQ(point.x, 1);
  EXPECT_EQ(point.y, -2.5);
  EXPECT_TRUE(point.hasZ);
  EXPECT_FALSE(script::readPoint("1,2", "the point").hasZ);
  EXPECT_EQ(script::readNumbers("0.1,0.125", "sizes="), (std::vector{0.1, 0.125}));
  // "UP" finds "up": choices are matched without regard to case.
  EXPECT_EQ(script::readChoice<int>("UP", "rounding=", {{"up", 1}, {"down", 2}}), 1);

  const struct {
    std::function<void()> read;
    std::string error;
  } refusals[] = {
      {[] { script::readNumber("2,5", "height="); }, "height= must be a number, not \"2,5\""},
      {[] { script::readNumber("nan", "height="); }, "height= must be a number, not \"nan\""},
      {[] { script::readPoint("1", "the point"); }, "the point must be a point \"x,y\" or \"x,y,z\", not \"1\""},
      {[] { script::readPoint("1,2,3,4", "p"); }, "p must be a point \"x,y\" or \"x,y,z\", not \"1,2,3,4\""},
      {[] { script::readNumbers("0.1,,0.2", "sizes="); }, "sizes= must be a number, not \"\""},
      {[] {
         script::readChoice<int>("sideways", "rounding=", {{"up", 1}, {"down", 2}});
       },
       "rounding= must be one of up, down, not \"sideways\""},
  };
  for (const auto& [read, error] : refusals) {
    try {
      read();
      ADD_FAILURE() << error;
    } catch (const script::Problem& problem) {
      EXPECT_EQ(problem.what(), error);
    }
  }
}

TEST(ScriptValues, RefusesFieldsThatAStatementDoesNotTake) {
  // The parser lets the misspelt field through; only Arguments, which is told the allowed names,
  // can refuse it.
  const auto statement = parseScript("level Roof height=3 heigth=4", "a.duct")[0];
  try {
    script::Arguments(statement, {"height"});
    ADD_FAILURE();
  } catch (const script::Problem& problem) {
    EXPECT_STREQ(problem.what(), "\"level\" takes no heigth=; it takes height");
  }
  // A repeated field also passes the parser, and is refused even though its name is allowed.
  const auto twice = parseScript("level Roof height=3 height=4", "a.duct")[0];
  EXPECT_THROW(script::Arguments(twice, {"height"}), script::Problem);
}

}  // namespace
