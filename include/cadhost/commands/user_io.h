#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/geometry/point.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <memory>

class KyEditorObject;

enum class KyRequestType : std::uint8_t { None = 0, Point = 1, String = 2 };
enum class KyResponseType : std::uint8_t { None = 0, Point = 1, String = 2, Cancel = 3 };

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

  // The pending request and its answer. Clicks and keys in the views answer it.

  KyRequestType requestType() const { return requestType_; }
  /// Those of the pending request; 0 without one.
  std::uint32_t inputOptions() const { return inputOptions_; }
  KyResponseType responseType() const { return responseType_; }
  const OdGePoint3d& responsePoint() const { return responsePoint_; }
  const OdString& responseText() const { return responseText_; }
  void setResponse(const OdString& text) {
    responseText_ = text;
    responseType_ = KyResponseType::String;
  }
  void setResponse(const OdGePoint3d& point) {
    responsePoint_ = point;
    responseType_ = KyResponseType::Point;
  }
  void cancelResponse() { responseType_ = KyResponseType::Cancel; }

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
  std::uint32_t inputOptions_ = 0;
  KyResponseType responseType_ = KyResponseType::None;
  OdGePoint3d responsePoint_;
  OdString responseText_;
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
