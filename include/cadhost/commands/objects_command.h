#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <cadhost/commands/context_actions.h>
#include <drawkit/database/object_id.h>
#include <drawkit/editor/command.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>

#include <cstdint>
#include <functional>
#include <memory>

class KyDbDatabase;
class KyLogicDocument;

/// The second base of a point tracker that follows the host's changes to a running command's records.
class DUCT_API KyReadParamsAndOptionsTracker {
 public:
  virtual ~KyReadParamsAndOptionsTracker();

  virtual void updateParams() = 0;
  virtual void updateOptions() = 0;
};

/// What the host has asked an object command for.
class DUCT_API KyObjectsCommandParam : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(KyObjectsCommandParam, OdRxObject);

  KyZAMModuleType moduleType = KyZAMModuleType::None;
  std::uint16_t commandType = 0;
  OdDbObjectId objectId;
};

/// The one command through which a logic module offers all its editing commands, told apart by their type.
///
/// A module derives from it, holds it as an OdStaticRxObject and adds it to the command stack. The host may start it
/// again while it waits for input: each run has a document, records, actions and an undo mark of its own, and the
/// protected members give those of the innermost run.
class DUCT_API KyObjectsCommand : public OdEdCommand {
 public:
  static constexpr char16_t NAME[] = u"KYOBJECTCOMMAND";

  static constexpr char16_t READ_PARAMS_KEYWORD[] = u"KYREADPARAMS";
  static constexpr char16_t READ_OPTIONS_KEYWORD[] = u"KYREADOPTIONS";
  static constexpr char16_t CONFIRM_KEYWORD[] = u"KYCONFIRM";
  static constexpr char16_t CANCEL_KEYWORD[] = u"KYCANCEL";
  static constexpr char16_t ERASE_KEYWORD[] = u"KYERASE";
  static constexpr char16_t VERTICAL_TRACKING_KEYWORD[] = u"KYVERTICALTRACKING";
  static constexpr char16_t ORTHOGONAL_TRACKING_KEYWORD[] = u"KYORTHOGONALTRACKING";
  static constexpr char16_t QUICKZOOM_IN_KEYWORD[] = u"KYQUICKZOOMIN";
  static constexpr char16_t QUICKZOOM_OUT_KEYWORD[] = u"KYQUICKZOOMOUT";
  static constexpr char16_t QUICKZOOM_WINDOW_KEYWORD[] = u"KYQUICKZOOMWINDOW";
  static constexpr char16_t LASTOBJCMD_KEYWORD[] = u"KYLASTOBJCMD";

  static constexpr std::uint16_t CONFIRM_ACTION_ID = 1;
  static constexpr std::uint16_t CANCEL_ACTION_ID = 2;
  static constexpr std::uint16_t QUICKZOOM_IN_ACTION_ID = 3;
  static constexpr std::uint16_t QUICKZOOM_OUT_ACTION_ID = 4;
  static constexpr std::uint16_t QUICKZOOM_WINDOW_ACTION_ID = 5;
  static constexpr std::uint16_t VERTICAL_TRACKING_ACTION_ID = 6;
  static constexpr std::uint16_t ORTHOGONAL_TRACKING_ACTION_ID = 7;
  static constexpr std::uint16_t LASTOBJCMD_ACTION_ACTION_ID = 8;

  static constexpr std::uint16_t CONFIRMCANCEL_ACTION_GROUPID = 0xFFFF;
  static constexpr std::uint16_t ZOOM_ACTION_GROUPID = 0xFFFE;
  static constexpr std::uint16_t LASTOBJCMD_ACTION_GROUPID = 0xFFFD;
  static constexpr std::uint8_t CONFIRMCANCEL_ACTION_GROUPID_ORDER = 255;
  static constexpr std::uint8_t ZOOM_ACTION_GROUPID_ORDER = 2;
  static constexpr std::uint8_t LASTOBJCMD_ACTION_GROUPID_ORDER = 1;

  static constexpr double QUICKZOOM_IN_FACTOR = 4.0;
  static constexpr double QUICKZOOM_OUT_FACTOR = 0.25;

  KyObjectsCommand();
  KyObjectsCommand(const KyObjectsCommand&) = delete;
  KyObjectsCommand& operator=(const KyObjectsCommand&) = delete;
  /// It may still hold records, so it must go before their modules stop.
  ~KyObjectsCommand() override;

  static OdString groupName(KyZAMModuleType module);
  OdString groupName() const override { return groupName(moduleType()); }
  OdString globalName() const override { return NAME; }
  /// Runs the body for the context's `KyObjectsCommandParam`. When the body returns, its parameters become the
  /// defaults of its command type, and the host is told that the options are gone.
  void execute(OdEdCommandContext* context) override;

  virtual KyZAMModuleType moduleType() const = 0;

  /// Runs the updater, if the body has set one.
  virtual void UpdateCtxActions() const;
  /// A new chain of the groups of actions.
  KyItemDataList* GetCmdCtxActions() const;

 protected:
  using Handler = std::function<void()>;

  /// The body. It shows its own errors: one that escapes skips the end of the run.
  virtual void executeCommandType(std::uint16_t commandType, const OdDbObjectId& objectId) = 0;

  KyDocument* document() const;
  KyDbDatabase* database() const;
  OdDbUserIO* userIO() const;
  /// That of this module, or null.
  KyLogicDocument* logicDocument() const;
  OdDbObjectId getCurrentLevelId() const;
  OdDbObjectId getActiveViewportId() const;
  OdDbSelectionSetPtr GetCurrentWorkingSelectionSet() const;
  void ClearSelection();

  // The records. Both are null until the body sets them, and the host edits them in place.

  KyItemDataList* parameters() const;
  KyItemDataList* options() const;
  void setParameters(KyRecordPtr<> record);
  void setOptions(KyRecordPtr<> record);
  /// These set a copy of the logic document's default, which may be null. The host is not told.
  void useDefaultParameters(std::uint16_t commandType);
  void useDefaultOptions(std::uint16_t commandType);

  /// The host fills the record.
  void GetParameters();
  void GetOptions();
  /// The host is shown the record.
  void NotifyParameters();
  void NotifyOptions();
  /// With `throwOnRefusal`, an answer other than OK or Yes becomes the code of an OdError.
  DialogResult GetParametersByDialog(bool throwOnRefusal);

  // The context menu

  KyCmdCtxActionsManager& ctxActionsManager() const;
  /// It runs whenever the host reads the menu, until the run ends: take it away before what it refers to goes.
  void setCtxActionsUpdater(Handler updater);

  // Points. All three offer the keywords of the context actions besides `keywords`, and serve the quick zooms.
  // For READ_PARAMS_KEYWORD or READ_OPTIONS_KEYWORD the host fills the record, the handler runs and the point is asked
  // again. Any other answer that is no point is thrown, as by OdDbUserIO::getPoint.

  OdGePoint3d getPointWithReadParams(const OdString& prompt, OdEd::Options inputOptions,
                                     const OdGePoint3d* defaultPoint, const OdString& keywords,
                                     OdEdPointTracker* tracker, const Handler& onParametersRead);
  OdGePoint3d getPointWithReadParamsAndOptions(const OdString& prompt, OdEd::Options inputOptions,
                                               const OdGePoint3d* defaultPoint, const OdString& keywords,
                                               OdEdPointTracker* tracker, const Handler& onParametersRead,
                                               const Handler& onOptionsRead);
  /// The handlers are the tracker's. With one that is no `KyReadParamsAndOptionsTracker` the keyword is thrown.
  OdGePoint3d getPointWithCmdCtxActions(const OdString& prompt, OdEd::Options inputOptions,
                                        const OdGePoint3d* defaultPoint, OdEdPointTracker* tracker,
                                        const OdString& keywords, bool allowReadParams, bool allowReadOptions);

  // Undo

  /// Starts an undo step.
  void MarkUndoRecord();
  /// Takes back the step that this run has started last, if any, and leaves nothing to redo.
  void CancelUndoRecord();

 private:
  struct Run;

  OdGePoint3d getPoint(const OdString& prompt, OdEd::Options inputOptions, const OdGePoint3d* defaultPoint,
                       const OdString& keywords, OdEdPointTracker* tracker);
  bool serveQuickZoom(const OdString& keyword);
  void finishRun(const KyObjectsCommandParam* request);

  std::unique_ptr<Run> run_;  ///< The innermost run, or else the last.
  int activeRuns_ = 0;
};
