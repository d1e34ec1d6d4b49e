// The base of the object commands: a run's records, context menu and undo mark, and the point requests that serve the
// keywords of the menu.

#include <base/scope_exit.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/commands/zoom.h>
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/graphics/view.h>

#include <utility>

#include "cadhost/commands/keywords.h"

DRAWKIT_DEFINE_CLASS(KyObjectsCommandParam);

KyReadParamsAndOptionsTracker::~KyReadParamsAndOptionsTracker() = default;

namespace {

// `list` with `keyword` appended, unless it has that word already.
OdString withKeyword(const OdString& list, const char16_t* keyword) {
  // Lets the point requests below nest, or be given a list that names the keyword already, without
  // offering it twice.
  if (cadhost::containsWord(list, keyword)) return list;
  // With the keyword C, an empty list gives "C" and "A B" gives "A B C"; the empty case is split
  // off so that the result does not begin with a blank.
  return list.isEmpty() ? OdString(keyword) : OdString::format(u"%s %s", list, keyword);
}

// As withKeyword, but always with a blank before it.
OdString withOfferedKeyword(const OdString& list, bool offered, const char16_t* keyword) {
  if (!offered || cadhost::containsWord(list, keyword)) return list;
  return list + u' ' + keyword;
}

}  // namespace

// What one execute call works with. The document, user IO and logic pointers are borrowed, while
// the records are held by the run and go with it. The command's methods reach all of this through
// run_, so exchanging that one pointer switches them all to another run.
struct KyObjectsCommand::Run {
  explicit Run(const KyObjectsCommand* command) : actions(command) {}

  KyDocument* document = nullptr;
  OdDbUserIO* userIO = nullptr;
  KyLogicDocument* logic = nullptr;
  KyRecordPtr<> parameters;
  KyRecordPtr<> options;
  KyCmdCtxActionsManager actions;
  Handler updater;
  // Kept per run, so that CancelUndoRecord takes back only a mark that the same run has set.
  bool undoMarked = false;
  std::unique_ptr<Run> outer;  ///< The run that this one interrupts.
};

// A run exists from the start because the accessors dereference run_ without a check; before the
// first execute they find null pointers in it.
KyObjectsCommand::KyObjectsCommand() : run_(std::make_unique<Run>(this)) {}

KyObjectsCommand::~KyObjectsCommand() = default;

OdString KyObjectsCommand::groupName(KyZAMModuleType module) {
  // A module whose enum value is 3 gets the group KYZAMCOMMAND_3, so changing the enum values
  // changes the group names.
  return OdString::format(u"KYZAMCOMMAND_%d", static_cast<int>(module));
}

// Fills the run from the context, passes the request to executeCommandType and closes with
// finishRun. If the command throws, finishRun is skipped, so no defaults are stored and no views
// are updated there; only the scope exit below cleans up.
void KyObjectsCommand::execute(OdEdCommandContext* context) {
  // A run that starts while another waits for input gets fields of its own, and gives the other back its own.
  auto run = std::make_unique<Run>(this);
  // The old run has to move into the new one before run_ is overwritten, since that assignment
  // would destroy it.
  run->outer = std::exchange(run_, nullptr);
  run_ = std::move(run);
  ++activeRuns_;
  // Stands directly after the count goes up, so that every later way out, by return or by
  // exception, lowers it again.
  const auto restore = base::ScopeExit([this] {
    --activeRuns_;
    run_->parameters = nullptr;
    run_->options = nullptr;
    run_->actions.rootAction().ClearActions();
    run_->updater = nullptr;
    // The outer run is taken out before the finished one is destroyed, so the chain survives. The
    // outermost run has no outer and stays in place, which keeps run_ non-null between executions.
    if (run_->outer) run_ = std::move(run_->outer);
  });

  // A null database, or one of another class, leaves document and logic null. The methods below
  // then do nothing or return empty ids and null pointers.
  auto* database = dynamic_cast<KyDbDatabase*>(context->baseDatabase());
  // The smart pointer is a temporary and the run keeps a bare pointer, so the context must hold
  // the user IO for as long as the run lasts.
  run_->userIO = OdSmartPtr<OdDbUserIO>(context->userIO()).get();
  run_->document = database ? database->document() : nullptr;
  run_->logic = run_->document ? run_->document->kyGetLogicDocumentById(moduleType()) : nullptr;
  run_->actions.Reset2DefaultActionsGroups();

  const OdRxObjectPtr parameter = context->funcIO()->paramObject();
  if (parameter) {
    const auto* request = dynamic_cast<const KyObjectsCommandParam*>(parameter.get());
    // Thrown before any command work, but after the run was installed; the scope exit puts the
    // outer run back.
    if (!request) throw OdError(OdResult::kNotThatKindOfClass);
    executeCommandType(request->commandType, request->objectId);
    finishRun(request);
  } else {
    finishRun(nullptr);
  }
}

// Closes a run that ended normally. The parameters become the defaults of their command type only
// when the run came with a request, has a record and found a logic document; the options are not
// stored here.
void KyObjectsCommand::finishRun(const KyObjectsCommandParam* request) {
  if (request && run_->parameters && run_->logic) {
    // The logic document gets a copy of its own, because the run's record is dropped just below.
    run_->logic->SetDefaultEntityCmdParams(request->commandType, KyRecordPtr<>(KyList::Clone(run_->parameters.get())));
  }
  // Dropped before the views are updated, so that whatever the update reaches finds neither
  // records nor a menu updater of the finished command.
  run_->parameters = nullptr;
  run_->options = nullptr;
  run_->actions.rootAction().ClearActions();
  run_->updater = nullptr;
  if (run_->document) {
    run_->document->viewsManager().UpdateAllViews();
    run_->document->CommandController().NotifyCommandOptions(nullptr);
  }
  if (run_->userIO) run_->userIO->putString({});
}

// The updater belongs to the current run, so while an inner run is active the outer one's updater
// is not called.
void KyObjectsCommand::UpdateCtxActions() const {
  if (run_->updater) run_->updater();
}

KyItemDataList* KyObjectsCommand::GetCmdCtxActions() const { return run_->actions.GetCmdCtxActions(); }

KyDocument* KyObjectsCommand::document() const { return run_->document; }

KyDbDatabase* KyObjectsCommand::database() const { return run_->document ? run_->document->Database() : nullptr; }

OdDbUserIO* KyObjectsCommand::userIO() const { return run_->userIO; }

KyLogicDocument* KyObjectsCommand::logicDocument() const { return run_->logic; }

OdDbObjectId KyObjectsCommand::getCurrentLevelId() const {
  return database() ? database()->kyGetCurrentLevelId() : OdDbObjectId();
}

OdDbObjectId KyObjectsCommand::getActiveViewportId() const {
  return run_->document ? run_->document->viewsManager().ActiveViewportId() : OdDbObjectId();
}

OdDbSelectionSetPtr KyObjectsCommand::GetCurrentWorkingSelectionSet() const {
  return run_->document ? run_->document->CommandController().GetWorkingSelectionSet() : nullptr;
}

void KyObjectsCommand::ClearSelection() {
  if (run_->document) run_->document->CommandController().Editor().ClearSelection(true);
}

// The records

KyItemDataList* KyObjectsCommand::parameters() const { return run_->parameters.get(); }
KyItemDataList* KyObjectsCommand::options() const { return run_->options.get(); }
void KyObjectsCommand::setParameters(KyRecordPtr<> record) { run_->parameters = std::move(record); }
void KyObjectsCommand::setOptions(KyRecordPtr<> record) { run_->options = std::move(record); }

// Works on a copy, so edits during the run leave the stored defaults alone until finishRun writes
// them back. For that round trip the type must be the one in the request. Without a logic document
// the record becomes null.
void KyObjectsCommand::useDefaultParameters(std::uint16_t commandType) {
  run_->parameters.reset(run_->logic ? KyList::Clone(run_->logic->GetDefaultEntityCmdParams(commandType)) : nullptr);
}

// Also a copy, but finishRun does not write it back, so a command that wants changed options kept
// has to store them itself.
void KyObjectsCommand::useDefaultOptions(std::uint16_t commandType) {
  run_->options.reset(run_->logic ? KyList::Clone(run_->logic->GetDefaultEntityCmdOptions(commandType)) : nullptr);
}

void KyObjectsCommand::GetParameters() {
  if (run_->document) run_->document->CommandController().GetCommandParameters(parameters());
}

void KyObjectsCommand::GetOptions() {
  if (run_->document) run_->document->CommandController().GetCommandOptions(options());
}

void KyObjectsCommand::NotifyParameters() {
  if (run_->document) run_->document->CommandController().NotifyCommandParamters(parameters());
}

void KyObjectsCommand::NotifyOptions() {
  if (run_->document) run_->document->CommandController().NotifyCommandOptions(options());
}

// Without a document the answer is None, which counts as a refusal just as any answer other than
// Ok and Yes does.
DialogResult KyObjectsCommand::GetParametersByDialog(bool throwOnRefusal) {
  const DialogResult answer = run_->document
                                  ? run_->document->CommandController().GetDialogCommandParameters(parameters())
                                  : DialogResult::None;
  if (throwOnRefusal && answer != DialogResult::Ok && answer != DialogResult::Yes) {
    // The error carries the number of the dialog's answer, so whoever catches it must compare it
    // with DialogResult values.
    throw OdError(static_cast<OdResult>(answer));
  }
  return answer;
}

// The context menu

KyCmdCtxActionsManager& KyObjectsCommand::ctxActionsManager() const { return run_->actions; }

void KyObjectsCommand::setCtxActionsUpdater(Handler updater) { run_->updater = std::move(updater); }

// Points

bool KyObjectsCommand::serveQuickZoom(const OdString& keyword) {
  KyDbDatabase* drawing = database();
  if (keyword == QUICKZOOM_WINDOW_KEYWORD) {
    if (drawing) zoomWindowByTwoPoints(drawing->activeViewportId(), run_->userIO);
    return true;
  }
  const bool in = keyword == QUICKZOOM_IN_KEYWORD;
  if (!in && keyword != QUICKZOOM_OUT_KEYWORD) return false;
  if (!drawing) return true;
  // About the pointer; without a view that has seen it, about the middle of what the viewport shows.
  OdGePoint2d at;
  if (const KyView* view = run_->document->viewsManager().ActiveKyView()) {
    at = view->lastMousePoint();
  } else if (const auto viewport = drawing->activeViewportId().openAs<OdDbViewportTableRecord>();
             viewport && viewport->gsView()) {
    const OdGsView& shown = *viewport->gsView();
    // The zoom below takes device coordinates, so the target, a world point, is first mapped
    // through the view's matrix; lastMousePoint is used as it is.
    const OdGePoint3d middle = shown.worldToDeviceMatrix() * shown.target();
    at = {middle.x, middle.y};
  }
  // The casts cut off the fraction, so 10.7 becomes 10.
  zoomActiveViewportAtPoint(drawing, static_cast<int>(at.x), static_cast<int>(at.y),
                            in ? QUICKZOOM_IN_FACTOR : QUICKZOOM_OUT_FACTOR);
  return true;
}

// The innermost request, on which the other three build. It serves the zoom keywords and asks
// again; every other keyword, and every other exception, goes on to the caller. It needs the run's
// user IO, which is dereferenced unchecked.
OdGePoint3d KyObjectsCommand::getPoint(const OdString& prompt, OdEd::Options inputOptions,
                                       const OdGePoint3d* defaultPoint, const OdString& keywords,
                                       OdEdPointTracker* tracker) {
  for (;;) {
    // Built anew for each round, so that a menu changed in the meantime is offered with its
    // present keywords.
    const OdString actions = run_->actions.GetKeywordsActions();
    const OdString offered = keywords.isEmpty() ? actions : cadhost::withWordsOf(keywords, actions);
    try {
      return run_->userIO->getPoint(prompt, inputOptions, defaultPoint, offered, tracker);
    } catch (const OdEdKeyword& keyword) {
      if (!serveQuickZoom(keyword.keyword())) throw;
    }
  }
}

// Adds one layer to getPoint: the keyword for reading parameters is served here and the request
// repeated, while other keywords are thrown on. The returned point is therefore the first one
// picked after any number of such readings.
OdGePoint3d KyObjectsCommand::getPointWithReadParams(const OdString& prompt, OdEd::Options inputOptions,
                                                     const OdGePoint3d* defaultPoint, const OdString& keywords,
                                                     OdEdPointTracker* tracker, const Handler& onParametersRead) {
  const OdString offered = withKeyword(keywords, READ_PARAMS_KEYWORD);
  for (;;) {
    try {
      return getPoint(prompt, inputOptions, defaultPoint, offered, tracker);
    } catch (const OdEdKeyword& keyword) {
      if (keyword.keyword() != READ_PARAMS_KEYWORD) throw;
      GetParameters();
      // Called after the record was filled and before the views are redrawn, so the handler sees
      // the new values and the redraw shows what it made of them.
      if (onParametersRead) onParametersRead();
      if (run_->document) run_->document->viewsManager().UpdateAllViews();
    }
  }
}

// Wraps the request above. The options keyword travels inward in the list, is thrown on by the
// inner layer, which does not know it, and is served here.
OdGePoint3d KyObjectsCommand::getPointWithReadParamsAndOptions(const OdString& prompt, OdEd::Options inputOptions,
                                                               const OdGePoint3d* defaultPoint,
                                                               const OdString& keywords, OdEdPointTracker* tracker,
                                                               const Handler& onParametersRead,
                                                               const Handler& onOptionsRead) {
  const OdString offered = withKeyword(keywords, READ_OPTIONS_KEYWORD);
  for (;;) {
    try {
      return getPointWithReadParams(prompt, inputOptions, defaultPoint, offered, tracker, onParametersRead);
    } catch (const OdEdKeyword& keyword) {
      if (keyword.keyword() != READ_OPTIONS_KEYWORD) throw;
      GetOptions();
      if (onOptionsRead) onOptionsRead();
      if (run_->document) run_->document->viewsManager().UpdateAllViews();
    }
  }
}

// Does the work of both layers in one loop, but tells the tracker about new values instead of
// calling handlers.
OdGePoint3d KyObjectsCommand::getPointWithCmdCtxActions(const OdString& prompt, OdEd::Options inputOptions,
                                                        const OdGePoint3d* defaultPoint, OdEdPointTracker* tracker,
                                                        const OdString& keywords, bool allowReadParams,
                                                        bool allowReadOptions) {
  const OdString offered = withOfferedKeyword(withOfferedKeyword(keywords, allowReadParams, READ_PARAMS_KEYWORD),
                                              allowReadOptions, READ_OPTIONS_KEYWORD);
  for (;;) {
    try {
      return getPoint(prompt, inputOptions, defaultPoint, offered, tracker);
    } catch (const OdEdKeyword& keyword) {
      const bool readsParameters = keyword.keyword() == READ_PARAMS_KEYWORD;
      // The allow flags decide only what is added to the list. A read keyword that the caller put
      // into keywords itself is served as well.
      if (!readsParameters && keyword.keyword() != READ_OPTIONS_KEYWORD) throw;
      if (readsParameters) {
        GetParameters();
      } else {
        GetOptions();
      }
      if (tracker) {
        auto* follower = dynamic_cast<KyReadParamsAndOptionsTracker*>(tracker);
        // A tracker of another class cannot take the new values, so the keyword goes on to the
        // caller, who finds the record already read. With no tracker at all the request is simply
        // repeated.
        if (!follower) throw;
        if (readsParameters) {
          follower->updateParams();
        } else {
          follower->updateOptions();
        }
      }
      if (run_->document) run_->document->viewsManager().UpdateAllViews();
    }
  }
}

// Undo

void KyObjectsCommand::MarkUndoRecord() {
  run_->undoMarked = true;
  if (run_->document && run_->document->Database()) run_->document->MarkUndoRecord();
}

// Takes back what was done since the run's mark. Without a mark it does nothing, as the undo would
// then reach into work done before the command.
void KyObjectsCommand::CancelUndoRecord() {
  KyDbDatabase* drawing = database();
  if (!drawing || !run_->undoMarked) return;
  // Recording is off while undoing, so that the undo does not record its own changes; the scope
  // exit turns it on again even if undo throws.
  drawing->disableUndoRecording(true);
  const auto enable = base::ScopeExit([drawing] { drawing->disableUndoRecording(false); });
  drawing->undo();
  // Cleared last, so a second call does nothing until MarkUndoRecord is called again.
  run_->undoMarked = false;
}
