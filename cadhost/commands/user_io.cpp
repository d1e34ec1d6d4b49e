// The command controller: running commands, and the nested message loop that serves their requests.

#include <base/scope_exit.h>
#include <cadhost/commands/command_context.h>
#include <cadhost/commands/messages.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <desktop/desktop.h>
#include <drawkit/database/host_app_services.h>

#include <utility>

namespace {

// Runs command lines by looking up their words in the command registry and executing each command
// on one shared context. A running command asks for its input here, and the request waits in a
// nested message loop until setResponse or cancelResponse sets responseType_. While a script line
// has words left, they answer in the user's place. Requests can nest, so a counter tells an outer
// one that its answer was overwritten. Init must succeed before any command can run, and finished
// commands go through afterCommand.
constexpr std::u16string_view kWordEnds = u" \t\r\n";

OdString firstWordOf(const OdString& line) { return line.mid(0, line.find_first_of(kWordEnds)); }

// Upper-casing lets "line" and "LINE" find the same command. A null result is passed over quietly
// by stackCommandAndRun.
OdEdCommandPtr lookUp(const OdString& word) {
  return odedRegCmds()->lookupCmd(word.toUpper(), OdEdCommandStack::kAnyName);
}

}  // namespace

KyUserIO::KyUserIO(KyDocument* document) : document_(document), editor_(std::make_unique<KyEditorObject>(document)) {}

KyUserIO::~KyUserIO() {
  // The context was created with a pointer to this object, so its reference is dropped here, while
  // the members are still alive.
  runningCommands_.clear();
  scriptIO_ = nullptr;
  context_ = nullptr;
}

bool KyUserIO::Init() {
  try {
    context_ = drawkit::create<ExDbCommandContext>(this, document_->Database());
    // This must follow the creation of the context, which is where the selection is stored. A
    // failure in either step resets context_, and the other methods then refuse to run commands.
    SetWorkingSSet(OdDbSelectionSet::createObject(document_->Database()), true);
    return true;
  } catch (...) {
    context_ = nullptr;
    return false;
  }
}

KyView* KyUserIO::ActiveKyView() const { return document_->viewsManager().ActiveKyView(); }

// The host

void KyUserIO::ResumeCallbacks(bool fire) {
  if (suspensions_ < 0) return;
  if (suspensions_ > 0) --suspensions_;
  // Several changes under suspension give one notice: with two suspensions, the first resume goes
  // from 2 to 1 and stays quiet, the second reaches 0 and fires. With fire false the notice stays
  // pending.
  if (suspensions_ == 0 && fire && selectionNoticePending_ && callbacks_.selectionChanged) {
    // Cleared before the call, so a callback that suspends and resumes in turn does not fire the
    // same notice again.
    selectionNoticePending_ = false;
    callbacks_.selectionChanged();
  }
}

void KyUserIO::NotifySelectionChanged() {
  if (suspensions_ > 0) {
    selectionNoticePending_ = true;
    return;
  }
  selectionNoticePending_ = false;
  if (callbacks_.selectionChanged) callbacks_.selectionChanged();
}

void KyUserIO::GetCommandParameters(KyItemDataList* parameters) const {
  if (callbacks_.getCommandParameters) callbacks_.getCommandParameters(parameters);
}

void KyUserIO::NotifyCommandParamters(KyItemDataList* parameters) const {
  if (callbacks_.notifyCommandParameters) callbacks_.notifyCommandParameters(parameters);
}

DialogResult KyUserIO::GetDialogCommandParameters(KyItemDataList* parameters) const {
  return callbacks_.getDialogCommandParameters ? callbacks_.getDialogCommandParameters(parameters) : DialogResult::None;
}

void KyUserIO::GetCommandOptions(KyItemDataList* options) const {
  if (callbacks_.getCommandOptions) callbacks_.getCommandOptions(options);
}

void KyUserIO::NotifyCommandOptions(KyItemDataList* options) const {
  if (callbacks_.notifyCommandOptions) callbacks_.notifyCommandOptions(options);
}

bool KyUserIO::ExecuteLastCommandObject(KyZAMModuleType module, std::uint16_t commandType) const {
  return callbacks_.executeLastCommandObject && callbacks_.executeLastCommandObject(module, commandType);
}

void KyUserIO::OnTextChanged(const OdString& text) const {
  if (callbacks_.textChanged) callbacks_.textChanged(text.c_str());
}

// Commands

bool KyUserIO::ExecuteCommand(const OdString& line, OdRxObject* parameter) {
  // Tested before the context, as this request goes to the host with the pair that
  // ExecuteCommandObject remembered.
  if (line == KyObjectsCommand::LASTOBJCMD_KEYWORD) {
    return ExecuteLastCommandObject(lastObjectModule_, lastObjectCommand_);
  }
  if (!context_) return true;

  const OdDbHostAppServices* services = document_->Database()->appServices();
  if (services && services->getPICKFIRST()) context_->dbUserIO()->setPickfirst(GetWorkingSelectionSet().get());
  // Set even when null, so that the object of an earlier command does not reach this one.
  context_->funcIO()->setParamObject(parameter);

  try {
    runCommandLine(line);
  } catch (const OdEdEmptyInput&) {
    putString(cadhost::localized(u"strCommandCancelled"));
  } catch (const OdEdCancel&) {
    // The user knows.
  } catch (const OdError& error) {
    putString(cadhost::localized(u"strCommandError") + u' ' + error.description());
  }
  // Reached after a cancel or an error too, since the command may have changed the drawing before
  // it ended.
  document_->viewsManager().UpdateAllViews();
  afterCommand();
  return true;
}

void KyUserIO::runCommandLine(const OdString& line) {
  const OdString prompt = cadhost::localized(u"strCommand");
  const OdString word = firstWordOf(line);
  if (word == line) {
    putString(prompt + u' ' + word);
    stackCommandAndRun(lookUp(word));
    return;
  }

  // A line that ends early must not leave its words to answer the next command.
  scriptIO_ = drawkit::create<ExStringIO>(line);
  auto dropScript = base::ScopeExit([this] { scriptIO_ = nullptr; });
  OdString previous;
  // The pointer is tested each round because a command may run a line of its own, which replaces
  // scriptIO_ and clears it if it throws.
  while (scriptIO_ && !scriptIO_->isEof()) {
    OdString name = context_->userIO()->getString(prompt, 0);
    // An empty word repeats the command before it.
    if (name.isEmpty()) name = previous;
    // Keeps the name after the empty word was filled in, so several empty words in a row repeat
    // the same command. At the start of a line there is nothing to repeat.
    previous = name;
    if (!name.isEmpty()) stackCommandAndRun(lookUp(name));
  }
  // Here the script is at its end or already gone, so requests go to the user again without the
  // guard.
  dropScript.dismiss();
}

bool KyUserIO::ExecuteCommandObject(KyZAMModuleType module, std::uint16_t commandType, std::uint64_t handle) {
  // The search stays within the module's own group, so it cannot find the command of another
  // module.
  const OdEdCommandPtr command =
      odedRegCmds()->lookupCmd(KyObjectsCommand::NAME, OdEdCommandStack::kAnyName | OdEdCommandStack::kOnlyInGroup,
                               KyObjectsCommand::groupName(module));
  if (!command || !context_) return false;

  const auto request = drawkit::create<KyObjectsCommandParam>();
  request->moduleType = module;
  request->commandType = commandType;
  request->objectId = document_->objectIdOf(handle);
  context_->funcIO()->setParamObject(request.get());
  stackCommandAndRun(command);

  // Only a new object, made from the defaults, is worth making again.
  if (handle == 0 && (module != lastObjectModule_ || commandType != lastObjectCommand_)) {
    KyLogicDocument* logic = document_->kyGetLogicDocumentById(module);
    if (logic && logic->GetDefaultEntityCmdParams(commandType)) {
      // A type without default parameters leaves the remembered pair as it was.
      lastObjectModule_ = module;
      lastObjectCommand_ = commandType;
    }
  }
  afterCommand();
  return true;
}

bool KyUserIO::ExecuteCommand(const OdEdCommandPtr& command) {
  if (!command || !context_) return false;
  stackCommandAndRun(command);
  afterCommand();
  return true;
}

void KyUserIO::afterCommand() {
  NotifySelectionChanged();
  document_->OnNotifyUndoRedoChanged();
  document_->AutoSaveTmp(false);
}

void KyUserIO::stackCommandAndRun(const OdEdCommandPtr& command) {
  if (!command) return;
  runningCommands_.push_back(command);
  // Commands can nest, and the guard takes the entry off even when the command throws.
  const auto finished = base::ScopeExit([this] { runningCommands_.pop_back(); });
  odedRegCmds()->executeCommand(command.get(), context_.get());
}

// Answers

void KyUserIO::setResponse(const OdString& text) {
  responseText_ = text;
  responseType_ = ResponseType::String;
}

void KyUserIO::setResponse(const OdGePoint3d& point) {
  responsePoint_ = point;
  responseType_ = ResponseType::Point;
}

void KyUserIO::cancelResponse() { responseType_ = ResponseType::Cancel; }

// Requests

void KyUserIO::DoRequest(RequestType type) {
  requestType_ = type;
  // Without this, the answer to the previous request would end the new wait at once.
  responseType_ = ResponseType::None;
  const auto done = base::ScopeExit([this] { requestType_ = RequestType::None; });
  for (;;) {
    MSG message;
    // The response is tested before each peek, so messages behind the one that answered stay
    // queued for the outer loop.
    while (responseType_ == ResponseType::None && PeekMessageW(&message)) {
      if (!callbacks_.preTranslateMessage || !callbacks_.preTranslateMessage(&message)) DispatchMessageW(&message);
    }
    // The last message may have brought the answer; going on to WaitMessage would then sleep until
    // some further input arrives.
    if (responseType_ != ResponseType::None) return;
    // Nobody is left to answer.
    if (!WaitMessage()) {
      cancelResponse();
      return;
    }
  }
}

void KyUserIO::request(RequestType type, const OdString& prompt, OdEd::Options options, OdEdInputTracker* tracker) {
  // However the wait ends, the tracker is the asker's and must leave the views.
  const auto done = base::ScopeExit([this] {
    inputOptions_ = 0;
    editor_->EndInput();
  });
  std::uint64_t issued = 0;
  // A request made during the wait ends this one with its own answer, so this one asks again. If
  // this is number 5 and the inner one takes 6, the counter no longer matches and the prompt
  // returns as number 7. The inner request also cleared the options and ended the input, hence
  // both are set again each round.
  do {
    putString(prompt);
    inputOptions_ = options;
    editor_->BeginInput(tracker, options);
    issued = ++requestCounter_;
    if (type == RequestType::String) {
      if (const KyView* view = ActiveKyView()) view->RequestForAString(prompt);
    }
    DoRequest(type);
  } while (requestCounter_ != issued);
}

OdString KyUserIO::getString(const OdString& prompt, OdEd::Options options, OdEdStringTracker* tracker) {
  if (scriptIO_ && !scriptIO_->isEof()) {
    const OdString word = scriptIO_->getString(prompt, options, tracker);
    putString(prompt + u' ' + word);
    return word;
  }
  request(RequestType::String, prompt, options, tracker);
  // Only text answers this request; a point counts as a cancel, like any other response.
  if (responseType_ != ResponseType::String) throw OdEdCancel();
  return responseText_;
}

OdGePoint3d KyUserIO::getPoint(const OdString& prompt, OdEd::Options options, OdEdPointTracker* tracker) {
  // A script has only words, so the word is thrown as other input for the caller to interpret, and
  // no tracker is shown.
  if (scriptIO_ && !scriptIO_->isEof()) throw OdEdOtherInput(getString(prompt, options, nullptr));
  request(RequestType::Point, prompt, options, tracker);
  switch (responseType_) {
    case ResponseType::Point: return responsePoint_;
    case ResponseType::String:
      if (responseText_.isEmpty()) throw OdEdEmptyInput();
      throw OdEdOtherInput(responseText_);
    default: throw OdEdCancel();
  }
}

std::uint32_t KyUserIO::getKeyState() {
  std::uint32_t state = 0;
  // GetKeyState sets the high bit of its signed result while the key is down, which makes it
  // negative.
  if (GetKeyState(VK_CONTROL) < 0) state |= kControlIsDown;
  if (GetKeyState(VK_SHIFT) < 0) state |= kShiftIsDown;
  return state;
}

// The working selection

OdDbSelectionSetPtr KyUserIO::GetWorkingSelectionSet() const {
  if (!context_) return nullptr;
  const OdRxObjectPtr stored = context_->arbitraryData(WORKING_SSET_KEY);
  if (!stored) return nullptr;
  auto* selection = dynamic_cast<OdDbSelectionSet*>(stored.get());
  if (!selection) throw OdError(OdResult::kNotThatKindOfClass);
  return selection;
}

void KyUserIO::SetWorkingSSet(const OdDbSelectionSetPtr& selection, bool notify) {
  // Without a context the selection is not kept, yet the notice still goes out if asked for.
  if (context_) context_->setArbitraryData(WORKING_SSET_KEY, selection.get());
  if (notify) NotifySelectionChanged();
}

KyUserIOCallbacksSuspendHelper::KyUserIOCallbacksSuspendHelper(KyUserIO& userIO, bool fire)
    : userIO_(userIO), fire_(fire) {
  userIO_.SuspendCallbacks();
}

KyUserIOCallbacksSuspendHelper::~KyUserIOCallbacksSuspendHelper() { userIO_.ResumeCallbacks(fire_); }
