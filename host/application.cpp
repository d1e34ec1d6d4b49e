/*
 * Starts the core with two service callbacks, sends the desktop layer's waits, boxes and debug
 * text to the same object, and takes it all down in the destructor. Boxes from either side collect
 * in one list until takeMessageBoxes empties it. Missing keys and debug text gather under the
 * mutex.
 */
#include "host/application.h"

#include <base/text.h>
#include <cadhost/api/documents.h>
#include <desktop/desktop.h>
#include <ductnet/exports.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host/error.h"
#include "host/texts.h"

namespace host {

// When KyInitializeCAD fails, the exception leaves before the hooks are set. The destructor does
// not run then, so no hook is left pointing at a dead object.
Application::Application(const Options& options) : language_(options.language) {
  const KyZAMBaseServiceCallbacks callbacks{slot_.callback<&Application::getLocalizedString>(),
                                            slot_.callback<&Application::showMessageBox>()};
  callOrThrow([&](char16_t* error) { return KyInitializeCAD(&options.settings, &callbacks, error); });
  installDesktopHooks();
  KyInitModule();
}

Application::~Application() {
  KyUninitModule();
  KyTerminateCAD();
  // The hooks go last, so that what the core writes while it shuts down still finds living
  // members.
  DesktopSetHooks(nullptr);
}

void Application::installDesktopHooks() {
  DesktopHooks hooks{};
  hooks.context = this;
  hooks.wait = [](void* context) {
    const auto& self = *static_cast<Application*>(context);
    return self.onWait && self.onWait();
  };
  hooks.messageBox = [](void* context, HWND, const char16_t* text, const char16_t* caption, std::uint32_t flags) {
    const MessageBoxIcon icon = flags & MB_ICONERROR ? MessageBoxIcon::Error : MessageBoxIcon::Warning;
    static_cast<Application*>(context)->messageBoxes_.push_back({caption, text, MessageBoxButtons::Ok, icon});
  };
  hooks.debugOutput = [](void* context, const char16_t* text) {
    auto& self = *static_cast<Application*>(context);
    const std::lock_guard lock(self.mutex_);
    self.debugOutput_ += text;
    // Being set is enough: DUCT_DEBUG=0 echoes too.
    if (std::getenv("DUCT_DEBUG")) std::fputs(base::ToUtf8String(text).c_str(), stderr);
  };
  DesktopSetHooks(&hooks);
}

std::u16string Application::text(std::u16string_view key) const {
  return std::u16string(language_ == Language::kEnglish ? englishText(key).value_or(key) : key);
}

std::set<std::u16string> Application::missingTexts() const {
  const std::lock_guard lock(mutex_);
  return missingTexts_;
}

std::vector<MessageBox> Application::takeMessageBoxes() { return std::exchange(messageBoxes_, {}); }

std::u16string Application::takeDebugOutput() {
  const std::lock_guard lock(mutex_);
  return std::exchange(debugOutput_, {});
}

void Application::getLocalizedString(KyZAMModuleType /*module*/, const char16_t* key, char16_t* out) {
  // This asks the English table whatever the language, so kKeys also collects missing keys.
  if (!englishText(key)) {
    const std::lock_guard lock(mutex_);
    missingTexts_.insert(key);
  }
  base::copyText(out, base::kTextCapacity, text(key));
}

void Application::showMessageBox(MessageBoxData* box) {
  messageBoxes_.push_back(
      {std::u16string(base::textOf(box->caption)), std::u16string(base::textOf(box->text)), box->buttons, box->icon});
  // The listener gets a copy, as a further box could reallocate the list.
  if (onMessageBox) onMessageBox(MessageBox(messageBoxes_.back()));

  box->result = box->buttons == MessageBoxButtons::YesNo ? DialogResult::Yes : DialogResult::Ok;
  // An OK-only box uses up no answer. With No queued, an OK box gives Ok and the next Yes/No box
  // gives No.
  if (box->buttons != MessageBoxButtons::Ok && !answers_.empty()) {
    box->result = answers_.front();
    answers_.pop_front();
  }
}

}  // namespace host
