#pragma once

#include <cadhost/api/host_types.h>

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "host/callback_slot.h"

namespace host {

class Drawing;

/// The person at the command line of one drawing: answers the requests of its commands from a list, and keeps what
/// the commands have said.
///
/// Each answer is given from a message that it posts while the command waits, as a host's text box or button would:
/// one given from within a callback would come before the command has begun to wait. When the list is used up the
/// wait is quit, which the command takes as a cancel.
class Answers {
 public:
  /// Typed into the command line; "x,y[,z]" is a point in the user coordinate system.
  struct Text {
    std::u16string text;
  };
  /// One of the answer buttons of the context menu.
  struct Button {
    void (*press)(KyDocument* document);
  };
  /// A command line run while the command waits. Its own requests take the answers that follow.
  struct Command {
    std::u16string line;
  };
  /// Anything else the host might do in the meantime.
  struct Action {
    std::function<void()> act;
  };
  using Answer = std::variant<Text, Button, Command, Action>;

  /// Takes over the drawing's command callbacks and the application's wait.
  explicit Answers(Drawing& drawing);
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;
  ~Answers();

  Answers& type(std::u16string text);
  Answers& press(void (*button)(KyDocument* document));
  Answers& run(std::u16string line);
  Answers& then(std::function<void()> act);

  /// Runs a command line and gives what the core returned.
  bool execute(const std::u16string& line);

  /// All that the commands have written, prompts and messages, in order; empty texts clear the prompt line.
  const std::vector<std::u16string>& texts() const { return texts_; }
  /// Whether any text so far holds `part`.
  bool said(std::u16string_view part) const;
  /// How often the selection has changed.
  int selectionNotices() const { return selectionNotices_; }
  /// The answers that are left.
  std::size_t pending() const { return answers_.size(); }
  /// Drops them, so that they cannot answer the next command.
  void clear() { answers_.clear(); }

  /// Called for each record that a command hands over, by the name of its callback.
  std::function<void(const char* callback, KyItemDataList* record)> onRecord;
  DialogResult dialogAnswer = DialogResult::Ok;
  /// The host's "repeat the last command"; false refuses.
  std::function<bool(KyZAMModuleType module, std::uint16_t commandType)> onLastCommandObject;

 private:
  bool wait();
  void giveNext();
  void selectionChanged();
  void textChanged(const char16_t* text);
  void getCommandParameters(KyItemDataList* record);
  void notifyCommandParameters(KyItemDataList* record);
  DialogResult getDialogCommandParameters(KyItemDataList* record);
  void getCommandOptions(KyItemDataList* record);
  void notifyCommandOptions(KyItemDataList* record);
  bool executeLastCommandObject(KyZAMModuleType module, std::uint16_t commandType);

  CallbackSlot<Answers> slot_{this};
  Drawing& drawing_;
  std::deque<Answer> answers_;
  bool answerPosted_ = false;
  std::vector<std::u16string> texts_;
  int selectionNotices_ = 0;
};

}  // namespace host
