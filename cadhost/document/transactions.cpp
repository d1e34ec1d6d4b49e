/*
 * Groups changes to the drawing into transactions that the user can undo as one step. Callbacks to
 * the host are held meanwhile, and views are refreshed afterwards. RunTransaction is the path for
 * work given as a function, and the level operations at the end use it. Failures are carried as
 * exception pointers, so that the closing steps run before the error is thrown on.
 */
#include <base/scope_exit.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/document/scope_guards.h>
#include <cadhost/modules/logic_module.h>
#include <cadhost/service/service.h>
#include <cadhost/views/views_manager.h>

#include <exception>
#include <utility>

#include "cadhost/document/undo_pause.h"

namespace {

// Null when `work` succeeds.
std::exception_ptr failureOf(const std::function<void()>& work) {
  try {
    work();
    return nullptr;
  } catch (...) {
    return std::current_exception();
  }
}

// Ask for the last mark only when the transaction began with an undo record of its own; otherwise
// the undo would take back the step before it.
void rollBack(OdDbDatabase& database, bool toLastMark) {
  database.abortTransaction();
  if (!toLastMark) return;
  const cadhost::UndoPause pause(database);
  database.undo();
}

}  // namespace

void KyDocument::StartTransaction(bool startUndoRecord, bool suspendCallbacks) {
  // Suspended first, so that the undo notices raised below merge into one.
  if (suspendCallbacks) SuspendCallbacks();
  if (startUndoRecord) MarkUndoRecord();
  if (database_) database_->startTransaction();
  OnNotifyUndoRedoChanged();
}

void KyDocument::EndTransaction(bool commit, bool undoOnAbort, bool resumeCallbacks) {
  const std::exception_ptr failure = failureOf([&] {
    if (!database_) return;
    if (commit) {
      database_->endTransaction();
    } else {
      rollBack(*database_, undoOnAbort);
    }
  });
  // Resumes after a failure too, or the count would never return to zero and the host would hear
  // nothing more.
  if (resumeCallbacks) ResumeCallbacks(true);
  if (!failure) AutoSaveTmp(false);
  views_->UpdateAllViews();
  if (failure) std::rethrow_exception(failure);
}

void KyDocument::RunTransaction(const std::function<void()>& work) {
  StartTransaction(true, true);
  if (const std::exception_ptr failure = failureOf(work)) {
    // onExit reports an error of the rollback itself instead of throwing it, so the caller
    // receives the original failure.
    TransactionScopeGuard::onExit(this, false);
    std::rethrow_exception(failure);
  }
  // The reactions run at the commit, too late for an abort. When one fails, the whole step is undone.
  if (const std::exception_ptr failure = failureOf([this] { EndTransaction(true, true, true); })) {
    // Inside an outer transaction the count is not zero, and the undo is left out, since that step
    // is still open.
    if (database_ && database_->numActiveTransactions() == 0) Undo();
    std::rethrow_exception(failure);
  }
}

void KyDocument::runAndClearUndo(const std::function<void()>& work) {
  const std::exception_ptr failure = failureOf([&] { RunTransaction(work); });
  // The history is cleared even when the work has failed.
  ClearUndoRecord();
  if (failure) std::rethrow_exception(failure);
}

void KyDocument::MarkUndoRecord() {
  if (!database_) return;
  database_->startUndoRecord();
  OnNotifyUndoRedoChanged();
}

void KyDocument::ClearUndoRecord() {
  if (!database_) return;
  database_->clearUndo();
  OnNotifyUndoRedoChanged();
}

void KyDocument::Undo() { stepThroughHistory(&OdDbDatabase::undo); }

void KyDocument::Redo() { stepThroughHistory(&OdDbDatabase::redo); }

void KyDocument::stepThroughHistory(void (OdDbDatabase::*step)()) {
  if (!database_) return;
  // Lasts to the end of the method, so the host hears of the step only after the views and the
  // selection have caught up.
  const KyDocumentCallbacksSuspendHelper suspension(this, true);
  (*database_.*step)();
  views_->UpdateAllViews();
  AutoSaveTmp(false);
  OnNotifyUndoRedoChanged();
  userIO_->NotifySelectionChanged();
}

bool KyDocument::CopyLevelObjectsFromTo(const OdDbObjectId& sourceLevelId, const OdDbObjectId& targetLevelId) {
  // A level copied onto itself would hold everything twice, in the same place.
  if (sourceLevelId == targetLevelId) return false;
  const auto copy = [&] {
    for (const KyZAMLogicModule* module : KyZAMLogicModule::kyLogicModules()) {
      module->kyCopyLevelObjectsFromTo(this, sourceLevelId, targetLevelId);
    }
  };
  // False stands for any failure, and by then RunTransaction has dealt with the rollback.
  return !failureOf([&] { RunTransaction(copy); });
}

bool KyDocument::PostProcessingLevelsOrderChange(const KyLevelElevations& elevationsBefore) {
  // This function ends before RunTransaction commits. The snapshots are thus gone when the
  // reactions run at the commit, and handlers find no previous state to compare with.
  const auto follow = [&] {
    // Elements and their levels move together here, so no handler must take it for an edit and react to it.
    const base::ScopeExit dropSnapshots([this] { clearModifyingObjectPreviousStates(); });
    for (const KyZAMLogicModule* module : KyZAMLogicModule::kyLogicModules()) {
      module->kyPostProcessingLevelsOrderChange(this, elevationsBefore);
    }
  };
  return !failureOf([&] { RunTransaction(follow); });
}
