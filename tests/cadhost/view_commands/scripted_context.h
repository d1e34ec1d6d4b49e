/*
 * Feeds a command under test from a queue, so that it runs to its end without a user. A scripted
 * request records its prompt, options and tracker, takes the front answer, and returns its value
 * if the kind fits; otherwise an exception leaves the request, as it would in a live editor. The
 * two private helpers split this work: one takes the answer and throws for empty input and cancel,
 * the other throws for an answer of the wrong kind. Colour, angle, distance and selection requests
 * are not scripted and cancel at once. The records and unused answers stay between commands, so a
 * test can run several commands on one context.
 */
#pragma once

#include <drawkit/editor/command_context.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/runtime/error.h>

#include <deque>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

namespace support {

// A command context whose answers a test lists beforehand. A point answer may first feed the tracker some points, as
// a moving mouse would. When the answers run out, the next request is cancelled.
class ScriptedContext : public OdStaticRxObject<OdDbCommandContext>, public OdStaticRxObject<OdDbUserIO> {
 public:
  // The moves go to the tracker in order, but the point itself does not. A drag that ends at (0,
  // 4) after passing (0, 2) must therefore list both as moves and give (0, 4) as the point as
  // well.
  struct Point {
    OdGePoint3d point;
    std::vector<OdGePoint3d> moves = {};
  };
  struct Empty {};
  struct Cancel {};
  struct Text {
    OdString text;
  };
  struct Keyword {
    int index;
  };
  struct Number {
    double value;
  };
  using Answer = std::variant<Point, Empty, Cancel, Text, Keyword, Number>;

  // The database is kept as a plain pointer and is not owned, so it must outlive the context.
  explicit ScriptedContext(OdDbDatabase* database) : database_(database) {}

  // Answers are given in the order they were added. Returning the context lets a test chain them
  // as it would read the dialogue.
  ScriptedContext& answer(Answer answer) {
    answers_.push_back(std::move(answer));
    return *this;
  }
  std::size_t unanswered() const { return answers_.size(); }

  // The prompts, options and trackers grow together, so one index means the same request in all
  // three. They are not cleared between commands: the first request of a second command follows
  // the last of the first. The trackers are plain pointers that nothing here keeps alive, so after
  // the command compare them with null but do not call them.
  std::vector<OdString> prompts;
  std::vector<OdEd::Options> options;
  std::vector<OdString> output;
  std::vector<OdEdInputTracker*> trackers;
  // Runs after each answer is taken, before it is given: the host may do things meanwhile.
  std::function<void()> beforeAnswer = [] {};

  // The context
  OdEdUserIO* userIO() override { return this; }
  OdEdFunctionIO* funcIO() override { return nullptr; }
  OdRxObject* baseDatabase() override { return database_; }
  OdEdBaseIO* baseIO() override { return nullptr; }
  void setArbitraryData(const OdString&, OdRxObject*) override {}
  OdRxObjectPtr arbitraryData(const OdString&) const override { return nullptr; }
  void reset(OdEdBaseIO*, OdRxObject*) override {}
  OdEdCommandContextPtr cloneObject(OdEdBaseIO*, OdRxObject*) override { return nullptr; }

  // The requests
  bool interactive() override { return true; }
  // An empty text adds an entry too, so the size of the list counts the calls.
  void putString(const OdString& text) override { output.push_back(text); }
  OdGePoint3d getPoint(const OdString& prompt, OdEd::Options optionWord, const OdGePoint3d*, const OdString&,
                       OdEdPointTracker* tracker) override {
    const Answer answer = next(prompt, optionWord, tracker);
    if (const auto* point = std::get_if<Point>(&answer)) {
      for (const OdGePoint3d& move : point->moves) {
        // A request may come without a tracker; the moves are then skipped and the point is still
        // returned.
        if (tracker) tracker->setValue(move);
      }
      lastPoint_ = point->point;
      return point->point;
    }
    refuse(answer);
  }
  double getReal(const OdString& prompt, OdEd::Options optionWord, double, const OdString&, OdEdRealTracker*) override {
    const Answer answer = next(prompt, optionWord, nullptr);
    if (const auto* number = std::get_if<Number>(&answer)) return number->value;
    refuse(answer);
  }
  int getInt(const OdString& prompt, OdEd::Options optionWord, int, const OdString&, OdEdIntegerTracker*) override {
    const Answer answer = next(prompt, optionWord, nullptr);
    // The conversion drops the fraction, so 2.9 is given as 2.
    if (const auto* number = std::get_if<Number>(&answer)) return static_cast<int>(number->value);
    refuse(answer);
  }
  int getKeyword(const OdString& prompt, const OdString&, int, OdEd::Options optionWord, OdEdIntegerTracker*) override {
    const Answer answer = next(prompt, optionWord, nullptr);
    if (const auto* keyword = std::get_if<Keyword>(&answer)) return keyword->index;
    refuse(answer);
  }
  OdString getString(const OdString& prompt, OdEd::Options optionWord, const OdString&, const OdString&,
                     OdEdStringTracker*) override {
    const Answer answer = next(prompt, optionWord, nullptr);
    if (const auto* text = std::get_if<Text>(&answer)) return text->text;
    refuse(answer);
  }
  // Thrown without a record and without taking an answer, so the queue is as it was for the next
  // request.
  OdCmColor getColor(const OdString&, OdEd::Options, const OdCmColor*, const OdString&) override { throw OdEdCancel(); }
  OdGePoint3d getLastPoint() const override { return lastPoint_; }
  void setLastPoint(const OdGePoint3d& point) override { lastPoint_ = point; }
  OdEdPointDefTrackerPtr createRubberBand(const OdGePoint3d&, OdGsModel*) const override { return nullptr; }
  OdEdPointDefTrackerPtr createRectFrame(const OdGePoint3d&, OdGsModel*) const override { return nullptr; }
  double getAngle(const OdString&, OdEd::Options, double, const OdString&, OdEdRealTracker*) override {
    throw OdEdCancel();
  }
  double getDist(const OdString&, OdEd::Options, double, const OdString&, OdEdRealTracker*) override {
    throw OdEdCancel();
  }
  void setPickfirst(OdDbSelectionSet*) override {}
  OdDbSelectionSetPtr pickfirst() override { return nullptr; }
  OdDbSelectionSetPtr select(const OdString&, OdEd::Options, const OdDbSelectionSet*, const OdString&,
                             OdDbSelectionFilter*, OdArray<OdGePoint3d>*) override {
    throw OdEdCancel();
  }

 private:
  // Gives the answer, or throws the exception that stands for it.
  Answer next(const OdString& prompt, OdEd::Options optionWord, OdEdInputTracker* tracker) {
    // Recorded before the queue is looked at, so the request that finds no answer is listed as
    // well.
    prompts.push_back(prompt);
    options.push_back(optionWord);
    trackers.push_back(tracker);
    if (answers_.empty()) throw OdEdCancel();
    // The answer leaves the queue before the hook runs. Inside the hook the count of unanswered
    // requests therefore covers just the answers after this one: with five queued, it reads 1
    // while the fourth is being given.
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    beforeAnswer();
    if (std::holds_alternative<Empty>(answer)) throw OdEdEmptyInput();
    if (std::holds_alternative<Cancel>(answer)) throw OdEdCancel();
    return answer;
  }

  // What a request does with an answer of the wrong kind: typed text and keywords are passed on.
  [[noreturn]] static void refuse(const Answer& answer) {
    if (const auto* text = std::get_if<Text>(&answer)) throw OdEdOtherInput(text->text);
    if (const auto* keyword = std::get_if<Keyword>(&answer)) throw OdEdKeyword(keyword->index, {});
    // Reached by a point given where a number is wanted, for example, or by a number given where a
    // point is wanted.
    throw OdError(OdResult::kInvalidInput);
  }

  OdDbDatabase* database_;
  OdGePoint3d lastPoint_;
  std::deque<Answer> answers_;
};

}  // namespace support
