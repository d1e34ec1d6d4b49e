#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/database/types.h>
#include <drawkit/graphics/drawable.h>
#include <drawkit/runtime/object.h>

#include <atomic>
#include <cstdint>
#include <utility>

class OdDbDwgFiler;

namespace drawkit {
class ObjectStore;
}

/// Anything that a drawing database holds. docs/database.md has the rules for opening, events and undo.
///
/// A new object or a clone is in no database: it is always readable and writable, raises no events and dies with its
/// last pointer. Once appended it belongs to the database, and its last pointer closes it instead.
///
/// A subclass starts every setter with assertWriteEnabled and files all its data in dwgOutFields and dwgInFields.
/// Saving, copying and undo all go through these two: what is not filed is not saved, copied or undone.
class DUCT_API OdDbObject : public OdGiDrawable {
  DRAWKIT_DECLARE_CLASS(OdDbObject, OdGiDrawable);

  OdDbObject() = default;
  OdDbObject(const OdDbObject&) = delete;
  OdDbObject& operator=(const OdDbObject&) = delete;

  void addRef() override;
  void release() override;
  long numRefs() const override;

  /// Null until the object is appended.
  OdDbObjectId objectId() const { return stub_; }
  OdDbHandle getDbHandle() const { return objectId().getHandle(); }
  OdDbObjectId ownerId() const;
  /// The database that holds the object, or else the one it took its defaults from or was cloned from, or null.
  OdDbDatabase* database() const { return database_; }
  /// True once the object is appended.
  bool isPersistent() const override { return stub_ != nullptr; }
  OdDbStub* id() const override { return stub_; }

  /// Erases the object, or brings it back. It must be open for write. Its id stays valid.
  void erase(bool erasing = true);
  bool isErased() const;

  /// From the first write open or upgrade until the close, whichever pointer asked for it.
  bool isWriteEnabled() const;
  /// During the object's own event: whether that event only asks for a redraw. Else: whether it is open for notify.
  bool isNotifyEnabled() const;
  /// While an undo, redo or abort restores objects, and during the events that follow from it.
  bool isUndoing() const;
  void upgradeOpen();

  /// Whoever has a pointer may read, so this never fails. It marks the getters.
  void assertReadEnabled() const {}
  /// Call before changing anything: takes the undo state and announces the change. Throws OdError(kNotOpenForWrite).
  /// Without autoUndo the change is announced alone: it enters no undo step and leaves redo as it was. That suits only
  /// fields that the class also leaves out of its undo data, or the next undo of the object would take them back.
  void assertWriteEnabled(bool autoUndo = true);

  /// Says that the object must be drawn anew. On an object that is open for write, and not for notify, this counts as
  /// a change. Otherwise it leaves no undo data and raises an objectModified in which isNotifyEnabled is true.
  void recordGraphicsModified(bool modified = true);
  /// How often recordGraphicsModified(true) was called.
  std::uint32_t graphicsModifiedCount() const { return graphicsModifiedCount_; }

  /// Grows whenever the object may have changed: at every setter, erasure, undo and redraw request, in a database or
  /// not. What was computed from the object holds for as long as this stays the same.
  std::uint64_t changeStamp() const { return changeStamp_; }

  /// Keeps this object out of undo and abort: its changes, and its append if set by then. For derived data. The
  /// setting is not filed, so a class that always needs it sets it in its constructor.
  void disableUndoRecording(bool disable) { undoDisabled_ = disable; }
  /// Says that entities may read this object to decide how they look, but none reads it for where it lies: its
  /// changes count in the database's looks stamp instead of its definition stamp, so that a view draws again only what
  /// it shows, without measuring every entity again. Not filed either.
  void setDecidesOnlyLooks(bool onlyLooks) { decidesOnlyLooks_ = onlyLooks; }
  bool decidesOnlyLooks() const { return decidesOnlyLooks_; }

  /// The id of an OdDbDictionary for the data that others attach to this object; null when there is none.
  OdDbObjectId extensionDictionary() const { return extensionDictionary_; }
  /// Makes it if need be, for which the object must be in a database and open for write.
  OdDbObjectId createExtensionDictionary();

  virtual void dwgOutFields(OdDbDwgFiler* filer) const;
  /// Also runs on live objects, for undo, and then replaces all that is filed.
  virtual OdResult dwgInFields(OdDbDwgFiler* filer);

  /// Takes over the filed data of an object of the same class, ids unchanged. This is how clone works.
  void copyFrom(const OdRxObject* source) override;

 protected:
  /// All that a plain setter has to do.
  template <class Field, class Value>
  void setField(Field& field, Value&& value) {
    assertWriteEnabled();
    field = std::forward<Value>(value);
  }

  /// Lets an object that is not appended reach a database's layers and styles.
  void associateWith(OdDbDatabase* database);
  /// Tells caches of a change to how the object shows. No event, no undo data; the object need not be writable.
  void announceDisplayChange(bool highlightOnly);

  /// Called just before the object enters database(), whether by an append or a deep clone.
  virtual void beforeAppend() {}
  /// Called for each object that gets this one as its owner, also while a file is read, in the order of their handles.
  virtual void ownedObjectAdded(const OdDbObject& /*object*/) {}

 private:
  friend class drawkit::ObjectStore;

  std::atomic<long> references_{1};
  OdDbStub* stub_ = nullptr;
  OdDbDatabase* database_ = nullptr;
  OdDbObjectId extensionDictionary_;
  std::uint64_t changeStamp_ = 1;
  std::uint32_t graphicsModifiedCount_ = 0;
  bool undoDisabled_ = false;
  bool decidesOnlyLooks_ = false;
};
