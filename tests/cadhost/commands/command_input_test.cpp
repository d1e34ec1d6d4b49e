// Requests for points, numbers, keywords and texts, answered through the exported functions as a host answers them.

#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/commands/base_commands.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/views/editor_object.h>
#include <drawkit/database/database.h>
#include <drawkit/database/viewport_table.h>

#include <cmath>
#include <numbers>

#include "tests/cadhost/commands/command_fixture.h"

namespace support {
namespace {

using Request = std::function<std::u16string(ExDbCommandContext&)>;

class CommandInputTest : public CommandTest {
 protected:
  // Runs a command whose one request is `request`, and gives how that ended.
  Outcome ask(const Request& request) {
    // This value stands if the body never runs. The check of execute below cannot tell, since it
    // gives true for an unknown command too.
    Outcome outcome{u"not run"};
    // The command stays on the stack after ask returns, while its body refers to locals of ask. A
    // new name for each call, ASK1, ASK2 and so on, keeps a later call from reaching an old body.
    addCommand(u"ASK" + base::format(u"%d", ++asked_),
               [&](ExDbCommandContext& context) { outcome = outcomeOf([&] { return request(context); }); });
    EXPECT_TRUE(answers.execute(u"ask" + base::format(u"%d", asked_)));
    return outcome;
  }

  static Request point(OdEd::Options options = 0, std::u16string keywords = {}) {
    return [=](ExDbCommandContext& context) { return textOf(context.getPoint(u"Where:", options, nullptr, keywords)); };
  }

 private:
  int asked_ = 0;
};

TEST_F(CommandInputTest, TypedAnswersBecomeValues) {
  // Answers are queued first and taken in order, one for each request below. The y is short for
  // Yes, which is reported as a keyword with index 0, not as a text.
  answers.type(u"1,2").type(u"12").type(u"2.5").type(u"hello").type(u"y");
  EXPECT_EQ(ask(point()), Outcome{u"1,2,0"});
  EXPECT_EQ(ask([](auto& context) { return base::format(u"%d", context.getInt(u"")); }), Outcome{u"12"});
  EXPECT_EQ(ask([](auto& context) { return base::format(u"%g", context.getReal(u"")); }), Outcome{u"2.5"});
  EXPECT_EQ(ask([](auto& context) { return std::u16string(context.getString(u"Name:")); }), Outcome{u"hello"});
  EXPECT_EQ(ask([](auto& context) { return std::u16string(context.getString(u"Sure?", 0, {}, u"Yes No")); }),
            Outcome{u"keyword Yes 0"});
  EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(CommandInputTest, ATypedPointIsTheLastPointAndTextWithoutCommaIsPassedOn) {
  answers.type(u"3,4,5").type(u"1");
  OdGePoint3d last;
  EXPECT_EQ(ask([&](auto& context) {
              const std::u16string typed = textOf(context.getPoint(u""));
              last = context.getLastPoint();
              return typed;
            }),
            Outcome{u"3,4,5"});
  EXPECT_EQ(textOf(last), u"3,4,5");
  // A text such as 1 is neither refused nor asked again here, although options is 0; it reaches
  // the command as other input.
  EXPECT_EQ(ask(point()), Outcome{u"text 1"});
}

TEST_F(CommandInputTest, BadAnswersAreAskedAgainWithTheirText) {
  struct Case {
    std::u16string bad;
    Request request;
    std::u16string good;
    std::u16string refusal;
  };
  // Every refused text is free of the digit 7 and every good one holds it, so a 7 in the outcome
  // points to the second answer. 1e999 is well formed but exceeds the largest double, and 1.5 is
  // refused rather than cut to 1.
  const std::vector<Case> cases = {
      {u"abc", [](auto& context) { return base::format(u"%d", context.getInt(u"")); }, u"7",
       u"A whole number is needed."},
      {u"1.5", [](auto& context) { return base::format(u"%d", context.getInt(u"")); }, u"7",
       u"A whole number is needed."},
      {u"inf", [](auto& context) { return base::format(u"%g", context.getReal(u"")); }, u"7", u"A number is needed."},
      {u"1e999", [](auto& context) { return base::format(u"%g", context.getReal(u"")); }, u"7", u"A number is needed."},
      {u"nan,1", point(), u"7,7", u"A point is needed."},
      {u"1,inf", point(), u"7,7", u"A point is needed."},
      {u"", point(), u"7,7", u"A point is needed."},
      {u"", [](auto& context) { return std::u16string(context.getString(u"", OdEd::kTextRequired)); }, u"7",
       u"A text is needed."},
      {u"purple", [](auto& context) { return base::format(u"%d", context.getColor(u"").colorIndex()); }, u"7",
       u"A colour is needed."},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(base::ToUtf8String(each.bad));
    answers.type(each.bad).type(each.good);
    const Outcome outcome = ask(each.request);
    EXPECT_TRUE(answers.said(each.refusal));
    EXPECT_NE(outcome.value.find(u'7'), std::u16string::npos) << outcome;
  }
}

TEST_F(CommandInputTest, OptionsPassRefusedAnswersToTheCommand) {
  // The two empty answers go to requests with the same default, 4: with kThrowEmptyInput the
  // command gets the empty input, without it the default.
  answers.type(u"abc").type(u"").type(u"").type(u"x");
  EXPECT_EQ(ask([](auto& context) { return base::format(u"%d", context.getInt(u"", OdEd::kThrowOtherInput)); }),
            Outcome{u"text abc"});
  EXPECT_EQ(ask([](auto& context) { return base::format(u"%d", context.getInt(u"", OdEd::kThrowEmptyInput, 4)); }),
            Outcome{u"empty"});
  EXPECT_EQ(ask([](auto& context) { return base::format(u"%d", context.getInt(u"", 0, 4)); }), Outcome{u"4"});
  EXPECT_EQ(ask([](auto& context) { return base::format(u"%g", context.getReal(u"", OdEd::kThrowOtherInput)); }),
            Outcome{u"text x"});
}

TEST_F(CommandInputTest, AWholeKeywordWinsOverTheAbbreviationOfAnEarlierOne) {
  answers.type(u"KYGOTOLEVEL154").type(u"kygotolevel1540").type(u"W").type(u"x").type(u"e");
  const auto keyword = [](std::u16string list) {
    return [list](ExDbCommandContext& context) { return std::u16string(context.getString(u"", 0, {}, list)); };
  };
  // KYGOTOLEVEL154 is also the start of the first keyword. The whole match at index 1 has to win,
  // or the shorter name could not be chosen from this list.
  EXPECT_EQ(ask(keyword(u"KYGOTOLEVEL1540 KYGOTOLEVEL154")), Outcome{u"keyword KYGOTOLEVEL154 1"});
  EXPECT_EQ(ask(keyword(u"KYGOTOLEVEL1540 KYGOTOLEVEL154")), Outcome{u"keyword KYGOTOLEVEL1540 0"});
  EXPECT_EQ(ask(keyword(u"Window WPolygon")), Outcome{u"keyword Window 0"});
  // The comma joins two spellings of one entry, and the word after the underscore is the name
  // reported for it: x picks eXit, and the command sees Leave.
  EXPECT_EQ(ask(keyword(u"eXit,Quit _Leave")), Outcome{u"keyword Leave 0"});
  // The letter e begins both words. The earlier one wins, even though the capital E stands in
  // Enter.
  EXPECT_EQ(ask(keyword(u"eXit Enter")), Outcome{u"keyword eXit 0"});
}

TEST_F(CommandInputTest, TheKeywordRequestBuildsItsPromptAndTakesItsDefault) {
  // The first two results are both 1 for different reasons: the empty answer takes the default
  // index 1, and n picks No, which stands at index 1.
  answers.type(u"").type(u"n").type(u"maybe");
  const auto yesNo = [](ExDbCommandContext& context) {
    return base::format(u"%d", context.getKeyword(u"", u"Yes No", 1));
  };
  EXPECT_EQ(ask(yesNo), Outcome{u"1"});
  EXPECT_TRUE(answers.said(u"Enter one of keywords [Yes/No/]:"));
  EXPECT_EQ(ask(yesNo), Outcome{u"1"});
  // The controller cannot be asked again, so a wrong word ends the request.
  EXPECT_EQ(ask(yesNo), Outcome{u"error 5"});
  EXPECT_TRUE(answers.said(u"Enter one of the options."));
}

TEST_F(CommandInputTest, DistancesAndAnglesComeFromPointsOrNumbers) {
  // The queue serves the requests below in turn: 5 is a distance as typed, 0,0 and 3,4 give sqrt(9
  // + 16) = 5, 0 is refused and 2 follows, 3,8 is measured from the last point, and the empty
  // answer takes the default 9.
  answers.type(u"5").type(u"0,0").type(u"3,4").type(u"0").type(u"2").type(u"3,8").type(u"");
  answers.type(u"0,0").type(u"0,1").type(u"90");
  const auto distance = [](OdEd::Options options) {
    return [=](ExDbCommandContext& context) { return base::format(u"%g", context.getDist(u"", options)); };
  };
  EXPECT_EQ(ask(distance(0)), Outcome{u"5"});
  EXPECT_EQ(ask(distance(0)), Outcome{u"5"});
  EXPECT_EQ(ask(distance(OdEd::kDistanceNotZero)), Outcome{u"2"});
  EXPECT_TRUE(answers.said(u"The value must not be zero."));
  // From the last point, (3, 4), only the second point is asked.
  EXPECT_EQ(ask(distance(OdEd::kDistanceFromLastPoint)), Outcome{u"4"});
  EXPECT_EQ(std::ranges::count(answers.texts(), u"Specify second point:"), 2);
  EXPECT_EQ(ask([](ExDbCommandContext& context) { return base::format(u"%g", context.getDist(u"", 0, 9.0)); }),
            Outcome{u"9"});
  const auto angle = [](ExDbCommandContext& context) { return base::format(u"%.6f", context.getAngle(u"")); };
  // Sets the last point to the origin, because the angle request measures from there: 0,1 then
  // lies straight up, at pi / 2. The 90 typed after it is read in degrees and gives the same
  // radians.
  EXPECT_EQ(ask([](ExDbCommandContext& context) { return textOf(context.getPoint(u"")); }), Outcome{u"0,0,0"});
  EXPECT_EQ(ask(angle), Outcome{base::format(u"%.6f", std::numbers::pi / 2)});
  EXPECT_EQ(ask(angle), Outcome{base::format(u"%.6f", std::numbers::pi / 2)});
}

// Each typed number is finite, but what it becomes is not: degrees in radians, coordinates in the world, the distance
// between two points. Such a value is invalid input.
TEST_F(CommandInputTest, AnAnswerThatOverflowsOnTheWayIsInvalidInput) {
  // 1e308 times pi is about 3.1e308, above the largest double of about 1.8e308. The default 0.25
  // tells a refused angle from a converted one.
  const auto angle = [](ExDbCommandContext& context) { return base::format(u"%g", context.getAngle(u"", 0, 0.25)); };
  const auto distance = [](ExDbCommandContext& context) { return base::format(u"%g", context.getDist(u"")); };
  struct Case {
    std::vector<std::u16string> typed;
    Request request;
    Outcome outcome;
    std::u16string refusal;
  };
  // In the third case the points lie 2e308 apart along each axis. The first point is kept after
  // the refusal, so repeating it gives 0. In the fourth the number 3, typed instead of a new
  // second point, is the distance itself.
  const std::vector<Case> cases = {
      // The angle request gives its default after refusing, as for any text that is no angle.
      {{u"1e308"}, angle, {u"0.25"}, u"An angle is needed."},
      {{u"-1.7e308"}, angle, {u"0.25"}, u"An angle is needed."},
      {{u"1e308,1e308", u"-1e308,-1e308", u"1e308,1e308"}, distance, {u"0"}, u"A distance or two points are needed."},
      {{u"-1.7e308,0", u"1.7e308,0", u"3"}, distance, {u"3"}, u"A distance or two points are needed."},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(base::ToUtf8String(each.typed.front()));
    for (const std::u16string& text : each.typed) answers.type(text);
    EXPECT_EQ(ask(each.request), each.outcome);
    EXPECT_TRUE(answers.said(each.refusal));
    EXPECT_EQ(answers.pending(), 0u);
  }

  // In a user coordinate system turned by 45 degrees, a point typed near the largest double lies beyond it.
  const double half = std::sqrt(0.5);
  document()
      .Database()
      ->activeViewportId()
      .openAs<OdDbViewportTableRecord>(OdDb::kForWrite)
      ->setUcs(OdGePoint3d::kOrigin, OdGeVector3d(half, half, 0), OdGeVector3d(-half, half, 0));
  // With both axes turned, the world y of the first point is 1.7e308 * (half + half), about
  // 2.4e308, which is infinite as a double. The second point is one unit along the user y axis, so
  // its world place is (-half, half).
  answers.type(u"1.7e308,1.7e308").type(u"0,1");
  EXPECT_EQ(ask(point()), Outcome{base::format(u"%g,%g,0", -half, half)});
  EXPECT_TRUE(answers.said(u"A point is needed."));
}

TEST_F(CommandInputTest, PointsOutsideTheLimitsAreRefusedUnlessAsked) {
  OdDbDatabase& drawing = *document().Database();
  drawing.setLIMCHECK(true);
  drawing.setLIMMIN({0.0, 0.0});
  drawing.setLIMMAX({10.0, 10.0});
  // An x of 11 exceeds the limit of 10. The first request refuses it and takes 5,5; the last
  // answer repeats the refused point for the request that turns the check off.
  answers.type(u"11,5").type(u"5,5").type(u"11,5");
  EXPECT_EQ(ask(point()), Outcome{u"5,5,0"});
  EXPECT_TRUE(answers.said(u"The point lies outside the drawing limits."));
  EXPECT_EQ(ask(point(OdEd::kPointNoLimitsCheck)), Outcome{u"11,5,0"});
}

TEST_F(CommandInputTest, AnswersOfAnotherKindEndTheRequest) {
  // This request offers no keywords, so the button's word arrives as plain text.
  answers.press(KyCancelCommand);
  EXPECT_EQ(ask(point()), Outcome{u"text KYCANCEL"});
  // A point given to a request for text is not refused and asked again; it ends the request as a
  // cancel.
  answers.then([&] { controller().setResponse(OdGePoint3d(1, 1, 0)); });
  EXPECT_EQ(ask([](auto& context) { return std::u16string(context.getString(u"")); }), Outcome{u"cancel"});
  // Nobody is left to answer: the wait is given up.
  EXPECT_EQ(ask(point()), Outcome{u"cancel"});
}

TEST_F(CommandInputTest, ASecondCommandDuringTheWaitTakesItsOwnAnswerAndTheFirstAsksAgain) {
  Outcome inner{u"not run"};
  addCommand(u"INNER", [&](ExDbCommandContext& context) {
    inner = outcomeOf([&] { return base::format(u"%d", context.getInt(u"How many:")); });
  });
  // The queue is worked off while the outer request waits: inner starts within that wait and takes
  // 7, and 3,4 is left for the point.
  answers.run(u"inner").type(u"7").type(u"3,4");
  EXPECT_EQ(ask(point()), Outcome{u"3,4,0"});
  EXPECT_EQ(inner, Outcome{u"7"});
  EXPECT_EQ(std::ranges::count(answers.texts(), u"Where:"), 2);
  EXPECT_FALSE(KyIsRequestActive());
  EXPECT_FALSE(controller().IsCommandRunning());
}

TEST_F(CommandInputTest, RequestsInterruptedManyTimesStillTakeTheirOwnAnswer) {
  std::vector<int> taken;
  addCommand(u"NEST", [&](ExDbCommandContext& context) { taken.push_back(context.getInt(u"Level:")); });
  // Requests run one after another while the first waits; 256 of them bring a byte-wide count round.
  constexpr int kInterruptions = 256;
  // Queued before the typed answers, so it runs while the outer request waits. The inner commands
  // take 0 to 255 one by one, and 1000 stays for the outer one, which ends last and so stores its
  // value last.
  answers.then([&] {
    for (int run = 0; run < kInterruptions; ++run) answers.execute(u"nest");
  });
  for (int run = 0; run < kInterruptions; ++run) answers.type(base::format(u"%d", run));
  answers.type(u"1000");
  answers.execute(u"nest");
  ASSERT_EQ(taken.size(), static_cast<std::size_t>(kInterruptions + 1));
  for (int run = 0; run < kInterruptions; ++run) EXPECT_EQ(taken[run], run);
  EXPECT_EQ(taken.back(), 1000) << "the first request took the answer of another";
}

TEST_F(CommandInputTest, DeeplyNestedRequestsEachTakeTheirOwnAnswer) {
  constexpr int kDepth = 100;
  std::vector<int> taken;
  addCommand(u"DEEP", [&](ExDbCommandContext& context) { taken.push_back(context.getInt(u"Level:")); });
  // Each run starts inside the wait of the one before, so 100 runs and the first command make 101
  // open requests. The innermost ends first and takes 0, and the outermost takes 100.
  for (int level = 0; level < kDepth; ++level) answers.run(u"deep");
  for (int level = 0; level <= kDepth; ++level) answers.type(base::format(u"%d", level));
  answers.execute(u"deep");
  ASSERT_EQ(taken.size(), static_cast<std::size_t>(kDepth + 1));
  for (int level = 0; level <= kDepth; ++level) EXPECT_EQ(taken[level], level);
}

TEST_F(CommandInputTest, AFailureInAMessageEndsTheRequestCleanly) {
  answers.then([] { throw OdError(OdResult::kNotApplicable); });
  EXPECT_EQ(ask(point()), Outcome{u"error 4"});
  // The type, the options and the tracker belong to the ended request and must be cleared when an
  // exception ends it as well.
  EXPECT_EQ(controller().requestType(), KyUserIO::RequestType::None);
  EXPECT_EQ(controller().inputOptions(), 0u);
  EXPECT_EQ(controller().Editor().currentTracker(), nullptr);
}

TEST_F(CommandInputTest, TheWordsOfACommandLineAnswerItsPrompts) {
  std::vector<std::u16string> taken;
  addCommand(u"TWO", [&](ExDbCommandContext& context) {
    taken.push_back(textOf(context.getPoint(u"From:")));
    taken.push_back(textOf(context.getPoint(u"To:")));
  });
  // The words after the name are used up in order, so no answer is queued, and the prompts are
  // still echoed with their word.
  EXPECT_TRUE(answers.execute(u"two 1,2 3,4"));
  EXPECT_EQ(taken, (std::vector<std::u16string>{u"1,2,0", u"3,4,0"}));
  EXPECT_TRUE(answers.said(u"From: 1,2"));
  EXPECT_TRUE(answers.said(u"Command: two"));
}

TEST_F(CommandInputTest, AFailedLineLeavesNoWordsForTheNextCommand) {
  // getString takes the 1, and the throw leaves 2,2 unused. If that word were kept, the point
  // request below would give 2,2,0 instead of 5,5,0.
  addCommand(u"FAIL", [](ExDbCommandContext& context) {
    context.getString(u"First:");
    throw OdError(OdResult::kNotApplicable);
  });
  // execute still gives true: the result does not tell whether the command succeeded.
  EXPECT_TRUE(answers.execute(u"fail 1 2,2"));
  EXPECT_TRUE(answers.said(u"The command has failed:"));
  answers.type(u"5,5");
  EXPECT_EQ(ask(point()), Outcome{u"5,5,0"});
}

TEST_F(CommandInputTest, CommandLinesEndAsTheHostExpects) {
  addCommand(u"EMPTY", [](ExDbCommandContext&) { throw OdEdEmptyInput(); });
  addCommand(u"ESC", [](ExDbCommandContext&) { throw OdEdCancel(); });
  EXPECT_TRUE(answers.execute(u"empty"));
  EXPECT_TRUE(answers.said(u"*Cancel*"));
  const std::size_t written = answers.texts().size();
  EXPECT_TRUE(answers.execute(u"esc"));
  EXPECT_EQ(answers.texts().size(), written + 1) << "a cancel adds nothing to the echo";
  EXPECT_TRUE(answers.execute(u"nosuchcommand"));
  // No object command has run in this test, so there is none to repeat, and this line alone among
  // those here gives false.
  EXPECT_FALSE(answers.execute(u"KYLASTOBJCMD"));
  EXPECT_TRUE(answers.execute(u"kylastobjcmd")) << "only the exact word repeats an object command";
  EXPECT_FALSE(controller().IsCommandRunning());
}

TEST_F(CommandInputTest, AnswersWithoutARequestAreDroppedButButtonsAreKept) {
  // No request waits, so the point is dropped at once, while the button below stays stored as a
  // string.
  KySetResponseCommand(drawing, u"1,1");
  EXPECT_EQ(controller().responseType(), KyUserIO::ResponseType::None);
  KyCancelCommand(drawing);
  EXPECT_EQ(controller().responseType(), KyUserIO::ResponseType::String);
  // A document that was created but never opened must take these calls without failing. The
  // execute functions give false and the menu is null.
  KyDocument* unopened = KyCreateDocument(nullptr);
  EXPECT_FALSE(KyExecuteCommand(unopened, u"zoom"));
  EXPECT_FALSE(KyExecuteCommandObject(unopened, KyZAMModuleType::BaseLogic, 1, 0));
  EXPECT_EQ(KyGetCmdCtxActions(unopened), nullptr);
  KyCancelCommand(unopened);
  KyDestroyDocument(unopened);
}

// A wait begins by clearing the answer, so a button pressed while nothing waits is lost, before a command as between
// two of its requests, and the request takes what the host gives while it waits.
TEST_F(CommandInputTest, AButtonPressedWhileNothingWaitsAnswersNoLaterRequest) {
  // The buttons are offered as keywords, so a press that was kept would end the request with a
  // keyword outcome instead of the point.
  const std::u16string buttons = u"KYCONFIRM KYCANCEL KYREADPARAMS KYREADOPTIONS";
  for (void (*button)(KyDocument*) :
       {&KyConfirmCommand, &KyCancelCommand, &KyRequestReadCommandParameters, &KyRequestReadCommandOptions}) {
    button(drawing);
    answers.type(u"5,5");
    EXPECT_EQ(ask(point(0, buttons)), Outcome{u"5,5,0"});
    answers.type(u"1,1").type(u"2,2");
    EXPECT_EQ(ask([&](ExDbCommandContext& context) {
                const std::u16string first = textOf(context.getPoint(u"First:", 0, nullptr, buttons));
                // This press falls between the two waits of one command, where no request can take
                // it.
                button(drawing);
                return first + u" " + textOf(context.getPoint(u"Second:", 0, nullptr, buttons));
              }),
              Outcome{u"1,1,0 2,2,0"});
  }
  EXPECT_EQ(answers.pending(), 0u);
}

}  // namespace
}  // namespace support

namespace support {
namespace {

class ControllerTest : public CommandTest {};

TEST_F(ControllerTest, SelectionNoticesWaitForTheLastResume) {
  const int before = answers.selectionNotices();
  // Suspensions are counted: after two of them the first resume leaves one open, so even with true
  // it sends nothing.
  controller().SuspendCallbacks();
  controller().SuspendCallbacks();
  controller().NotifySelectionChanged();
  controller().ResumeCallbacks(true);
  EXPECT_EQ(answers.selectionNotices(), before);
  controller().ResumeCallbacks(false);
  EXPECT_EQ(answers.selectionNotices(), before) << "a resume without firing keeps the notice";
  {
    // The helper suspends now and resumes with firing at the end of the block. The notice kept
    // from before and the new one go out as one, hence before + 1.
    const KyUserIOCallbacksSuspendHelper oneNotice(controller());
    controller().NotifySelectionChanged();
  }
  EXPECT_EQ(answers.selectionNotices(), before + 1);
  controller().ResumeCallbacks(true);
  EXPECT_EQ(answers.selectionNotices(), before + 1) << "nothing is left to send";
}

TEST_F(ControllerTest, EveryCommandEndsWithTheNoticesOfSelectionAndUndo) {
  addCommand(u"NOTHING", [](ExDbCommandContext&) {});
  // Empties the list, so that the count below covers this command alone.
  drawing.takeNotices();
  const int before = answers.selectionNotices();
  answers.execute(u"nothing");
  EXPECT_EQ(answers.selectionNotices(), before + 1);
  EXPECT_EQ(countOf(drawing.takeNotices(), host::Notice::kUndoRedo), 1u);
}

TEST_F(ControllerTest, TheCoreRegistersTheRequestClassOfObjectCommandsOnce) {
  EXPECT_NE(KyObjectsCommandParam::desc(), nullptr);
  try {
    // A command set exists already, so this constructor must throw. The class description is
    // checked again afterwards, because the failed second set must not take down the registration
    // of the first.
    KyBaseCommands second;
    ADD_FAILURE() << "a second command set was made";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), OdResult::kAlreadyRegistered);
  }
  EXPECT_NE(KyObjectsCommandParam::desc(), nullptr);
}

}  // namespace
}  // namespace support
