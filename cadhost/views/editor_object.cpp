#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/editor_object.h>
#include <drawkit/database/entity.h>

// TODO(views): the aids themselves.
class KyOrthoManager {};
class KyOsnapManager {};

KyEditorObject::KyEditorObject(KyDocument* document) : document_(document) {}

KyEditorObject::~KyEditorObject() = default;

bool KyEditorObject::ClearSelection(bool notify) {
  KyUserIO& userIO = document_->CommandController();
  const OdDbSelectionSetPtr selection = userIO.GetWorkingSelectionSet();
  if (!selection || selection->numEntities() == 0) return false;

  // Erased entities too, or an undo would bring them back highlighted.
  for (const auto& entry : *selection) {
    if (const auto entity = entry.id.openAs<OdDbEntity>(OdDb::kForRead, true)) entity->highlight(false);
  }
  userIO.SetWorkingSelectionSet(OdDbSelectionSet::createObject(document_->Database()), notify);
  // TODO(grips): tell the grip manager.
  return true;
}

void KyEditorObject::SelectEntities(const OdDbObjectIdArray& ids) {
  const OdDbSelectionSetPtr selection = OdDbSelectionSet::createObject(document_->Database());
  for (const OdDbObjectId& id : ids) {
    if (const auto entity = id.openAs<OdDbEntity>()) entity->highlight(true);
    selection->append(id);
  }
  document_->CommandController().SetWorkingSelectionSet(selection, true);
  // TODO(grips): tell the grip manager.
}
