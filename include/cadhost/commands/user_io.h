#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <drawkit/editor/base_io.h>
#include <drawkit/editor/command.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/editor/trackers.h>

#include <cstdint>
#include <memory>
#include <vector>

class KyEditorObject;
class OdGsView;
struct KyItemDataList;

/// The command controller of a document: it runs the document's commands on the command stack, asks the host for
/// their input and keeps the working selection. docs/commands.md has the conversation with the host.
///
/// A request for a point or a text is served by a nested message loop, which dispatches whatever the host posts until
/// an answer comes; a handler may run another command meanwhile. A request that a nested one has interrupted is asked
/// again from the start.
class DUCT_API KyUserIO : public OdStaticRxObject<OdEdBaseIO> {
 public:
  enum class RequestType : std::uint32_t { None = 0, Point = 1, String = 2 };
  enum class ResponseType : std::uint32_t { None = 0, Point = 1, String = 2, Cancel = 3 };

  /// The key of the working selection among the data of the command context.
  static constexpr char16_t WORKING_SSET_KEY[] = u"KyZAMBase Working Selection Set";

  explicit KyUserIO(KyDocument* document);
  KyUserIO(const KyUserIO&) = delete;
  KyUserIO& operator=(const KyUserIO&) = delete;
  ~KyUserIO() override;

  /// Called once the document has its drawing. False when the command context cannot be made.
  bool Init();

  KyDocument* document() const { return document_; }
  KyEditorObject& Editor() const { return *editor_; }
  KyEditorObject& editorObject() const { return *editor_; }
  /// Null before `Init`.
  OdDbCommandContextPtr cmdCtx() const { return context_; }
  /// Null without views.
  KyView* ActiveKyView() const;

  // The host

  void SetCallbacks(const KyCommandControllerCallbacks& callbacks) { callbacks_ = callbacks; }
  void SuspendCallbacks() { ++suspensions_; }
  /// The held selection notice goes out when the last suspension ends and `fire` is set.
  void ResumeCallbacks(bool fire);
  /// Held back while the callbacks are suspended.
  void NotifySelectionChanged();

  // These hand a command's record to the host, which works on it in place. Each does nothing without its callback.

  void GetCommandParameters(KyItemDataList* parameters) const;
  void NotifyCommandParamters(KyItemDataList* parameters) const;
  DialogResult GetDialogCommandParameters(KyItemDataList* parameters) const;
  void GetCommandOptions(KyItemDataList* options) const;
  void NotifyCommandOptions(KyItemDataList* options) const;
  bool ExecuteLastCommandObject(KyZAMModuleType module, std::uint16_t commandType) const;
  void OnTextChanged(const OdString& text) const;

  // Commands. Each returns once the command has ended, and then tells the host of the selection and of undo.

  /// The words after the command's name answer its prompts. True also for an unknown, cancelled or failed command;
  /// failures are told to the host as text.
  bool ExecuteCommand(const OdString& line, OdRxObject* parameter = nullptr);
  /// False when the module has no object command. Errors of the command pass on.
  bool ExecuteCommandObject(KyZAMModuleType module, std::uint16_t commandType, std::uint64_t handle);
  /// Runs a command that is not on the stack. False for null; errors of the command pass on.
  bool ExecuteCommand(const OdEdCommandPtr& command);
  bool IsCommandRunning() const { return !runningCommands_.empty(); }

  /// The context menu: the chain of groups of the object command that waits, or one root whose entries are the groups
  /// of an idle document. The caller frees it.
  KyItemDataList* GetCmdCtxActions() const;

  // Answers, from the views and the host. They end the waiting request, if any; `setResponse` does not check.

  void setResponse(const OdString& text);
  void setResponse(const OdGePoint3d& point);
  void cancelResponse();
  RequestType requestType() const { return requestType_; }
  ResponseType responseType() const { return responseType_; }
  bool IsRequestActive() const { return requestType_ != RequestType::None; }
  /// Those of the waiting request; 0 when none waits.
  OdEd::Options inputOptions() const { return inputOptions_; }

  // The command context's channel

  /// Throws OdEdCancel when the answer is a point or a cancel.
  OdString getString(const OdString& prompt, OdEd::Options options, OdEdStringTracker* tracker) override;
  void putString(const OdString& text) override { OnTextChanged(text); }
  /// Throws OdEdOtherInput for a text, OdEdEmptyInput for the empty one and OdEdCancel for a cancel.
  OdGePoint3d getPoint(const OdString& prompt, OdEd::Options options, OdEdPointTracker* tracker) override;
  std::uint32_t getKeyState() override;

  // The working selection, kept in the command context

  /// Null before `Init`.
  OdDbSelectionSetPtr GetWorkingSelectionSet() const;
  void SetWorkingSSet(const OdDbSelectionSetPtr& selection, bool notify);
  void SetWorkingSelectionSet(const OdDbSelectionSetPtr& selection, bool notify) { SetWorkingSSet(selection, notify); }

 private:
  friend class KyUserIOCallbacksSuspendHelper;

  void stackCommandAndRun(const OdEdCommandPtr& command);
  void DoRequest(RequestType type);
  /// Asks until no nested request has come in between, and leaves the answer in the response fields.
  void request(RequestType type, const OdString& prompt, OdEd::Options options, OdEdInputTracker* tracker);
  void runCommandLine(const OdString& line);
  void afterCommand();

  KyDocument* document_;
  std::unique_ptr<KyEditorObject> editor_;
  KyCommandControllerCallbacks callbacks_;
  OdEd::Options inputOptions_ = 0;
  RequestType requestType_ = RequestType::None;
  ResponseType responseType_ = ResponseType::None;
  OdGePoint3d responsePoint_;
  OdString responseText_;
  std::uint64_t requestCounter_ = 0;  // Wide enough never to come round to a request that is still waiting.
  OdDbCommandContextPtr context_;
  ExStringIOPtr scriptIO_;
  std::vector<OdEdCommandPtr> runningCommands_;
  KyZAMModuleType lastObjectModule_ = KyZAMModuleType::None;
  std::uint16_t lastObjectCommand_ = 0;
  int suspensions_ = 0;
  bool selectionNoticePending_ = false;
};

/// Merges the selection notices of its scope into one, sent at its end unless `fire` is false.
class DUCT_API KyUserIOCallbacksSuspendHelper {
 public:
  explicit KyUserIOCallbacksSuspendHelper(KyUserIO& userIO, bool fire = true);
  KyUserIOCallbacksSuspendHelper(const KyUserIOCallbacksSuspendHelper&) = delete;
  KyUserIOCallbacksSuspendHelper& operator=(const KyUserIOCallbacksSuspendHelper&) = delete;
  virtual ~KyUserIOCallbacksSuspendHelper();

 private:
  KyUserIO& userIO_;
  bool fire_;
};
