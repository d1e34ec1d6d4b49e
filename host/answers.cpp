/*
 * Plays the user for commands that wait for input. Answers are queued beforehand; when the core
 * waits, wait posts a callback, and giveNext then hands over one answer. Meanwhile the command
 * callbacks collect the texts and pass records to the hooks that the owner has set.
 */
#include "host/answers.h"

#include <cadhost/api/commands.h>
#include <desktop/desktop.h>

#include <algorithm>

#include "host/drawing.h"

namespace host {

namespace {

// Joins several lambdas into one visitor, from which std::visit picks by type. An alternative that
// no lambda accepts does not compile.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

Answers::Answers(Drawing& drawing) : drawing_(drawing) {
  KyCommandControllerCallbacks callbacks;
  callbacks.selectionChanged = slot_.callback<&Answers::selectionChanged>();
  callbacks.textChanged = slot_.callback<&Answers::textChanged>();
  callbacks.getCommandParameters = slot_.callback<&Answers::getCommandParameters>();
  callbacks.notifyCommandParameters = slot_.callback<&Answers::notifyCommandParameters>();
  callbacks.getDialogCommandParameters = slot_.callback<&Answers::getDialogCommandParameters>();
  callbacks.getCommandOptions = slot_.callback<&Answers::getCommandOptions>();
  callbacks.notifyCommandOptions = slot_.callback<&Answers::notifyCommandOptions>();
  callbacks.executeLastCommandObject = slot_.callback<&Answers::executeLastCommandObject>();
  KySetCommandControllerCallbacks(drawing_, &callbacks);
  // The application has one such hook, so a second Answers would replace the first, and the end of
  // either clears it. Use one at a time.
  drawing_.application().onWait = [this] { return wait(); };
}

// Both the hook and the callbacks lead to this object, so they are taken out before it goes.
Answers::~Answers() {
  drawing_.application().onWait = nullptr;
  KySetCommandControllerCallbacks(drawing_, nullptr);
}

Answers& Answers::type(std::u16string text) {
  answers_.push_back(Text{std::move(text)});
  return *this;
}

Answers& Answers::press(void (*button)(KyDocument*)) {
  answers_.push_back(Button{button});
  return *this;
}

Answers& Answers::run(std::u16string line) {
  answers_.push_back(Command{std::move(line)});
  return *this;
}

Answers& Answers::then(std::function<void()> act) {
  answers_.push_back(Action{std::move(act)});
  return *this;
}

bool Answers::execute(const std::u16string& line) { return KyExecuteCommand(drawing_, line.c_str()); }

// Looks within single texts: a part spread over two notices is not found.
bool Answers::said(std::u16string_view part) const {
  return std::ranges::any_of(texts_, [&](const std::u16string& text) { return text.find(part) != text.npos; });
}

// True means that an answer is on its way, false that none is left. The core may ask again before
// the posted callback has run; the flag then keeps a single wait from using up two answers.
bool Answers::wait() {
  if (answerPosted_) return true;
  if (answers_.empty()) return false;
  answerPosted_ = true;
  // A lambda without captures can serve as a plain function pointer, so the object travels as the
  // argument.
  DesktopPostCallback([](void* self) { static_cast<Answers*>(self)->giveNext(); }, this);
  return true;
}

void Answers::giveNext() {
  // Cleared before the answer is given, since the answer may start a command that waits in turn.
  // With the flag still set, that wait would return true with nothing posted.
  answerPosted_ = false;
  if (answers_.empty()) return;
  // Taken off the queue before it is used: a nested wait inside the visit can call giveNext again,
  // which must find the following answer at the front.
  const Answer next = std::move(answers_.front());
  answers_.pop_front();
  KyDocument* document = drawing_;
  std::visit(Overloaded{
                 [&](const Text& text) { KySetResponseCommand(document, text.text.c_str()); },
                 [&](const Button& button) { button.press(document); },
                 [&](const Command& command) { KyExecuteCommand(document, command.line.c_str()); },
                 [&](const Action& action) { action.act(); },
             },
             next);
}

void Answers::selectionChanged() { ++selectionNotices_; }

// A null text is kept as an empty one, so each notice leaves an entry.
void Answers::textChanged(const char16_t* text) { texts_.emplace_back(text ? text : u""); }

void Answers::getCommandParameters(KyItemDataList* record) {
  if (onRecord) onRecord("getCommandParameters", record);
}

void Answers::notifyCommandParameters(KyItemDataList* record) {
  if (onRecord) onRecord("notifyCommandParameters", record);
}

DialogResult Answers::getDialogCommandParameters(KyItemDataList* record) {
  if (onRecord) onRecord("getDialogCommandParameters", record);
  // Read after the hook has run, so the hook can fill in the record and also choose the answer.
  return dialogAnswer;
}

void Answers::getCommandOptions(KyItemDataList* record) {
  if (onRecord) onRecord("getCommandOptions", record);
}

void Answers::notifyCommandOptions(KyItemDataList* record) {
  if (onRecord) onRecord("notifyCommandOptions", record);
}

}  // namespace host

namespace host {

// Without a handler the answer is false.
bool Answers::executeLastCommandObject(KyZAMModuleType module, std::uint16_t commandType) {
  return onLastCommandObject && onLastCommandObject(module, commandType);
}

}  // namespace host
