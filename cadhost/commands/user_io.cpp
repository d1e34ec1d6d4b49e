#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/views/editor_object.h>

#include <utility>

KyUserIO::KyUserIO(KyDocument* document) : document_(document), editor_(std::make_unique<KyEditorObject>(document)) {}

KyUserIO::~KyUserIO() = default;

bool KyUserIO::Init() {
  SetWorkingSelectionSet(OdDbSelectionSet::createObject(document_->Database()), true);
  return true;
}

void KyUserIO::SetWorkingSelectionSet(OdDbSelectionSetPtr selection, bool notify) {
  selection_ = std::move(selection);
  if (notify) NotifySelectionChanged();
}

void KyUserIO::NotifySelectionChanged() {
  selectionNoticePending_ = suspensions_ > 0;
  if (!selectionNoticePending_ && callbacks_.selectionChanged) callbacks_.selectionChanged();
}

KyUserIOCallbacksSuspendHelper::KyUserIOCallbacksSuspendHelper(KyUserIO& userIO) : userIO_(userIO) {
  ++userIO_.suspensions_;
}

KyUserIOCallbacksSuspendHelper::~KyUserIOCallbacksSuspendHelper() {
  --userIO_.suspensions_;
  if (userIO_.selectionNoticePending_) userIO_.NotifySelectionChanged();
}
