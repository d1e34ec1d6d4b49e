#pragma once

#include <cadhost/api/host_types.h>

#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "host/callback_slot.h"

namespace host {

enum class Language {
  kEnglish,
  kKeys,  ///< Each resource key stands for its own text.
};

struct Options {
  KyZAMBaseServiceSettings settings{.autoSave = 0};
  Language language = Language::kEnglish;
};

struct MessageBox {
  std::u16string caption;
  std::u16string text;
  MessageBoxButtons buttons;
  MessageBoxIcon icon;
};

/// Runs the core for as long as it lives, and stands in for the person at the screen. There is one at a time, and it
/// outlives its drawings and records.
class Application {
 public:
  /// Throws Error when the core does not start.
  explicit Application(const Options& options = {});
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  /// What the core is told for a resource key.
  std::u16string text(std::u16string_view key) const;
  /// The keys that the core has asked for and that have no English text.
  std::set<std::u16string> missingTexts() const;

  /// The boxes that have been shown since the last call.
  std::vector<MessageBox> takeMessageBoxes();
  /// Queues the answer for a box that offers a choice. Without one, the answer is OK or Yes.
  void answerNextBox(DialogResult answer) { answers_.push_back(answer); }

  /// What has been written to the debug output since the last call.
  std::u16string takeDebugOutput();

  /// Called as a box is shown, before it is answered: what the person does while it is up.
  std::function<void(const MessageBox& box)> onMessageBox;

  /// Called when a command waits and no message is queued. It posts input and gives true, or gives false to cancel,
  /// which is also what happens without it.
  std::function<bool()> onWait;

 private:
  void installDesktopHooks();
  void getLocalizedString(KyZAMModuleType module, const char16_t* key, char16_t* out);
  void showMessageBox(MessageBoxData* box);

  CallbackSlot<Application> slot_{this};
  Language language_;
  std::vector<MessageBox> messageBoxes_;
  std::deque<DialogResult> answers_;

  mutable std::mutex mutex_;  // Texts and debug output also come from the core's worker threads.
  std::set<std::u16string> missingTexts_;
  std::u16string debugOutput_;
};

}  // namespace host
