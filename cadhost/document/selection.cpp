/*
 * Reads the user's working selection as records and erases it as one undo step. Deletion is
 * checked and confirmed for the whole selection before a transaction is started, so a refusal
 * leaves both drawing and selection as they were.
 */
#include <base/scope_exit.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/document/scope_guards.h>
#include <cadhost/service/service.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>

#include "cadhost/document/deletion_checks.h"

namespace {

OdDbObjectIdArray selectedIds(const KyUserIO& userIO) {
  const OdDbSelectionSetPtr selection = userIO.GetWorkingSelectionSet();
  return selection ? selection->objectIdArray() : OdDbObjectIdArray();
}

}  // namespace

KyItemDataList* KyDocument::GetSelectedEntities() const {
  KyChainBuilder chain;
  for (const OdDbObjectId& id : selectedIds(*userIO_)) chain.add(g_KyZAMBaseService.GetItemData(id.openObject()));
  if (KyItemDataList* records = chain.release()) return records;

  // With nothing selected, the host gets the record of what is being viewed: the viewport for a
  // section or other view, and the current level for a level view or when no view is active.
  if (const KyView* active = views_->ActiveKyView(); active && active->ViewType() != ViewType::Level) {
    return g_KyZAMBaseService.GetItemData(active->viewportId().openObject());
  }
  return g_KyZAMBaseService.GetItemData(database_->kyGetCurrentLevelId().openObject());
}

void KyDocument::SelectEntities(const OdDbObjectIdArray& ids) { userIO_->editorObject().SelectEntities(ids); }

void KyDocument::ClearSelection(bool notify) { userIO_->editorObject().ClearSelection(notify); }

void KyDocument::EraseSelectedEntities() {
  KyDeletionChecks checks;
  for (const OdDbObjectId& id : selectedIds(*userIO_)) checks.add(*this, id);
  if (checks.ids().isEmpty() || !checks.confirm(MessageBoxIcon::Warning, MessageBoxIcon::Question)) return;

  // Declared before the guard, so it is destroyed after it: the transaction ends first, and then
  // the selection is cleared.
  const base::ScopeExit deselect([this] { ClearSelection(true); });
  // If one erasure throws, those already done are still committed.
  const bool keepWhatWasErased = true;
  StartTransaction(true, true);
  const TransactionScopeGuard guard(this, keepWhatWasErased);
  for (const OdDbObjectId& id : checks.ids()) {
    // An object that has gone along with an earlier one opens as null and is skipped.
    if (const OdDbObjectPtr object = id.openObject(OdDb::kForWrite)) object->erase();
  }
}
