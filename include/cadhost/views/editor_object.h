#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>

class KyDocument;

/// The editing aids of a document: selection, snapping, ortho and grips.
// TODO(views): the aids on the active view, and OnSettingsObjectChanged.
class DUCT_API KyEditorObject {
 public:
  explicit KyEditorObject(KyDocument* document) : document_(document) {}

  /// True when anything was selected.
  bool ClearSelection(bool notify);
  /// Highlights the entities and makes them the working selection. Clear the old one first.
  void SelectEntities(const OdDbObjectIdArray& ids);

 private:
  KyDocument* document_;
};
