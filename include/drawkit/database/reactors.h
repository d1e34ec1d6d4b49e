#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

#include <vector>

/// Hears what happens to the objects of a database. docs/database.md has the timing in full.
///
/// A handler may open, change, append and erase objects, start and end transactions, and add or remove reactors.
class DUCT_API OdDbDatabaseReactor : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdDbDatabaseReactor, OdRxObject);

  /// At once, at the first write since the object's last event, before any value changes.
  virtual void objectOpenedForModify(const OdDbDatabase* /*database*/, const OdDbObject* /*object*/) {}

  /// These three wait until the object is closed and no transaction is open. An objectModified follows every append.
  virtual void objectAppended(const OdDbDatabase* /*database*/, const OdDbObject* /*object*/) {}
  virtual void objectModified(const OdDbDatabase* /*database*/, const OdDbObject* /*object*/) {}
  virtual void objectErased(const OdDbDatabase* /*database*/, const OdDbObject* /*object*/, bool /*erased*/) {}

  /// Just after the objectErased by which an undo takes an append back, or a redo repeats it.
  virtual void objectUnAppended(const OdDbDatabase* /*database*/, const OdDbObject* /*object*/) {}
  virtual void objectReAppended(const OdDbDatabase* /*database*/, const OdDbObject* /*object*/) {}

  /// An edit and all the reactions to it have been delivered. Changes made here raise events, and then this again.
  virtual void eventsDrained(const OdDbDatabase* /*database*/) {}

  /// At once, around the setter of a database variable.
  virtual void headerSysVarWillChange(const OdDbDatabase* /*database*/, const OdString& /*name*/) {}
  virtual void headerSysVarChanged(const OdDbDatabase* /*database*/, const OdString& /*name*/) {}
};

/// For caches: learns at once which objects change, inside transactions, events and undo as well.
///
/// A setter reports before it changes its value, so note the id and read the object when it is next needed. An observer
/// must be cheap, must not throw and must not change the database or its observers.
class DUCT_API OdDbChangeObserver {
 public:
  enum class Change {
    kAppended,
    kModified,   ///< A setter, a restored state, a redraw request or a visibility override.
    kErasure,    ///< Erased or brought back, by undo too; isErased already tells which.
    kHighlight,  ///< Nothing but the highlight; no stamp grows.
  };

  virtual void objectChanged(const OdDbObject& object, Change change) noexcept = 0;
  /// The last call. Ids of the database are still valid in it, and never again.
  virtual void databaseClosing(const OdDbDatabase& /*database*/) noexcept {}

 protected:
  ~OdDbChangeObserver() = default;
};

/// Hears of layouts. Drawings here have the model layout alone, so the kit itself raises none of these.
class DUCT_API OdDbLayoutManagerReactor : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdDbLayoutManagerReactor, OdRxObject);

  virtual void layoutSwitched(const OdString& /*name*/, OdDbObjectId /*layout*/) {}
  virtual void layoutCreated(const OdString& /*name*/, OdDbObjectId /*layout*/) {}
  virtual void layoutToBeRemoved(const OdString& /*name*/, OdDbObjectId /*layout*/) {}
  virtual void layoutRemoved(const OdString& /*name*/, OdDbObjectId /*layout*/) {}
  virtual void abortLayoutRemoved(const OdString& /*name*/, OdDbObjectId /*layout*/) {}
  virtual void layoutToBeCopied(const OdString& /*name*/, OdDbObjectId /*layout*/) {}
  virtual void layoutCopied(const OdString& /*name*/, OdDbObjectId /*layout*/, const OdString& /*newName*/,
                            OdDbObjectId /*newLayout*/) {}
  virtual void abortLayoutCopied(const OdString& /*name*/, OdDbObjectId /*layout*/) {}
  virtual void layoutToBeRenamed(const OdString& /*name*/, const OdString& /*newName*/, OdDbObjectId /*layout*/) {}
  virtual void layoutRenamed(const OdString& /*name*/, const OdString& /*newName*/, OdDbObjectId /*layout*/) {}
  virtual void abortLayoutRename(const OdString& /*name*/, const OdString& /*newName*/, OdDbObjectId /*layout*/) {}
  virtual void plotStyleTableChanged(const OdString& /*tableName*/, OdDbObjectId /*layout*/) {}
};

/// Keeps the layout reactors, which it borrows.
class DUCT_API OdDbLayoutManager {
 public:
  void addReactor(OdDbLayoutManagerReactor* reactor);
  void removeReactor(OdDbLayoutManagerReactor* reactor);

 private:
  std::vector<OdDbLayoutManagerReactor*> reactors_;
};
