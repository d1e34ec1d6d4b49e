#pragma once

#include <drawkit/database/database.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/reactors.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/drawkit/database/event_queue.h"
#include "platform/drawkit/database/handle_index.h"
#include "platform/drawkit/database/stub.h"
#include "platform/drawkit/database/undo_log.h"

namespace drawkit {

/// Handles stay below this, so that they fit a signed 32-bit field.
inline constexpr std::uint32_t kHandleLimit = 0x8000'0000;

/// The inside of a database. It owns the objects, and passes each change on to the undo log, the event queue and the
/// observers, in that order.
class ObjectStore {
 public:
  /// Sets isUndoing while it lives.
  class UndoingScope {
   public:
    UndoingScope(ObjectStore& store, bool undoing) : store_(store), before_(std::exchange(store.undoing_, undoing)) {}
    UndoingScope(const UndoingScope&) = delete;
    UndoingScope& operator=(const UndoingScope&) = delete;
    ~UndoingScope() { store_.undoing_ = before_; }

   private:
    ObjectStore& store_;
    bool before_;
  };

  explicit ObjectStore(OdDbDatabase& database) : database_(database) {}
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  static ObjectStore& of(const OdDbDatabase& database) { return *database.store_; }

  OdDbDatabase& database() const { return database_; }
  EventQueue& events() { return events_; }
  UndoLog& history() { return history_; }
  /// Throws OdError(kNoDatabase) for a database that was neither created nor read.
  DatabaseHeader& header() const;

  /// Until this is called the drawing is being created or read: there are no events and nothing is recorded.
  void finishBuilding() { building_ = false; }
  /// Lets go of all objects. One that is still open lives on, in no database.
  void releaseObjects();

  // An object comes in two steps, so that a batch of them can refer to each other before any is there.
  OdDbStub& reserve(OdDbStub* owner);
  OdDbStub& reserve(OdDbStub* owner, OdDbHandle handle);
  void append(OdDbStub& stub, OdDbObject& object);
  /// Takes an object from a file just as it is.
  void adoptLoaded(OdDbStub& stub, OdDbObject& object);

  OdDbStub* find(OdDbHandle handle) const { return byHandle_.find(handle); }
  std::size_t handleCount() const { return stubs_.size(); }
  std::uint32_t nextHandle() const { return nextHandle_; }
  void skipHandlesBelow(std::uint32_t handle);
  /// Makes room for that many more handles at once, as a file says how many objects it holds.
  void expectHandles(std::size_t count) { byHandle_.expect(count); }
  /// Visits, in the order of their handles, the objects that are neither erased nor owned by an erased one.
  void forEachLive(const std::function<void(const OdDbObject&)>& visit) const;
  /// What those objects refer to, other than themselves and what they own.
  std::unordered_set<OdDbObjectId> referencedIds() const;

  /// Without `recorded` the change enters no undo data.
  void beforeWrite(OdDbStub& stub, bool recorded = true);
  void requestRedraw(OdDbStub& stub);
  void setErased(OdDbStub& stub, bool erased);
  void restoreFields(OdDbStub& stub, OdDbFiledData fields);
  void close(OdDbStub& stub);

  void addObserver(OdDbChangeObserver* observer);
  void removeObserver(OdDbChangeObserver* observer);
  /// Advances the stamps and tells the observers.
  void noteChange(OdDbStub& stub, OdDbChangeObserver::Change change);
  std::uint64_t changeStamp() const { return changeStamp_; }
  std::uint64_t definitionStamp() const { return definitionStamp_; }
  std::uint64_t looksStamp() const { return looksStamp_; }

  bool isUndoing() const { return undoing_; }
  OdDb::MultiThreadedMode threadMode() const { return threadMode_; }
  void setThreadMode(OdDb::MultiThreadedMode mode) { threadMode_ = mode; }
  /// The drawing is the content of another's external reference.
  bool isReferenced() const { return referenced_; }
  void markReferenced() { referenced_ = true; }

 private:
  void bind(OdDbStub& stub, OdDbObject& object);
  bool raisesEvents(const OdDbStub& stub) const;
  bool isRecorded(const OdDbStub& stub) const;
  bool isDefinition(const OdDbStub& stub) const;

  OdDbDatabase& database_;
  std::deque<OdDbStub> stubs_;
  HandleIndex byHandle_;
  std::uint32_t nextHandle_ = 1;
  DatabaseHeader* header_ = nullptr;

  EventQueue events_{*this};
  UndoLog history_{*this};
  std::vector<OdDbChangeObserver*> observers_;
  std::uint64_t changeStamp_ = 1;
  std::uint64_t definitionStamp_ = 1;
  std::uint64_t looksStamp_ = 1;

  OdDb::MultiThreadedMode threadMode_ = OdDb::kSingleThreaded;
  bool building_ = true;
  bool undoing_ = false;
  bool referenced_ = false;
};

OdDbFiledData fieldsOf(const OdDbObject& object, OdDbDwgFiler::FilerType purpose);
/// The same into `fields`, whose buffers are reused.
void fillFieldsOf(const OdDbObject& object, OdDbDwgFiler::FilerType purpose, OdDbFiledData& fields);
/// Throws what dwgInFields answers, unless that is success.
void fillFrom(OdDbObject& object, OdDbFiledData fields, OdDbDwgFiler::FilerType purpose);
/// The same, leaving `fields` as read, so that its buffers serve the next object.
void fillFromReused(OdDbObject& object, OdDbFiledData& fields, OdDbDwgFiler::FilerType purpose);
/// Throws OdError(kNotInitialized) when the object's class is not registered.
OdRxClass& registeredClassOf(const OdDbObject& object);

}  // namespace drawkit
