#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <drawkit/editor/selection_set.h>

#include <cstdint>
#include <memory>

class KyEditorObject;

enum class KyRequestType : std::uint8_t { None = 0, Point = 1, String = 2 };

/// The command controller of a document: runs its commands, asks the host for their input and keeps the selection.
// TODO(commands): the command context, running commands and requests; keep the working selection in the context.
class DUCT_API KyUserIO {
 public:
  explicit KyUserIO(KyDocument* document);
  ~KyUserIO();

  /// Called once the document has its drawing.
  bool Init();

  KyDocument* document() const { return document_; }
  KyEditorObject& editorObject() const { return *editor_; }
  void SetCallbacks(const KyCommandControllerCallbacks& callbacks) { callbacks_ = callbacks; }

  bool IsCommandRunning() const { return runningCommands_ > 0; }
  bool IsRequestActive() const { return requestType_ != KyRequestType::None; }

  /// Null before `Init`.
  OdDbSelectionSetPtr GetWorkingSelectionSet() const { return selection_; }
  void SetWorkingSelectionSet(OdDbSelectionSetPtr selection, bool notify);
  /// Held back while a `KyUserIOCallbacksSuspendHelper` lives.
  void NotifySelectionChanged();

 private:
  friend class KyUserIOCallbacksSuspendHelper;

  KyDocument* document_;
  std::unique_ptr<KyEditorObject> editor_;
  KyCommandControllerCallbacks callbacks_;
  OdDbSelectionSetPtr selection_;
  int runningCommands_ = 0;
  KyRequestType requestType_ = KyRequestType::None;
  int suspensions_ = 0;
  bool selectionNoticePending_ = false;
};

/// Merges the selection notices of its scope into one, sent at its end.
class DUCT_API KyUserIOCallbacksSuspendHelper {
 public:
  explicit KyUserIOCallbacksSuspendHelper(KyUserIO& userIO);
  KyUserIOCallbacksSuspendHelper(const KyUserIOCallbacksSuspendHelper&) = delete;
  KyUserIOCallbacksSuspendHelper& operator=(const KyUserIOCallbacksSuspendHelper&) = delete;
  ~KyUserIOCallbacksSuspendHelper();

 private:
  KyUserIO& userIO_;
};
