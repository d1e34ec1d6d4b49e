/*
 * Passes the notices of a document on to the host's callbacks, or holds them while notices are
 * suspended. Suspensions are counted, so they nest, and the last resume sends what has gathered.
 * Repeated notices of one kind or module merge into one, while records of changed objects are kept
 * singly and in order. The document's own methods at the end feed this queue, except those about
 * viewports, which call the host at once even during a suspension.
 */
#include "cadhost/document/notices.h"

#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/views/editor_object.h>
#include <coreentities/app_objects/app_object.h>

#include <iterator>
#include <utility>

// After two suspensions, the first resume takes the count from 2 to 1 and sends nothing; the
// second reaches 0 and sends. If that last one comes with fire false, the held notices are not
// dropped but wait for a later resume that fires.
void KyDocumentNotices::resume(bool fire) {
  if (suspensions_ > 0) --suspensions_;
  if (isHolding() || !fire) return;

  for (const Kind kind : {Kind::kLayers, Kind::kLevels, Kind::kCurrentLevelObject, Kind::kCurrentLevel, Kind::kUndoRedo,
                          Kind::kSettings}) {
    // Goes through raise rather than send, because a callback may suspend again. The remaining
    // kinds then simply stay held.
    if (heldKinds_.contains(kind)) raise(kind);
  }
  // The set is emptied before the loop, since a callback that suspends again makes the later
  // modules go back into it while the loop is still running.
  for (const KyZAMModuleType module : std::exchange(heldModules_, {})) appObjDocumentCreated(module);
  sendHeldRecords();
}

void KyDocumentNotices::raise(Kind kind) {
  if (isHolding()) {
    heldKinds_.insert(kind);
  } else {
    send(kind);
  }
}

void KyDocumentNotices::send(Kind kind) {
  // A notice is done with before the host hears of it, or a transaction inside the callback would send it again.
  // One that the host has no callback for stays held.
  const auto call = [&](auto* callback, auto... arguments) {
    if (!callback) return false;
    heldKinds_.erase(kind);
    callback(arguments...);
    return true;
  };
  switch (kind) {
    case Kind::kLayers: call(callbacks_.layerObjectChanged); break;
    case Kind::kLevels: call(callbacks_.levelObjectChanged); break;
    case Kind::kCurrentLevelObject: call(callbacks_.currentLevelObjectChanged); break;
    case Kind::kCurrentLevel: call(callbacks_.currentLevelChanged); break;
    case Kind::kUndoRedo:
      // Without a database there is no undo state to report, and a held notice stays held.
      if (const KyDbDatabase* database = document_.Database()) {
        call(callbacks_.undoRedoChanged, database->hasUndo(), database->hasRedo());
      }
      break;
    case Kind::kSettings:
      // The editing aids take the new settings only once the host has seen them.
      if (call(callbacks_.settingsObjectChanged))
        document_.CommandController().editorObject().OnSettingsObjectChanged();
      break;
  }
}

void KyDocumentNotices::appObjDocumentCreated(KyZAMModuleType module) {
  if (isHolding()) {
    heldModules_.insert(module);
  } else if (callbacks_.appObjDocumentCreated) {
    callbacks_.appObjDocumentCreated(module);
  }
}

// Takes over the record. It passes to the host with release(), so from then on the host owns it.
void KyDocumentNotices::appObjChanged(KyRecordPtr<> record) {
  if (!record) return;
  if (isHolding()) {
    heldRecords_.push_back(std::move(record));
  } else if (callbacks_.appObjChanged) {
    callbacks_.appObjChanged(record.release());
  }
}

void KyDocumentNotices::sendHeldRecords() {
  std::deque<KyRecordPtr<>> due = std::exchange(heldRecords_, {});
  // The record just sent is popped before isHolding is asked again. If three are held and the
  // callback of the first suspends, the second and third remain in due and go back to the front of
  // the queue.
  for (; !due.empty() && !isHolding(); due.pop_front()) appObjChanged(std::move(due.front()));
  // When a callback has suspended the notices again, the rest waits ahead of anything newer.
  heldRecords_.insert(heldRecords_.begin(), std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()));
}

using Kind = KyDocumentNotices::Kind;

void KyDocument::SetCallbacks(const KyDocumentCallbacks& callbacks) { notices_->setCallbacks(callbacks); }

void KyDocument::SuspendCallbacks() { notices_->suspend(); }

void KyDocument::ResumeCallbacks(bool fire) { notices_->resume(fire); }

void KyDocument::OnNotifyUndoRedoChanged() { notices_->raise(Kind::kUndoRedo); }

void KyDocument::OnKyBaseLayerObjectChanged() { notices_->raise(Kind::kLayers); }

void KyDocument::OnKyBaseLevelObjectChanged() { notices_->raise(Kind::kLevels); }

void KyDocument::OnKyCurrentLevelObjectChanged() { notices_->raise(Kind::kCurrentLevelObject); }

void KyDocument::OnKyCurrentLevelChanged() { notices_->raise(Kind::kCurrentLevel); }

void KyDocument::OnKyBaseSettingsObjectChanged() { notices_->raise(Kind::kSettings); }

void KyDocument::OnKyAppObjDocumentCreated(KyZAMModuleType module) { notices_->appObjDocumentCreated(module); }

void KyDocument::OnKyAppObjChanged(const KyBaseAppObj* object) {
  // The record is made now, even while notices are held, so it shows the object as it was at this
  // change and not at the resume.
  if (object) notices_->appObjChanged(KyRecordPtr<>(object->kyGetItemData()));
}

void KyDocument::OnActiveViewportChanged() {
  if (const auto callback = notices_->callbacks().activeViewportChanged) callback();
}

void KyDocument::OnViewportCreated(std::uint64_t viewportHandle) {
  if (const auto callback = notices_->callbacks().viewportCreated) callback(viewportHandle);
}

void KyDocument::OnViewportErased(std::uint64_t viewportHandle) {
  if (const auto callback = notices_->callbacks().viewportErased) callback(viewportHandle);
}
