/*
 * Keeps a drawing's objects in stubs and carries every announced change to whoever must know. An
 * object gets a stub from reserve and is tied to it by append, or by adoptLoaded when it comes
 * from a file. Later edits pass through beforeWrite while the object is open for write, and close
 * ends that state. noteChange is where these paths meet: it advances the stamps that caches
 * compare and then calls the observers. Undo comes in through restoreFields and setErased, past
 * the recording.
 */
#include "platform/drawkit/database/object_store.h"

#include <base/scope_exit.h>

#include <algorithm>

#include "platform/drawkit/database/database_header.h"

namespace drawkit {

using Change = OdDbChangeObserver::Change;

OdDbFiledData fieldsOf(const OdDbObject& object, OdDbDwgFiler::FilerType purpose) {
  OdDbDwgFiler filer(purpose);
  object.dwgOutFields(&filer);
  return filer.takeData();
}

void fillFieldsOf(const OdDbObject& object, OdDbDwgFiler::FilerType purpose, OdDbFiledData& fields) {
  // Clearing rather than replacing keeps the buffers, which then move into the filer and back out
  // with the new data.
  fields.bytes.clear();
  fields.references.clear();
  OdDbDwgFiler filer(purpose, std::move(fields));
  object.dwgOutFields(&filer);
  fields = filer.takeData();
}

void fillFrom(OdDbObject& object, OdDbFiledData fields, OdDbDwgFiler::FilerType purpose) {
  OdDbDwgFiler filer(purpose, std::move(fields));
  if (const OdResult result = object.dwgInFields(&filer); result != OdResult::kOk) throw OdError(result);
}

void fillFromReused(OdDbObject& object, OdDbFiledData& fields, OdDbDwgFiler::FilerType purpose) {
  OdDbDwgFiler filer(purpose, std::move(fields));
  // Runs on a throw too, so the caller gets its buffers back even when an object cannot be read.
  const base::ScopeExit giveBack([&] { fields = filer.takeData(); });
  if (const OdResult result = object.dwgInFields(&filer); result != OdResult::kOk) throw OdError(result);
}

OdRxClass& registeredClassOf(const OdDbObject& object) {
  if (!object.isA()) throw OdError(OdResult::kNotInitialized);
  return *object.isA();
}

DatabaseHeader& ObjectStore::header() const {
  if (!header_) throw OdError(OdResult::kNoDatabase);
  return *header_;
}

void ObjectStore::releaseObjects() {
  // The list is emptied first, so an observer that removes itself during the call does not disturb
  // the loop.
  for (OdDbChangeObserver* observer : std::exchange(observers_, {})) observer->databaseClosing(database_);

  // All are cut loose before the first dies, since one may hold a pointer to another.
  std::vector<OdDbObjectPtr> objects;
  objects.reserve(stubs_.size());
  for (OdDbStub& stub : stubs_) {
    if (!stub.object) continue;
    OdDbObject& object = *objects.emplace_back(std::exchange(stub.object, nullptr));
    stub.erased = true;
    object.stub_ = nullptr;
    object.database_ = nullptr;
    object.extensionDictionary_ = {};
  }
  header_ = nullptr;
}

OdDbStub& ObjectStore::reserve(OdDbStub* owner) {
  // The last handle given out is 0x7FFFFFFF. It leaves nextHandle_ at the limit, and the next call
  // throws before a stub is added.
  if (nextHandle_ == kHandleLimit) throw OdError(OdResult::kOutOfRange, u"The drawing has run out of handles.");
  return reserve(owner, nextHandle_);
}

OdDbStub& ObjectStore::reserve(OdDbStub* owner, OdDbHandle handle) {
  // Ids and owners point straight at stubs, which works because a deque leaves its elements in
  // place when it grows at the end.
  OdDbStub& stub = stubs_.emplace_back();
  stub.store = this;
  stub.handle = handle;
  stub.index = stubs_.size() - 1;
  stub.owner = owner;
  byHandle_.insert(handle, stub);
  // Reserving 0x50 while the next handle is 0x20 moves that to 0x51; reserving 0x10 instead leaves
  // it at 0x20.
  skipHandlesBelow(static_cast<std::uint32_t>(handle + 1));
  return stub;
}

void ObjectStore::skipHandlesBelow(std::uint32_t handle) { nextHandle_ = std::max(nextHandle_, handle); }

void ObjectStore::bind(OdDbStub& stub, OdDbObject& object) {
  // A clone still names the dictionary of its original.
  if (const OdDbStub* dictionary = object.extensionDictionary_.stub(); dictionary && dictionary->owner != &stub) {
    object.extensionDictionary_ = {};
  }
  stub.object = &object;
  stub.erased = false;
  object.stub_ = &stub;
  object.database_ = &database_;
  if (stub.owner) {
    // The owner must have been bound before its members, since its object is called here. That
    // object can already use the new one's id, because stub_ is set above.
    stub.owner->object->ownedObjectAdded(object);
  } else if (!header_) {
    header_ = dynamic_cast<DatabaseHeader*>(&object);
  }
}

void ObjectStore::adoptLoaded(OdDbStub& stub, OdDbObject& object) { bind(stub, object); }

// The order matters: beforeAppend runs while the object knows its database but has no stub yet,
// and isRecorded and raisesEvents need the object that bind puts into the stub. The object is left
// open for write, so that its caller can go on setting it up until close.
void ObjectStore::append(OdDbStub& stub, OdDbObject& object) {
  const EventQueue::Hold hold(events_);
  object.database_ = &database_;
  object.beforeAppend();
  bind(stub, object);
  stub.openForWrite = true;
  if (isRecorded(stub)) history_.recordAppend(stub);
  if (raisesEvents(stub)) events_.postAppend(stub);
  noteChange(stub, Change::kAppended);
}

void ObjectStore::forEachLive(const std::function<void(const OdDbObject&)>& visit) const {
  std::vector<bool> live(stubs_.size());
  for (std::size_t i = 0; i < live.size(); ++i) {
    const OdDbStub& stub = stubs_[i];
    // An owner has the lower index, so its entry is already settled and one pass is enough:
    // erasing a block also hides what lies in its members. A stub that never got an object still
    // has erased set and is passed over.
    live[i] = !stub.erased && (!stub.owner || live[stub.owner->index]);
    if (live[i]) visit(*stub.object);
  }
}

std::unordered_set<OdDbObjectId> ObjectStore::referencedIds() const {
  std::unordered_set<OdDbObjectId> ids;
  forEachLive([&](const OdDbObject& object) {
    for (const auto& [id, owned] : fieldsOf(object, OdDbDwgFiler::kFileFiler).references) {
      if (id && !owned && id != object.objectId()) ids.insert(id);
    }
  });
  return ids;
}

bool ObjectStore::raisesEvents(const OdDbStub& stub) const { return !building_ && stub.object != header_; }

bool ObjectStore::isRecorded(const OdDbStub& stub) const { return !building_ && !stub.object->undoDisabled_; }

// Tells whether a change counts for definitionStamp_ or looksStamp_. What model space or the
// viewport table owns directly does not, so moving a line there leaves both stamps alone, while
// changing one inside another block advances one of them.
bool ObjectStore::isDefinition(const OdDbStub& stub) const {
  if (!header_) return true;
  const OdDbObjectId owner = stub.owner;
  return owner != header_->standard.modelSpace && owner != header_->standard.viewportTable &&
         !stub.object->undoDisabled_;
}

void ObjectStore::beforeWrite(OdDbStub& stub, bool recorded) {
  // Fields that are being put back by restoreFields come through here as well; they need no open
  // object and must not be recorded as a new edit.
  if (stub.restoring) return;
  if (!stub.openForWrite) throw OdError(OdResult::kNotOpenForWrite);
  // Has to happen before the setter assigns, as the undo log reads the old values from the object
  // itself.
  if (recorded && isRecorded(stub)) history_.recordChange(stub);
  if (raisesEvents(stub)) events_.postChange(stub);
  stub.writtenWhileOpen = true;
  noteChange(stub, Change::kModified);
}

void ObjectStore::requestRedraw(OdDbStub& stub) {
  if (stub.restoring) return;
  // An object open for write may be about to change, so the request counts as a full edit, undo
  // data included.
  if (stub.openForWrite && !stub.openForNotify) return beforeWrite(stub);
  if (raisesEvents(stub)) events_.postRedraw(stub);
  noteChange(stub, Change::kModified);
}

void ObjectStore::setErased(OdDbStub& stub, bool erased) {
  stub.erased = erased;
  // What is erased while the drawing is being built counts as already told to the reactors.
  if (building_) stub.knownErased = erased;
  noteChange(stub, Change::kErasure);
}

void ObjectStore::restoreFields(OdDbStub& stub, OdDbFiledData fields) {
  stub.restoring = true;
  // Also runs when reading throws: the object may then be half restored, so caches have to be told
  // all the same.
  const base::ScopeExit finish([&] {
    stub.restoring = false;
    noteChange(stub, Change::kModified);
  });
  fillFrom(*stub.object, std::move(fields), OdDbDwgFiler::kUndoFiler);
}

void ObjectStore::close(OdDbStub& stub) {
  // Concurrent readers come through here, and so must write nothing.
  if (stub.openForWrite || stub.openForNotify) {
    stub.openForWrite = false;
    stub.openForNotify = false;
    // A cache may have been filled between a setter's announcement and its assignment.
    if (std::exchange(stub.writtenWhileOpen, false)) noteChange(stub, Change::kModified);
  }
  events_.objectClosed(stub);
}

void ObjectStore::addObserver(OdDbChangeObserver* observer) {
  if (observer && std::ranges::find(observers_, observer) == observers_.end()) observers_.push_back(observer);
}

void ObjectStore::removeObserver(OdDbChangeObserver* observer) { std::erase(observers_, observer); }

void ObjectStore::noteChange(OdDbStub& stub, Change change) {
  // Highlighting alters nothing that a cache could have stored, so it reaches the observers but
  // leaves the stamps.
  if (change != Change::kHighlight) {
    ++stub.object->changeStamp_;
    ++changeStamp_;
    if (isDefinition(stub)) ++(stub.object->decidesOnlyLooks_ ? looksStamp_ : definitionStamp_);
  }
  if (observers_.empty()) return;

  const EventQueue::Hold hold(events_);
  for (OdDbChangeObserver* observer : observers_) observer->objectChanged(*stub.object, change);
}

}  // namespace drawkit
