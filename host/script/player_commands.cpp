// The statements that work as a designer does at the screen: commands with their answers, clicks, undo.

#include <base/format.h>
#include <base/text.h>
#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <cadhost/api/views.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/view_records.h>
#include <ductentities/records/item_types.h>
#include <fmt/format.h>

#include <cmath>
#include <deque>
#include <utility>

#include "host/script/arguments.h"
#include "host/script/draw_fields.h"
#include "host/script/player.h"

namespace script {

namespace {

struct CountedKind {
  std::uint16_t itemType;
  std::string_view one;
  std::string_view many;
};

// The order matters twice: countElements() returns its counts in this order, and changesText()
// finds the words by the same index.
constexpr CountedKind kCountedKinds[] = {
    {KyHVACRItemType::DuctChain, "duct chain", "duct chains"},
    {KyHVACRItemType::Junction, "junction", "junctions"},
    {KyHVACRItemType::StartNode, "start node", "start nodes"},
    {KyHVACRItemType::Fan, "fan", "fans"},
    {KyHVACRItemType::Plenum, "plenum", "plenums"},
    {KyHVACRItemType::AirDiffuser, "diffuser", "diffusers"},
    {KyHVACRItemType::ChainDiffuser, "on-duct diffuser", "on-duct diffusers"},
    {KyHVACRItemType::Tool, "tool", "tools"},
    {KyHVACRItemType::Blockage, "blockage", "blockages"},
    {KyHVACRItemType::Room, "room", "rooms"},
};

std::vector<std::size_t> countElements(KyDocument* document) {
  std::vector<std::size_t> counts;
  for (const CountedKind& kind : kCountedKinds) {
    counts.push_back(host::Records<>(KyGetEntities(document, KyZAMModuleType::HVACRObjects, kind.itemType)).size());
  }
  return counts;
}

// Compares counts taken before and after a command: 3 and then 5 duct chains, 2 and then 1
// junctions, give "+2 duct chains, -1 junction".
std::string changesText(const std::vector<std::size_t>& before, const std::vector<std::size_t>& after) {
  std::string text;
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Only the net change shows: an element added and another of its kind removed cancel out.
    if (before[i] == after[i]) continue;
    // Made signed before subtracting; unsigned 1 - 2 would wrap to a huge number.
    const long change = static_cast<long>(after[i]) - static_cast<long>(before[i]);
    const CountedKind& kind = kCountedKinds[i];
    text += fmt::format("{}{:+} {}", text.empty() ? "" : ", ", change, std::abs(change) == 1 ? kind.one : kind.many);
  }
  return text.empty() ? "no element added or removed" : text;
}

std::u16string utf16(const std::string& text) { return base::ToWideString(text); }

// The chain command names each level in its menu by the low half of the level's handle.
std::u16string goToLevelKeyword(KyDocument* document, const std::string& name) {
  for (const auto* level : host::Records<KyBaseLevelObjectDataList>(KyGetDocumentLevels(document, true))) {
    if (base::ToUtf8String(base::textOf(level->data.name)) == name) {
      // Cut to 32 bits and then read as signed, so the number may be negative: handle 42 gives
      // KYGOTOLEVEL42, a low half of FFFFFFFE gives KYGOTOLEVEL-2.
      const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(level->objectHandle));
      return base::format(u"KYGOTOLEVEL%d", low);
    }
  }
  throw Problem("the drawing has no level \"" + name + "\"");
}

std::string utf8(std::u16string_view text) { return base::ToUtf8String(text); }

}  // namespace

// The frame around `draw`, `command` and `click`: it notes texts, boxes and element counts, starts
// the action, lets the windows work through their messages, and then judges the outcome by what
// has been added. Answers must be queued and onRecord set before the call; both are cleared on the
// way out.
void Player::runCommand(const std::function<bool()>& start, const std::string& what) {
  // Boxes from earlier are dropped, so the later call returns this command's alone.
  application_.takeMessageBoxes();
  // The list of texts goes on growing from command to command, so the place where this one's begin
  // is remembered.
  const std::size_t textsBefore = answers_->texts().size();
  const std::vector<std::size_t> before = countElements(drawing());
  bool ran = false;
  try {
    ran = start();
  } catch (const std::exception& error) {
    // onRecord may refer to variables of draw(), which end when this error leaves it, so the hook
    // goes first.
    answers_->onRecord = nullptr;
    answers_->clear();
    // The core's own errors are failures of the command; ours say what was wrong with the line.
    throw Problem(what + (dynamic_cast<const Problem*>(&error) ? ": " : " failed: ") + error.what());
  }
  // Pumped while the hook and the answers are still in place, since work left in the queue may
  // need them.
  windows_->pumpMessages();
  answers_->onRecord = nullptr;
  const std::size_t unused = answers_->pending();
  answers_->clear();
  // Taken and emptied in one step, so the next command starts without it.
  const std::string clickError = std::exchange(clickError_, {});

  const std::u16string errorMark = application_.text(u"strCommandError");
  std::string failure;
  std::string lastPrompt;
  for (std::size_t i = textsBefore; i < answers_->texts().size(); ++i) {
    const std::u16string& text = answers_->texts()[i];
    if (text.starts_with(errorMark)) failure = utf8(base::trim(text.substr(errorMark.size())));
    if (!text.empty()) lastPrompt = utf8(text);
  }
  std::string refusal;
  for (const host::MessageBox& box : application_.takeMessageBoxes()) {
    // A box with more than an OK button is a question and no failure in itself; one with OK alone
    // is a refusal, and the first of these is kept.
    const bool asks = box.buttons != MessageBoxButtons::Ok;
    out_ << fmt::format("  {}: {}: {}\n", asks ? "question" : "message", utf8(box.caption), utf8(box.text));
    if (!asks && refusal.empty()) refusal = utf8(box.text);
  }
  const std::string context = lastPrompt.empty() ? "" : " (it last said \"" + lastPrompt + "\")";
  // From here the first cause that applies is reported. A click's error comes ahead of the
  // command's own, and unused answers come last because they may only follow from the others.
  if (!ran) throw Problem(what + " could not run: the module has no such command");
  if (!clickError.empty()) throw Problem(what + ": " + clickError);
  if (!failure.empty()) throw Problem(what + " failed: " + failure);
  if (!refusal.empty()) throw Problem(what + " was refused: " + refusal);
  // With 3 answers queued and 1 used the statement fails with "2 of its answers unused", so a
  // command that ended early does not go unnoticed.
  if (unused > 0) throw Problem(fmt::format("{} ended with {} of its answers unused{}", what, unused, context));
  out_ << what << ": " << changesText(before, countElements(drawing())) << "\n";
}

void Player::draw(const Statement& statement) {
  if (statement.words.empty() || statement.words.front().isField()) {
    throw Problem("say what to draw: " + drawKindNames());
  }
  const DrawKind* kind = findDrawKind(statement.words.front().text);
  if (!kind) throw Problem("cannot draw \"" + statement.words.front().text + "\"; it can draw " + drawKindNames());

  std::vector<const Word*> fields;
  std::size_t at = 1;
  for (; at < statement.words.size() && statement.words[at].isField(); ++at) fields.push_back(&statement.words[at]);
  const DrawFields changes(*kind, fields);
  // The elevations that the vertical-move dialogs of `up` answers take, in order.
  std::deque<double> rises;
  // The answers are queued here, before the command starts, in the order of the line.
  for (; at < statement.words.size(); ++at) {
    const Word& word = statement.words[at];
    if (word.isField()) throw Problem(word.name + "= must come before the answers");
    if (isPoint(word.text) && !word.quoted) {
      const Point point = readPoint(word.text, "the point");
      // The point is converted when its turn comes, not now: an earlier answer may have moved the
      // view's coordinate system.
      answers_->then([this, point] { KySetResponseCommand(drawing(), typedPoint(point).c_str()); });
    } else if (word.quoted) {
      answers_->type(utf16(word.text));
    } else if (word.text == "confirm") {
      answers_->press(&KyConfirmCommand);
    } else if (word.text == "cancel") {
      answers_->press(&KyCancelCommand);
    } else if (word.text == "enter") {
      answers_->type(u"");
    } else if (word.text == "up") {
      if (at + 1 == statement.words.size()) throw Problem("\"up\" needs the elevation to rise to, in m");
      // Takes the next word as well, so the loop does not see the elevation as an answer.
      rises.push_back(readNumber(statement.words[++at].text, "the elevation to rise to"));
      answers_->type(u"KYVERTICALTRACKING");
    } else if (word.text == "to-level") {
      if (at + 1 == statement.words.size()) throw Problem("\"to-level\" needs the level's name");
      answers_->type(goToLevelKeyword(drawing(), statement.words[++at].text));
    } else if (word.text == "click") {
      if (at + 1 == statement.words.size()) throw Problem("\"click\" needs the point to click, as x,y");
      const Point point = readPoint(statement.words[++at].text, "the point to click");
      // An error must not cross the core's message loop: the command is left to ask again, and hears no more.
      answers_->then([this, point] {
        try {
          clickAt(point.x, point.y);
        } catch (const std::exception& error) {
          // The first error is kept for runCommand(), which throws it once the messages have been
          // pumped.
          if (clickError_.empty()) clickError_ = error.what();
          answers_->clear();
        }
      });
    } else {
      answers_->type(utf16(word.text));
    }
  }
  // `up 3` and then `up 6` put 3 and 6 in the queue; the first vertical-move record takes 3, the
  // next takes 6, and further ones keep their values. The lambda holds local variables by
  // reference, so the hook must be gone before they are, which runCommand() sees to.
  answers_->onRecord = [&changes, &rises](const char*, KyItemDataList* record) {
    changes.apply(record);
    if (auto* rise = KyVerticalMoveEntitiesParamDataList::cast(record); rise && !rises.empty()) {
      rise->data.isAbsoluteValue = true;
      rise->data.value = rises.front();
      rises.pop_front();
    }
  };
  runCommand([&] { return KyExecuteCommandObject(drawing(), KyZAMModuleType::HVACRLogic, kind->commandType, 0); },
             "draw " + std::string(kind->name));
}

void Player::command(const Statement& statement) {
  if (statement.rest.empty()) throw Problem("say which command to run, with its answers, as it is typed");
  runCommand([&] { return answers_->execute(utf16(statement.rest)); }, "command " + statement.words.front().text);
}

void Player::click(const Statement& statement) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(1);
  const Point point = readPoint(arguments.word(0, "the point to click"), "the point to click");
  runCommand(
      [&] {
        clickAt(point.x, point.y);
        return true;
      },
      fmt::format("click {:g},{:g}", point.x, point.y));
}

std::u16string Player::typedPoint(const Point& point) {
  // The command line takes points in the view's coordinate system, which a riser moves to its top.
  const host::Record<KyBaseViewParamsObjectDataList> view =
      host::adopt<KyBaseViewParamsObjectDataList>(KyGetViewParamData(activeView()));
  if (!view) return base::format(u"%.9g,%.9g", point.x, point.y);
  const KyBaseViewParamsObjectData& data = view->data;
  const double dx = point.x - data.ucsOrigin.x, dy = point.y - data.ucsOrigin.y;
  // Projects the offset on the two axes, taken as horizontal unit vectors. With origin 10,5, X
  // axis (0,1), Y axis (-1,0) and the point 12,9 the offset is 2,4 and "4,-2" is typed.
  const double x = dx * data.ucsXAxis.x + dy * data.ucsXAxis.y;
  const double y = dx * data.ucsYAxis.x + dy * data.ucsYAxis.y;
  if (!point.hasZ) return base::format(u"%.9g,%.9g", x, y);
  return base::format(u"%.9g,%.9g,%.9g", x, y, point.z - data.ucsOrigin.z);
}

std::optional<std::array<double, 3>> Player::worldUnderMouse(KyView* view, int x, int y) {
  // Throws away a point left from an earlier move, so the result belongs to this one.
  windows_->takeMousePoint();
  windows_->mouseMove(view, x, y);
  if (auto point = windows_->takeMousePoint()) return point;
  // The view ignores a move to where the mouse is already.
  windows_->mouseMove(view, x + 1, y);
  windows_->mouseMove(view, x, y);
  return windows_->takeMousePoint();
}

void Player::clickAt(double x, double y) {
  KyView* view = activeView();
  // The view tells where the mouse is, not where a point is shown: three points away from the corners, where the
  // navigation cube is, give the plan's scale and turn.
  const int centreX = windows_->width() / 2;
  const int centreY = windows_->height() / 2;
  // The samples lie this far from the centre, so the window must be more than 200 pixels in both
  // directions for them to fall inside.
  constexpr int kStep = 100;
  const auto origin = worldUnderMouse(view, centreX, centreY);
  const auto right = worldUnderMouse(view, centreX + kStep, centreY);
  const auto down = worldUnderMouse(view, centreX, centreY + kStep);
  if (!origin || !right || !down) throw Problem("the active view does not show where the mouse is");
  // World distance per pixel: a for one pixel to the right, b for one pixel down.
  const double ax = ((*right)[0] - (*origin)[0]) / kStep, ay = ((*right)[1] - (*origin)[1]) / kStep;
  const double bx = ((*down)[0] - (*origin)[0]) / kStep, by = ((*down)[1] - (*origin)[1]) / kStep;
  // Near 0 when both screen directions run along one line in plan, as in a view from the side; no
  // pixel could then be solved for.
  const double determinant = ax * by - ay * bx;
  if (std::abs(determinant) < 1e-12) throw Problem("the active view does not look down on the plan");
  const double dx = x - (*origin)[0], dy = y - (*origin)[1];
  // Solves offset = a * right + b * down. At 0.01 m per pixel with y upwards, a is (0.01, 0) and b
  // is (0, -0.01); a target 2 m right and 1 m up gives 200 and -100, a pixel to the right of the
  // centre and above it.
  const int pixelX = centreX + static_cast<int>(std::lround((dx * by - dy * bx) / determinant));
  const int pixelY = centreY + static_cast<int>(std::lround((ax * dy - ay * dx) / determinant));
  if (pixelX < 0 || pixelY < 0 || pixelX >= windows_->width() || pixelY >= windows_->height()) {
    throw Problem(fmt::format("{:g},{:g} is outside the active view", x, y));
  }
  windows_->mouseMove(view, pixelX, pixelY);
  windows_->click(view, pixelX, pixelY);
}

void Player::undo(const Statement& statement, bool redo) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(1);
  const double steps = arguments.words().empty() ? 1 : readNumber(arguments.word(0, "the steps"), "the steps");
  // Refuses 0, 1.5 and NaN alike.
  if (steps < 1 || steps != std::floor(steps)) throw Problem("the steps must be a whole number from 1");
  for (int step = 0; step < steps; ++step) {
    // Asked before each step, so the steps already taken stay taken when there are too few.
    if (!(redo ? drawing().canRedo() : drawing().canUndo())) {
      throw Problem(fmt::format("there is nothing left to {} after {} steps", redo ? "redo" : "undo", step));
    }
    redo ? KyRedo(drawing()) : KyUndo(drawing());
    windows_->pumpMessages();
  }
  out_ << fmt::format("{} {} step{}\n", redo ? "redid" : "undid", steps, steps == 1 ? "" : "s");
}

}  // namespace script
